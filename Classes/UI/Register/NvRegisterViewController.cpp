#include "Classes/UI/Register/NvRegisterViewController.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Dialup/DeviceUnity.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Voip/SondeUserManager.h"
#include "Classes/UI/Register/RegisterFirstViewController.h"
#include "Classes/UI/Register/RegisterThirdViewController.h"
#include "Classes/UI/Register/SMSSoftViewController.h"
#include "Classes/UI/Setting/NvSettingTableViewCell.h"
#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIBase/Widget/NvWeakTipsView.h"
#include "Classes/UI/UIBase/Widget/SMSCircularProgressView.h"
#include "Classes/UI/UIBase/Widget/UIButtonStyle.h"
#include "Classes/UI/UIBase/Widget/UIHelperFunctions.h"
#include "Platform/Core/Device.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Font;
using pf::gfx::Rect;

namespace {

std::shared_ptr<Label> label(const std::string& text, const Rect& frame, std::shared_ptr<Font> font,
                             const Color& color) {
    auto l = std::make_shared<Label>(frame);
    l->setText(text);
    l->setFont(std::move(font));
    l->setTextColor(color);
    l->setBackgroundColor(Color::clearColor());
    return l;
}

void setChangePhoneNumberState(bool on) {
    if (auto app = NvApplicationDelegate::current()) app->setIsChangePhoneNumberState(on);
}

bool activated() { return ZrApplicationState::GetInstance().activeState() == 1; }

Color smsUpColour(bool agreed) { return agreed ? Color::colorWithRGB255(40, 100, 200) : Color::colorWithRGB255(150, 160, 175); }

bool offersSmsUp() {
    return DeviceUnity::isIPhone() && pf::Device::compareVersions(pf::Device::systemVersion(), "4.0") >= 0;
}

}  // namespace

NvRegisterViewController::NvRegisterViewController() { setHidesBottomBarWhenPushed(true); }

NvRegisterViewController::~NvRegisterViewController() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    // A logout the user confirmed ends even when the screen goes during the wait.
    if (withdrawTimer_) {
        withdrawTimer_->invalidate();
        endSession();
    }
}

void NvRegisterViewController::loadView() {
    NvViewControllerWithSmsUpActive::loadView();
    auto background = IconImageView("ChatView/wl_bg.png", Rect{0, 0, 320, 460});
    background->setUserInteractionEnabled(true);
    view()->addSubview(background);
    view()->addSubview(IconImageView("CommonlyUsedPhone/reg_phone_tips.png", Rect{100, 70, 120, 120}));
    downPartView_ = std::make_shared<View>(Rect{0, 229, 320, 175});
    downPartView_->setBackgroundColor(Color::clearColor());
    downPartView_->setTag(kDownPartTag);
    view()->addSubview(downPartView_);
    updateRegisterdViewAnimated(activated(), false);
}

void NvRegisterViewController::viewWillAppear(bool animated) {
    NvViewControllerWithSmsUpActive::viewWillAppear(animated);
    setChangePhoneNumberState(false);
    updateLeftItem();
}

void NvRegisterViewController::viewDidAppear(bool animated) {
    NvViewControllerWithSmsUpActive::viewDidAppear(animated);
    isSMSUpActive_ = false;
    const bool flip = std::exchange(isActivating_, false);
    updateRegisterdViewAnimated(activated(), flip);
}

void NvRegisterViewController::registerFinished() {
    isActivating_ = true;
    dismissModalViewControllerAnimated(true);
}

// ---- The two views ----

std::shared_ptr<View> NvRegisterViewController::newContainer(bool animated, ViewAnimationTransition transition) {
    const auto old = downPartView_->subviews();
    for (const auto& v : old) v->removeFromSuperview();
    auto container = std::make_shared<View>(downPartView_->bounds());
    container->setBackgroundColor(Color::clearColor());
    if (animated) {
        View::beginAnimationsContext("flipDownPart");
        View::setAnimationDuration(kFlipDuration);
        View::setAnimationTransitionForViewCache(transition, downPartView_, true);
    }
    downPartView_->addSubview(container);
    if (animated) View::commitAnimations();
    return container;
}

void NvRegisterViewController::updateRegisterdViewAnimated(bool registered, bool animated) {
    activeButton_.reset();
    upSMSActiveButton_.reset();
    upSMSLabel_.reset();
    checkButton_.reset();
    tipsRead_.reset();
    if (registered) {
        loadRegisteredViewAnimated(animated);
        setTitle("通讯录账号");
    } else {
        loadUnregisteredViewAnimated(animated);
        setTitle("通讯录注册");
    }
}

