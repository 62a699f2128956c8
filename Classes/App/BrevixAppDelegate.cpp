// Start-up: the document folder and data centre, observers, the main window and tab bar,
// the guide, the launch's URL or push, the long-lived services in their fixed order, and the
// tail of start-up on the background work queue.
#include "Classes/App/BrevixAppDelegate.h"

#include "Classes/App/BrevixKernelScreens.h"
#include "Classes/BugReport/CrashReporter.h"
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Common/Util/NvTools/NvOperationQueue.h"
#include "Classes/Kernel/Contacts/VellABSystem.h"
#include "Classes/UI/Contacts/VellABApplicationIdleTimer.h"
#include "Classes/Kernel/Dialup/DwConfigUpdateEngine.h"
#include "Classes/Kernel/Dialup/NvCommonlyUsedPhoneManager.h"
#include "Classes/Kernel/Dialup/VellTelNumLocationMgr.h"
#include "Classes/Kernel/Dialup/ZrIpDailControlCenter.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrMsgManager.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Classes/Kernel/Sync/PBAccountCryptUtil.h"
#include "Classes/Kernel/Sync/VellOstrelEngine.h"
#include "Classes/Kernel/Sync/VellOstrelSyncEnv.h"
#include "Classes/Kernel/Tools/NvPluginManager.h"
#include "Classes/Kernel/Tools/NvSmsCloudManager.h"
#include "Classes/Kernel/Tools/ZrPushbannarManager.h"
#include "Classes/Kernel/Voip/SondeUserManager.h"
#include "Classes/Kernel/Voip/VoipSessionManager.h"
#include "Classes/UI/Sync/VellOstrelUtil.h"
#include "Classes/UI/UIBase/Widget/NvTabViewController.h"
#include "Classes/UI/UIBase/Widget/UtilTools.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/Device.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Core/StringFormat.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Telephony/CallCenter.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/LocalNotification.h"
#include "Platform/UI/MenuController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Window.h"

namespace {

bool systemAtLeast(const char* version) {
    // By number: "10.0" is not below "4.0".
    return pf::Device::compareVersions(pf::Device::systemVersion(), version) >= 0;
}

std::string mobileOrUnregistered() { return ZrDataCenter::GetInstance().mobile().value_or("unregister"); }

}  // namespace

BrevixAppDelegate::~BrevixAppDelegate() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (callCenter_) callCenter_->setCallEventHandler({});
    if (pMiddleWare_) pMiddleWare_->set_middleClassDelegate({});
}

bool BrevixAppDelegate::applicationDidFinishLaunchingWithOptions(pf::ui::Application& application,
                                                                 const pf::Dict& launchOptions) {
    initAppInfo();
    registerObservers(application);
    loadNormalView();
    deleteCloudSmsWhenFirstLaunch();
    showGuidMaybe();
    initDatouTie(launchOptions);
    initAppState();
    ZrReportManager::GetInstance().addDataToReportManagerWithDataTypeTimeInterval({}, "EMID_PhoneBook_First_Boot",
                                                                                  kDailyInterval);
    if (auto local = launchOptions[pf::ui::Application::kLaunchOptionsLocalNotificationKey]
                         .object<pf::ui::LocalNotification>()) {
        handleLocalBackupAddressbookNotify(local);
    }
    NvOperationQueue::sharedOperationQueue().addTargetActionObject(
        pf::Action(sharedAs<BrevixAppDelegate>(), &BrevixAppDelegate::doAfterInit));
    return true;
}

void BrevixAppDelegate::initAppInfo() {
    NvFileManager::initAppDir();
    NvFileManager::moveSelfInfo();  // the data centre reads the account database from its new place
    ZrDataCenter::initData();
    NvFileManager::moveAppInfo();
    NvFileManager::moveUserInfo();  // needs the uin
}

