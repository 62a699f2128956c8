// One messaging instance for the end-to-end test and for trying two instances by hand: the
// kernel of the application on its own home folder (testsupport::ChatInstance), driven by
// commands on stdin and telling what happens on stdout, one line each.
//
//   chat_driver prepare HOME MOBILE UIN HOST PORT PICTURE_PORT
//       an activated account in HOME (password RelayMessagingServer::kPassword) whose
//       server settings point at HOST; the application itself can start on that home
//   chat_driver run HOME [SPEECH_RAW TURN PLAYED_WAV]
//       the commands and lines of ChatInstance, of registration, the address book, backup and
//       templates (DriverTools), and the free call's (DriverCallScreen):
//       commands: call PEER | answer | hangup | records | freecall PEER
//       lines:    screen STYLE | notice NAME | closed | record NUMBER TYPE ... end |
//                 freecall PEER ABILITY ONLINE | error TEXT
//       a home that is not activated registers its number (register, activate); the servers
//       are those of the settings (BREVIX_SETTINGS, say the file of local_services --settings)
//       with SPEECH_RAW (8 kHz 16-bit PCM) the virtual audio device captures 10 minutes of it
//       in turns (testsupport::speech::turns, talking in those of TURN's parity), the call
//       media stay on 127.0.0.1, and on quitting what the call played goes to PLAYED_WAV and
//       "audio_start SECONDS" tells when the call's audio began (testsupport::speech::callAudioStart)
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Platform/Audio/VirtualAudioDevice.h"
#include "Platform/Audio/WavFile.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Singletons.h"
#include "tests/support/ChatInstance.h"
#include "tests/support/SpeechTurns.h"
#include "tests/support/programs/DriverCallScreen.h"
#include "tests/support/programs/DriverTools.h"

namespace {

void say(const std::string& line) {
    static std::mutex m;
    std::lock_guard g(m);
    std::cout << line << std::endl;
}

int prepare(char** argv) {
    return testsupport::ChatInstance::prepareHome(argv[3], argv[4], argv[5], std::atoi(argv[6]), std::atoi(argv[7])) ? 0 : 1;
}

// Speech in turns for the virtual device's capture.
bool useSpeech(const std::string& path, int turn) {
    const auto speech = testsupport::speech::readRaw(path);
    if (speech.empty()) return false;
    pf::Settings::set("AudioDevice", "virtual");
    pf::Settings::set("AudioInputAvailable", "yes");
    pf::Settings::set("VoipUdpBindAddress", "127.0.0.1");
    pf::audio::VirtualAudioDevice::instance().setInput(testsupport::speech::turns(speech, turn, 600));
    return true;
}

// The free call's commands go to the call screen, the tools' to them, the others to the
// messaging instance.
void command(testsupport::ChatInstance& chat, DriverCallScreen& calls, DriverTools& tools, const std::string& line) {
    if (tools.command(line)) return;
    std::istringstream in(line);
    std::string verb, peer;
    in >> verb >> peer;
    if (verb == "call") {
        calls.call(peer);
    } else if (verb == "answer" || verb == "hangup") {
        if (!(verb == "answer" ? calls.answer() : calls.hangUp())) say("error no button");
    } else if (verb == "records") {
        calls.dumpRecords();
    } else if (verb == "freecall") {
        calls.freeCallState(peer);
    } else {
        chat.command(line);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 2 ? argv[1] : "";
    if ((mode != "prepare" || argc != 8) && (mode != "run" || (argc != 3 && argc != 6))) {
        std::fprintf(stderr, "usage: chat_driver prepare HOME MOBILE UIN HOST PORT PICTURE_PORT | "
                             "run HOME [SPEECH_RAW TURN PLAYED_WAV]\n");
        return 2;
    }
    ::setenv("BREVIX_HOME", argv[2], 1);
    pf::RunLoop::main();
    if (mode == "prepare") return prepare(argv);
    if (argc == 6 && !useSpeech(argv[3], std::atoi(argv[4]))) {
        std::fprintf(stderr, "chat_driver: no speech in %s\n", argv[3]);
        return 2;
    }

    auto driver = std::make_shared<testsupport::ChatInstance>(say);
    auto calls = std::make_shared<DriverCallScreen>(say);
    auto tools = std::make_shared<DriverTools>(say);
    tools->start();
    driver->start();
    calls->start();
    std::thread reader([weak = std::weak_ptr<testsupport::ChatInstance>(driver),
                        weakCalls = std::weak_ptr<DriverCallScreen>(calls), weakTools = std::weak_ptr<DriverTools>(tools)] {
        std::string line;
        while (std::getline(std::cin, line)) pf::RunLoop::main().post([weak, weakCalls, weakTools, line] {
            auto d = weak.lock();
            auto c = weakCalls.lock();
            auto t = weakTools.lock();
            if (d && c && t) command(*d, *c, *t, line);
        });
        pf::RunLoop::main().post([weak] {
            if (auto d = weak.lock()) d->done = true;
        });
    });
    while (!driver->done) pf::RunLoop::main().runUntil([&] { return driver->done; }, 1.0);
    ZrProtocolEngine::GetInstance().saveRecevieMsgToFile();
    reader.detach();
    bool saved = true;
    if (argc == 6) {
        saved = pf::audio::WavFile{testsupport::speech::kRate, 1,
                                   pf::audio::VirtualAudioDevice::instance().played("voice call")}
                    .write(argv[5]);
        say("audio_start " + std::to_string(testsupport::speech::callAudioStart()));
    }
    driver.reset();
    calls.reset();
    tools.reset();
    pf::Singletons::reset();
    return saved ? 0 : 1;
}