void NvRegisterViewController::loadUnregisteredViewAnimated(bool animated) {
    auto container = newContainer(animated, ViewAnimationTransition::FlipFromRight);
    auto& pool = ObrImagePool::defaultPool();
    activeButton_ = Button::buttonWithType(ButtonType::Custom);
    activeButton_->setFrame(Rect{10, 8, 300, 44});
    activeButton_->setTitleForState("开始吧", ControlState::Normal);
    activeButton_->titleLabel()->setFont(Font::boldSystemFontOfSize(17));
    UIButtonStyle::installLoginStyle(*activeButton_);
    activeButton_->addTargetActionForControlEvents(pf::Action(self(), &NvRegisterViewController::onActiveClick),
                                                   ControlEvent::TouchUpInside);
    container->addSubview(activeButton_);

    if (offersSmsUp()) {
        const Color grey = Color::colorWithRGB255(90, 90, 90);
        container->addSubview(label("或者采用更方便快捷的", Rect{40, 62, 150, 20}, Font::systemFontOfSize(14), grey));
        upSMSLabel_ = label("短信注册", Rect{190, 62, 70, 20}, Font::boldSystemFontOfSize(14), smsUpColour(true));
        container->addSubview(upSMSLabel_);
        upSMSActiveButton_ = Button::buttonWithType(ButtonType::Custom);
        upSMSActiveButton_->setFrame(Rect{186, 58, 70, 28});
        upSMSActiveButton_->setBackgroundColor(Color::clearColor());
        upSMSActiveButton_->addTargetActionForControlEvents(
            pf::Action(self(), &NvRegisterViewController::clickSmsUpRegist), ControlEvent::TouchUpInside);
        container->addSubview(upSMSActiveButton_);
        container->addSubview(label("短信注册需要发送一条普通短信", Rect{40, 84, 240, 18}, Font::systemFontOfSize(12), grey));
    }

    checked_ = true;
    checkButton_ = Button::buttonWithType(ButtonType::Custom);
    checkButton_->setFrame(Rect{14, 126, 24, 24});
    checkButton_->setImageForState(pool.IconImageForNameCache("Contacts/icon_mobile_unsel.png", true), ControlState::Normal);
    checkButton_->setImageForState(pool.IconImageForNameCache("Contacts/icon_mobile_sel.png", true), ControlState::Selected);
    checkButton_->setSelected(checked_);
    checkButton_->addTargetActionForControlEvents(pf::Action(self(), &NvRegisterViewController::ActionFlipImage),
                                                  ControlEvent::TouchUpInside);
    container->addSubview(checkButton_);
    tipsRead_ = label("已经阅读并同意", Rect{40, 128, 100, 20}, Font::systemFontOfSize(13), Color::darkGrayColor());
    container->addSubview(tipsRead_);
    auto link = Button::buttonWithType(ButtonType::Custom);
    link->setFrame(Rect{140, 124, 170, 28});
    link->setTitleForState("《资费说明和隐私条例》", ControlState::Normal);
    link->titleLabel()->setFont(Font::systemFontOfSize(13));
    link->setTitleColorForState(Color::colorWithRGB255(40, 100, 200), ControlState::Normal);
    link->addTargetActionForControlEvents(pf::Action(self(), &NvRegisterViewController::ActionShowProtocol),
                                          ControlEvent::TouchUpInside);
    container->addSubview(link);
}

void NvRegisterViewController::loadRegisteredViewAnimated(bool animated) {
    auto container = newContainer(animated, ViewAnimationTransition::FlipFromLeft);
    auto table = std::make_shared<TableView>(Rect{0, 0, 320, 64}, TableViewStyle::Grouped);
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    table->setScrollEnabled(false);
    table->setBackgroundColor(Color::clearColor());
    table->setBackgroundView(nullptr);
    table->setDataSource(std::static_pointer_cast<TableViewDataSource>(self()));
    container->addSubview(table);
    table->reloadData();
    auto out = Button::buttonWithType(ButtonType::Custom);
    out->setFrame(Rect{10, 74, 300, 44});
    out->setTitleForState("注销", ControlState::Normal);
    UIButtonStyle::setLogOutStyle(*out);
    out->addTargetActionForControlEvents(pf::Action(self(), &NvRegisterViewController::logout),
                                         ControlEvent::TouchUpInside);
    container->addSubview(out);
}

