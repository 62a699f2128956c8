#include "Classes/Kernel/Ptt/PlayRecord/AQPlayer.h"

#include <opencore-amrnb/interf_dec.h>

#include <cstring>

#include "Classes/Kernel/Dialup/DeviceUnity.h"
#include "Classes/Kernel/Ptt/PlayRecord/CAXException.h"
#include "Classes/Kernel/Ptt/PlayRecord/ProximityChangedObserver.h"
#include "Classes/Kernel/Voip/VoipSessionManager.h"
#include "Platform/Audio/AudioSession.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/ProximitySensor.h"

using pf::audio::AudioOutputQueue;
using pf::audio::AudioQueueBuffer;
using pf::audio::AudioSession;

namespace {

constexpr size_t kFrameBytes = AmrClipReader::kSamplesPerFrame * sizeof(int16_t);

bool NoCategoryOnThisDevice() {
    const int generation = DeviceUnity::deviceVersion();
    return generation >= 5 && generation <= 7;
}

}  // namespace

AQPlayer::AQPlayer() : mDecoder(Decoder_Interface_init()), mDataFormat(pf::audio::AudioStreamFormat::linearPCM16(8000)) {
    if (!NoCategoryOnThisDevice()) {
        auto& session = AudioSession::shared();
        if (session.setCategory(AudioSession::Category::PlayAndRecord) != 0) pf::log::warn("couldn't set audio category!");
        mRouteListener = session.addRouteChangeListener([this](const std::string&) { OnAudioRouteChange(); });
    }
    ApplyDefaultRoute();
}

AQPlayer::~AQPlayer() {
    ProximityChangedObserver::Unregister(this);
    if (mRouteListener) AudioSession::shared().removeRouteChangeListener(mRouteListener);
    DisposeQueue();
    CloseClip();
    if (mDecoder) Decoder_Interface_exit(mDecoder);
}

bool AQPlayer::IsHeadsetRoute(const std::string& route) {
    return route == AudioSession::kRouteHeadphones || route == AudioSession::kRouteHeadset;
}

void AQPlayer::SetLoudspeaker(bool on) {
    if (auto s = AudioSession::shared().overrideRouteToLoudspeaker(on))
        pf::log::warn("voice clip route override failed ({})", s);
}

void AQPlayer::ApplyDefaultRoute() { SetLoudspeaker(!IsHeadsetRoute(AudioSession::shared().currentRoute())); }

void AQPlayer::OnAudioRouteChange() {
    if (VoipSessionManager::getInstance()._voipStatus() != 0) return;
    if (mNear) SetLoudspeaker(false);
    else SetLoudspeaker(!IsHeadsetRoute(AudioSession::shared().currentRoute()));
}

void AQPlayer::ProximityChanged(bool near) {
    mNear = near;
    if (IsHeadsetRoute(AudioSession::shared().currentRoute())) return;
    SetLoudspeaker(!near);
    if (mEndMonitoring) pf::ProximitySensor::current().setMonitoringEnabled(false);
}

void AQPlayer::CloseClip() {
    mReader.reset();
    mFileSource = false;
    if (!mAmrFile) return;
    try {
        CAXException::ThrowIfError(std::fclose(mAmrFile), "close amr file error");
    } catch (const CAXException& e) {
        pf::log::error("voice clip playback: {} ({})", e.mOperation, e.mError);
    }
    mAmrFile = nullptr;
}

void AQPlayer::DisposeQueue() {
    if (!mQueue) return;
    mQueue->dispose(true);
    mQueue.reset();
    for (auto& b : mBuffers) b = nullptr;
}

int AQPlayer::OpenClipFile(const std::string& path) {
    // What a previous clip left open goes first; a started clip whose end the queue has not
    // reported yet gets its notice now, as its queue's report dies with the queue.
    const bool owed = mNoticeOwed;
    uint32_t running = 0;
    if (owed && mQueue && mQueue->isRunning(&running) != 0) running = 1;
    DisposeQueue();
    CloseClip();
    if (owed) PostStopped(mStoppedOnRequest || running != 0);
    try {
        mAmrFile = std::fopen(path.c_str(), "rb");
        if (!mAmrFile) throw CAXException("mAmrFile open fail!", 1);
        if (std::fseek(mAmrFile, 0, SEEK_END) != 0 || std::ftell(mAmrFile) < long(AmrClipReader::kMagicSize) + 1) {
            CloseClip();
            return 0;
        }
        std::fseek(mAmrFile, long(AmrClipReader::kMagicSize), SEEK_SET);
        mReader.emplace(mAmrFile);
        CAXException::ThrowIfError(
            AudioOutputQueue::create(
                mDataFormat, [this](AudioOutputQueue& q, AudioQueueBuffer* b) { FillOutputBuffer(q, b); }, &mQueue),
            "AudioQueueNew failed");
        CAXException::ThrowIfError(mQueue->addRunningListener([this](AudioOutputQueue& q) { OnRunningChanged(q); }),
                                   "adding property listener");
        for (auto& buffer : mBuffers)
            CAXException::ThrowIfError(mQueue->allocateBuffer(kBufferBytes, &buffer), "AudioQueueAllocateBuffer failed");
        CAXException::ThrowIfError(mQueue->setVolume(1.0f), "set queue volume");
    } catch (const CAXException& e) {
        pf::log::warn("voice clip {} does not open: {} ({})", path, e.mOperation, e.mError);
        DisposeQueue();
        CloseClip();
        return 0;
    }
    mFileSource = true;
    return 1;
}

