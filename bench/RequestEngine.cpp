// Requests and replies through the request engine: small "CMD_CSSendMsg" requests sent by name
// into frames on a buffer, the server's 1001 answers de-framed and delivered to the callbacks;
// and one "CMD_CSCheckUserActived" of 10,000 numbers. Beside them, in the same run, a floor that
// copies the same payload sizes behind a length prefix and splits them again. And an offline
// burst of 1,000 pushed texts taken in and drained through the received-message cache, beside
// the same burst with the cache file off.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/ImProtocol/CIMEngineDeframer.h"
#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"
#include "Classes/Kernel/ImProtocol/Plenn/Frame.h"
#include "Classes/Kernel/ImProtocol/Plenn/Head.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCPushMsg.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCSendMsgRet.h"
#include "Classes/Kernel/ImProtocol/ZrBareCodec.h"
#include "Classes/Kernel/ImProtocol/ZrFrameBuilder.h"
#include "Classes/Kernel/ImProtocol/ZrFrameCipher.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Platform/Core/Singletons.h"
#include "tests/Classes/Kernel/ImProtocol/Plenn/FakeResultEnvironment.h"
#include "tests/support/FakePackEnvironment.h"

namespace {

constexpr int kRequests = 100000;
constexpr uint32_t kMaxFrame = 4u << 20;

class ActivatedSession : public ZrApplicationState {
public:
    int activeState() const override { return 1; }
};

class Counter : public pf::Object {
public:
    size_t answers = 0;
    void on(const pf::Value&, const pf::Error* error) { answers += error ? 0 : 1; }
};

struct Rig {
    testsupport::FakePackEnvironment pack;
    FakeResultEnvironment result;
    std::shared_ptr<ZrProtocolEngine> engine;
    std::shared_ptr<Counter> counter = std::make_shared<Counter>();
    pf::Data wire;

    Rig() {
        static char home[] = "/tmp/brevix-bench-XXXXXX";
        if (mkdtemp(home)) {
            setenv("BREVIX_HOME", home, 1);
            std::atexit([] { std::filesystem::remove_all(home); });
        }
        pack.pwdValue = "0123456789abcdef";
        pf::Singletons::install<ZrApplicationState>(std::make_shared<ActivatedSession>());
        // Apart from the shared instance: the frames go to the buffer, not to a connection.
        engine = std::make_shared<ZrProtocolEngine>();
        engine->setEnvironments(&pack, &result);
        engine->setFrameSink([this](const pf::Data& f, const std::string&, int32_t, int32_t) {
            wire.insert(wire.end(), f.begin(), f.end());
        });
    }

    // A pushed text, as the link hands its payload over.
    pf::Data pushedText(int64_t svrId) const {
        PLENN::SCPushMsg msg;
        msg.head.msgType = 1;
        msg.head.svrId = svrId;
        msg.head.time = 1300000000;
        msg.head.from.tel = "8613900139000";
        msg.head.from.type = 1;
        const std::string text = "offline message " + std::to_string(svrId);
        msg.payload.assign(text.begin(), text.end());
        PLENN::Head head;
        head.version = 0x0203;
        pf::Data headBytes, bodyBytes, payload;
        head.encode(headBytes);
        ZrBareCodec::encode(msg, bodyBytes);
        PLENN::Frame f;
        f.cmd = PLENN::CMD_SCPushMsg;
        f.encryptType = 2;
        f.head = *ZrFrameCipher::encryptPack(headBytes, 2, pack);
        f.body = *ZrFrameCipher::encryptPack(bodyBytes, 2, pack);
        f.encode(payload);
        return payload;
    }

