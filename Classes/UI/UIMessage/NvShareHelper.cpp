#include "Classes/UI/UIMessage/NvShareHelper.h"

#include "Classes/Kernel/Chat/PenDrawPicture.h"
#include "Classes/Kernel/Contacts/NvCircle.h"
#include "Classes/Kernel/Contacts/NvCircleManager.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrGroupManager.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Classes/UI/Contacts/NvContactController.h"
#include "Classes/UI/Contacts/NvContactSelectController.h"
#include "Classes/UI/Tools/NvShareMessageViewController.h"
#include "Classes/UI/Tools/NvToolViewController.h"
#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIBase/Widget/NvTabViewController.h"
#include "Classes/UI/UIBase/Widget/NvWeakTipsView.h"
#include "Classes/UI/UIBase/Widget/SMSCircularProgressView.h"
#include "Classes/UI/UIBase/Widget/UIOSCallManager.h"
#include "Classes/UI/UIBase/Widget/UtilTools.h"
#include "Classes/UI/UIMessage/JKTesvarViewController.h"
#include "Classes/UI/UIMessage/NvPenDrawViewController.h"
#include "Classes/UI/UIMessage/NvPenWriteViewController.h"
#include "Classes/UI/UIMessage/NvShareHelperDelegate.h"
#include "Classes/UI/UIMessage/NvShareModel.h"
#include "Classes/UI/UIMessage/PnImageFilterViewController.h"
#include "Classes/UI/UIMessage/VellChatViewController.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"

namespace {

using E = ZrMessageEntity;
constexpr const char* kSmsTempShare = "smsTempShareNotification";
constexpr const char* kSmsTempChoosePerson = "smsTempChoosePerson";
constexpr const char* kSharing = "正在分享...";

std::shared_ptr<NvCircleManager> circleManager() {
    return gVellABAddressBook ? gVellABAddressBook->getNvCircleManager() : nullptr;
}

std::shared_ptr<NvCircle> circleOf(int circleId) {
    auto circles = circleManager();
    return circles && circleId >= 1 ? circles->circleWithCircleID(circleId) : nullptr;
}

std::string textOf(const pf::Dict& info, const char* key) {
    auto it = info.find(key);
    return it == info.end() || it->second.isNull() ? std::string() : it->second.toString();
}

std::shared_ptr<NvTabViewController> mainTab() {
    auto app = NvApplicationDelegate::current();
    return app ? app->tab() : nullptr;
}

}  // namespace

NvShareHelper::~NvShareHelper() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

void NvShareHelper::observe(const char* name, void (NvShareHelper::*handler)(const pf::Notification&)) {
    auto& nc = pf::NotificationCenter::defaultCenter();
    nc.removeObserver(this, name);
    nc.addObserver(self(), handler, name);
}

// ---- start ----

void NvShareHelper::doShareMobiles(int shareType, std::vector<std::string> mobiles) {
    mobiles_ = std::move(mobiles);
    doShareCircleId(shareType, -1);
}

