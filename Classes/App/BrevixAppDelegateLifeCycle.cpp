// The life cycle: what is saved, stopped and restarted on leaving and re-entering the
// foreground and at the end; shortcut URLs, push tokens and payloads, the backup reminder and
// the cellular call state.
#include "Classes/App/BrevixAppDelegate.h"

#include <cstdio>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Contacts/VellABSystem.h"
#include "Classes/Kernel/ImProtocol/CIMEngine.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/Message/CSFBigPicSocketManager.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Classes/Kernel/Tools/ZrPushbannarManager.h"
#include "Classes/Kernel/Voip/VoipSessionManager.h"
#include "Classes/UI/Dialup/DialupViewController_new.h"
#include "Classes/UI/Tools/NvToolViewController.h"
#include "Classes/UI/UIBase/Widget/NvTabViewController.h"
#include "Classes/UI/UIMessage/VellChatViewController.h"
#include "Platform/Net/HttpQueue.h"
#include "Platform/Telephony/Call.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/LocalNotification.h"
#include "Platform/UI/MenuController.h"

namespace {

void stopChatPlayback(const std::shared_ptr<pf::ui::ViewController>& top) {
    if (auto chat = std::dynamic_pointer_cast<VellChatViewController>(top)) chat->stopPlayer();
}

}  // namespace

void BrevixAppDelegate::applicationWillResignActive(pf::ui::Application&) {
    appState_ = 1;
    stopChatPlayback(topScreenOfSelectedTab());
    pf::NotificationCenter::defaultCenter().postNotification("ApplicationWillEnterBkGround");
    if (isVuziDuzi_ && isCallComing_) {  // a cellular call arrived during a free call
        VoipSessionManager::getInstance().hungUpCall();
        dismissSondeView();
        isCallComing_ = false;
        isVuziDuzi_ = false;
        lanchedFromSondePush_ = false;
    }
}

void BrevixAppDelegate::applicationDidEnterBackground(pf::ui::Application& application) {
    if (tab_) tab_->toolController()->saveTabTipsForNextTime();
    pushUserInfo_.reset();
    isEnterToBackground_ = true;
    if (isVuziDuzi_) {  // the screen goes now, the call itself on the next activation
        dismissSondeView();
        isCallComing_ = false;
    }
    application.setApplicationIconBadgeNumber(0);
    stopChatPlayback(topScreenOfSelectedTab());

    CIMEngine::GetInstance().DisConnectToHost();
    CSFBigPicSocketManager::sharedInstance().closeSocket();
    pf::net::HttpQueue::shared().cancelAllOperations();

    VellABSystem::save();
    ZrProtocolEngine::GetInstance().saveRecevieMsgToFile();
    ZrReportManager::GetInstance().saveReportDicToFile();
    ZrContactManager::GetInstance().saveSDDataToFile();
    ZrPushbannarManager::GetInstance().savePushBannarInfo(true);
    ZrReportManager::GetInstance().saveSocketLen();
}

void BrevixAppDelegate::applicationDidBecomeActive(pf::ui::Application& application) {
    isCallComing_ = false;
    application.setApplicationIconBadgeNumber(0);
    if (isEnterToBackground_ && isVuziDuzi_) {
        VoipSessionManager::getInstance().hungUpCall();
        dismissSondeView();
        isCallComing_ = false;
    }
    isEnterToBackground_ = false;
    if (pushUserInfo_) {
        const pf::Dict payload = *pushUserInfo_;
        doPushPayload(payload);
        pushUserInfo_.reset();
    }
    appState_ = 0;
    if (!bShowGuid_) {
        auto& state = ZrApplicationState::GetInstance();
        state.setBShowTopMsg(true);
        state.startNetWork();
    }
    updateTesvarMessageListTabUnreadNum();
    if (auto dialer = std::dynamic_pointer_cast<DialupViewController_new>(topScreenOfSelectedTab());
        dialer && dialer->bHasTelCalled()) {  // the typed number goes after a call
        dialer->clearDailTextData();
        dialer->refleshSearchData();
        dialer->setBHasTelCalled(false);
    }
    ZrPushbannarManager::GetInstance().LoadPushBannarInfo();
    auto& report = ZrReportManager::GetInstance();
    if (report.didEnterBackGroud()) {
        report.addDataToReportManagerWithDataTypeTimeInterval({}, "EMID_PhoneBook_Backgroud_Resign_Active",
                                                              kDailyInterval);
    }
    pf::NotificationCenter::defaultCenter().postNotification("ApplicationDidBecomeActive");
}