void BrevixAppDelegate::registerObservers(pf::ui::Application& application) {
    isVuziDuzi_ = false;
    isCallComing_ = false;
    isEnterToBackground_ = false;
    isChangePhoneNumberState_ = false;
    lanchedFromSondePush_ = false;
    appState_ = 0;

    window_ = std::make_shared<pf::ui::Window>(pf::ui::Screen::mainScreen().bounds());
    window_->makeKeyAndVisible();

    // The contact-backup reminders survive a launch; every other scheduled notice goes.
    for (const auto& scheduled : application.scheduledLocalNotifications()) {
        const pf::Value& name = scheduled->userInfo["name"];
        if (!(name.isString() && name.asString() == kBackupReminderName)) {
            application.cancelLocalNotification(*scheduled);
        }
    }

    auto self = sharedAs<BrevixAppDelegate>();
    auto& center = pf::NotificationCenter::defaultCenter();
    center.addObserver(self, &BrevixAppDelegate::showVerifyView, "kVerifyCode_Verify");
    center.addObserver(self, &BrevixAppDelegate::showRegisterView, "kShowRegisterView");
    center.addObserver(self, &BrevixAppDelegate::showfreetalkViewToNotActiveCall, "kVoipNotify_CommingCall");
    center.addObserver(self, &BrevixAppDelegate::comingCallMiss, "kVoipNotify_MissCall");
    observeCancelledCalls();
    application.registerForRemoteNotificationTypes(pf::ui::RemoteNotificationType::Badge |
                                                   pf::ui::RemoteNotificationType::Sound |
                                                   pf::ui::RemoteNotificationType::Alert);
    center.addObserver(self, &BrevixAppDelegate::restoreShareMenu, pf::ui::MenuController::kWillHideMenuNotification);
    center.addObserver(self, &BrevixAppDelegate::handleSubscribeMessagePush, "kNotifyKey_Subscribe");

    if (systemAtLeast("4.0")) {
        center.addObserver(self, &BrevixAppDelegate::ctCallStateDidChange, "CTCallStateDidChange");
        callCenter_ = pf::tel::CallCenter::create();
        // Call events come on a telephony thread; the notice and its handler run on the main one.
        callCenter_->setCallEventHandler([](const std::shared_ptr<pf::tel::Call>& call) {
            std::string state = call->callState();
            pf::RunLoop::main().post([state] {
                pf::NotificationCenter::defaultCenter().postNotification("CTCallStateDidChange",
                                                                         pf::Value(pf::Dict{{"callState", state}}));
            });
        });
    }

    auto& defaults = pf::UserDefaults::standard();
    defaults.set("HaveNickName", true);
    defaults.synchronize();
    SondeUserManager::sharedInstance().registerObsrs();
}

void BrevixAppDelegate::loadNormalView() {
    tab_ = std::make_shared<NvTabViewController>();
    tab_->init();
    tab_->setDelegate(sharedAs<BrevixAppDelegate>());
    window_->setBackgroundColor(pf::gfx::Color::clearColor());
    window_->setRootViewController(tab_);  // its view fills the window, with the appear calls
    pf::ui::Application::sharedApplication().setStatusBarStyle(pf::ui::StatusBarStyle::BlackOpaque);
    tab_->setActiveTab(0);
}

std::string BrevixAppDelegate::guideKey() {
    const pf::Value version = pf::Bundle::infoValue("CFBundleVersion");
    return pf::stringWithFormat(kGuideKeyFormat, version.isNull() ? pf::Value("(null)") : version);
}

// Each new version fetches the template catalogue again; favourites and pictures stay.
void BrevixAppDelegate::deleteCloudSmsWhenFirstLaunch() {
    if (!pf::UserDefaults::standard().object(guideKey()).isString())
        NvSmsCloudManager::shareInstance().deleteSmsCloudClassFileData();
}

void BrevixAppDelegate::showGuidMaybe() {
    if (!pf::UserDefaults::standard().object(guideKey()).isString()) bShowGuid_ = true;
    if (bShowGuid_) {
        CrashReporter::sharedInstance().cleanCrashRecord();
        addUserGuildUI();
    } else {
        CrashReporter::sharedInstance().installUploadAtomatic(mobileOrUnregistered(), true);
        showAlert();
    }
}

void BrevixAppDelegate::addUserGuildUI() {
    auto& defaults = pf::UserDefaults::standard();
    const std::string key = guideKey();
    if (defaults.object(key).isString()) return;
    window_->setWindowLevel(pf::ui::WindowLevel::Alert);
    bShowGuid_ = true;
    guidController_ = std::make_shared<InitUIContentController>();
    guidController_->setIsFirstShow(true);
    window_->addSubview(guidController_->view());
    guidController_->setDelegate(sharedAs<BrevixAppDelegate>());
    // Marked at once: a guide that is interrupted is not shown again.
    defaults.set(key, kGuideShownValue);
}

