#include "Classes/UI/Contacts/NvAddToGroupViewController.h"

#include <algorithm>
#include <set>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Common/Extension/StringStrup.h"
#include "Classes/Kernel/Contacts/NvCircle.h"
#include "Classes/Kernel/Contacts/NvCircleManager.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/UI/Contacts/NvContactSelectController.h"
#include "Classes/UI/Contacts/NvPersonGroupViewController.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIBase/Widget/SMSCircularProgressView.h"
#include "Classes/UI/UIBase/Widget/UIHelperFunctions.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/StringFormat.h"
#include "Platform/Core/Text.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/TextField.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {
constexpr int kTagNewCircle = 100;
constexpr int kTagNameField = 200;

std::string L(const char* text) {
    return pf::Bundle::localizedString(text);
}

std::shared_ptr<NvCircleManager> circleManager() {
    return gVellABAddressBook ? gVellABAddressBook->getNvCircleManager() : nullptr;
}

std::shared_ptr<pf::gfx::Image> stretched(const std::string& name) {
    auto image = ObrImagePool::defaultPool().IconImageForNameCache(name, false);
    return image ? image->stretchableImageWithLeftCapWidthTopCapHeight(13, 20) : nullptr;
}

std::shared_ptr<Button> whiteButton(const Rect& frame, const std::string& title) {
    auto button = std::make_shared<Button>(frame);
    auto normal = stretched("me/white_nor.png"), pressed = stretched("me/white_sel.png");
    button->setBackgroundImageForState(normal, ControlState::Normal);
    button->setBackgroundImageForState(normal, ControlState::Disabled);
    button->setBackgroundImageForState(pressed, ControlState::Highlighted);
    button->setBackgroundImageForState(pressed, ControlState::Selected);
    button->setTitleForState(title, ControlState::Normal);
    button->titleLabel()->setFont(pf::gfx::Font::boldSystemFontOfSize(17));
    button->setTitleColorForState(Color::colorWithRGB255(67, 67, 67), ControlState::Normal);
    button->setTitleColorForState(Color::colorWithRGB255(154, 154, 154), ControlState::Disabled);
    button->setTitleShadowColorForState(Color::whiteColor(), ControlState::Normal);
    button->setTitleShadowOffset({0, 1});
    return button;
}
}  // namespace

NvAddToGroupViewController::NvAddToGroupViewController() {
    setTitle(L("加入群组"));
}

void NvAddToGroupViewController::loadView() {
    NvCommonController::loadView();
    setTitleBarButtonItem(false, L("取消"), pf::Action(self(), &NvAddToGroupViewController::doDismissViewController));

    auto background = std::make_shared<ImageView>(view()->bounds());
    background->setImage(ObrImagePool::defaultPool().IconImageForNameCache("ChatView/wl_bg.png", true));
    view()->addSubview(background);

    auto bubble = std::make_shared<ImageView>(Rect{9, 17, 300, 68});
    if (auto image = ObrImagePool::defaultPool().IconImageForNameCache("GroupMember/addToGroupBlue.png", true))
        bubble->setImage(image->stretchableImageWithLeftCapWidthTopCapHeight(22, 22));
    bubble->setUserInteractionEnabled(false);
    view()->addSubview(bubble);

    auto tip = std::make_shared<Label>(Rect{24, 25, 270, 52});
    tip->setText(getTipsString(phoneNumbers_));
    tip->setNumberOfLines(0);
    tip->setTextAlignment(pf::gfx::TextAlignment::Center);
    tip->setBackgroundColor(Color::clearColor());
    tip->setTextColor(Color::colorWithRGB255(42, 92, 129));
    tip->setFont(pf::gfx::Font::fontWithNameSize("Arial", 15));
    tip->setUserInteractionEnabled(false);
    view()->addSubview(tip);

    existButton_ = whiteButton({10, 155, 300, 45}, L("添加到已有群组"));
    existButton_->addTargetActionForControlEvents(pf::Action(self(), &NvAddToGroupViewController::createGroupToExist),
                                                  ControlEvent::TouchUpInside);
    auto circles = circleManager();
    existButton_->setEnabled(circles && circles->circleCount() > 0);
    view()->addSubview(existButton_);

    auto create = whiteButton({10, 215, 300, 45}, L("新建一个群组"));
    create->addTargetActionForControlEvents(pf::Action(self(), &NvAddToGroupViewController::createNewGroup),
                                            ControlEvent::TouchUpInside);
    view()->addSubview(create);

    checkbox_ = std::make_shared<Button>(Rect{5, 274, 148, 28});
    checkbox_->setBackgroundColor(Color::clearColor());
    checkbox_->setTitleForState(L("下次不再提醒"), ControlState::Normal);
    checkbox_->setTitleColorForState(Color::colorWithRGB255(48, 48, 48), ControlState::Normal);
    checkbox_->setTitleEdgeInsets({0, 5, 0, 0});
    auto& pool = ObrImagePool::defaultPool();
    checkbox_->setImageForState(pool.IconImageForNameCache("Contacts/icon_mobile_unsel.png", false), ControlState::Normal);
    checkbox_->setImageForState(pool.IconImageForNameCache("Contacts/icon_mobile_sel.png", false), ControlState::Selected);
    checkbox_->addTargetActionForControlEvents(pf::Action(self(), &NvAddToGroupViewController::checkboxClick),
                                               ControlEvent::TouchUpInside);
    view()->addSubview(checkbox_);
}

