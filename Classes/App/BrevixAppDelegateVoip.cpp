// Free calls: the one entry that places them, the call window above everything, the call
// log and dial heat, local notices while the program is not in front, and missed calls on
// the dialer tab.
#include "Classes/App/BrevixAppDelegate.h"

#include "Classes/Common/Extension/StringStrup.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Dialup/NvCommonlyUsedPhoneManager.h"
#include "Classes/Kernel/ImProtocol/CIMEngine.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Voip/SondeUserManager.h"
#include "Classes/Kernel/Voip/VoipSessionManager.h"
#include "Classes/UI/Dialup/DialupViewController_new.h"
#include "Classes/UI/UIBase/Widget/NvTabViewController.h"
#include "Classes/UI/UIBase/Widget/UIOSCallManager.h"
#include "Classes/UI/Voip/VuziDuziViewController.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/StringFormat.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/LocalNotification.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NewPersonViewController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Window.h"

namespace {

constexpr const char* kFirstCallAnsweredKey = "kUserDefault_NeedShowAlertView";
constexpr int kCallPlaced = 3;
constexpr int kCallMissed = 1;
constexpr int kVoipIdle = 0;
constexpr int kVoipRinging = 6;
constexpr int kPoorNetwork = 3;

bool applicationActive() {
    return pf::ui::Application::sharedApplication().applicationState() == pf::ui::ApplicationState::Active;
}

std::string callerNumber(const pf::Notification& notification) {
    return notification.object["kVoipNotify_ArgDicKey_PhoneNumber"].toString();
}

std::shared_ptr<VellABExpressRecord> contactWithNumber(const std::string& number) {
    return gVellABAddressBook ? gVellABAddressBook->expressRecordWithPhoneNumber(number) : nullptr;
}

}  // namespace

void BrevixAppDelegate::observeCancelledCalls() {
    auto& center = pf::NotificationCenter::defaultCenter();
    center.removeObserver(this, "kVoipNotify_beCanceled");  // held once
    center.addObserver(sharedAs<BrevixAppDelegate>(), &BrevixAppDelegate::cancelwithActiveCall,
                       "kVoipNotify_beCanceled");
}

void BrevixAppDelegate::logCall(const std::string& number, const std::shared_ptr<VellABExpressRecord>& record,
                                int type) {
    const int id = record ? record->recordID() : DialupViewController_new::getTelInt(number);
    const std::string name = record ? record->name() : number;
    ZrDataCenter::GetInstance().dbCallRecordCallInTelphoneTimeSince1970NameCallType(
        id, number, static_cast<int64_t>(pf::Clock::wallTime()), name, type);
}

void BrevixAppDelegate::showVuziDuziViewControllerExpressRecord(const std::string& number,
                                                                const std::shared_ptr<VellABExpressRecord>& record) {
    if (isVuziDuzi_) return;
    phoneNum_ = number;
    expreRecord_ = record;
    if (pf::UserDefaults::standard().boolean(kFirstCallAnsweredKey)) {
        startToVoip();
        return;
    }
    auto alert = std::make_shared<pf::ui::AlertView>(
        "", "为了保证你良好的通话体验,我们建议你只在wifi或3G环境下使用\"Sonde\"功能", sharedAs<BrevixAppDelegate>(), "谢谢提醒",
        std::vector<std::string>{});
    alert->setTag(kFirstCallNoticeTag);
    alert->show();
}

void BrevixAppDelegate::startToVoip() {
    if (!ZrApplicationState::GetInstance().isactived()) {
        auto alert = std::make_shared<pf::ui::AlertView>("提示", "请注册通讯录后，再拨打Sonde", sharedAs<BrevixAppDelegate>(),
                                                         "以后再说", std::vector<std::string>{"现在注册"});
        alert->setTag(kRegisterBeforeCallTag);
        alert->show();
        return;
    }
    pf::NotificationCenter::defaultCenter().removeObserver(this, "kVoipNotify_beCanceled");
    isVuziDuzi_ = true;
    const std::string key = StringStrup::GetTelPhoneNumberAreaString(phoneNum_);
    logCall(phoneNum_, expreRecord_, kCallPlaced);
    showSondeViewStyle(phoneNum_, 0);
    if (!expreRecord_ || SondeUserManager::sharedInstance().isSondeOnline(key)) {
        auto& connection = CIMEngine::GetInstance();
        connection.CheckCurrentReach();
        if (connection.stype() == kPoorNetwork) {
            vuziDuziViewController_->startToVoip(6);
        } else {
            VoipSessionManager::getInstance().reqCall(key);
        }
    } else {
        vuziDuziViewController_->startToVoip(2);  // a contact who is not online
    }
}