void NvShareHelper::doShareCircleId(int shareType, int circleId) {
    shareData_ = {};
    penCtrlr_.reset();
    createdGroupId_.reset();
    circleId_ = circleId >= 1 ? circleId : -1;
    shareType_ = shareType;
    if (circleId_ > 0) mobiles_.clear();
    auto from = fromController();
    if (!from) return;
    switch (shareType) {
    case 0: {
        auto chat = VellChatViewController::create();
        chat->setChatViewType(3);
        chat->setBothFormClass(self());
        if (auto circle = circleOf(circleId_)) chat->setGroupId(circle->NvGroupID());
        chat->setStartGroupTels(mobiles_);
        chat->setShareCircleId(circleId_);
        chat->setInitChatToolSelectedIndex(0);
        if (auto nav = from->navigationController()) nav->pushViewControllerAnimated(chat, true);
        auto& nc = pf::NotificationCenter::defaultCenter();
        nc.removeObserver(this, VellChatViewController::kDidStartShareNotification);
        nc.addObserver(self(), VellChatViewController::kDidStartShareNotification, nullptr,
                       [this](const pf::Notification&) { didStartShare(); });
        observe(NvShareModel::kShareFinishNotification, &NvShareHelper::sharefinish);
        break;
    }
    case 1: {
        std::vector<std::string> buttons;
        if (pf::ui::ImagePickerController::isSourceTypeAvailable(pf::ui::ImagePickerSourceType::Camera))
            buttons.push_back("拍照");
        buttons.push_back("从相册中选择");
        auto sheet = std::make_shared<pf::ui::ActionSheet>("", self(), "取消", "", buttons);
        sheet->setTag(kSheetPhoto);
        auto tab = from->tabBarController();
        sheet->showInView(tab ? tab->view() : from->view());
        break;
    }
    case 2: {
        auto write = std::make_shared<NvPenWriteViewController>();
        write->setTips(getShareTipsString(2));
        write->setCustomDelegate(self());
        write->setTitleBarButtonItem(true, "取消", pf::Action(self(), &NvShareHelper::cancelShare));
        presentPenScreen(write);
        break;
    }
    case 3: {
        auto draw = std::make_shared<NvPenDrawViewController>();
        draw->setCustomDelegate(self());
        draw->setTips(getShareTipsString(3));
        presentPenScreen(draw);
        break;
    }
    case 5: {
        if (auto app = NvApplicationDelegate::current()) app->setIsShowCloudSMSByShare(true);
        auto templates = NvShareMessageViewController::create();
        templates->setHasChoosePersons(false);
        templates->setHidesBottomBarWhenPushed(true);
        if (auto nav = from->navigationController()) nav->pushViewControllerAnimated(templates, true);
        observe(kSmsTempShare, &NvShareHelper::receievedSmsTempShareNotification);
        observe(kSmsTempChoosePerson, &NvShareHelper::smsChoosePerson);
        observe(NvShareModel::kShareFinishNotification, &NvShareHelper::sharefinish);
        break;
    }
    default: break;
    }
}

void NvShareHelper::presentPenScreen(const std::shared_ptr<pf::ui::ViewController>& screen) {
    penCtrlr_ = screen;
    if (auto from = fromController())
        from->presentModalViewControllerAnimated(NvNavigationController::withRootViewController(screen), true);
    observe(NvShareModel::kShareFinishNotification, &NvShareHelper::sharefinish);
}

std::string NvShareHelper::getShareTipsString(int shareType) const {
    if (auto circle = circleOf(circleId_))
        return std::string(shareType == 3 ? "这段涂鸦将要分享给" : "这段手写将要分享给") + "\"" + circle->circleName() + "\"";
    return shareType == 3 ? "别太在意先后，也许此刻你只是想画点什么，但下一刻你一定清楚自己更愿意与谁分享"
                          : "别太在意先后，也许此刻你只是想写点什么，但下一刻你一定清楚自己更愿意与谁分享";
}

// ---- the content ----

void NvShareHelper::actionSheetClickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) {
    if (sheet.tag() != kSheetPhoto || index == sheet.cancelButtonIndex()) return;
    auto from = fromController();
    if (!from) return;
    const std::string title = sheet.buttonTitleAtIndex(index);
    if (title == "拍照") UtilTools::ActionCameraFromControllerUseForHeadView(self(), from, false);
    else if (title == "从相册中选择") UtilTools::ActionAlbumFromControllerUseForHeadView(self(), from, false);
    else return;
    observe(NvShareModel::kShareFinishNotification, &NvShareHelper::sharefinish);
}

void NvShareHelper::cameraViewControllerDidFinishTakePhoto(PnCameraViewController&,
                                                           const std::shared_ptr<const pf::gfx::Image>& photo) {
    openFilterForPhoto(photo);
}

