// The call side of the call screen: the kernel's notices, the outcome switch, the buttons,
// the tones and the call records.
#include "Classes/Common/Util/NvTools/TimerUtils.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Voip/VoipSessionManager.h"
#include "Classes/UI/Dialup/DialupViewController_new.h"
#include "Classes/UI/Tools/NvToolViewController.h"
#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Classes/UI/UIBase/Widget/NvTabViewController.h"
#include "Classes/UI/UIMessage/VellChatViewController.h"
#include "Classes/UI/Voip/VuziDuziViewController.h"
#include "Classes/UI/Voip/VuziduziButton.h"
#include "Platform/Audio/SystemSounds.h"
#include "Platform/Audio/TonePlayer.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Platform/UI/NavigationController.h"

using namespace pf::ui;

namespace {

constexpr int kMissedCall = 1;
constexpr int kReceivedCall = 2;
constexpr int kContactsTab = 0;
constexpr int kToolsTab = 2;

VoipSessionManager& voip() { return VoipSessionManager::getInstance(); }

void dismissSondeView() {
    if (auto app = NvApplicationDelegate::current()) app->dismissSondeView();
}

}  // namespace

void VuziDuziViewController::observeCall() {
    if (observed_) return;
    observed_ = true;
    auto self = sharedAs<VuziDuziViewController>();
    auto& nc = pf::NotificationCenter::defaultCenter();
    nc.addObserver(self, &VuziDuziViewController::connectTimeOut, "kVoipNotify_ConnectTimeOut");
    nc.addObserver(self, &VuziDuziViewController::finishConnection, "kVoipNotify_Connected");
    nc.addObserver(self, "kVoipNotify_IsOffLine", nullptr, [this](const pf::Notification&) { startToVoip(2); });
    nc.addObserver(self, &VuziDuziViewController::callTimeOut, "kVoipNotify_NoAnswer");
    nc.addObserver(self, "kVoipNotify_Bussy", nullptr, [this](const pf::Notification&) { startToVoip(0); });
    nc.addObserver(self, "kVoipNotify_Refused", nullptr, [this](const pf::Notification&) { startToVoip(0); });
    nc.addObserver(self, "kVoipNotify_beCanceled", nullptr, [this](const pf::Notification&) { startToVoip(4); });
    nc.addObserver(self, &VuziDuziViewController::startToSpeak, "kVoipNotify_StartingCall");
    nc.addObserver(self, "kVoipNotify_StopCall", nullptr, [this](const pf::Notification&) { startToVoip(5); });
    nc.addObserver(self, &VuziDuziViewController::acceptCallFromPushV2, "kVoipNotify_AcceptCallV2");
    nc.addObserver(self, &VuziDuziViewController::changeTheNetworkState, "VuziDuzi_networkState");
}

void VuziDuziViewController::removeObservers() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

void VuziDuziViewController::startToVoip(int type) {
    observeCall();
    stopAllTimer();
    switch (type) {
    case 1:
        callState_ = 5;
        setStatus("对方无应答,您可以选择...");
        break;
    case 2:
        callState_ = 6;
        setStatus("对方不在线,您可以选择...");
        break;
    case 3:
        callState_ = 9;
        TimerUtils::SetTimerToOldTimer(
            pf::Timer::scheduled(1.0, [weak = weak_from_this()](pf::Timer&) {
                if (auto self = std::static_pointer_cast<VuziDuziViewController>(weak.lock())) self->setCallTime();
            }, true),
            &timer_);
        return;
    case 4: cancelCall({}); return;
    case 5:
        callState_ = 10;
        setStatus("通话结束");
        busyTone();
        voip().resetSession();
        TimerUtils::SetTimerToOldTimer(pf::Timer::scheduled(kStopCloseDelay, [weak = weak_from_this()](pf::Timer&) {
                                           if (auto self = std::static_pointer_cast<VuziDuziViewController>(weak.lock()))
                                               self->cancelCall({});
                                       }),
                                       &stopCallTimer_);
        return;
    case 6:
        callState_ = 6;
        setStatus("您的网络达不到通话要求,建议您换用wifi环境再试~");
        break;
    default:
        callState_ = 8;
        setStatus("对方忙,您可以选择...");
        break;
    }
    busyTone();
    setCallButton(kTagVoiceMessage);
}

