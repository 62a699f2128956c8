#pragma once
// The message manager: stores and announces received chat messages, reassembles media from
// their numbered packets, applies the peer's delivery and read reports, uploads own media one
// at a time and resends failed own messages while logged in. Main thread only.
//
// Resending is bounded: a message is resent automatically at most resendLimit() times in one
// login (the setting "MsgResendLimit"), and not at all after the server refused it; it then
// stays failed until the next login or a resend by the user. Reassembly entries that saw no
// packet for kStreamIdleSeconds are dropped.
//
// Split: ZrMsgManager.cpp (life cycle, upload queue, resending, reports),
// ZrMsgManagerReceive.cpp (received messages and media).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Data.h"
#include "Platform/Core/Error.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Timer.h"
#include "Platform/Core/Value.h"

class ZrMessageEntity;
namespace pf {
struct Notification;
}

class ZrMsgManager : public pf::Object {
public:
    using Entity = std::shared_ptr<ZrMessageEntity>;
    static constexpr double kResendInterval = 3.0;
    static constexpr double kSoundPause = 2.0;
    static constexpr double kStreamIdleSeconds = 600.0;

    // Creates the single message manager; called once at start-up.
    static void initMng();
    static ZrMsgManager& GetInstance();

    // What initMng does with the new instance: observe the acknowledgements and subscribe
    // to the pushes.
    virtual void startUp();
    virtual void setIsFirstMsg(bool first) { isFirstMsg_ = first; }
    bool isFirstMsg() const { return isFirstMsg_; }
    virtual void loginStateChange(bool loggedIn);
    bool bLoginSucc() const { return bLoginSucc_; }

    // The upload queue: the first entity is being sent.
    void addToMessageCache(const Entity& entity);
    void removeFromMessageCache(const Entity& entity);
    void clearMessageCache() { msgCache_.clear(); }
    Entity getPostingPicImageBy(int64_t svrid) const;

    // Resending.
    void startResendTimer();
    void stopResendTimer();
    void ReSendMessages();
    void chgMsgSendingtoFail();
    // The server refused the message: no automatic resend in this login.
    void giveUpResending(int64_t svrid);
    static int resendLimit();

    void recevSendMsgRet(const pf::Notification& note);
    void didScMsgRecvedWithError(const pf::Value& report, const pf::Error* error);
    void didScMsgReadedWithError(const pf::Value& report, const pf::Error* error);
    void resetAllFailedMessageBreakpointWithError(const pf::Value& points, const pf::Error* error);

    // Received messages (ZrMsgManagerReceive.cpp).
    void didSCPushMsgWithError(const pf::Value& push, const pf::Error* error);
    // A received message is announced only once stored; one the store does not take stays in
    // the push cache (the handlers then answer false) and comes again at a later drain.
    bool handleTextMsg(const Entity& entity);
    bool handleTipsMsg(const Entity& entity);
    bool handleExchangeMsg(const Entity& entity);
    void checkAndSendPersonCardMessage(const Entity& entity);
    void handleStreamMsgContent(const Entity& entity, const pf::Dict& stream);
    void handlePenDrawMessagePendrawData(const Entity& entity, const pf::Data& data);
    void handlePluginMessagePluginData(const Entity& entity, const pf::Data& data);
    void onDownloadNewMessageBack(const Entity& entity);
    void RingCallBack() { shouldPlay_ = true; }
    void notifyFirstMessage();
    static bool checkIsAvatar(const std::string& text);

private:
    struct StreamEntry {
        Entity entity;
        std::map<int32_t, pf::Data> packets;
        double lastPacket = 0;
    };
    void registerAllPushCmd();
    void reportStates(const pf::Value& report, int state);
    // 11 when the message's conversation is open (its receipt then goes at once), else 1.
    int receivedState(const Entity& entity) const;
    // Whether the message is new; a known one is dropped.
    bool isNewMessage(const Entity& entity) const;
    void streamReceiveOver(const std::string& key);
    void dropIdleStreams();
    void endStream(const std::string& key);

    std::map<std::string, StreamEntry> streamMsg_;
    std::vector<Entity> msgCache_;
    std::shared_ptr<pf::Timer> resdTimer_;
    std::shared_ptr<pf::Timer> ringTimer_;
    std::map<int64_t, int> resendAttempts_;
    bool bLoginSucc_ = false;
    bool shouldPlay_ = true;
    bool isFirstMsg_ = true;
    bool started_ = false;
};
