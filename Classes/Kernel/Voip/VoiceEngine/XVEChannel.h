// One voice channel: its send side (microphone frames to AMR-NB RTP packets with redundancy
// and a report every 5 s, XVEChannelSend.cpp), its receive side (packets through the jitter
// buffer, the decoder and the concealer into the playout buffer, and speaker frames out of it,
// XVEChannelRecv.cpp), and its settings (XVEChannel.cpp).
//
// Threads: the send side runs under the caller's send lock, the receive side and the speaker
// under its play lock. What both touch is guarded here: the receive counters and the
// receiving-paused flag (countersMutex_), the jitter buffer's statistics (its own lock).
// Every operation returns 0, or -1 for a refused call; control operations refuse while the
// channel has no id, except where noted.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "Classes/Kernel/Voip/VoiceEngine/CACoder.h"
#include "Classes/Kernel/Voip/VoiceEngine/CADecoder.h"
#include "Classes/Kernel/Voip/VoiceEngine/CAJitterBuffer.h"
#include "Classes/Kernel/Voip/VoiceEngine/CAudioPlayBuff.h"
#include "Classes/Kernel/Voip/VoiceEngine/LowcFE.h"
#include "Classes/Kernel/Voip/VoiceEngine/XVEDeviceCallBacks.h"
#include "Classes/Kernel/Voip/VoiceEngine/XVEResampler.h"
#include "Classes/Kernel/Voip/VoiceEngine/XVETypes.h"

class INetNotifier;

class XVEChannel : public CDataSend, public IInputDeviceCallBack, public IOutputDeviceCallBack {
public:
    static constexpr int kMaxCodedFrame = 32;
    static constexpr int kPreviousStore = 10 * kMaxCodedFrame + 12;  // two frame blocks
    static constexpr int kPreviousHalf = 5 * kMaxCodedFrame + 6;
    static constexpr int kPacketBuffer = 512;  // kind byte and the largest packet
    static constexpr int kCodedFrameBuffer = 300;
    static constexpr int kReportMs = 5000;
    static constexpr int kAudioStatisticsBytes = 69;
    // Past this many frames between the play timestamp and the next buffered frame the drain
    // jumps instead of stepping frame by frame.
    static constexpr uint32_t kDrainJumpFrames = 50;

    XVEChannel() = default;
    XVEChannel(const XVEChannel&) = delete;
    XVEChannel& operator=(const XVEChannel&) = delete;
    ~XVEChannel() override;

    // Settings.
    int SetChannelID(int16_t id);
    int ChannelID() const { return id_; }
    int SetSendCodec(const XVE_CodecInfo& info);
    int SetRecvCodec(const XVE_CodecInfo& info);
    int SetInDevFmt(const WaveDataFormat& format);
    int SetOutDevFmt(const WaveDataFormat& format);
    int SetBitRate(int bitRate);
    int SetCodingBitrateMode(int mode);
    int SetVadStatus(bool on);
    int SetFecStatus(int32_t value);
    int SetFecNum(int number);
    int SetPacketMode(int mode);
    int SetPacketFrameNum(int frames);
    int SetRtcpStatus(bool on);
    int SetNetworkType(int32_t type);
    int SetPlayerBuffScaleStatus(bool on);
    int SetOutputVolumeScale(float scale);
    float GetOutputVolumeScale() const;
    int SetSendTransport(XVE_Transport* transport);
    int SetNetworkSendTransport(INetNotifier* notifier);
    int SetPlayoutDevice(int32_t device);
    int SetPlc(bool on);
    int SetTSP(bool on);
    int PlayFileAsMicrophone(const char* path, bool loop, bool mix, int format);
    int StopPlayFileAsMicrophone();
    int GetVoiceActivityIndicator() const;

    // Send side.
    int InitSend();
    int StartSendout();
    int StopSendout();
    int UnInitSend();
    int AudioCallMethod(int code);
    int SendDataToChannel(int type, uint8_t* data, int length) override;
    int DevPutDataToChannel(const uint8_t* pcm, int length) override;

    // Receive side.
    int InitPlay();
    int StartPlayout();
    int StopPlayout();
    int UnInitPlay();
    int RecvRtpPacket(const uint8_t* packet, uint16_t length);
    int RecvRtcpPacket(const uint8_t* packet, uint16_t length);
    int DecodeJbPacket();
    int DevGetDataFromChannel(uint8_t* out, int length) override;
    int GetPacketsInJitterBuffer() override;

    // Reception statistics.
    int GetRtcpStatistics(uint32_t* fractionLost, uint32_t* peerFractionLost, uint32_t* jitter, uint32_t* peerJitter,
                          uint32_t* roundTrip);
    int GetRecvQuality(_AudioRecvQuality* quality);
    // Thirteen 16-bit counts behind 41 bytes left as they are (histograms, average rates,
    // talk time); the area is kAudioStatisticsBytes long.
    int GetAudioStatistics(uint8_t* area);

    // State the engine and tests read.
    bool sending() const { return sending_; }
    bool playing() const { return playing_; }
    bool fecOn() const { return fecOn_; }
    bool rtcpOn() const { return rtcpOn_; }
    int fecNumber() const { return fecNumber_; }
    int packetMode() const { return packetMode_; }
    int framesPerPacket() const { return framesPerPacket_; }
    int codingBitRate() const { return codingBitRate_; }
    XVE_CODEC sendCodec() const { return sendCodec_; }
    uint32_t sequence() const { return sequence_; }
    uint32_t timestamp() const { return timestamp_; }
    uint32_t playTimestamp() const { return playTimestamp_; }
    uint32_t decodedFrames() const { return decodedFrames_; }
    int64_t concealedFrames() const { return concealedTotal_; }
    int playoutDeviceFrame() const { return playoutDeviceFrame_; }
    XVE_Transport* sendTransport() const { return sendTransport_; }
    int32_t playoutDevice() const { return playoutDevice_; }
    CACoder& coder() { return *coder_; }
    CAJitterBuffer& jitterBuffer() { return *jitter_; }
    CAudioPlayBuff& playBuffer() { return *playBuff_; }

