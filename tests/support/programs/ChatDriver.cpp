// One messaging instance for the end-to-end test and for trying two instances by hand: the
// kernel of the application (session, engine, message manager, store) on its own home
// folder, driven by commands on stdin and telling what happens on stdout, one line each.
//
//   chat_driver prepare HOME MOBILE UIN HOST PORT PICTURE_PORT
//       an activated account in HOME (password RelayMessagingServer::kPassword) whose
//       server settings point at HOST; the application itself can start on that home
//   chat_driver run HOME [SPEECH_RAW]
//       with SPEECH_RAW (8 kHz 16-bit PCM) the virtual audio device captures it, in a loop of
//       10 minutes, and the call media stay on 127.0.0.1
//       commands: text PEER WORDS | picture PEER WIDTH HEIGHT | open PEER | fetch PEER |
//                 dump PEER | call PEER | answer | hangup | records | quit
//       lines: ready | login | cache N | sent SVRID CONTENT | announce SVRID TYPE |
//              state SVRIDS STATE | opened N | fetching SVRID | bigpicture SVRID | msg SVRID FLAG STATE TYPE CONTENT
//              ... end | screen STYLE | notice NAME | closed | record NUMBER TYPE ... end | error TEXT
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <iostream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Common/Util/NvTools/TimeUtils.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrDBObject.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/Kernel/Message/ZrMsgManager.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Core/Timer.h"
#include "Platform/Audio/VirtualAudioDevice.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Graphics/Image.h"
#include "tests/support/RelayMessagingServer.h"
#include "tests/support/programs/DriverCallScreen.h"

namespace {

void say(const std::string& line) {
    static std::mutex m;
    std::lock_guard g(m);
    std::cout << line << std::endl;
}

// An uncompressed 24-bit BMP of noise, so its JPEG is many packets long.
pf::Data noiseBitmap(int width, int height) {
    const int row = (width * 3 + 3) & ~3;
    const uint32_t size = 54 + uint32_t(row * height);
    pf::Data b(size, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(width));
    put32(22, uint32_t(height));
    b[26] = 1;
    b[28] = 24;
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x) b[54 + size_t(y * row + x)] = uint8_t(random());
    return b;
}

int prepare(char** argv) {
    auto& defaults = pf::UserDefaults::standard();
    for (const char* key : {"PlennServerHostFixed", "PlennServerHostWifi", "PlennServerHostUnicom"})
        defaults.set(key, std::string(argv[5]));
    defaults.set("PlennServerPort", std::atoi(argv[6]));
    defaults.set("PlennPictureServerPort", std::atoi(argv[7]));
    // No statistics leave a test home.
    defaults.set("StatisticsServerURL", std::string("http://127.0.0.1:1/"));
    defaults.set("App ActiveKey", 1);
    NvFileManager::initAppDir();
    ZrDataCenter::initData();
    const bool made = ZrDBObject::configDB()->createUserPwdMobile(argv[4], testsupport::RelayMessagingServer::kPassword,
                                                                 argv[3]);
    defaults.synchronize();
    return made ? 0 : 1;
}

class Driver : public pf::Object {
public:
    void start() {
        NvFileManager::initAppDir();
        NvFileManager::moveSelfInfo();
        ZrDataCenter::initData();
        NvFileManager::moveAppInfo();
        NvFileManager::moveUserInfo();
        ZrApplicationState::initState();
        ZrMsgManager::initMng();
        ZrDataCenter::GetInstance().doLoadMessageInfo();
        auto self = sharedAs<Driver>();
        auto& center = pf::NotificationCenter::defaultCenter();
        center.addObserver(self, "kMessageList_NewMessage", nullptr, [](const pf::Notification& n) {
            const auto e = n.object.object<ZrMessageEntity>();
            if (e && e->flag == ZrMessageEntity::kFlagReceived)
                say("announce " + std::to_string(e->svrid) + " " + std::to_string(e->contentType));
        });
        // State notices name the messages by their ids in the content.
        center.addObserver(self, "kChatView_StateMessage", nullptr, [](const pf::Notification& n) {
            const auto e = n.object.object<ZrMessageEntity>();
            if (e && e->flag == ZrMessageEntity::kFlagSent) say("state " + e->content + " " + std::to_string(e->state));
        });
        center.addObserver(self, "ZrMessageEntityFinishGetBigImageNotification", nullptr, [](const pf::Notification& n) {
            if (const auto e = n.object.object<ZrMessageEntity>()) say("bigpicture " + std::to_string(e->svrid));
        });
        calls_->start();
        watch_ = pf::Timer::scheduled(0.02, [this](pf::Timer&) { poll(); }, true);
        ZrApplicationState::GetInstance().startNetWork();
        say("ready");
    }