std::string NvAddToGroupViewController::getTipsString(const std::vector<std::string>& numbers) const {
    std::string name = numbers.empty() ? std::string() : ZrContactManager::GetInstance().GetContactNickName(numbers.front());
    auto units = pf::Text::toUtf16(name);
    if (units.size() > 10) name = pf::Text::fromUtf16(units.substr(0, 7)) + "...";
    return L("将") + "\"" + name + "\"" +
           pf::stringWithFormat(L("等%d人加入群组~"), int64_t(numbers.size())) + "\n" + L("群发短信更快捷");
}

void NvAddToGroupViewController::checkboxClick() {
    checkbox_->setSelected(!checkbox_->isSelected());
    auto& defaults = pf::UserDefaults::standard();
    defaults.set(kAlertSaveGroupKey, !checkbox_->isSelected());
    defaults.synchronize();
}

void NvAddToGroupViewController::doDismissViewController() {
    finish();
}

void NvAddToGroupViewController::finish() {
    if (auto d = customDelegate_.lock()) d->addToGroupViewControllerDidFinish(*this);
}

void NvAddToGroupViewController::createNewGroup() {
    auto alert = std::make_shared<AlertView>(L("新建群组"), " ", self(), L("取消"), std::vector<std::string>{L("确定")});
    alert->setTag(kTagNewCircle);
    auto field = std::make_shared<TextField>(Rect{20, 45, 245, 25});
    field->setTag(kTagNameField);
    field->setBackgroundColor(Color::whiteColor());
    field->setBorderStyle(TextBorderStyle::Line);
    alert->addSubview(field);
    alert->show();
    field->becomeFirstResponder();
}

void NvAddToGroupViewController::alertViewClickedButtonAtIndex(AlertView& alert, int index) {
    if (alert.tag() != kTagNewCircle || index == 0) return;
    auto field = std::dynamic_pointer_cast<TextField>(alert.viewWithTag(kTagNameField));
    std::string name = field ? field->text() : std::string();
    // Only U+0020 counts as blank here; the name itself keeps its spaces.
    auto first = name.find_first_not_of(' ');
    if (first == std::string::npos) {
        ShowOKAlert(L("提示"), L("群组名字不能为空或者全为空格"));
        return;
    }
    auto circles = circleManager();
    if (!circles) return;
    if (circles->isCircleNameExist(name)) {
        ShowOKAlert(L("提示"), L("群组名称不能重复"));
        return;
    }
    auto circle = circles->addCircleWithNameWithNvGroupIDWithMembersShouldNotification(name, std::nullopt, {}, true);
    if (!circle) return;
    NvContactSelectController::Records records;
    for (auto& number : phoneNumbers_)
        if (auto r = gVellABAddressBook->expressRecordWithPhoneNumber(number)) records.push_back(r);
    groupNewCreateIndex_ = circles->circleIndexWithCircleID(circle->circleID());
    auto picker = NvContactSelectController::autoNewManagerRecordsInAllControllerDelegate(records, self());
    picker->setTitle(L("添加群组成员"));
    presentModalViewControllerAnimated(NvNavigationController::withRootViewController(picker), true);
}

