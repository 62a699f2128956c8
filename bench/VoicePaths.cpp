// The voice channel's two directions over 60 s of speech (3000 frames of 20 ms): the send
// path (record mixer with echo control and noise suppression, 4.75 kbit/s AMR-NB, FEC 1, five
// frames a packet) and the receive path (its 600 packets with 5 % loss and 10 % reordering:
// split, jitter buffer, decoding, concealment, playout buffer, play mixer with the far-end
// feed), with voice activity detection on as in a call. Each row also times the bare opencore
// encoder or decoder on the same frames and reports us_per_frame, bare_us_per_frame, x_bare
// (the ratio) and allocs_per_frame; the send path also times webrtc-audio-processing alone
// (one instance with the same echo control and noise suppression, ProcessStream per 10 ms)
// followed by the bare encoder, and reports apm_us_per_frame and x_apm. The same two workloads then run through the call manager
// (AudioInData; OnRecvData with kind bytes and AudioOutData), reporting x_channel, the ratio
// to the channel-level figure of the same run.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>
#include <webrtc/modules/audio_processing/include/audio_processing.h>
#include <webrtc/modules/interface/module_common_types.h>

#include "Classes/Kernel/Voip/VoiceEngine/CHOVRMgrV2.h"
#include "Classes/Kernel/Voip/VoiceEngine/INetNotifier.h"
#include "Classes/Kernel/Voip/VoiceEngine/ISendChannel.h"
#include "Classes/Kernel/Voip/VoiceEngine/XVEChannel.h"
#include "Classes/Kernel/Voip/VoiceEngine/XVEChannelTable.h"
#include "Classes/Kernel/Voip/VoiceEngine/XVEPlayMixer.h"
#include "Classes/Kernel/Voip/VoiceEngine/XVERecordMixer.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Singletons.h"
#include "bench/ThreadCpuClock.h"
#include "tests/Classes/Kernel/Voip/VoiceEngine/TestSpeech.h"

namespace {

std::atomic<size_t> gAllocations{0};

}  // namespace

