#pragma once
// The single owner of a free call: its state, the signalling through the protocol engine
// ("CMD_CSTransVoip" sub-commands out, the engine's "kNotifyKey_" notices in), the timers, and
// the two media halves it creates and owns on first use (VoipAudioManager and UdpConnector,
// the connector packing with the engine's datagram codec). Screens follow a call through the
// "kVoipNotify_" notices, whose object is a dictionary.
//
// Rules callers rely on:
// - Outside one handler the state is 0, 1, 4, 5, 6, 9 or 10; every final state (3, 7, 8, 12,
//   14) is followed at once by resetSession. Other subsystems read 0 as no call.
// - Nothing happens without an audio input, and responses are ignored while the messaging
//   account is not activated.
// - While a call is under way (any state but 0) a response from a third number is announced
//   as a missed call of that number and touches nothing of the call; the answer to the own
//   request (state 1, sender the own number) is the one exception.
// - An acknowledgement counts only from the call's peer and, when the call has a key, with
//   that key; only then does it set key, session, combining size and double send.
// - Cancels and stops older than the accepted response, or after a reset, are ignored.
//
// Main thread only. Split: VoipSessionManager.cpp (life cycle, this side's operations, reset,
// statistics, network class), VoipSessionManagerSignals.cpp (the engine's notices, timers),
// Message/VoipSessionManagerCallRecords.cpp (the missed call written to the call records).
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Timer.h"
#include "Platform/Core/Value.h"

class UdpConnector;
class VoipAudioManager;

class VoipSessionManager : public pf::Object {
public:
    static constexpr double kReqCallTimeout = 15.0;
    static constexpr double kPresentDelay = 0.1;
    static constexpr double kSendAcceptInterval = 0.5;
    static constexpr int64_t kOutOfDateSeconds = 30;

    static VoipSessionManager& getInstance();
    ~VoipSessionManager() override;

    // Observes the engine's call notices; later calls add nothing.
    virtual void startListeningCall();
    virtual void reqCall(const std::string& number);
    void acceptCall();
    void cancelCall();
    void refuseCall();
    virtual void stopCall();
    virtual void hungUpCall();
    void resetSession();
    void setSpeakerPhoneStage(bool on);
    void setRingAudioSession();
    // A missed free call from a contact's number goes into the call records at the current
    // time (the stamp given is not read); a number of no contact writes nothing. Defined
    // beside the call records (Message/VoipSessionManagerCallRecords.cpp).
    void insertOneMissCallWithTimeStamp(const std::string& number, int64_t timeStamp);

    virtual int _voipStatus() const { return voipStatus_; }
    void set_voipStatus(int status) { voipStatus_ = status; }
    const std::string& _callPhoneNumber() const { return callPhoneNumber_; }
    void set_callPhoneNumber(std::string number) { callPhoneNumber_ = std::move(number); }
    const std::string& _callKey() const { return callKey_; }
    void set_callKey(std::string key) { callKey_ = std::move(key); }
    const std::string& _dataSrv() const { return dataSrv_; }
    int16_t _dataSrvPort() const { return dataSrvPort_; }
    int16_t _waitTime() const { return waitTime_; }
    bool _isSpeaker() const { return isSpeaker_; }
    void set_isSpeaker(bool on) { isSpeaker_ = on; }
    bool _isCaller() const { return isCaller_; }
    uint32_t _sessionId() const { return sessionId_; }
    // Waiting audio payloads go together once their total reaches it; below 1 no combining.
    int16_t maxCombineDataSize() const { return maxCombinDataSize_; }
    void setMaxCombineDataSize(int16_t size) { maxCombinDataSize_ = size; }
    bool needDoubleSend() const { return needDoubleSend_; }
    void setNeedDoubleSend(bool on) { needDoubleSend_ = on; }

    // The owned media halves, made on first use.
    const std::shared_ptr<UdpConnector>& _UDPConnector();
    const std::shared_ptr<VoipAudioManager>& _audioManager();

    // The messaging link's network type, re-checked: Wi-Fi (1) or not.
    virtual bool checkIfIsWifi();
    // The class that picks the data server and that the request carries: 2 Wi-Fi and the
    // other mainland networks, 1 the network coded "01", 0 the rest.
    static int networkClassForStype(int stype);
    int getCurNetWorkType();
    // The dotted IPv4 address of the class's host (first octet in the lowest byte); 0.0.0.0
    // when the class has none.
    static std::string chooseIp(const pf::Value& hosts, int networkClass);
    // "138*****000": how numbers appear in the debug log.
    static std::string masked(const std::string& number);

private:
    void ensureMedia();
    void sendVoip(pf::Dict args);
    void sendPacketStat();
    void post(const char* name, pf::Value object = {});
    pf::Dict signalObject(const std::string& number, int64_t millis) const;
    std::string ownNumber() const;
    bool canCall() const;

    void didRespCall(const pf::Notification& n);
    void respondToOwnRequest(const pf::Dict& args, int64_t t);
    void didRefuseCall(const pf::Notification& n);
    void didCancelCall(const pf::Notification& n);
    void didStopCall(const pf::Notification& n);
    void didMissCall(const pf::Notification& n);
    void didAckCall(const pf::Notification& n);
    void doCommingCall(const pf::Value& args);
    void acceptCallV2(int64_t masterIp);
    void didReqCallTimeOut();
    void didWaitAnswerTimeOut(const pf::Value& timer);
    void didSendAcceptTimerFired(const pf::Value& timer);
    void startWaitTimer(const pf::Dict& info);

    void setReqCallTimer(std::shared_ptr<pf::Timer> timer);
    void setWaitAnswerTimer(std::shared_ptr<pf::Timer> timer);
    void setSendAcceptTimer(std::shared_ptr<pf::Timer> timer);

    bool listening_ = false;
    std::string callKey_;
    int16_t dataSrvPort_ = 0;
    std::string dataSrv_;
    int voipStatus_ = 0;
    std::string callPhoneNumber_;
    std::shared_ptr<pf::Timer> reqCallTimer_;
    std::shared_ptr<pf::Timer> waitAnswerTimer_;
    std::shared_ptr<pf::Timer> sendAcceptTimer_;
    std::shared_ptr<UdpConnector> udpConnector_;
    std::shared_ptr<VoipAudioManager> audioManager_;
    int ackCallCount_ = 0;
    int64_t curRespCallTime_ = std::numeric_limits<int64_t>::max();
    int16_t waitTime_ = 0;
    bool isSpeaker_ = false;
    uint32_t sessionId_ = 0;
    bool isCaller_ = false;
    bool needDoubleSend_ = false;
    int16_t maxCombinDataSize_ = 0;
};