void BrevixAppDelegate::stopUserGuildUI() {
    bShowGuid_ = false;
    if (guidController_) {
        guidController_->view()->removeFromSuperview();
        guidController_.reset();
    }
    window_->setWindowLevel(pf::ui::WindowLevel::Normal);
    pf::NotificationCenter::defaultCenter().postNotification("GuideViewStop");
    ZrApplicationState::GetInstance().startNetWork();  // skipped by the activation while the guide showed
    showAlert();
}

void BrevixAppDelegate::initDatouTie(const pf::Dict& launchOptions) {
    bFirstLaunchFromDesktop_ = false;
    strDesktopContacterRecordId_.reset();
    if (launchOptions.empty()) return;

    const pf::Value& url = launchOptions[pf::ui::Application::kLaunchOptionsURLKey];
    const std::string prefix = kDesktopContactPrefix;
    if (url.isString() && url.asString().starts_with(prefix)) {
        bFirstLaunchFromDesktop_ = true;
        // The prefix, one separator character, then the record id.
        strDesktopContacterRecordId_ = url.asString().size() > prefix.size() ? url.asString().substr(prefix.size() + 1)
                                                                             : std::string();
        pf::NotificationCenter::defaultCenter().addObserver(sharedAs<BrevixAppDelegate>(),
                                                            &BrevixAppDelegate::notifyAddressBookRefleshOK,
                                                            "Notification_UpdateContactList");
        return;
    }

    const pf::Value& payload = launchOptions[pf::ui::Application::kLaunchOptionsRemoteNotificationKey];
    if (payload.isDict()) {
        pushUserInfo_ = payload.asDict();
    } else {
        pushUserInfo_.reset();
    }
    if (pushUserInfo_ && !pushUserInfo_->has(kSondePushKey) && !pushUserInfo_->has(kExPushKey) &&
        ZrDataCenter::GetInstance().getValueForSwitch(kMessagingSwitch)) {
        handleNewMessagePushRecived();
    }
}

void BrevixAppDelegate::initAppState() {
    initSys();
    initVellOstrel();
    if (UtilTools::isJailBroken() && UtilTools::isDebExist()) checkAndUpdateBreakVersion();
}

void BrevixAppDelegate::initSys() {
    BrevixKernelScreens::install();
    ZrApplicationState::initState();
    ZrPushbannarManager::GetInstance().registerObsrs();
    pf::Singletons::get<NvPluginManager>().registerObsrs();
    ZrReportManager::initMgr();
    ZrMsgManager::initMng();
    VellABSystem::setIdleTimer(std::make_shared<VellABApplicationIdleTimer>());
    pf::Singletons::install<VellABHeatSource>(pf::Singletons::shared<NvCommonlyUsedPhoneManager>());
    VellABSystem::startSystem();  // loads every contact before going on
    VellTelNumLocationMgr::startSystem();
    ZrIpDailControlCenter::initDailControlCenter();
    VoipSessionManager::getInstance().startListeningCall();
    SondeUserManager::sharedInstance().registerObsrs();
}

void BrevixAppDelegate::initVellOstrel() {
    VellOstrelSyncEnv::setupConfig();
    VellOstrelEngine::defaultOstrelEngine().setOstrelEngineCallBackMode(2);
    auto& util = VellOstrelUtil::sharedInstance();
    if (util.canWeakLogin()) {
        util.weakLogin();
        return;
    }
    const pf::Value name = pf::UserDefaults::standard().object(PBAccountCryptUtil::kUserNameKey);
    if (!name.isString() || name.asString().empty()) return;
    const std::string password = PBAccountCryptUtil::storedAccountPassword().value_or("");
    util.loginOstrelEngineWithAccountPasswordVerifyCodeOstrelPasswordIsMobileAccountWithAreaCode(
        name.asString(), password, std::nullopt, std::nullopt, false, std::nullopt);
}

void BrevixAppDelegate::doAfterInit() {
    DwConfigUpdateEngine::sharedEngine().checkAndUpdateAllConfigFile();
    ZrDataCenter::GetInstance().doLoadMessageInfo();
    // Installs once per process; a second call only renews the user id.
    CrashReporter::sharedInstance().installUploadAtomatic(mobileOrUnregistered(), true);
}

void BrevixAppDelegate::setWindowKeyAndVisible() {
    if (window_) window_->makeKeyAndVisible();
}

int BrevixAppDelegate::appState() const {
    if (!systemAtLeast("4.0")) return appState_;
    return static_cast<int>(pf::ui::Application::sharedApplication().applicationState());
}
