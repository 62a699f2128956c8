#pragma once
// The full-screen screen of one free call, outgoing or incoming: the peer's name and head
// image, a status line that becomes the duration, the network level with its pop-out panel,
// the tones, and two buttons (hands-free / answer / leave a voice message, and hang up). It
// never talks to the network: the call kernel's "kVoipNotify_" notices and the audio path's
// "VuziDuzi_networkState" drive it, and its buttons call VoipSessionManager.
//
// Rules callers rely on:
// - The presenter sets the five properties before the view loads, calls startToVoip (2 the
//   peer is offline, 6 the network is not good enough) or playCallRing, and reset before the
//   window goes; closing always goes through the application delegate's dismissSondeView.
// - After a connect time-out every later call notice is ignored; hanging up after an outcome
//   that already ended the call (2, 5, 6, 8, 10) signals nothing.
// - reset (and destruction) remove every observer, switch proximity monitoring off, stop all
//   timers and turn the idle timer back on.
//
// Split: VuziDuziViewController.cpp (life cycle, layout, network panel, head image),
// VuziDuziViewControllerCall.cpp (outcomes, notices, buttons, tones, call records).
#include <memory>
#include <string>

#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Timer.h"

namespace pf::audio {
class TonePlayer;
}
namespace pf::ui {
class Label;
class ImageView;
}
class VellABExpressRecord;
class VuziduziButton;

class VuziDuziViewController : public NvCommonController {
public:
    enum Tag {
        kTagNetworkPanel = 111,
        kTagStatus = 112,
        kTagPeerImage = 113,
        kTagNetworkButton = 115,
        kTagLeftIndicator = 116,
        kTagRightIndicator = 117,
        kTagNetworkText = 118,
        kTagHangUp = 119,
        kTagHandsFree = 120,
        kTagVoiceMessage = 121,
        kTagAnswer = 122,
    };
    static constexpr const char* kRingTone = "Vuziduzi_ringsignal.wav";
    static constexpr const char* kRingBackTone = "vuziduzi_signal.wav";
    static constexpr const char* kBusyTone = "vuziduzi_mangyin.wav";
    static constexpr double kRingInterval = 3.0;
    static constexpr double kBusyInterval = 1.5;
    static constexpr double kPanelOpenTime = 4.0;
    static constexpr double kStopCloseDelay = 5.0;
    static constexpr double kBigImageWait = 10.0;

    VuziDuziViewController();
    ~VuziDuziViewController() override;

    virtual void setCustomerPhone(const std::string& number) { customerPhone_ = number; }
    const std::string& customerPhone() const { return customerPhone_; }
    virtual void setExpressRecord(const std::shared_ptr<VellABExpressRecord>& record) { expressRecord_ = record; }
    const std::shared_ptr<VellABExpressRecord>& expressRecord() const { return expressRecord_; }
    virtual void setIsActiveCall(bool on) { isActiveCall_ = on; }
    bool isActiveCall() const { return isActiveCall_; }
    virtual void setIsAcceptCall(bool on) { isAcceptCall_ = on; }
    bool isAcceptCall() const { return isAcceptCall_; }
    virtual void setActiveCallStyle(int style) { activeCallStyle_ = style; }
    int activeCallStyle() const { return activeCallStyle_; }

    void loadView() override;
    void viewWillDisappear(bool animated) override;
    virtual void reset();
    virtual void playCallRing();
    // The outcome switch: 1 no answer, 2 offline, 3 talking, 4 cancelled by the caller,
    // 5 stopped, 6 network not good enough, anything else busy or refused.
    virtual void startToVoip(int type);

    // The button actions (the hang-up button's also runs with no sender).
    void cancelCall(const pf::Value& sender);
    void handsFreeCall(const pf::Value& sender);
    void showOrDismissNetworkState();

    int callState() const { return callState_; }
    bool isHandsFreeCall() const { return isHandsFreeCall_; }
    bool isShow() const { return isShow_; }
    // "mm:ss" of the running call, minutes growing past two digits.
    static std::string durationText(int minutes, int seconds);
    // The fitting of a head image: to 320 × 320 when narrower or lower than the limit, to the
    // limit's width (aspect kept) when wider, as it is when exactly as wide.
    static std::shared_ptr<pf::gfx::Image> getSuitableImage(const std::shared_ptr<pf::gfx::Image>& image);

private:
    // Layout (VuziDuziViewController.cpp).
    std::shared_ptr<VuziduziButton> makeButton(int tag, const std::string& title, const char* background,
                                               const char* icon, bool enabled, double y);
    void placeHandsFreeButton(bool enabled);
    void placeHangUpButton(bool enabled);
    void changeUIForActiveCall();
    void setCallButton(int tag);
    void setStatus(const std::string& text, bool bold = false);
    void getBigHeaderImage();
    void showPeerImage(const std::shared_ptr<pf::gfx::Image>& image);
    void didGetBigFace(const pf::Notification& n);
    void bigImageTimerFired();
    void changeTheNetworkState(const pf::Notification& n);
    void showNetworkLevel(int level);
    void showStateNetwork();
    void dismissStateNetwork();

    // The call (VuziDuziViewControllerCall.cpp).
    void observeCall();
    void removeObservers();
    void connectTimeOut(const pf::Notification& n);
    void finishConnection(const pf::Notification& n);
    void callTimeOut(const pf::Notification& n);
    void startToSpeak(const pf::Notification& n);
    void acceptCallFromPushV2(const pf::Notification& n);
    void acceptCallFromPush();
    void answer();
    void stopAllTimer();
    void startTone(const char* file, double interval, bool playNow);
    void audioTimer(const pf::Value& timer);
    void playTone(const std::string& file);
    void busyTone();
    void setCallTime();
    void writeCallRecord(int callType);
    void leaveVoiceMessage();

    std::string customerPhone_;
    std::shared_ptr<VellABExpressRecord> expressRecord_;
    bool isActiveCall_ = false;
    bool isAcceptCall_ = false;
    int activeCallStyle_ = 0;

    bool observed_ = false;
    int callState_ = 0;
    bool isHandsFreeCall_ = false;
    bool isShow_ = false;
    int secondTime_ = 0;
    int minuteTime_ = 0;
    std::shared_ptr<pf::Timer> timer_;
    std::shared_ptr<pf::Timer> bigImageTimer_;
    std::shared_ptr<pf::Timer> audioTimer_;
    std::shared_ptr<pf::Timer> networkStateTimer_;
    std::shared_ptr<pf::Timer> stopCallTimer_;
    std::shared_ptr<pf::audio::TonePlayer> audioPlayer_;
    std::shared_ptr<pf::gfx::Image> bigHeadImage_;
};