void NvShareHelper::albumViewControllerDidFinishSelectPhoto(PnPhotoAlbumViewController&,
                                                            const std::shared_ptr<const pf::gfx::Image>& photo) {
    openFilterForPhoto(photo);
}

void NvShareHelper::openFilterForPhoto(const std::shared_ptr<const pf::gfx::Image>& photo) {
    auto from = fromController();
    if (!from) return;
    from->dismissModalViewControllerAnimated(false);
    if (!photo) return;
    auto filter = std::make_shared<PnImageFilterViewController>();
    filter->setPnDelegate(self());
    filter->setOrimage(photo);
    from->presentModalViewControllerAnimated(NvNavigationController::withRootViewController(filter), true);
}

void NvShareHelper::imageFilterViewControllerDidFinishProcessPhoto(PnImageFilterViewController&,
                                                                   const std::shared_ptr<const pf::gfx::Image>& photo) {
    if (auto from = fromController()) from->dismissModalViewControllerAnimated(false);
    if (!photo) return;
    shareData_ = pf::Value(std::make_shared<PenDrawPicture>(std::make_shared<pf::gfx::Image>(*photo)));
    getMessageDataOver();
}

void NvShareHelper::didPenDrawViewControllerFinishDraw(NvPenDrawViewController&, const pf::Dict& drawing) {
    if (drawing.empty()) return;
    shareData_ = pf::Value(drawing);
    getMessageDataOver();
}

void NvShareHelper::didPenWriteViewControllerFinishWrite(NvPenWriteViewController&, const pf::Value& records) {
    if (!records.isArray() || records.asArray().empty()) return;
    shareData_ = records;
    getMessageDataOver();
}

void NvShareHelper::receievedSmsTempShareNotification(const pf::Notification& n) {
    if (!n.object.isString()) return;
    // Recipients were chosen already (the template screen opened from a chat).
    if (textOf(n.userInfo, "isChoosed") == "choosed") return;
    shareData_ = n.object;
    cloudid_ = textOf(n.userInfo, "cloudid");
    getMessageDataOver();
}

void NvShareHelper::getMessageDataOver() {
    auto from = fromController();
    if (std::dynamic_pointer_cast<NvContactController>(from)) {
        std::vector<std::string> members = mobiles_;
        circleGroupId_.reset();
        if (members.empty() && circleId_ > 0) {
            if (auto circles = circleManager()) members = circles->NvMembersMobilesWithCircleID(circleId_).value_or(members);
            if (auto circle = circleOf(circleId_)) circleGroupId_ = circle->NvGroupID();
        }
        if (members.empty()) {
            showChoosePersonsView();
            return;
        }
        didStartShare();
        SMSCircularProgressView::sharedInstance().showViewAnimateWithTips(true, kSharing);
        auto& model = NvShareModel::shareInstance();
        model.setModelType(1);
        if (circleGroupId_ && !circleGroupId_->empty())
            model.shareContentToExistGroupShareTypeWithObject({makeMessage()}, *circleGroupId_, shareType_, contentObjects());
        else
            model.shareContentToPersonShareTypeWithObject({makeMessage()}, members, shareType_, contentObjects());
    } else if (std::dynamic_pointer_cast<NvToolViewController>(from)) {
        showChoosePersonsView();
    }
}

std::shared_ptr<ZrMessageEntity> NvShareHelper::makeMessage() const {
    const int type = shareType_ == 1 ? E::kTypePicture : shareType_ == 2 || shareType_ == 3 ? E::kTypePenDraw : E::kTypeText;
    return E::initWithUseNecessaryInfoTypePeerTelStateFlag("", type, "", 5, E::kFlagSent);
}

std::optional<pf::Array> NvShareHelper::contentObjects() const {
    if (shareData_.isNull()) return std::nullopt;
    return pf::Array{shareData_};
}

// ---- recipients ----

