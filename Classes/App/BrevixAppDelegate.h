#pragma once
// The application's delegate: owns the main window and the tab bar, runs start-up in its
// fixed order (BrevixAppDelegate.cpp) and the life cycle, URLs, pushes and call states
// (BrevixAppDelegateLifeCycle.cpp).
#include <memory>
#include <optional>
#include <string>

#include "Classes/Kernel/Dialup/MiddlewareClass.h"
#include "Classes/UI/Register/NvRegisterViewController.h"
#include "Classes/UI/UIBase/Widget/InitUIContentController.h"
#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Value.h"
#include "Platform/UI/AlertViewDelegate.h"
#include "Platform/UI/TabBarController.h"

namespace pf::tel {
class CallCenter;
}
namespace pf::ui {
class Application;
class LocalNotification;
}  // namespace pf::ui

class VellABExpressRecord;
class VuziDuziViewController;
class ZrMessageEntity;

class BrevixAppDelegate : public NvApplicationDelegate,
                          public pf::ui::TabBarControllerDelegate,
                          public UserGuideOwner,
                          public NvRegisterViewControllerDelegate,
                          public pf::ui::AlertViewDelegate,
                          public MiddlewareClassDelegate {
public:
    static constexpr const char* kGuideKeyFormat = "VELLOSTREL_USERGUILDUI_%@";
    static constexpr const char* kGuideShownValue = "userGuildUI";
    static constexpr const char* kDesktopContactPrefix = "corvantaappvellostrel://prefixDesktopContact";
    static constexpr const char* kBackupReminderName = "VellAddressBookBackUp";
    static constexpr const char* kSondePushKey = "reru2";
    static constexpr const char* kExPushKey = "zedu1";
    static constexpr int kMessagingSwitch = 8;
    static constexpr double kDailyInterval = 86400;

    ~BrevixAppDelegate() override;

    // ---- start-up ----
    bool applicationDidFinishLaunchingWithOptions(pf::ui::Application& application,
                                                  const pf::Dict& launchOptions) override;
    void initAppInfo();
    void registerObservers(pf::ui::Application& application);
    void loadNormalView();
    void deleteCloudSmsWhenFirstLaunch();
    void showGuidMaybe();
    void initDatouTie(const pf::Dict& launchOptions);
    void initAppState();
    void initSys();
    void initVellOstrel();
    // On the background work queue.
    void doAfterInit();
    void addUserGuildUI();
    void stopUserGuildUI() override;
    // "VELLOSTREL_USERGUILDUI_" and the bundle version.
    static std::string guideKey();

    // ---- life cycle ----
    void applicationWillResignActive(pf::ui::Application& application) override;
    void applicationDidEnterBackground(pf::ui::Application& application) override;
    void applicationDidBecomeActive(pf::ui::Application& application) override;
    void applicationWillTerminate(pf::ui::Application& application) override;
    void applicationDidReceiveMemoryWarning(pf::ui::Application& application) override;
    bool applicationHandleOpenURL(pf::ui::Application& application, const std::string& url) override;
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(pf::ui::Application& application,
                                                                     const pf::Data& token) override;
    void applicationDidReceiveRemoteNotification(pf::ui::Application& application, const pf::Dict& userInfo) override;
    void applicationDidReceiveLocalNotification(pf::ui::Application& application,
                                                const std::shared_ptr<pf::ui::LocalNotification>& notification) override;

    void doPushPayload(const pf::Dict& payload);
    void handleNewMessagePushRecived();
    void handleSubscribeMessagePush(const pf::Notification& notification);
    void handleLocalBackupAddressbookNotify(const std::shared_ptr<pf::ui::LocalNotification>& notification);
    void skipToPersonView(const std::string& recordId);
    void notifyAddressBookRefleshOK(const pf::Notification& notification);
    void ctCallStateDidChange(const pf::Notification& notification);
    // The menu is about to hide: the custom items that screens put in go.
    void restoreShareMenu(const pf::Notification& notification);
    void updateTesvarMessageListTabUnreadNum();
    // The object's "image" holds the picture's PNG data.
    void showVerifyView(const pf::Notification& notification);
    void showRegisterView(const pf::Notification& notification);
    void registerFinished() override;
    // Whether the chat with the message's peer or group is open; a one-to-one message there
    // is marked read and answered with a read receipt.
    bool IsPeerChatController(const std::shared_ptr<ZrMessageEntity>& message);
    // Tapping the selected tab does nothing; selecting the tools tab clears its dot.
    bool tabBarControllerShouldSelectViewController(pf::ui::TabBarController& controller,
                                                    pf::ui::ViewController& viewController) override;
    void tabBarControllerDidSelectViewController(pf::ui::TabBarController& controller,
                                                 pf::ui::ViewController& viewController) override;
    // Angle brackets around lower-case hexadecimal in groups of eight digits.
    static std::string deviceTokenText(const pf::Data& token);

    // ---- free calls and edition prompts ----
    static constexpr int kFirstCallNoticeTag = 1952541921;
    static constexpr int kRegisterBeforeCallTag = 28065685;
    static constexpr int kEditionOfferTag = 140;
    static constexpr int kEditionUpdateTag = 159;
    static constexpr const char* kDismissAnimation = "sonde_dismiss_anim";

    // The entry through which every screen starts a free call.
    void showVuziDuziViewControllerExpressRecord(const std::string& number,
                                                 const std::shared_ptr<VellABExpressRecord>& record) override;
    void startToVoip();
    // Style 0 an outgoing call, 1 an incoming one.
    void showSondeViewStyle(const std::string& number, int style);
    void dismissSondeView() override;
    void releaseVuziDuzi();
    void canDoVuziduzi() {}
    void showfreetalkViewToNotActiveCall(const pf::Notification& notification);
    void comingCallMiss(const pf::Notification& notification);
    void cancelwithActiveCall(const pf::Notification& notification);
    void removeComingCallMiss() override;
    void startToLocalNotifIsMissCall(const std::string& number, bool missed);
    void alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;
    void alertViewDidDismissWithButtonIndex(pf::ui::AlertView& alert, int index) override;
    void showAlert();
    void checkAndUpdateBreakVersion();
    void onRecvCommonResponse(const MiddlewareCommonRecord& response) override;
    const std::shared_ptr<VuziDuziViewController>& vuziDuziViewController() const { return vuziDuziViewController_; }
    const std::shared_ptr<pf::ui::Window>& vuziDuziWindow() const { return vuziDuziWindow_; }
    const std::shared_ptr<pf::ui::LocalNotification>& lastLocalNoti() const { return lastLocalNoti_; }
    const std::string& phoneNum() const { return phoneNum_; }
    const std::shared_ptr<VellABExpressRecord>& expreRecord() const { return expreRecord_; }

    // ---- what other subsystems reach ----
    std::shared_ptr<pf::ui::Window> window() const override { return window_; }
    std::shared_ptr<NvTabViewController> tab() const override { return tab_; }
    void setWindowKeyAndVisible() override;
    // 0 active, nonzero otherwise.
    int appState() const override;
    void setAppState(int state) { appState_ = state; }
    bool bShowGuid() const { return bShowGuid_; }
    const std::shared_ptr<InitUIContentController>& guidController() const { return guidController_; }
    bool bFirstLaunchFromDesktop() const { return bFirstLaunchFromDesktop_; }
    bool lanchedFromSondePush() const override { return lanchedFromSondePush_; }
    void setLanchedFromSondePush(bool on) { lanchedFromSondePush_ = on; }
    const std::optional<std::string>& strDesktopContacterRecordId() const { return strDesktopContacterRecordId_; }
    const std::optional<pf::Dict>& pushUserInfo() const { return pushUserInfo_; }
    bool isShowCloudSMSByShare() const override { return isShowCloudSMSByShare_; }
    void setIsShowCloudSMSByShare(bool on) override { isShowCloudSMSByShare_ = on; }
    bool isChangePhoneNumberState() const override { return isChangePhoneNumberState_; }
    void setIsChangePhoneNumberState(bool on) override { isChangePhoneNumberState_ = on; }
    bool isVuziDuzi() const { return isVuziDuzi_; }
    bool isCallComing() const { return isCallComing_; }
    bool isEnterToBackground() const { return isEnterToBackground_; }

private:
    // The top of the selected tab's navigation stack (or the selected screen itself).
    std::shared_ptr<pf::ui::ViewController> topScreenOfSelectedTab() const;
    // Back to the root of the selected tab, then the tools tab.
    void showToolsTab();

    void observeCancelledCalls();
    void logCall(const std::string& number, const std::shared_ptr<VellABExpressRecord>& record, int type);
    void markMissedCallOnDialer(bool refreshDialer);
    // Closes a person editor shown over the selected tab, putting back what it had changed.
    void discardOpenPersonEdit();
    void openEditionPage();

    std::shared_ptr<pf::ui::Window> window_;
    std::shared_ptr<pf::ui::Window> vuziDuziWindow_;
    std::shared_ptr<VuziDuziViewController> vuziDuziViewController_;
    std::string phoneNum_;
    std::shared_ptr<VellABExpressRecord> expreRecord_;
    std::shared_ptr<pf::ui::LocalNotification> lastLocalNoti_;
    std::shared_ptr<MiddlewareClass> pMiddleWare_;
    std::shared_ptr<NvTabViewController> tab_;
    std::shared_ptr<InitUIContentController> guidController_;
    int appState_ = 0;
    bool bShowGuid_ = false;
    std::shared_ptr<pf::tel::CallCenter> callCenter_;
    bool isVuziDuzi_ = false;
    bool isCallComing_ = false;
    bool isEnterToBackground_ = false;
    bool bFirstLaunchFromDesktop_ = false;
    bool lanchedFromSondePush_ = false;
    std::optional<std::string> strDesktopContacterRecordId_;
    std::optional<pf::Dict> pushUserInfo_;
    bool isShowCloudSMSByShare_ = false;
    bool isChangePhoneNumberState_ = false;
};
