// A playback queue of 16-bit linear PCM. The owner fills buffers, sets their byte size and
// enqueues them; once started, the queue plays them in order through the back-end on a thread
// of its own and hands each played buffer to the callback on the main run loop. Running-state
// listeners are called on the main loop when the queue starts and when it has stopped; inside a
// listener isRunning() answers the state that notice announces, since the play thread may have
// moved on by the time the main loop delivers it.
// stop(true) ends at once, dropping what is queued; stop(false) ends after the queued buffers
// have played (asked before start(), the queue ends as soon as it has played what it holds).
// pause() holds playback where it is, resume() goes on. The volume parameter
// (0.0 to 1.0) scales the samples. After dispose() no callback or listener is called again.
// A back-end that fails mid-run stops the queue. Every step answers a status and can be made
// to fail by AudioFaults.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/Audio/AudioBackend.h"
#include "Platform/Audio/AudioBufferPool.h"
#include "Platform/Audio/AudioTypes.h"
#include "Platform/Core/Object.h"

namespace pf::audio {

class AudioOutputQueue : public pf::Object {
public:
    using Callback = std::function<void(AudioOutputQueue& queue, AudioQueueBuffer* buffer)>;
    using RunningListener = std::function<void(AudioOutputQueue& queue)>;

    static AudioStatus create(const AudioStreamFormat& format, Callback callback,
                              std::shared_ptr<AudioOutputQueue>* out);
    AudioOutputQueue(const AudioStreamFormat& format, Callback callback);
    ~AudioOutputQueue() override;

    AudioStatus addRunningListener(RunningListener listener);
    AudioStatus allocateBuffer(uint32_t bytes, AudioQueueBuffer** out);
    // The buffer's byteSize bytes are played; 0 or more than its capacity is refused.
    AudioStatus enqueueBuffer(AudioQueueBuffer* buffer);
    AudioStatus start();
    AudioStatus stop(bool immediate);
    AudioStatus pause();
    AudioStatus resume();
    AudioStatus setVolume(float volume);
    AudioStatus dispose(bool immediate);
    AudioStatus isRunning(uint32_t* running);

    bool isPaused() const { return paused_; }

private:
    void run();
    void halt();
    void postToMain(std::function<void(AudioOutputQueue&)> task);
    void announceRunning(bool running);

    AudioStreamFormat format_;
    Callback callback_;
    std::vector<RunningListener> listeners_;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    AudioBufferPool buffers_;
    std::deque<AudioQueueBuffer*> queued_;
    std::unique_ptr<AudioPlaybackStream> stream_;
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<bool> stopNow_{false};
    bool drainThenStop_ = false;
    std::atomic<bool> paused_{false};
    std::atomic<float> volume_{1.0f};
    std::atomic<bool> disposed_{false};
    // The state a notice announces while its listeners run, else -1.
    std::atomic<int> announced_{-1};
    // Set by start(); tasks posted by the playing thread hold only this.
    std::weak_ptr<AudioOutputQueue> self_;
};

}  // namespace pf::audio