void VuziDuziViewController::stopAllTimer() {
    for (auto* t : {&timer_, &bigImageTimer_, &audioTimer_})
        if (*t) (*t)->invalidate();
    TimerUtils::SetTimerToOldTimer(nullptr, &stopCallTimer_);
}

void VuziDuziViewController::startTone(const char* file, double interval, bool playNow) {
    if (playNow) playTone(file);
    TimerUtils::SetTimerToOldTimer(
        pf::Timer::scheduled(interval, pf::Action(sharedAs<VuziDuziViewController>(), &VuziDuziViewController::audioTimer),
                             pf::Value(file), true),
        &audioTimer_);
}

void VuziDuziViewController::audioTimer(const pf::Value& arg) {
    if (auto timer = arg.object<pf::Timer>()) playTone(timer->userInfo().toString());
}

void VuziDuziViewController::playTone(const std::string& file) {
    audioPlayer_ = std::make_shared<pf::audio::TonePlayer>();
    pf::Error error;
    if (!audioPlayer_->play(pf::Bundle::resourcePath() + "/resource/sounds/" + file, &error))
        pf::log::warn("call screen: tone {} not played: {}", file, error.localizedDescription());
    if (file == kRingTone) pf::audio::SystemSounds::instance().play(pf::audio::SystemSounds::kVibrate);
}

void VuziDuziViewController::busyTone() {
    voip().setSpeakerPhoneStage(voip()._isSpeaker());
    startTone(kBusyTone, kBusyInterval, false);
}

void VuziDuziViewController::playCallRing() {
    observeCall();
    voip().setSpeakerPhoneStage(true);
    auto app = NvApplicationDelegate::current();
    if (!app || !app->lanchedFromSondePush()) startTone(kRingTone, kRingInterval, true);
    voip().setRingAudioSession();
}

void VuziDuziViewController::connectTimeOut(const pf::Notification&) {
    if (audioTimer_) audioTimer_->invalidate();
    voip().setSpeakerPhoneStage(voip()._isSpeaker());
    busyTone();
    setCallButton(kTagVoiceMessage);
    setStatus("当前网络很差,您可以选择...");
    callState_ = 2;
    pf::NotificationCenter::defaultCenter().postNotification("VuziDuzi_networkState", pf::Value("2"));
    removeObservers();
}

void VuziDuziViewController::finishConnection(const pf::Notification&) {
    callState_ = 3;
    pf::NotificationCenter::defaultCenter().removeObserver(this, "kVoipNotify_ConnectTimeOut");
    if (audioTimer_) audioTimer_->invalidate();
    voip().setSpeakerPhoneStage(voip()._isSpeaker());
    startTone(kRingBackTone, kRingInterval, false);
    if (auto button = std::dynamic_pointer_cast<VuziduziButton>(view()->viewWithTag(kTagHandsFree)))
        button->setEnabled(true);
    setStatus("等TA应答...");
}

void VuziDuziViewController::callTimeOut(const pf::Notification&) {
    callState_ = 5;
    if (activeCallStyle_ == 0) {
        startToVoip(1);
        return;
    }
    writeCallRecord(kMissedCall);
    cancelCall({});
}

void VuziDuziViewController::startToSpeak(const pf::Notification&) {
    if (activeCallStyle_ != 1) startToVoip(3);
}

void VuziDuziViewController::acceptCallFromPushV2(const pf::Notification&) {
    if (callState_ == 9) return;
    callState_ = 9;
    isActiveCall_ = true;
    answer();
}

void VuziDuziViewController::answer() {
    if (audioTimer_) audioTimer_->invalidate();
    callState_ = 9;
    isActiveCall_ = true;
    if (auto button = std::dynamic_pointer_cast<VuziduziButton>(view()->viewWithTag(kTagAnswer))) {
        button->setTag(kTagHandsFree);
        button->setTitleForState("免提", ControlState::Normal);
    }
    isHandsFreeCall_ = false;
    placeHandsFreeButton(true);
    acceptCallFromPush();
}