    void command(const std::string& line) {
        std::istringstream in(line);
        std::string verb, peer;
        in >> verb >> peer;
        if (verb == "quit") {
            done = true;
        } else if (verb == "text") {
            std::string words;
            std::getline(in >> std::ws, words);
            auto e = ZrMessageEntity::initWithUseNecessaryInfoTypePeerTelStateFlag(words, ZrMessageEntity::kTypeText, peer,
                                                                                   0, ZrMessageEntity::kFlagSent);
            e->SendTextMessage();
            say("sent " + std::to_string(e->svrid) + " " + e->content);
        } else if (verb == "picture") {
            int w = 0, h = 0;
            in >> w >> h;
            const auto image = pf::gfx::Image::imageWithData(noiseBitmap(w, h));
            if (!image) return say("error picture");
            auto e = ZrMessageEntity::initWithUseNecessaryInfoTypePeerTelStateFlag("", ZrMessageEntity::kTypePicture,
                                                                                   peer, 0, ZrMessageEntity::kFlagSent);
            e->PostImageNeedsSaveMsg(*image, true);
            say("sent " + std::to_string(e->svrid) + " " + e->content);
        } else if (verb == "open") {
            open(peer);
        } else if (verb == "fetch") {
            for (const auto& e : messages(peer))
                if (e->flag == ZrMessageEntity::kFlagReceived && e->contentType == ZrMessageEntity::kTypePicture) {
                    fetched_ = e;
                    say("fetching " + std::to_string(e->svrid));
                    e->downloadBigImage();
                    return;
                }
            say("error no picture");
        } else if (verb == "dump") {
            for (const auto& e : messages(peer))
                say("msg " + std::to_string(e->svrid) + " " + std::to_string(e->flag) + " " + std::to_string(e->state) +
                    " " + std::to_string(e->contentType) + " " + e->content);
            say("end");
        } else if (verb == "call") {
            calls_->call(peer);
        } else if (verb == "answer" || verb == "hangup") {
            if (!(verb == "answer" ? calls_->answer() : calls_->hangUp())) say("error no button");
        } else if (verb == "records") {
            calls_->dumpRecords();
        } else {
            say("error unknown " + verb);
        }
    }

    bool done = false;

private:
    static std::vector<std::shared_ptr<ZrMessageEntity>> messages(const std::string& peer) {
        auto all = ZrDataCenter::GetInstance().getMessagesWithMobilePageIsGroup(peer, -1, false);
        std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a->time < b->time; });
        return all;
    }

    // What the chat screen does on opening: one receipt for the peer's messages not yet seen.
    void open(const std::string& peer) {
        std::string ids;
        int count = 0;
        for (const auto& e : messages(peer)) {
            if (e->flag != ZrMessageEntity::kFlagReceived || e->state == 11) continue;
            ids += (ids.empty() ? "" : "|") + std::to_string(e->svrid);
            ++count;
        }
        if (count) {
            auto receipt = std::make_shared<ZrMessageEntity>();
            receipt->content = ids;
            receipt->svrid = ZrDataCenter::GetInstance().svrid();
            receipt->mobile = peer;
            receipt->time = TimeUtils::GetCurUtcTime();
            receipt->flag = ZrMessageEntity::kFlagSent;
            receipt->state = ZrMessageEntity::kStateSending;
            receipt->contentType = ZrMessageEntity::kTypeReceipt;
            receipt->sendMsgState(2);
        }
        say("opened " + std::to_string(count));
    }

    void poll() {
        const bool in = ZrApplicationState::GetInstance().bLoginOK();
        if (in && !loggedIn_) say("login");
        loggedIn_ = in;
        const size_t cached = ZrProtocolEngine::GetInstance().receiveMsgCacheCount();
        if (cached != cached_) say("cache " + std::to_string(cached));
        cached_ = cached;
    }

    std::shared_ptr<pf::Timer> watch_;
    std::shared_ptr<DriverCallScreen> calls_ = std::make_shared<DriverCallScreen>([](const std::string& line) { say(line); });
    std::shared_ptr<ZrMessageEntity> fetched_;
    bool loggedIn_ = false;
    size_t cached_ = 0;
};

}  // namespace

// Speech for the virtual device's capture, repeated to 10 minutes.
bool useSpeech(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 2) return false;
    std::vector<int16_t> samples(size_t(8000) * 600);
    const size_t n = bytes.size() / 2;
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(uint8_t(bytes[2 * (i % n)]) | uint8_t(bytes[2 * (i % n) + 1]) << 8);
    pf::Settings::set("AudioDevice", "virtual");
    pf::Settings::set("AudioInputAvailable", "yes");
    pf::Settings::set("VoipUdpBindAddress", "127.0.0.1");
    pf::audio::VirtualAudioDevice::instance().setInput(std::move(samples));
    return true;
}

int main(int argc, char** argv) {
    const std::string mode = argc > 2 ? argv[1] : "";
    if ((mode != "prepare" || argc != 8) && (mode != "run" || (argc != 3 && argc != 4))) {
        std::fprintf(stderr, "usage: chat_driver prepare HOME MOBILE UIN HOST PORT PICTURE_PORT | run HOME [SPEECH_RAW]\n");
        return 2;
    }
    ::setenv("BREVIX_HOME", argv[2], 1);
    pf::RunLoop::main();
    if (mode == "prepare") return prepare(argv);
    if (argc == 4 && !useSpeech(argv[3])) {
        std::fprintf(stderr, "chat_driver: no speech in %s\n", argv[3]);
        return 2;
    }

    auto driver = std::make_shared<Driver>();
    driver->start();
    std::thread reader([weak = std::weak_ptr<Driver>(driver)] {
        std::string line;
        while (std::getline(std::cin, line)) pf::RunLoop::main().post([weak, line] {
            if (auto d = weak.lock()) d->command(line);
        });
        pf::RunLoop::main().post([weak] {
            if (auto d = weak.lock()) d->done = true;
        });
    });
    while (!driver->done) pf::RunLoop::main().runUntil([&] { return driver->done; }, 1.0);
    ZrProtocolEngine::GetInstance().saveRecevieMsgToFile();
    reader.detach();
    driver.reset();
    pf::Singletons::reset();
    return 0;
}