    // The server's answer to the request of this sequence number, as a whole frame.
    void appendAnswer(int32_t seq, pf::Data& stream) const {
        PLENN::Head head;
        head.version = 0x0203;
        pf::Data headBytes, bodyBytes, payload, frameBytes;
        head.encode(headBytes);
        PLENN::SCSendMsgRet ret;
        ret.svrId = seq;
        ZrBareCodec::encode(ret, bodyBytes);
        PLENN::Frame f;
        f.seqNo = seq;
        f.cmd = PLENN::CMD_SCSendMsgRet;
        f.encryptType = 2;
        f.head = *ZrFrameCipher::encryptPack(headBytes, 2, pack);
        f.body = *ZrFrameCipher::encryptPack(bodyBytes, 2, pack);
        f.encode(payload);
        ZrFrameBuilder::frameOnLink(payload, -2, frameBytes);
        stream.insert(stream.end(), frameBytes.begin(), frameBytes.end());
    }
};

Rig& rig() {
    static Rig* r = new Rig();
    return *r;
}

const pf::Value& textArg() {
    static const pf::Value arg = pf::Dict{
        {"MSG_TYPE", 1},
        {"entity", pf::Dict{{"content", "hello there"}, {"mobile", "13900139000"}, {"svrId", 4294967298LL},
                            {"time", 1300000000.0}}}};
    return arg;
}

// Seconds to copy payloads of these sizes behind a length prefix and split them again.
double floorSeconds(const std::vector<size_t>& sizes) {
    size_t total = 0, largest = 0;
    for (size_t s : sizes) {
        total += s + 8;
        largest = std::max(largest, s);
    }
    std::vector<uint8_t> source(largest, 0x5A), stream(total), sink(largest);
    const auto t = std::chrono::steady_clock::now();
    size_t at = 0;
    for (size_t s : sizes) {
        const uint32_t length = static_cast<uint32_t>(s + 4);
        stream[at] = stream[at + 1] = stream[at + 2] = stream[at + 3] = 0xFF;
        for (int b = 0; b < 4; ++b) stream[at + 4 + b] = static_cast<uint8_t>(length >> (24 - 8 * b));
        std::memcpy(stream.data() + at + 8, source.data(), s);
        at += s + 8;
    }
    size_t frames = 0;
    for (size_t read = 0; read + 8 <= stream.size(); ++frames) {
        const uint32_t length = uint32_t(stream[read + 4]) << 24 | uint32_t(stream[read + 5]) << 16 |
                                uint32_t(stream[read + 6]) << 8 | stream[read + 7];
        std::memcpy(sink.data(), stream.data() + read + 8, length - 4);
        benchmark::DoNotOptimize(sink.data());
        read += length + 4;
    }
    benchmark::DoNotOptimize(frames);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

void BM_SendMsgRoundTrips(benchmark::State& state) {
    Rig& r = rig();
    const pf::Callback callback(r.counter, &Counter::on);
    std::vector<size_t> sizes;
    double engineSeconds = 0, floor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The server's side is not the client's cost: its answers are made up front, for the
        // sequence numbers the requests will carry.
        r.wire.clear();
        r.engine->sendReqCmdWithArgWithCallbackWithTarget("CMD_CSSendMsg", textArg(), callback);
        PLENN::Frame probe;
        probe.decode(r.wire.data() + 8, r.wire.size() - 8);
        const int32_t firstSeq = probe.seqNo + 1;
        pf::Data answers;
        for (int i = 0; i < kRequests; ++i) r.appendAnswer(firstSeq + i, answers);
        r.wire.clear();
        r.counter->answers = 0;
        state.ResumeTiming();

        const auto t = std::chrono::steady_clock::now();
        for (int i = 0; i < kRequests; ++i)
            r.engine->sendReqCmdWithArgWithCallbackWithTarget("CMD_CSSendMsg", textArg(), callback);
        sizes.clear();
        CIMEngineDeframer server(kMaxFrame), client(kMaxFrame);
        server.append(r.wire.data(), r.wire.size(), [&](int32_t, pf::Data&& p) { sizes.push_back(p.size()); });
        client.append(answers.data(), answers.size(), [&](int32_t, pf::Data&& p) {
            sizes.push_back(p.size());
            r.engine->didRecvNewDrolvBuffer(p.data(), static_cast<int32_t>(p.size()));
        });
        engineSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();

        state.PauseTiming();
        if (r.counter->answers != kRequests) state.SkipWithError("not every request was answered");
        floor += floorSeconds(sizes);
        state.ResumeTiming();
    }
    state.counters["round_trips_per_s"] = double(kRequests) * double(state.iterations()) / engineSeconds;
    state.counters["floor_ms"] = floor / double(state.iterations()) * 1e3;
    state.counters["x_floor"] = engineSeconds / floor;
}
BENCHMARK(BM_SendMsgRoundTrips)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CheckUserActived10k(benchmark::State& state) {
    Rig& r = rig();
    pf::Array numbers;
    for (int i = 0; i < 10000; ++i) numbers.emplace_back(std::to_string(13800000000LL + i));
    const pf::Value arg(numbers);
    const pf::Callback callback(r.counter, &Counter::on);
    double engineSeconds = 0, floor = 0;
    for (auto _ : state) {
        r.wire.clear();
        const auto t = std::chrono::steady_clock::now();
        r.engine->sendReqCmdWithArgWithCallbackWithTarget("CMD_CSCheckUserActived", arg, callback);
        engineSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
        state.PauseTiming();
        floor += floorSeconds({r.wire.size() - 8});
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(r.wire.size());
    state.counters["floor_ms"] = floor / double(state.iterations()) * 1e3;
    state.counters["x_floor"] = engineSeconds / floor;
}
BENCHMARK(BM_CheckUserActived10k)->Unit(benchmark::kMillisecond);

// Seconds to take in the pushes and drain them all, five a step; the drain's share out.
double burstSeconds(Rig& r, const std::vector<pf::Data>& pushes, double& drain) {
    const auto t = std::chrono::steady_clock::now();
    for (const auto& p : pushes) r.engine->didRecvNewDrolvBuffer(p.data(), static_cast<int32_t>(p.size()));
    const auto drained = std::chrono::steady_clock::now();
    while (r.engine->receiveMsgCacheCount() != 0) r.engine->receiveMsgTimerFireHandler();
    const auto end = std::chrono::steady_clock::now();
    drain += std::chrono::duration<double>(end - drained).count();
    return std::chrono::duration<double>(end - t).count();
}

void BM_OfflineBurstDrain(benchmark::State& state) {
    constexpr int kPushes = 1000;
    Rig& r = rig();
    std::vector<pf::Data> pushes;
    for (int i = 1; i <= kPushes; ++i) pushes.push_back(r.pushedText(i));
    // The cache file is there while an account is (its folder is the account's).
    bool fileOn = true;
    NvFileManager::setUinSource([&fileOn]() -> std::optional<std::string> {
        return fileOn ? std::optional<std::string>("5") : std::nullopt;
    });
    double withFile = 0, withoutFile = 0, drain = 0, drainWithFile = 0;
    for (auto _ : state) {
        fileOn = true;
        withFile += burstSeconds(r, pushes, drainWithFile);
        state.PauseTiming();
        if (std::filesystem::exists(*NvFileManager::fileForMessageCache())) state.SkipWithError("the file stayed");
        fileOn = false;
        withoutFile += burstSeconds(r, pushes, drain);
        state.ResumeTiming();
    }
    NvFileManager::setUinSource({});
    const double n = double(state.iterations());
    state.counters["with_file_ms"] = withFile / n * 1e3;
    state.counters["without_file_ms"] = withoutFile / n * 1e3;
    state.counters["x_without_file"] = withFile / withoutFile;
    // The drain alone (decoding and routing each push), without the file.
    state.counters["drain_ms"] = drain / n * 1e3;
}
BENCHMARK(BM_OfflineBurstDrain)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