void NvShareHelper::showChoosePersonsView() {
    auto picker = NvContactSelectController::autoNewSelectMobilesInVellBuddyController(self());
    picker->setRightButtonTitle("发送");
    picker->setIsEnableVellSession(true);
    // Unset, the limit is the group manager's own default, so someone can always be chosen.
    const int limit = ZrGroupManager::GetInstance().getNormalGroupMemberLimit();
    picker->setMaxSelectNumber(uint32_t(limit > 1 ? limit - 1 : 1));
    picker->setMaxLimitNumber(uint32_t(limit > 0 ? limit : 1));
    if (auto own = ZrDataCenter::GetInstance().mobile()) picker->setFilterMobilesArray({*own});
    auto over = penCtrlr_ ? penCtrlr_ : fromController();
    if (over) over->presentModalViewControllerAnimated(NvNavigationController::withRootViewController(picker), true);
}

void NvShareHelper::contactControllerDidSelectMobiles(NvContactSelectController&, const std::vector<std::string>& mobiles) {
    auto hold = self();
    auto from = fromController();
    if (!from) return;
    from->dismissModalViewControllerAnimated(false);
    if (!std::dynamic_pointer_cast<NvToolViewController>(from))
        if (auto nav = from->navigationController()) nav->popToRootViewControllerAnimated(true);
    if (isSendBySMS_) {
        countTemplate(0);
        selectTels_ = mobiles;
        isSendBySMS_ = false;
        sendSMSWithContent(mobiles, shareData_.isString() ? shareData_.asString() : std::string());
    } else if (!shareData_.isNull()) {
        shareDidChoosePepole(mobiles);
    }
}

void NvShareHelper::contactControllerDidSelectSession(NvContactSelectController&,
                                                      const std::shared_ptr<ZrMessageEntity>& session) {
    auto hold = self();
    if (auto from = fromController()) from->dismissModalViewControllerAnimated(false);
    if (session) sendMessageToSession(session);
}

void NvShareHelper::contactControllerDidCancel(NvContactSelectController&) {
    auto hold = self();
    auto over = penCtrlr_ ? penCtrlr_ : fromController();
    if (over) over->dismissModalViewControllerAnimated(false);
    cancelShare();
}

void NvShareHelper::startSharing() {
    SMSCircularProgressView::sharedInstance().showViewAnimateWithTips(true, kSharing);
    NvShareModel::shareInstance().setModelType(1);
}

void NvShareHelper::shareDidChoosePepole(const std::vector<std::string>& numbers) {
    didStartShare();
    auto m = makeMessage();
    if (shareType_ == 5) countTemplate(1);
    startSharing();
    NvShareModel::shareInstance().shareContentToPersonShareTypeWithObject({m}, numbers, shareType_, contentObjects());
}

void NvShareHelper::sendMessageToSession(const std::shared_ptr<ZrMessageEntity>& session) {
    didStartShare();
    auto m = makeMessage();
    countTemplate(1);
    startSharing();
    auto& model = NvShareModel::shareInstance();
    if (session->groupid && !session->groupid->empty())
        model.shareContentToExistGroupShareTypeWithObject({m}, *session->groupid, shareType_, contentObjects());
    else
        model.shareContentToPersonShareTypeWithObject({m}, {session->mobile}, shareType_, contentObjects());
}

void NvShareHelper::countTemplate(int merrowType) const {
    ZrReportManager::GetInstance().addMerrowReport(pf::Dict{{"MerrowID", cloudid_}, {"MerrowType", merrowType}, {"num", 1}});
}

// ---- templates by SMS ----

void NvShareHelper::smsChoosePerson(const pf::Notification& n) {
    isSendBySMS_ = true;
    shareData_ = n.object.isString() ? n.object : pf::Value(std::string());
    cloudid_ = textOf(n.userInfo, "cloudid");
    auto picker = NvContactSelectController::autoNewSelectMobilesInAllController(self());
    picker->setIsForSMS(true);
    if (auto from = fromController())
        from->presentModalViewControllerAnimated(NvNavigationController::withRootViewController(picker), true);
}