void BrevixAppDelegate::discardOpenPersonEdit() {
    auto top = topScreenOfSelectedTab();
    if (!top) return;
    // The screen presents through its containers.
    std::shared_ptr<pf::ui::ViewController> shown;
    for (auto vc = top; vc && !shown; vc = vc->parentViewController()) shown = vc->modalViewController();
    if (auto nav = std::dynamic_pointer_cast<pf::ui::NavigationController>(shown)) shown = nav->topViewController();
    if (!std::dynamic_pointer_cast<pf::ui::NewPersonViewController>(shown)) return;
    // A half-done merge into a contact must not stay staged behind the call screen.
    UIOSCallManager::sharedManager().revertMdfRecord();
    top->dismissModalViewControllerAnimated(false);
}

void BrevixAppDelegate::showSondeViewStyle(const std::string& number, int style) {
    discardOpenPersonEdit();
    const std::string key = StringStrup::GetTelPhoneNumberAreaString(number);
    if (vuziDuziViewController_) vuziDuziViewController_->reset();
    vuziDuziViewController_ = std::make_shared<VuziDuziViewController>();
    NvCommonlyUsedPhoneManager::sharedInstance().adjustDailTelnumHeat(key);
    vuziDuziViewController_->setCustomerPhone(key);
    vuziDuziViewController_->setExpressRecord(contactWithNumber(number));
    vuziDuziViewController_->setIsActiveCall(style == 0);
    vuziDuziViewController_->setIsAcceptCall(false);
    vuziDuziViewController_->setActiveCallStyle(style);
    if (vuziDuziWindow_) vuziDuziWindow_->setHidden(true);
    vuziDuziWindow_ = std::make_shared<pf::ui::Window>(pf::ui::Screen::mainScreen().bounds());
    vuziDuziWindow_->setRootViewController(vuziDuziViewController_);
    vuziDuziWindow_->setBackgroundColor(pf::gfx::Color::clearColor());
    vuziDuziWindow_->setWindowLevel(pf::ui::WindowLevel::Alert);
    vuziDuziWindow_->setHidden(false);
    vuziDuziWindow_->makeKeyAndVisible();
}

void BrevixAppDelegate::dismissSondeView() {
    if (!vuziDuziWindow_) return;
    if (vuziDuziViewController_) vuziDuziViewController_->reset();
    auto window = vuziDuziWindow_;
    std::weak_ptr<BrevixAppDelegate> weak = sharedAs<BrevixAppDelegate>();
    const double height = pf::ui::Screen::mainScreen().bounds().height();
    pf::ui::View::animateWithDurationDelayCurveAnimationsCompletion(
        0.3, 0, pf::ui::ViewAnimationCurve::EaseInOut,
        [window, height] {
            auto c = window->center();
            window->setCenter(pf::gfx::Point{c.x, c.y + height});
        },
        [weak](bool) {
            // The window goes for good once the call kernel is idle.
            if (auto self = weak.lock(); self && VoipSessionManager::getInstance()._voipStatus() == kVoipIdle) {
                self->releaseVuziDuzi();
            }
        });
}

