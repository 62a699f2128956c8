#pragma once
// The session of the messaging account, one per run, on the main thread. It keeps whether the
// own number is activated (0 no, 1 yes, 2 given up after a key error), whether the link is up
// and logged in, the push token, and drives the session: after every connect it asks for the
// configuration, sends a pending register-out and logs in (the first time in a run with
// "CMD_CSLogin", later with "CMD_CSReConnected", which counts as logged in at once); it
// answers key errors, re-login pushes, the messaging switch, offered client updates and the
// location report.
//
// Rules callers rely on:
// - A login that fails or times out is tried again on the same link after 5 s, the wait
//   doubling up to 5 minutes; so is a failed push-token upload, which also goes again at the
//   next login (and only then when it was refused as not activated).
// - Answers that change the identity or the configuration are taken only as answers to a
//   request of this run (takeAccountAnswer); a pushed activation only while the SMS-up window
//   is open (upRegisterExpired NO, as the registration screens set it) and the account is not
//   activated.
// - Update addresses are opened only for http(s) hosts of the setting PlennUpdateHosts.
// - Alerts, the "Update" badge and the status bar go through ZrKernelScreens.
//
// Split by section: ZrApplicationState.cpp (start-up, states, switch, key error, updates,
// location), ZrApplicationStateLogin.cpp (connect, login, reconnect, follow-ups, token,
// session key, register-out, account answers), ZrApplicationStateFriends.cpp (friend list,
// matching passes, tips of new messaging users, id pairs).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LBSSDK/Classes/Utils/PordoLocationManagerDelegate.h"
#include "Platform/Core/Data.h"
#include "Platform/Core/Error.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Value.h"

class PordoLocationManager;
class ZrMessageEntity;
namespace pf {
struct Notification;
class Timer;
}  // namespace pf

class ZrApplicationState : public pf::Object, public PordoLocationManagerDelegate {
public:
    static constexpr double kFirstRetryDelay = 5;
    static constexpr double kLongestRetryDelay = 300;
    static constexpr double kSignatureDelay = 30;
    static constexpr int kKeyErrorAlertTag = 56;
    static constexpr int kForcedUpdateAlertTag = 58;
    static constexpr int kOptionalUpdateAlertTag = 59;
    static constexpr int kSettingTab = 3;
    static constexpr int kMessagingSwitch = 8;

    // Posted as the network starts, before the statistics go out (the push banners are asked
    // for then), and on each reconnect after the friend requests (the plug-in list is refreshed).
    static constexpr const char* kNetworkStartedNotification = "ZrApplicationStateNetworkStarted";
    static constexpr const char* kReconnectedNotification = "ZrApplicationStateReconnected";

    // Creates the single session state and installs the contacts' messaging directory; called
    // once at start-up.
    static void initState();
    static ZrApplicationState& GetInstance();
    ~ZrApplicationState() override;

    // What initState does with the new instance: the stored states and token, the observers
    // and push subscriptions.
    virtual void startUp();

    // States.
    // 0 not activated, 1 activated, 2 unregistered after a key error.
    virtual int activeState() const { return activeState_; }
    virtual bool isactived() const { return activeState() == 1; }
    void setActiveState(int state);
    int voipState() const { return voipState_; }
    void setVoipState(int state);
    const std::string& token() const { return token_; }
    virtual void setToken(const std::string& token);
    const std::string& updateUrl() const { return updateUrl_; }
    const pf::Data& stuff() const { return stuff_; }
    // The update address stored for this client version, none when there is none.
    std::optional<std::string> getHaveNewVersion() const;
    // Whether an update address from the server may be opened: http(s) on a host of
    // "PlennUpdateHosts", without a user part.
    static bool updateAddressAllowed(const std::string& url);

