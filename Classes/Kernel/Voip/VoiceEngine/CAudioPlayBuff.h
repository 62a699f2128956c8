// A voice channel's buffer of decoded 20 ms PCM frames between the decoder, which puts
// frames as packets arrive, and the speaker, which takes one every 20 ms.
//
// A ring of 600 slots (12 s). It plays once its target depth m_nStoreFrameNum is reached
// after an underrun, and adapts that depth to underruns (deeper after two within 5 s,
// shallower after 5 s and 10 s without one; 0 in Wi-Fi mode); drops surplus silent frames;
// skips 150 frames (3 s) when it overflows; speeds up (sonic, 1.2) what lies beyond the target
// when too much is buffered; plays stored comfort noise (silent frames at 30 %) when dry.
//
// All memory is taken at Init; put and take only copy, and a speed pass allocates only its
// sonic stream. Puts and takes are serialised by the caller's play lock. The underrun count,
// the last underrun's time and the last logged depth are process-wide (Globals, owned by
// pf::Singletons) and survive from call to call.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

class CAudioPlayBuff {
public:
    static constexpr int kCapacity = 600;
    static constexpr int kFillEntries = 500;
    static constexpr int kSkipFrames = 150;
    static constexpr int kInitialStoreFrameNum = 25;
    static constexpr int kSilenceDropped = 333;
    static constexpr int kOverflowSkipped = 2555;
    enum Mark : uint8_t { kMarkNormal = 0, kMarkSilent = 1, kMarkSpeeded = 3 };

    struct Globals {
        std::atomic<int> underruns = 0;  // also read from other threads, as the call runs
        int64_t lastUnderrunTime = 0;  // monotonic ms
        bool logged = false;
        int lastLoggedStoreFrameNum = 0;
    };

    CAudioPlayBuff() = default;
    CAudioPlayBuff(const CAudioPlayBuff&) = delete;
    CAudioPlayBuff& operator=(const CAudioPlayBuff&) = delete;

    int Init(int slotSize);
    void Uninit();
    void SetWifiNetwork(bool on) { wifi_ = on; }
    bool wifiNetwork() const { return wifi_; }
    int SetPlayerBuffScaleStatus(bool on);

    // silence: the decoder's silence indicator (0 speech). The frames in the buffer,
    // kSilenceDropped, kOverflowSkipped, or -1 for bad arguments.
    int PutDataToBuffer(const uint8_t* pcm, int length, int16_t silence);
    // 0 when the buffer ran dry and starts waiting, else the frames left plus 1; -1 for bad
    // arguments (length must be the slot size).
    int GetDataFromBuffer(uint8_t* out, int length);
    void AdjustReadOnlyBuf(bool underrun);
    int SpeedProcess(float speed, int unused = 0);

    int m_nStoreFrameNum = kInitialStoreFrameNum;

    int framesInBuffer() const { return framesInBuffer_; }
    bool waiting() const { return waiting_; }
    int slotMark(int slot) const { return slots_[size_t(slot)].mark; }
    int readIndex() const { return readIndex_; }
    int fillCount() const { return fillCount_; }
    // Frames put that were silent, dropped as surplus silence, and all puts.
    int64_t silentFrames() const { return silent_; }
    int64_t removedFrames() const { return removed_; }
    int64_t totalPuts() const { return total_; }
    void resetCounters() { silent_ = removed_ = total_ = 0; }

private:
    struct Slot {
        uint16_t filled = 0;
        bool full = false;
        uint8_t mark = kMarkNormal;
    };

    uint8_t* slotData(int i) { return slotMemory_.data() + size_t(i) * size_t(slotSize_); }
    void emptySlot(int i, bool zero);
    // Appends to the slot at the write index; true when it completed.
    bool appendToSlot(const uint8_t*& pcm, int& remaining);
    void completeSlot(uint8_t mark);
    void keepComfortNoise(const uint8_t* frame);
    void logStoreFrameNum();

    int readIndex_ = 0;
    int writeIndex_ = 0;
    int64_t framesRead_ = 0;
    int64_t snapshot_ = 0;
    int slotSize_ = 0;
    int framesInBuffer_ = 0;
    int64_t readRequests_ = 0;
    int64_t gate_ = 0;
    int64_t readLimit_ = 0;
    bool waiting_ = false;
    int silentRun_ = 0;
    // Read from other threads as the call runs.
    std::atomic<int64_t> silent_ = 0, removed_ = 0, total_ = 0;
    std::vector<Slot> slots_ = std::vector<Slot>(kCapacity);
    std::vector<uint8_t> slotMemory_;
    std::vector<uint8_t> fillMemory_;
    int fillReadIndex_ = 0;
    int fillCount_ = 0;
    std::vector<int16_t> speedInput_, speedOutput_;
    bool scaleStatus_ = false;
    bool speedRunning_ = false;
    int speedStart_ = 0;
    bool wifi_ = false;
};