void NvAddToGroupViewController::contactControllerDidSelectRecords(NvContactSelectController&,
                                                                   const std::vector<Record>& records) {
    auto circles = circleManager();
    bool ok = records.empty() ||
              (circles && circles->addMembersWithCircleAtIndexShouldNotification(records, groupNewCreateIndex_, true));
    if (!ok) {
        dismissModalViewControllerAnimated(true);
        ShowOKAlert(L("错误"), L("添加群组成员失败"));
        return;
    }
    finish();
    dismissModalViewControllerAnimated(true);
    ShowToast(L("建群成功"));
}

void NvAddToGroupViewController::contactControllerDidCancel(NvContactSelectController&) {
    if (auto circles = circleManager(); circles && groupNewCreateIndex_ >= 0)
        circles->removeCircleAtIndexShouldNotification(groupNewCreateIndex_, true);
    dismissModalViewControllerAnimated(true);
}

void NvAddToGroupViewController::createGroupToExist() {
    auto chooser = std::make_shared<NvPersonGroupViewController>();
    chooser->setMemberTels(phoneNumbers_);
    chooser->setCustomDelegate(self());
    chooser->showRightBarButtonItem(L("保存"));
    presentModalViewControllerAnimated(NvNavigationController::withRootViewController(chooser), true);
}

bool NvAddToGroupViewController::replaceMembershipWith(const std::vector<int32_t>& positions) {
    auto circles = circleManager();
    if (!circles) return false;
    int32_t count = circles->circleCount();
    // Which circles hold each number now.
    std::vector<std::set<int32_t>> holders(phoneNumbers_.size());
    for (size_t i = 0; i < phoneNumbers_.size(); ++i)
        for (auto& circle : circles->circlesOfRecordsBelong({phoneNumbers_[i]}))
            holders[i].insert(circles->circleIndexWithCircleID(circle->circleID()));
    std::set<int32_t> chosen(positions.begin(), positions.end());
    bool ok = true;
    for (int32_t p = 0; p < count; ++p) {
        std::vector<std::string> change;
        bool wanted = chosen.count(p) != 0;
        for (size_t i = 0; i < phoneNumbers_.size(); ++i)
            if ((holders[i].count(p) != 0) != wanted) change.push_back(phoneNumbers_[i]);
        if (change.empty()) continue;
        ok = (wanted ? circles->addMembersWithMobilesWithCircleAtIndexShouldNotification(change, p, false)
                     : circles->removeMobilesWithCircleAtIndex(change, p)) &&
             ok;
    }
    return ok;
}

void NvAddToGroupViewController::DidNvChooseGroupViewControllerFinishSelect(NvPersonGroupViewController&,
                                                                            const std::vector<int32_t>& positions) {
    auto& progress = SMSCircularProgressView::sharedInstance();
    progress.setLabelString(L("正在添加..."));
    progress.setTag(100);
    progress.showViewAnimate(true);
    bool ok = replaceMembershipWith(positions);
    progress.dismissViewAnimate(false);
    if (!ok) {
        ShowOKAlert(L("错误"), L("加入群组失败"));
        return;
    }
    clickAddToGroupExistFinish();
}

void NvAddToGroupViewController::clickAddToGroupExistFinish() {
    if (auto nav = navigationController(); nav && nav->viewControllers().size() > 1) nav->popViewControllerAnimated(true);
    ShowToast(L("保存成功"));
    finish();
}

void NvAddToGroupViewController::DidNvChooseGroupViewControllerCancelSelect(NvPersonGroupViewController&) {
    doDismissViewController();
}