    // Whether the messaging link is up, and whether the account is logged in over it.
    virtual bool bNetConnOK() const { return bNetConnOK_; }
    virtual void setBNetConnOK(bool ok);
    bool IsNetConnectOk() const { return bNetConnOK(); }
    virtual bool bLoginOK() const { return bLoginOK_; }
    virtual void setBLoginOK(bool ok);
    bool bHasLoginOnce() const { return bHasLoginOnce_; }
    void setBHasLoginOnce(bool once) { bHasLoginOnce_ = once; }
    bool bRegisterLogin() const { return bRegisterLogin_; }
    bool bupdateOnce() const { return bupdateOnce_; }
    bool needOffLineMsg() const { return needOffLineMsg_; }
    void setNeedOffLineMsg(bool need) { needOffLineMsg_ = need; }
    bool bShowTopMsg() const { return bShowTopMsg_; }
    virtual void setBShowTopMsg(bool show) { bShowTopMsg_ = show; }
    bool upRegisterExpired() const { return upRegisterExpired_; }
    void setUpRegisterExpired(bool expired) { upRegisterExpired_ = expired; }
    // A "CMD_CSCheckUserActived" is due at the next login (the friend matching sets it).
    bool bCheckUserActive() const { return bCheckUserActive_; }
    void setBCheckUserActive(bool due) { bCheckUserActive_ = due; }

    // The network.
    // Connects, then posts kNetworkStartedNotification and sends the pending statistics.
    virtual void startNetWork();
    void reqConnectToServer();
    void rspConnectToServer(const pf::Value& result, const pf::Error* error);
    void reqLoginToServer();
    void getLoginReq();
    void didCSLoginWithError(const pf::Value& result, const pf::Error* error);
    void doAfterLogin();
    void getSigDeley();
    void reConnected();
    void getSessionKey();
    void didCSGetSessionKeyWithError(const pf::Value& result, const pf::Error* error);
    void didSCSetStuffWithError(const pf::Value& result, const pf::Error* error);
    void CSUploadStuffWithError(const pf::Value& result, const pf::Error* error);
    void didSCReLoginWithError(const pf::Value& result, const pf::Error* error);
    void reqRegisterOut();
    void didSCRegisterOutWithError(const pf::Value& result, const pf::Error* error);
    void reqReportToken();
    void upLoadToken(bool needPush);
    void didCSSetCliConfWithError(const pf::Value& result, const pf::Error* error);

    // The messaging switch ("kPlennSetting": 1 on, 0 off, as a number or its text).
    void closeAndOpenPLENN(const pf::Notification& notification);
    void closePLENN();

    // Activation.
    void rspRegister();
    void rspKeyError(const pf::Value& result, const pf::Error* error);
    void rspVerifyCode(const pf::Value& result, const pf::Error* error);
    void didCheckSmsActiveCodeRetWithError(const pf::Value& result, const pf::Error* error);
    // The code and access number of an SMS sent up, posted as "kLongActivateCode" (an error
    // posts nothing).
    void reqLongActivateCode(bool withText);
    void didGetTcpActiveCodeRetWithError(const pf::Value& result, const pf::Error* error);
    // Whether the engine may apply an answer that changes the identity or the configuration
    // ({"kind": "activation", "mainAccount" or "configuration", "seqNo", ...}); an accepted
    // activation or change of number is stored here.
    virtual bool takeAccountAnswer(const pf::Dict& identity);

    // Client updates.
    void didCSGetConfigWithError(const pf::Value& result, const pf::Error* error);
    // Whether the update is forced.
    bool handleLoginUpdate(const pf::Dict& update);
    void handleGetNewVersionUrlWithMsg(const std::string& url, const std::string& message);
    void showBadgeViewToSetting();
    // {"tag", "buttonIndex"} of a pressed alert button.
    void alertViewClickedButtonAtIndex(const pf::Value& click);

    // Location report.
    // NO while a fix is running.
    bool startToLocate();
    void lbsLocationManagerLocateSuccess(PordoLocationManager& manager, const pf::loc::Location& location) override;
    void lbsLocationManagerLocateFailed(PordoLocationManager& manager, const pf::Error& error) override;
    void lbsLocationManagerLocateTimeOut(PordoLocationManager& manager,
                                         const std::optional<pf::loc::Location>& best) override;
    void reqUpLocation();
    void respUpLocationWithError(const pf::Value&, const pf::Error*) {}

    // YES when no phone is needed; else whether one of the numbers can take free calls.
    bool canDoVoipIsNeedPhone(const std::optional<std::vector<std::string>>& numbers, bool needPhone) const;