std::shared_ptr<TableViewCell> NvRegisterViewController::tableViewCellForRowAtIndexPath(TableView&, IndexPath) {
    auto cell = NvSettingTableViewCell::initWithStyle(TableViewCellStyle::Value1, "phonenumbercell");
    cell->setAccessoryType(TableViewCellAccessoryType::None);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(Color::whiteColor());
    cell->setCellTypeWithHeight(3, 44);
    cell->setNickNameLabel("你的手机号");
    auto right = cell->rightLabel();
    right->setFrame(Rect{110, right->frame().y(), 190, right->frame().height()});
    right->setText(ZrDataCenter::GetInstance().mobile().value_or(""));
    return cell;
}

void NvRegisterViewController::ActionFlipImage() {
    checked_ = !checked_;
    tipsRead_->setText(checked_ ? "已经阅读并同意" : "请先阅读并确认");
    activeButton_->setEnabled(checked_);
    // The link stays touchable so that a tap can say what is missing; it looks off meanwhile.
    if (upSMSLabel_) upSMSLabel_->setTextColor(smsUpColour(checked_));
    checkButton_->setSelected(checked_);
}

void NvRegisterViewController::ActionShowProtocol() {
    presentModalViewControllerAnimated(NvNavigationController::withRootViewController(std::make_shared<SMSSoftViewController>()),
                                       true);
}

// ---- Starting a registration ----

void NvRegisterViewController::onActiveClick() { showAllowUploadAddressBookAlert(kSmsDownConsentTag); }

void NvRegisterViewController::clickSmsUpRegist() {
    if (!checked_) {
        auto& tips = NvWeakTipsView::shareInstance();
        tips.setTipsString(kAgreeFirstTip);
        tips.setDismissTime(kAgreeFirstTipSeconds);
        tips.showWeekTips(true);
        return;
    }
    showAllowUploadAddressBookAlert(kSmsUpConsentTag);
}

void NvRegisterViewController::showAllowUploadAddressBookAlert(int tag) {
    auto alert = std::make_shared<AlertView>("提示", kConsentMessage, std::static_pointer_cast<AlertViewDelegate>(self()),
                                             "不允许", std::vector<std::string>{"同意"});
    alert->setTag(tag);
    alert->show();
}

void NvRegisterViewController::alertViewDidDismissWithButtonIndex(AlertView& alert, int index) {
    if (index != 1) return;
    if (alert.tag() == kSmsDownConsentTag) {
        setChangePhoneNumberState(false);
        doRegisterWithSMSDown();
    } else if (alert.tag() == kSmsUpConsentTag) {
        setChangePhoneNumberState(false);
        upSMSActiveButtonClick();
    }
}

void NvRegisterViewController::alertViewClickedButtonAtIndex(AlertView& alert, int index) {
    if (alert.tag() != kTagSMSUpConfirm) return NvViewControllerWithSmsUpActive::alertViewClickedButtonAtIndex(alert, index);
    if (index != alert.firstOtherButtonIndex()) return;
    isSMSUpActive_ = true;
    auto& center = pf::NotificationCenter::defaultCenter();
    center.removeObserver(this, "kLongActivateCode");
    center.removeObserver(this, "kLongActivateSucc");
    center.addObserver(std::static_pointer_cast<NvViewControllerWithSmsUpActive>(self()),
                       &NvViewControllerWithSmsUpActive::reciveLongActiveCode, "kLongActivateCode");
    center.addObserver(self(), &NvRegisterViewController::reciveLongActiveSucess, "kLongActivateSucc");
    ZrApplicationState::GetInstance().reqLongActivateCode(false);
    auto& overlay = SMSCircularProgressView::sharedInstance();
    overlay.setLabelString(std::string("正在获取信息..."));
    overlay.setTimerTargetShowSelectorTrigerTimeShowViewAnimate(
        pf::Action(self(), &NvViewControllerWithSmsUpActive::reqLongActivateCodeTimeout), kCodeWait, true);
}

void NvRegisterViewController::smsControllerDidFinishWithResult(pf::ui::MessageComposeViewController*, int result) {
    if (result != 1) return;
    auto& overlay = SMSCircularProgressView::sharedInstance();
    overlay.dismissViewAnimate(false);
    overlay.setLabelString(std::string("正在注册"));
    overlay.setTimerTargetShowSelectorTrigerTimeShowViewAnimate(
        pf::Action(self(), &NvViewControllerWithSmsUpActive::reqLongActivateTimeout), kActivationWait, true);
}