void BrevixAppDelegate::applicationWillTerminate(pf::ui::Application& application) {
    VellABSystem::closeSystem();
    ZrProtocolEngine::GetInstance().saveRecevieMsgToFile();
    ZrReportManager::GetInstance().saveReportDicToFile();
    ZrContactManager::GetInstance().saveSDDataToFile();
    ZrReportManager::GetInstance().saveSocketLen();
    application.setApplicationIconBadgeNumber(0);
    if (tab_) tab_->toolController()->saveTabTipsForNextTime();
}

void BrevixAppDelegate::applicationDidReceiveMemoryWarning(pf::ui::Application&) {
    ObrImagePool::defaultPool().clearUnuseCacheImage();
    ZrContactManager::GetInstance().clearUnuseImage();
}

bool BrevixAppDelegate::applicationHandleOpenURL(pf::ui::Application&, const std::string& url) {
    if (bFirstLaunchFromDesktop_) {  // the launch has taken this URL already
        bFirstLaunchFromDesktop_ = false;
        return true;
    }
    const std::string prefix = kDesktopContactPrefix;
    if (url.starts_with(prefix) && url.size() > prefix.size()) skipToPersonView(url.substr(prefix.size() + 1));
    return true;
}

void BrevixAppDelegate::notifyAddressBookRefleshOK(const pf::Notification&) {
    if (strDesktopContacterRecordId_) skipToPersonView(*strDesktopContacterRecordId_);
    pf::NotificationCenter::defaultCenter().removeObserver(this, "Notification_UpdateContactList");
}

std::string BrevixAppDelegate::deviceTokenText(const pf::Data& token) {
    std::string text = "<";
    for (size_t i = 0; i < token.size(); ++i) {
        if (i > 0 && i % 4 == 0) text += ' ';
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", token[i]);
        text += hex;
    }
    return text + ">";
}

void BrevixAppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(pf::ui::Application&,
                                                                                    const pf::Data& token) {
    ZrApplicationState::GetInstance().setToken(deviceTokenText(token));
}

void BrevixAppDelegate::applicationDidReceiveRemoteNotification(pf::ui::Application&, const pf::Dict& userInfo) {
    pushUserInfo_ = userInfo;  // a keyed payload waits for the next activation
    if (!userInfo.has(kSondePushKey) && !userInfo.has(kExPushKey) &&
        ZrDataCenter::GetInstance().getValueForSwitch(kMessagingSwitch)) {
        handleNewMessagePushRecived();
    }
}

void BrevixAppDelegate::doPushPayload(const pf::Dict& payload) {
    auto& engine = ZrProtocolEngine::GetInstance();
    if (payload.has(kSondePushKey)) {  // tested first: a call wins over any other push
        lanchedFromSondePush_ = true;
        engine.processSondePushPayload(payload[kSondePushKey].toString());
    } else if (payload.has(kExPushKey)) {
        engine.processExPushPayload(payload[kExPushKey].toString());
    }
}

void BrevixAppDelegate::applicationDidReceiveLocalNotification(
    pf::ui::Application&, const std::shared_ptr<pf::ui::LocalNotification>& notification) {
    handleLocalBackupAddressbookNotify(notification);
}

void BrevixAppDelegate::ctCallStateDidChange(const pf::Notification& notification) {
    const pf::Value& state = notification.object["callState"];
    if (!state.isString()) return;
    if (state.asString() == pf::tel::kCallStateDialing) {
        pf::NotificationCenter::defaultCenter().postNotification("DeviceUnityDidCallNotifiaction");
    } else if (state.asString() == pf::tel::kCallStateIncoming || state.asString() == pf::tel::kCallStateDisconnected) {
        isCallComing_ = true;
    }
}

void BrevixAppDelegate::restoreShareMenu(const pf::Notification&) {
    pf::ui::MenuController::sharedMenuController().setMenuItems({});
}