void* operator new(size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

using Bytes = std::vector<uint8_t>;

// This thread's CPU time, so the figures hold on a busy machine.
using Clock = ThreadCpuClock;
constexpr int kFrames = 3000;

struct Sink : INetNotifier {
    std::vector<Bytes>* keep = nullptr;
    int EventNotify(int, int) override { return 0; }
    int DataNotify(unsigned char* packet, int length) override {
        if (keep && packet[0] == 1) keep->emplace_back(packet + 1, packet + length);
        return 0;
    }
};

std::vector<std::vector<int16_t>> speechFrames() {
    const auto speech = voicetest::testSpeech();
    const size_t n = speech.size() / 160;
    std::vector<std::vector<int16_t>> frames(kFrames);
    for (int f = 0; f < kFrames; ++f)
        frames[size_t(f)].assign(speech.begin() + ptrdiff_t((size_t(f) % n) * 160),
                                 speech.begin() + ptrdiff_t((size_t(f) % n + 1) * 160));
    return frames;
}

XVEChannel& callChannel(int n, INetNotifier* sink) {
    auto& entry = XVEChannelTable::shared().m_aChannelInfo[size_t(n)];
    entry.channel = std::make_unique<XVEChannel>();
    XVEChannel& c = *entry.channel;
    c.SetChannelID(int16_t(n));
    XVE_CodecInfo info;
    info.codec = kXVECodecAMRNB;
    info.bitRate = 12200;
    c.SetSendCodec(info);
    c.SetRecvCodec(info);
    c.InitSend();
    c.InitPlay();
    c.SetRtcpStatus(true);
    c.SetFecStatus(1);
    c.SetFecNum(1);
    c.SetCodingBitrateMode(0);
    c.SetPlayerBuffScaleStatus(true);
    c.SetVadStatus(true);
    if (sink) c.SetNetworkSendTransport(sink);
    return c;
}

// Packets per 100 ms slot as they arrive: 5 % lost, 10 % held back one slot.
std::vector<std::vector<Bytes>> arrivals(const std::vector<Bytes>& packets) {
    std::mt19937 rng(5);
    std::vector<std::vector<Bytes>> slots(packets.size() + 1);
    for (size_t k = 0; k < packets.size(); ++k) {
        const uint32_t draw = rng() % 100;
        if (draw < 5) continue;
        slots[draw >= 90 ? k + 1 : k].push_back(packets[k]);
    }
    return slots;
}

constexpr int kBarePasses = 5;

// The bare codec's fastest pass over the frames, per frame; the first pass's frames in coded.
double bareEncodeUs(const std::vector<std::vector<int16_t>>& frames, std::vector<Bytes>* coded) {
    double best = 1e300;
    for (int pass = 0; pass < kBarePasses; ++pass) {
        void* enc = Encoder_Interface_init(1);
        uint8_t out[64];
        std::vector<int16_t> pcm(160);
        const auto start = Clock::now();
        for (const auto& f : frames) {
            std::memcpy(pcm.data(), f.data(), 320);
            const int n = Encoder_Interface_Encode(enc, MR475, pcm.data(), out, 0);
            if (coded && pass == 0) coded->emplace_back(out, out + n);
            benchmark::DoNotOptimize(out);
        }
        best = std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        Encoder_Interface_exit(enc);
    }
    return best / double(frames.size());
}

// One pass of webrtc-audio-processing with the record mixer's settings, then the bare
// encoder, in microseconds per frame.
double apmEncodeUs(const std::vector<std::vector<int16_t>>& frames) {
    std::unique_ptr<webrtc::AudioProcessing> apm(webrtc::AudioProcessing::Create());
    if (!apm || apm->echo_control_mobile()->Enable(true) != 0 ||
        apm->echo_control_mobile()->set_routing_mode(webrtc::EchoControlMobile::RoutingMode(kXVEAecmEchoMode)) != 0 ||
        apm->echo_control_mobile()->enable_comfort_noise(true) != 0 || apm->noise_suppression()->Enable(true) != 0 ||
        apm->noise_suppression()->set_level(webrtc::NoiseSuppression::Level(kXVENsPolicy)) != 0)
        std::abort();
    void* enc = Encoder_Interface_init(1);
    webrtc::AudioFrame block;
    block.sample_rate_hz_ = kXVEProcessRate;
    block.num_channels_ = 1;
    block.samples_per_channel_ = 80;
    std::vector<int16_t> pcm(160);
    uint8_t out[64];
    const auto start = Clock::now();
    for (const auto& f : frames) {
        for (int b = 0; b < 2; ++b) {
            std::memcpy(block.data_, f.data() + 80 * b, 160);
            apm->set_stream_delay_ms(kXVESoundCardDelayMs);
            if (apm->ProcessStream(&block) != 0) std::abort();
            std::memcpy(pcm.data() + 80 * b, block.data_, 160);
        }
        Encoder_Interface_Encode(enc, MR475, pcm.data(), out, 0);
        benchmark::DoNotOptimize(out);
    }
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    Encoder_Interface_exit(enc);
    return us / double(frames.size());
}

double bareDecodeUs(const std::vector<Bytes>& coded) {
    double best = 1e300;
    for (int pass = 0; pass < kBarePasses; ++pass) {
        void* dec = Decoder_Interface_init();
        int16_t pcm[160];
        const auto start = Clock::now();
        for (const Bytes& c : coded) {
            Decoder_Interface_Decode(dec, c.data(), pcm, 0);
            benchmark::DoNotOptimize(pcm);
        }
        best = std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        Decoder_Interface_exit(dec);
    }
    return best / double(coded.size());
}

// The channel-level figures of this run, for the manager rows.
double gChannelSendUs = 0, gChannelReceiveUs = 0;

void report(benchmark::State& state, double pathUs, double bareUs, size_t allocations) {
    state.counters["us_per_frame"] = pathUs;
    state.counters["bare_us_per_frame"] = bareUs;
    state.counters["x_bare"] = pathUs / bareUs;
    state.counters["allocs_per_frame"] = double(allocations) / double(kFrames) / double(state.iterations());
}

void BM_SendPath(benchmark::State& state) {
    pf::Singletons::reset();
    pf::Clock::useManual();
    const auto frames = speechFrames();
    Sink sink;
    XVEChannel& sender = callChannel(0, &sink);
    sender.StartSendout();
    double best = 1e300;  // the fastest pass, which a busy machine disturbs least
    double apmUs = 1e300;  // the peer's, a pass after each of ours
    size_t allocations = 0;
    for (auto _ : state) {
        const size_t before = gAllocations.load();
        const auto start = Clock::now();
        for (const auto& f : frames) {
            PutDataToRecMixer(f.data(), 320);
            pf::Clock::advanceManual(0.020);
        }
        best = std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        allocations += gAllocations.load() - before;
        state.PauseTiming();
        apmUs = std::min(apmUs, apmEncodeUs(frames));
        state.ResumeTiming();
    }
    gChannelSendUs = best / double(kFrames);
    report(state, gChannelSendUs, bareEncodeUs(frames, nullptr), allocations);
    state.counters["apm_us_per_frame"] = apmUs;
    state.counters["x_apm"] = gChannelSendUs / apmUs;
    pf::Singletons::reset();
}
BENCHMARK(BM_SendPath)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_ReceivePath(benchmark::State& state) {
    pf::Singletons::reset();
    pf::Clock::useManual();
    const auto frames = speechFrames();
    std::vector<Bytes> packets;
    Sink sink;
    sink.keep = &packets;
    XVEChannel& sender = callChannel(0, &sink);
    sender.StartSendout();
    for (const auto& f : frames) PutDataToRecMixer(f.data(), 320);
    const auto slots = arrivals(packets);
    XVEChannel& receiver = callChannel(1, nullptr);
    std::vector<uint8_t> speaker(320);
    double best = 1e300;  // the fastest pass, which a busy machine disturbs least
    size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        receiver.StopPlayout();
        receiver.UnInitPlay();
        receiver.InitPlay();
        receiver.StartPlayout();
        state.ResumeTiming();
        const size_t before = gAllocations.load();
        const auto start = Clock::now();
        for (const auto& slot : slots) {
            for (const Bytes& p : slot) {
                receiver.RecvRtpPacket(p.data(), uint16_t(p.size()));
                receiver.DecodeJbPacket();
            }
            for (int i = 0; i < 5; ++i) {
                GetDataFromPlayMixer(speaker.data(), 320);
                pf::Clock::advanceManual(0.020);
            }
        }
        best = std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        allocations += gAllocations.load() - before;
    }
    std::vector<Bytes> coded;
    bareEncodeUs(frames, &coded);
    gChannelReceiveUs = best / double(kFrames);
    report(state, gChannelReceiveUs, bareDecodeUs(coded), allocations);
    pf::Singletons::reset();
}
BENCHMARK(BM_ReceivePath)->Unit(benchmark::kMillisecond)->Iterations(10);