    // Friends (ZrApplicationStateFriends.cpp).
    // The friend list, page by page over the older protocol: a null start resumes from
    // "loadFriendSeq"; kFriendListComplete there means the whole list arrived.
    static constexpr int32_t kFriendListComplete = 2147483647;
    static constexpr double kMatchTimeOut = 25;
    static constexpr size_t kAddFriendBatch = 10;
    virtual void reqFriendList(const pf::Value& startSeq);
    void rspFriendList(const pf::Value& reply, const pf::Error* error);
    void didFriendListOk();
    // A matching pass: the notification's pass shows the progress overlay and ends with the
    // result alert (after kMatchTimeOut at the latest); the pass after registration shows neither.
    void reqMatchFriends(bool fromNotification);
    void rspRegisterLoginFinish();
    void reqGetFriendAfterIncrementalContactMatch();
    void didCSCheckUserActivedWithError(const pf::Value& result, const pf::Error* error);
    void matchFriendsFinish();
    // Adds the users ({"uuid", "type", "tel"}) as friends in batches of kAddFriendBatch; each
    // accepted batch asks its users' signatures.
    void reqAddFriend(const pf::Array& users);
    void respAddFriend(const pf::Value& reply, const pf::Error* error);
    // Marks the numbers as messaging users; the newly marked ones get their tips.
    virtual void asyncStarMobile(const std::vector<std::string>& numbers);
    // A contact's numbers newly marked as messaging friends.
    virtual void processNewPlennOnMainThread(const std::vector<std::string>& numbers);
    // The tip messages ("10000", type 123) of numbers in the address book other than the own,
    // stored; a number the store already has a tip of gets none.
    std::vector<std::shared_ptr<ZrMessageEntity>> createInviteMessage(const std::vector<std::string>& numbers);
    // Keeps the {"tel", "uuid"} pairs learnt from the servers for the number-to-id look-ups;
    // the new ones are saved on the work queue.
    virtual void saveUUidAndTelPair(const pf::Array& pairs);
    int macthNum() const { return macthNum_; }

private:
    template <class F>
    void subscribe(const std::string& push, F member);
    void send(const std::string& command, const pf::Value& arg,
              void (ZrApplicationState::*member)(const pf::Value&, const pf::Error*));
    void showAlert(const std::string& title, const std::string& message, const std::string& cancel,
                   std::vector<std::string> others, int tag);
    // The next wait of a retry that doubles from 5 s to 5 minutes.
    static double nextDelay(double& delay);
    void scheduleLoginRetry();
    void retryLogin();
    void cancelLoginRetry();
    void scheduleTokenRetry();
    void retryToken();
    bool takeActivation(const pf::Dict& identity);
    bool takeMainAccount(const pf::Dict& identity);
    void startFriends();
    void cancelMatchTimer();

    int activeState_ = 0;
    int voipState_ = 0;
    std::string token_;
    std::string updateUrl_;
    pf::Data stuff_;
    bool bNetConnOK_ = false;
    // The session took up the link's connection since it last came up.
    bool heardConnect_ = false;
    bool bLoginOK_ = false;
    bool bHasLoginOnce_ = false;
    bool bRegisterLogin_ = false;
    bool bupdateOnce_ = false;
    bool needOffLineMsg_ = true;
    bool bShowTopMsg_ = true;
    // The window for a pushed activation opens only when the registration screens say so.
    bool upRegisterExpired_ = true;
    bool bCheckUserActive_ = false;
    bool bLocating_ = false;
    bool started_ = false;

    std::shared_ptr<PordoLocationManager> locationManager_;
    std::optional<pf::loc::Location> currLocation_;

    std::shared_ptr<pf::Timer> loginRetry_;
    double loginDelay_ = kFirstRetryDelay;
    std::shared_ptr<pf::Timer> tokenRetry_;
    double tokenDelay_ = kFirstRetryDelay;
    // A token upload failed and waits for its retry or the next login.
    bool tokenPending_ = false;

    // The matching pass.
    int macthNum_ = 0;
    std::vector<std::string> telsArray_;
    pf::Array telAndUUidArray_;
    // Older request number of an add-friend batch to the batch.
    std::map<int32_t, pf::Array> needGetSigArray_;
    std::shared_ptr<pf::Timer> matchTimer_;
    // Tip messages of one run are kept apart in time by this growing offset.
    float inviteOffset_ = 0.01f;
};