void VuziDuziViewController::acceptCallFromPush() {
    pf::NotificationCenter::defaultCenter().removeObserver(this, "kVoipNotify_NoAnswer");
    voip().acceptCall();
    startToVoip(3);
    if (gVellABAddressBook) {
        if (auto record = gVellABAddressBook->expressRecordWithPhoneNumber(customerPhone_)) expressRecord_ = record;
    }
    writeCallRecord(kReceivedCall);
}

void VuziDuziViewController::setCallTime() {
    if (++secondTime_ > 59) {
        secondTime_ %= 60;
        ++minuteTime_;
    }
    setStatus(durationText(minuteTime_, secondTime_), true);
}

void VuziDuziViewController::writeCallRecord(int callType) {
    const int id = expressRecord_ ? expressRecord_->recordID() : DialupViewController_new::getTelInt(customerPhone_);
    const std::string name = expressRecord_ ? expressRecord_->name() : customerPhone_;
    ZrDataCenter::GetInstance().dbCallRecordCallInTelphoneTimeSince1970NameCallType(
        id, customerPhone_, static_cast<int64_t>(pf::Clock::wallTime()), name, callType);
}

void VuziDuziViewController::handsFreeCall(const pf::Value& sender) {
    auto button = sender.object<VuziduziButton>();
    if (!button) return;
    button->resetSubviewAlpha();
    switch (button->tag()) {
    case kTagAnswer: answer(); return;
    case kTagVoiceMessage: leaveVoiceMessage(); return;
    case kTagHandsFree: {
        voip().set_isSpeaker(!isHandsFreeCall_);
        voip().setSpeakerPhoneStage(voip()._isSpeaker());
        isHandsFreeCall_ = !isHandsFreeCall_;
        placeHandsFreeButton(true);
        return;
    }
    default: return;
    }
}

void VuziDuziViewController::leaveVoiceMessage() {
    stopAllTimer();
    dismissSondeView();
    if (!ZrDataCenter::GetInstance().isTesvarCanUse() || customerPhone_.empty()) return;
    auto app = NvApplicationDelegate::current();
    auto tab = app ? app->tab() : nullptr;
    if (!tab) return;
    auto chat = VellChatViewController::initWithMobile(customerPhone_);
    chat->setInitChatToolSelectedIndex(0);
    if (tab->selectedIndex() == kToolsTab) {
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(tab->selectedViewController()))
            nav->popToRootViewControllerAnimated(false);
    } else {
        tab->setActiveTab(kToolsTab);
    }
    auto tools = tab->toolController();
    if (!tools) return;
    tools->showPlennMessageList(false);
    auto inbox = tools->getPlennMessageListObject();
    if (auto nav = inbox ? inbox->navigationController() : nullptr) nav->pushViewControllerAnimated(chat, true);
}

void VuziDuziViewController::cancelCall(const pf::Value& sender) {
    const bool bySender = !sender.isNull();
    stopAllTimer();
    if (view()->viewWithTag(kTagHandsFree)) placeHandsFreeButton(false);
    for (int tag : {kTagVoiceMessage, kTagAnswer})
        if (auto button = std::dynamic_pointer_cast<VuziduziButton>(view()->viewWithTag(tag))) button->setEnabled(false);
    placeHangUpButton(false);
    setStatus("通话结束");
    switch (callState_) {
    case 9:
        callState_ = 10;
        if (bySender) voip().stopCall();
        break;
    case 3:
        callState_ = 4;
        if (activeCallStyle_ == 0) {
            if (bySender) voip().cancelCall();
            break;
        }
        writeCallRecord(kMissedCall);
        if (bySender) voip().refuseCall();
        if (auto app = NvApplicationDelegate::current(); app && app->tab())
            app->tab()->setBadgeValueIndex(std::string("Miss"), kContactsTab);
        break;
    case 0:
        callState_ = 1;
        voip().cancelCall();
        break;
    default: break;
    }
    dismissSondeView();
}