void BrevixAppDelegate::releaseVuziDuzi() {
    vuziDuziViewController_.reset();
    if (vuziDuziWindow_) {
        vuziDuziWindow_->resignKeyWindow();
        vuziDuziWindow_->setHidden(true);
        vuziDuziWindow_.reset();
    }
    if (auto dialer = std::dynamic_pointer_cast<DialupViewController_new>(topScreenOfSelectedTab())) {
        dialer->refleshSearchData();
    }
    if (window_) {
        window_->resignKeyWindow();
        window_->makeKeyAndVisible();
        window_->setWindowLevel(pf::ui::WindowLevel::Normal);
    }
    isVuziDuzi_ = false;
    lanchedFromSondePush_ = false;
    observeCancelledCalls();
}

void BrevixAppDelegate::showfreetalkViewToNotActiveCall(const pf::Notification& notification) {
    const std::string number = callerNumber(notification);
    if (!applicationActive()) {
        startToLocalNotifIsMissCall(number, false);
        return;
    }
    if (VoipSessionManager::getInstance()._voipStatus() != kVoipRinging) {
        pf::NotificationCenter::defaultCenter().postNotification("kVoipNotify_MissCall", notification.object);
        return;
    }
    isVuziDuzi_ = true;
    pf::NotificationCenter::defaultCenter().removeObserver(this, "kVoipNotify_beCanceled");
    showSondeViewStyle(number, 1);
    if (notification.object.contains("pushKey") && vuziDuziViewController_) {
        pf::NotificationCenter::defaultCenter().postNotification("kVoipNotify_AcceptCallV2");
        vuziDuziViewController_->setIsAcceptCall(true);
    }
    if (vuziDuziViewController_) vuziDuziViewController_->playCallRing();
}

void BrevixAppDelegate::markMissedCallOnDialer(bool refreshDialer) {
    if (!tab_) return;
    if (tab_->selectedIndex() != 0) {
        tab_->setBadgeValueIndex("Miss", 0);
        return;
    }
    if (refreshDialer) {  // shows the dialer anew
        tab_->setActiveTab(2);
        tab_->setActiveTab(0);
    }
    removeComingCallMiss();
}

void BrevixAppDelegate::comingCallMiss(const pf::Notification& notification) {
    const std::string number = callerNumber(notification);
    startToLocalNotifIsMissCall(number, true);
    logCall(number, contactWithNumber(number), kCallMissed);
    NvCommonlyUsedPhoneManager::sharedInstance().adjustDailTelnumHeat(number);
    markMissedCallOnDialer(true);
}

void BrevixAppDelegate::cancelwithActiveCall(const pf::Notification& notification) {
    if (applicationActive()) return;
    const std::string number = callerNumber(notification);
    startToLocalNotifIsMissCall(number, true);
    if (auto record = contactWithNumber(number)) logCall(number, record, kCallMissed);  // contacts only
    markMissedCallOnDialer(false);
}

void BrevixAppDelegate::removeComingCallMiss() {
    if (tab_) tab_->setBadgeValueIndex(std::nullopt, 0);
}

void BrevixAppDelegate::startToLocalNotifIsMissCall(const std::string& number, bool missed) {
    if (applicationActive()) return;
    auto& app = pf::ui::Application::sharedApplication();
    if (lastLocalNoti_) app.cancelLocalNotification(*lastLocalNoti_);
    std::string name = ZrContactManager::GetInstance().GetContactNickName(number);
    if (name.empty()) name = "你的好友";
    auto notice = std::make_shared<pf::ui::LocalNotification>();
    notice->fireDate = pf::Date{pf::Clock::wallTime()};
    notice->timeZone = pf::TimeZone::defaultZone();
    notice->alertAction = pf::Bundle::localizedString("显示");
    if (missed) {
        notice->alertBody = pf::stringWithFormat("%@%@", "你有一条未接来电,来自于", name);
        notice->soundName = pf::ui::LocalNotification::kDefaultSoundName;
    } else {
        notice->alertBody = pf::stringWithFormat("%@%@", name, "请求与你通话");
        notice->soundName = pf::stringWithFormat("resource/%@.%@", "vuziduzi_pushCall", "wav");
    }
    notice->userInfo = {{"Vuziduzi", missed ? "MissCall" : "Vuziduzi"}, {"phone", number}};
    app.scheduleLocalNotification(*notice);
    lastLocalNoti_ = notice;
}