void NvShareHelper::sendSMSWithContent(const std::vector<std::string>& numbers, const std::string& text) {
    std::string body;
    for (char c : text) body += c == ' ' ? std::string("\xC2\xA0") : std::string(1, c);
    UIOSCallManager::sharedManager().callSMSControllerMessageCallback(numbers, body, fromController());
    isSendBySMS_ = false;
}

// ---- the outcome ----

void NvShareHelper::didStartShare() {
    auto from = fromController();
    if (std::dynamic_pointer_cast<NvContactController>(from)) {
        from->dismissModalViewControllerAnimated(false);
        if (auto tab = mainTab()) {
            if (auto tools = tab->toolController()) tools->showPlennMessageList(false);
            tab->setActiveTab(2);
        }
    } else if (std::dynamic_pointer_cast<JKTesvarViewController>(from)) {
        from->dismissModalViewControllerAnimated(false);
    }
}

void NvShareHelper::sharefinish(const pf::Notification& n) {
    if (!n.object.isDict()) return;
    const pf::Dict& info = n.object.asDict();
    auto type = info.find("Type");
    if (type == info.end() || type->second.toInt() != 1) return;
    auto entity = info.find("Entity");
    auto sent = entity == info.end() ? nullptr : entity->second.object<E>();
    SMSCircularProgressView::sharedInstance().dismissViewAnimate(false);
    auto& toast = NvWeakTipsView::shareInstance();
    toast.setFrame({110, 208, 100, 44});
    toast.setTipsString(sent ? "发送成功" : "发送失败");
    toast.setDismissTime(1);
    toast.showWeekTips(true);
    auto circles = circleManager();
    auto circle = circleOf(circleId_);
    if (sent && circle && circles && !(circle->NvGroupID() && !circle->NvGroupID()->empty())) {
        const auto members = circles->NvMembersMobilesWithCircleID(circleId_).value_or(std::vector<std::string>{});
        if (members.empty()) {
            createdGroupId_ = sent->groupid;
            auto alert = std::make_shared<pf::ui::AlertView>(
                "提示", "是否将所选联系人添加到" + circle->circleName() + "群组?", self(), "取消",
                std::vector<std::string>{"确定"});
            alert->setTag(kAlertAddToCircle);
            alert->show();
            return;
        }
        if (sent->groupid && !sent->groupid->empty())
            circles->modifyCircleWithNvGroupIDAtIndexShouldNotification(
                sent->groupid, circles->circleIndexWithCircleID(circleId_), false);
    }
    if (auto d = customDelegate_.lock()) d->didNvShareHelperFinishShare(*this);
    penCtrlr_.reset();
    shareData_ = {};
    mobiles_.clear();
}

void NvShareHelper::alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) {
    if (alert.tag() != kAlertAddToCircle) return;
    auto circles = circleManager();
    if (index != alert.cancelButtonIndex() && circles && circleOf(circleId_)) {
        const int at = circles->circleIndexWithCircleID(circleId_);
        circles->addMembersWithMobilesWithCircleAtIndexShouldNotification(NvShareModel::shareInstance().lastShareTels(),
                                                                          at, true);
        if (createdGroupId_ && !createdGroupId_->empty())
            circles->modifyCircleWithNvGroupIDAtIndexShouldNotification(createdGroupId_, at, true);
    }
    dropShare();
    createdGroupId_.reset();
    shareType_ = -1;
}

void NvShareHelper::cancelShare() {
    auto hold = self();
    auto over = penCtrlr_ ? penCtrlr_ : fromController();
    if (over) over->dismissModalViewControllerAnimated(true);
    isSendBySMS_ = false;
    shareData_ = {};
    mobiles_.clear();
}

void NvShareHelper::dropShare() {
    shareData_ = {};
    mobiles_.clear();
    penCtrlr_.reset();
}