    // Call statistics of the send side's reports.
    struct Statistics {
        uint32_t rtpPacketsSent = 0;
        uint32_t payloadOctetsSent = 0;
        int64_t lastReportTime = 0;
        int32_t lossPercent = 0, originalLossPercent = 0, peerLossPercent = 0;
        int32_t jitter = 0, peerJitter = 0, delay = 0;
        int64_t sendIntervalStart = 0;
        uint32_t sendIntervalPackets = 0, sendIntervalBytes = 0;
        double sendRate = 0;
        int64_t recvIntervalStart = 0;
        double recvRate = 0;
        int64_t callStart = 0;
        uint32_t totalPacketsSent = 0, totalBytesSent = 0;
        bool sendPaused = false;
        int64_t pauseStart = 0, pausedTotal = 0;
        uint16_t averageSendRate = 0, averageRecvRate = 0;
        uint16_t delayHistogram[3] = {};
        uint16_t jitterHistogram[3] = {};
        uint16_t lossHistogram[4] = {};
        uint16_t talkTime = 0;
        float smoothing = 0.3f;
    };
    const Statistics& statistics() const { return stats_; }

    // The receive counters the report reads and resets.
    struct ReceiveCounters {
        uint32_t intervalBytes = 0, intervalPackets = 0;
        uint32_t totalBytes = 0, totalPackets = 0;
        bool paused = false;
    };
    ReceiveCounters receiveCounters();

private:
    int placeFirstFrame(uint8_t* packet, int* redundant);
    void runReport();
    void countReceived(uint16_t length);
    // Puts one frame into the jitter buffer; accepted when it returns 0.
    bool putFrame(const uint8_t* frame, uint16_t length, uint32_t timestamp, uint32_t sequence, bool recovered,
                  bool original);
    int readFrameBlock(const uint8_t*& cursor, const uint8_t* end, uint32_t seq, uint32_t ts, int back,
                       bool recovered, bool original);
    int recvFull(const uint8_t* packet, int length);
    int recvCompressed(const uint8_t* packet, int length);
    void playDecoded(int16_t silence);
    void writePlayoutStatistics();

    int id_ = -1;
    bool sending_ = false;
    bool playing_ = false;
    XVE_Transport* sendTransport_ = nullptr;
    std::unique_ptr<CAJitterBuffer> jitter_ = std::make_unique<CAJitterBuffer>();
    std::unique_ptr<CAudioPlayBuff> playBuff_ = std::make_unique<CAudioPlayBuff>();
    std::unique_ptr<CACoder> coder_ = std::make_unique<CACoder>();
    std::unique_ptr<CADecoder> decoder_ = std::make_unique<CADecoder>();
    XVE_CODEC sendCodec_ = kXVECodecNone;
    XVE_CODEC recvCodec_ = kXVECodecNone;
    std::unique_ptr<LowcFE> concealer_ = std::make_unique<LowcFE>();
    int16_t codingBitRate_ = 0;
    WaveDataFormat sendFormat_, recvFormat_, recordDeviceFormat_, playoutDeviceFormat_;
    int recordDeviceFrame_ = 0;
    int playoutDeviceFrame_ = 0;
    int encoderFrame_ = 0;
    int decoderFrame_ = 0;
    int jitterCapacity_ = 0;
    bool fecOn_ = false;
    bool rtcpOn_ = false;
    float outputScale_ = 1.0f;
    int16_t sendMaxCoded_ = 0;
    int16_t recvMaxCoded_ = 0;

    // Send side buffers and packet assembly.
    std::vector<uint8_t> previous_;  // packet before last, then last
    std::vector<uint8_t> packet_;    // kind byte, then the packet
    uint16_t lastLength_ = 0;
    uint16_t beforeLastLength_ = 0;
    int cursor_ = 0;  // where the next frame is coded, from the packet's first byte
    uint32_t timestamp_ = 0;
    uint32_t sequence_ = 0;
    int framesCoded_ = 0;
    int packetLength_ = 0;
    int codedBytes_ = 0;
    int blockStart_ = 0;     // the frame block's count byte
    int packetFrames_ = 5;   // frames per packet when the packet in assembly began
    int speechFrames_ = 0, silenceFrames_ = 0;
    std::vector<int16_t> inResampled_;
    XVEResampler inResampler_;

    // Receive side buffers.
    std::vector<uint8_t> codedFrame_;
    std::vector<int16_t> decodedFrame_;
    std::vector<int16_t> outResampled_;
    XVEResampler outResampler_;
    uint32_t playTimestamp_ = 0;
    // Counters of a running call: read from other threads (statistics, the call's tests).
    std::atomic<uint32_t> decodedFrames_ = 0;
    int16_t consecutiveConcealed_ = 0;
    int16_t silence_ = 0;
    std::atomic<int64_t> concealedTotal_ = 0;
    int64_t lastEmptyLog_ = -1000000;

    int32_t playoutDevice_ = 1;
    int framesPerPacket_ = 5;
    int packetMode_ = 1;
    int fecNumber_ = 1;
    INetNotifier* notifier_ = nullptr;

    Statistics stats_;
    std::mutex countersMutex_;
    ReceiveCounters received_;
};