void NvRegisterViewController::reciveLongActiveSucess(const pf::Notification&) {
    pf::NotificationCenter::defaultCenter().removeObserver(this, "kLongActivateSucc");
    SMSCircularProgressView::sharedInstance().dismissViewAnimate(true);
    auto name = std::make_shared<RegisterThirdViewController>();
    name->setDelegate(stepsDelegate());
    name->setMobileString(ZrDataCenter::GetInstance().mobile().value_or(""));
    name->navigationItem()->setHidesBackButton(true);
    presentModalViewControllerAnimated(NvNavigationController::withRootViewController(name), true);
}

std::weak_ptr<NvRegisterViewControllerDelegate> NvRegisterViewController::stepsDelegate() {
    if (auto d = delegate_.lock()) return d;
    return std::static_pointer_cast<NvRegisterViewControllerDelegate>(self());
}

void NvRegisterViewController::doRegisterWithSMSDown() {
    isSMSUpActive_ = false;
    auto first = std::make_shared<RegisterFirstViewController>();
    first->setIsChangeNumber(isChangeNumber_);
    first->setDelegate(stepsDelegate());
    presentModalViewControllerAnimated(NvNavigationController::withRootViewController(first), true);
}

// ---- Logout and number change ----

void NvRegisterViewController::logout() {
    auto sheet = std::make_shared<ActionSheet>("注销后，将不能进行语音群聊和交换名片等操作，确定注销？",
                                               std::static_pointer_cast<ActionSheetDelegate>(self()), "取消", "",
                                               std::vector<std::string>{"确定"});
    sheet->setTag(kLogoutSheetTag);
    sheet->showInView(view());
}

void NvRegisterViewController::changePhoneNumber() {
    auto sheet = std::make_shared<ActionSheet>(
        "更换手机号时，系统将保留你当前的个人名片信息，仅需重新注册通讯录即可，确定更换？",
        std::static_pointer_cast<ActionSheetDelegate>(self()), "取消", "", std::vector<std::string>{"确定"});
    sheet->setTag(kChangeNumberSheetTag);
    sheet->showInView(view());
}

void NvRegisterViewController::actionSheetClickedButtonAtIndex(ActionSheet& sheet, int index) {
    if (index != 0) return;
    if (sheet.tag() == kLogoutSheetTag) {
        doLogout();
    } else if (sheet.tag() == kChangeNumberSheetTag) {
        isChangeNumber_ = true;
        doChangePhoneNumber();
    }
}

void NvRegisterViewController::doLogout() {
    if (withdrawTimer_) return;
    // The withdrawal must leave before the link drops; a silent server holds logout no longer
    // than the wait.
    withdrawTimer_ = pf::Timer::scheduled(kWithdrawWait, pf::Action(self(), &NvRegisterViewController::finishLogout), {},
                                          false);
    SondeUserManager::sharedInstance().withdrawVoipAbility(pf::Callback::bind<NvRegisterViewController>(
        self(), [](NvRegisterViewController& me, const pf::Value&, const pf::Error*) { me.finishLogout(); }));
}

void NvRegisterViewController::finishLogout() {
    if (!withdrawTimer_) return;
    withdrawTimer_->invalidate();
    withdrawTimer_.reset();
    endSession();
    updateRegisterdViewAnimated(activated(), true);
}

void NvRegisterViewController::endSession() {
    auto& state = ZrApplicationState::GetInstance();
    state.setActiveState(0);
    state.setBHasLoginOnce(false);
    pf::NotificationCenter::defaultCenter().postNotification(kLogoutNotification);
}

void NvRegisterViewController::doChangePhoneNumber() {
    setChangePhoneNumberState(true);
    doRegisterWithSMSDown();
}

// ---- Navigation items ----

void NvRegisterViewController::updateLeftItem() {
    auto nav = navigationController();
    if (!nav || nav->viewControllers().size() < 2) {
        setTitleBarButtonItem(true, "取消", pf::Action(self(), &NvRegisterViewController::dismissSelf));
    } else {
        setBackBarButtonItemTargetAction(kDefaultBackTitle,
                                         pf::Action(self(), &NvRegisterViewController::actionLeftButtonClick));
    }
}

void NvRegisterViewController::dismissSelf() { dismissModalViewControllerAnimated(true); }

void NvRegisterViewController::actionLeftButtonClick() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
