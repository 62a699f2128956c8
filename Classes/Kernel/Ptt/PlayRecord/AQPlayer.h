// The voice clip player: one object for the whole run, on the main thread. OpenClipFile opens
// a clip and makes an output queue of three 6400-byte buffers; StartPlayback primes them with
// at most 10 decoded frames each and starts; each played buffer is refilled from the file
// until it ends, then the queue plays out and stops, and "AQPlayerDidPlayBackStopped" is
// posted with 0 (StopPlayback: with 1). While playing the proximity sensor is on: near the
// face the sound goes to the earpiece, away from it to the loudspeaker; a headset route is
// left alone, and so is any route during a free call. A clip that ends at the ear leaves the
// sensor on until the next change. Every failing open closes the file and returns 0. Every
// started clip gets exactly one notice, also when the next clip is opened before its queue
// has reported the end (1 unless it had played to the end).
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "Classes/Kernel/Ptt/PlayRecord/AmrClipReader.h"
#include "Classes/Kernel/Ptt/PlayRecord/CMutex_PTT.h"
#include "Classes/Kernel/Ptt/PlayRecord/CRingBuffer.h"
#include "Platform/Audio/AudioOutputQueue.h"
#include "Platform/Core/Object.h"

class AQPlayer : public pf::Object {
public:
    static constexpr const char* kPlaybackStoppedNotification = "AQPlayerDidPlayBackStopped";
    static constexpr int kNumberBuffers = 3;
    static constexpr uint32_t kBufferBytes = 6400;
    static constexpr int kFramesPerFill = 10;

    AQPlayer();
    ~AQPlayer() override;
    AQPlayer(const AQPlayer&) = delete;
    AQPlayer& operator=(const AQPlayer&) = delete;

    // 1 when the clip is ready to play, else 0.
    int OpenClipFile(const std::string& path);
    // The status of starting the queue (0: playing).
    int32_t StartPlayback();
    void StopPlayback();
    void Pause();
    void Resume();

    // Written by the queue's running state and by the chat screen.
    uint32_t IsRunning() const { return mIsRunning; }
    void SetRunning(uint32_t running) { mIsRunning = running; }

    // The proximity sensor's change (ProximityChangedObserver).
    void ProximityChanged(bool near);

    static bool IsHeadsetRoute(const std::string& route);

private:
    void FillOutputBuffer(pf::audio::AudioOutputQueue& queue, pf::audio::AudioQueueBuffer* buffer);
    int DecodeFromFile(int16_t* out);
    int DecodeFromRing(int16_t* out);
    void OnRunningChanged(pf::audio::AudioOutputQueue& queue);
    void OnAudioRouteChange();
    void ApplyDefaultRoute();
    void SetLoudspeaker(bool on);
    void CloseClip();
    void DisposeQueue();
    void PostStopped(bool onRequest);

    uint32_t mIsRunning = 0;
    void* mDecoder = nullptr;
    std::shared_ptr<pf::audio::AudioOutputQueue> mQueue;
    pf::audio::AudioQueueBuffer* mBuffers[kNumberBuffers] = {};
    pf::audio::AudioStreamFormat mDataFormat;
    CRingBuffer mRing;
    CMutex_PTT mRingMutex;
    std::FILE* mAmrFile = nullptr;
    std::optional<AmrClipReader> mReader;
    bool mFileSource = false;
    bool mStoppedOnRequest = false;
    // A started clip whose "stopped" notice has not gone out.
    bool mNoticeOwed = false;
    bool mNear = false;
    bool mEndMonitoring = false;
    int mRouteListener = 0;
};