int32_t AQPlayer::StartPlayback() {
    if (!mQueue) return pf::audio::kAudioInvalidRunState;
    if (AudioSession::shared().setActive(true, false) != 0) pf::log::warn("AudioSessionSetActive (true) failed");
    mEndMonitoring = false;
    pf::ProximitySensor::current().setMonitoringEnabled(true);
    ProximityChangedObserver::Register(this);
    ApplyDefaultRoute();
    mStoppedOnRequest = false;
    auto queue = mQueue;  // a fill may end the clip
    for (auto* buffer : mBuffers) FillOutputBuffer(*queue, buffer);
    const int32_t status = queue->start();
    if (status == 0) mNoticeOwed = true;
    return status;
}

int AQPlayer::DecodeFromFile(int16_t* out) {
    int frames = 0;
    uint8_t frame[AmrClipReader::kMaxFrameBytes];
    size_t bytes = 0;
    while (frames < kFramesPerFill && mReader->Next(frame, &bytes) == AmrClipReader::Result::Frame) {
        Decoder_Interface_Decode(mDecoder, frame, out + frames * AmrClipReader::kSamplesPerFrame, 0);
        ++frames;
    }
    return frames;
}

int AQPlayer::DecodeFromRing(int16_t* out) {
    int frames = 0;
    mRingMutex.Lock(CMutex_PTT::kWaitForever);
    uint8_t frame[AmrClipReader::kMaxFrameBytes];
    while (frames < kFramesPerFill && mRing.Available() > 0) {
        mRing.Read(frame, 1);
        const int payload = AmrClipReader::PayloadBytes(frame[0]);
        if (payload < 0) continue;
        if (mRing.Available() < size_t(payload)) break;
        mRing.Read(frame + 1, size_t(payload));
        Decoder_Interface_Decode(mDecoder, frame, out + frames * AmrClipReader::kSamplesPerFrame, 0);
        ++frames;
    }
    mRingMutex.Unlock();
    return frames;
}

void AQPlayer::FillOutputBuffer(AudioOutputQueue& queue, AudioQueueBuffer* buffer) {
    int16_t pcm[kFramesPerFill * AmrClipReader::kSamplesPerFrame];
    const int frames = mFileSource && mReader ? DecodeFromFile(pcm) : DecodeFromRing(pcm);
    if (frames > 0) {
        const size_t bytes = size_t(frames) * kFrameBytes;
        std::memcpy(buffer->data(), pcm, bytes);
        buffer->byteSize = uint32_t(bytes);
        if (auto s = queue.enqueueBuffer(buffer)) pf::log::error("voice clip playback: AudioQueueEnqueueBuffer failed ({})", s);
        return;
    }
    if (mFileSource) {
        // The queued buffers still play out.
        if (auto s = queue.stop(false)) pf::log::error("voice clip playback: AudioQueueStop failed ({})", s);
        mFileSource = false;
    }
}

void AQPlayer::OnRunningChanged(AudioOutputQueue& queue) {
    uint32_t running = 0;
    if (queue.isRunning(&running) != 0) return;
    mIsRunning = running;
    if (running != 0) return;
    auto keep = mQueue;  // this call runs inside the queue's own task
    if (&queue == mQueue.get()) DisposeQueue();
    CloseClip();
    if (mNoticeOwed) PostStopped(mStoppedOnRequest);
}

void AQPlayer::PostStopped(bool onRequest) {
    mNoticeOwed = false;
    mIsRunning = 0;
    pf::NotificationCenter::defaultCenter().postNotification(kPlaybackStoppedNotification, pf::Value(onRequest ? 1 : 0));
    if (mNear) mEndMonitoring = true;
    else pf::ProximitySensor::current().setMonitoringEnabled(false);
}

void AQPlayer::StopPlayback() {
    pf::ProximitySensor::current().setMonitoringEnabled(false);
    mStoppedOnRequest = true;
    mFileSource = false;
    // The queue may have started before its running report reached mIsRunning.
    if (mQueue && (mIsRunning || mNoticeOwed)) mQueue->stop(true);
    CloseClip();
}

void AQPlayer::Pause() {
    if (mQueue && mQueue->pause() != 0) pf::log::warn("voice clip playback: pause failed");
}

void AQPlayer::Resume() {
    if (mQueue && mQueue->start() != 0) pf::log::warn("voice clip playback: resume failed");
}