struct Network : ISendChannel {
    std::vector<Bytes>* keep = nullptr;
    int SendToNetwork(const unsigned char* data, int length) override {
        if (keep && data[0] == 1) keep->emplace_back(data, data + length);
        return 0;
    }
};

void startCall(CHOVRMgrV2& mgr, Network& network) {
    mgr.InitType2(HOVRMGRV2_APPL_P2P_AUDIO, 1);
    mgr.AddChannel(HOVRMGRV2_CHANNEL_1, &network);
    mgr.AddChannel(HOVRMGRV2_CHANNEL_2, &network);
    mgr.SetRmtCap(nullptr, 0);
    mgr.StartLocalStream();
}

void reportManager(benchmark::State& state, double us, double channelUs, size_t allocations) {
    state.counters["us_per_frame"] = us;
    state.counters["x_channel"] = channelUs > 0 ? us / channelUs : 0;
    state.counters["allocs_per_frame"] = double(allocations) / double(kFrames) / double(state.iterations());
}

void BM_SendPathThroughManager(benchmark::State& state) {
    pf::Singletons::reset();
    pf::Clock::useManual();
    const auto frames = speechFrames();
    Network network;
    auto mgr = std::make_unique<CHOVRMgrV2>();
    startCall(*mgr, network);
    double best = 1e300;  // the fastest pass, which a busy machine disturbs least
    size_t allocations = 0;
    for (auto _ : state) {
        const size_t before = gAllocations.load();
        const auto start = Clock::now();
        for (const auto& f : frames) {
            mgr->AudioInData(reinterpret_cast<const unsigned char*>(f.data()), 320);
            pf::Clock::advanceManual(0.020);
        }
        best = std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        allocations += gAllocations.load() - before;
    }
    reportManager(state, best / double(kFrames), gChannelSendUs, allocations);
    mgr.reset();
    pf::Singletons::reset();
}
BENCHMARK(BM_SendPathThroughManager)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReceivePathThroughManager(benchmark::State& state) {
    pf::Singletons::reset();
    pf::Clock::useManual();
    const auto frames = speechFrames();
    std::vector<Bytes> packets;
    Network network;
    network.keep = &packets;
    auto mgr = std::make_unique<CHOVRMgrV2>();
    startCall(*mgr, network);
    for (const auto& f : frames) mgr->AudioInData(reinterpret_cast<const unsigned char*>(f.data()), 320);
    network.keep = nullptr;
    // The calls' own packets, as the channel-level row receives them.
    const auto slots = arrivals(packets);
    std::vector<uint8_t> speaker(320);
    double best = 1e300;  // the fastest pass, which a busy machine disturbs least
    size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        mgr->StopLocalStream();
        mgr->StartLocalStream();
        state.ResumeTiming();
        const size_t before = gAllocations.load();
        const auto start = Clock::now();
        for (const auto& slot : slots) {
            for (const Bytes& p : slot)
                mgr->OnRecvData(HOVRMGRV2_DATA_AUDIO, const_cast<uint8_t*>(p.data()), unsigned(p.size()));
            for (int i = 0; i < 5; ++i) {
                mgr->AudioOutData(speaker.data(), 320);
                pf::Clock::advanceManual(0.020);
            }
        }
        best = std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        allocations += gAllocations.load() - before;
    }
    reportManager(state, best / double(kFrames), gChannelReceiveUs, allocations);
    mgr.reset();
    pf::Singletons::reset();
}
BENCHMARK(BM_ReceivePathThroughManager)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
