// The picture data channel over loopback: the socket engine's framing, the manager's requests,
// progress and completion, and the message entity's full-size picture.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/ImProtocol/CIMEngine.h"
#include "Classes/Kernel/ImProtocol/CSFSocketEngine.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSGetPic.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCGetPicRet.h"
#include "Classes/Kernel/ImProtocol/ZrBareCodec.h"
#include "Classes/Kernel/ImProtocol/ZrEngineEnvironment.h"
#include "Classes/Kernel/ImProtocol/ZrFrameBuilder.h"
#include "Classes/Kernel/Message/CSFBigPicSocketManager.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Settings.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Security/Keychain.h"
#include "tests/Classes/Kernel/Message/StoreFixture.h"
#include "tests/support/FakeMessagingServer.h"
#include "tests/support/MessagingFakes.h"

namespace {

using testsupport::FakeMessagingServer;

struct Traffic : ZrReportManager {
    void addSocketReadLen(int64_t n) override { read += n; }
    void addSocketWriteLen(int64_t n) override { written += n; }
    int64_t read = 0, written = 0;
};

struct Seen {
    std::string name;
    std::shared_ptr<ZrMessageEntity> entity;
    pf::Dict info;
};

class PictureChannelTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        pf::Singletons::install<ZrReportManager>(traffic);
        ASSERT_TRUE(server.start());
        for (const char* key : {"PlennServerHostFixed", "PlennServerHostWifi", "PlennServerHostUnicom"})
            pf::Settings::set(key, "127.0.0.1");
        pf::Settings::set("PlennPictureServerPort", static_cast<int>(server.port()));
        pf::sec::Keychain::setPassword("sk-1", ZrEngineEnvironment::kKeychainService, "SessionKey");
        for (const char* name : {CSFBigPicSocketManager::kProgressNotification,
                                 CSFBigPicSocketManager::kDidRecvDataNotification,
                                 "ZrMessageEntityFinishGetBigImageNotification"})
            pf::NotificationCenter::defaultCenter().addObserver(watcher, name, nullptr, [this](const pf::Notification& n) {
                seen.push_back({n.name, n.object.object<ZrMessageEntity>(), n.userInfo});
            });
    }
    void TearDown() override {
        manager().closeSocket();
        server.stop();
    }

    static CSFBigPicSocketManager& manager() { return CSFBigPicSocketManager::sharedInstance(); }

    // A received picture with its file key stored.
    std::shared_ptr<ZrMessageEntity> picture(int64_t svrid, const std::string& key) {
        auto m = storetest::entity("13900139000", svrid, ZrMessageEntity::kFlagReceived, 1, 100,
                                   ZrMessageEntity::kTypePicture, "pic" + std::to_string(svrid));
        center().insertPicsInfo({{"entity", pf::Value(m)}, {"url", "u"}, {"filekey", key}});
        return m;
    }
    // A raw frame of the channel around any payload.
    static pf::Data raw(const pf::Data& payload, int32_t flag = -3) {
        pf::Data out;
        ZrFrameBuilder::frameOnLink(payload, flag, out);
        return out;
    }
    // The answer frame carrying the bytes as the picture.
    static FakeMessagingServer::Frame answer(const pf::Data& bytes, int32_t resultCode = 0) {
        PLENN::SCGetPicRet ret;
        ret.picData = bytes;
        auto f = FakeMessagingServer::reply("DAT_SCGetPicRet", ret);
        f.flag = -3;
        f.resultCode = resultCode;
        return f;
    }
    size_t count(const std::string& name) const {
        return size_t(std::count_if(seen.begin(), seen.end(), [&](const Seen& s) { return s.name == name; }));
    }
    bool idle() const { return manager().socket() < 0 && manager().flags() == 0; }

    FakeMessagingServer server;
    std::shared_ptr<Traffic> traffic = std::make_shared<Traffic>();
    std::shared_ptr<pf::Object> watcher = std::make_shared<pf::Object>();
    std::vector<Seen> seen;
};

TEST_F(PictureChannelTest, AnswerInManyReadsGivesProgressThenOneCompletionAndTheSocketServesTheNext) {
    pf::Data payload(300000);
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = uint8_t(i * 7);
    auto first = picture(501, "fk-501");
    manager().startGetPic(first);
    EXPECT_EQ(manager().flags(), CSFBigPicSocketManager::kConnecting);
    ASSERT_TRUE(server.waitForReceived("DAT_CSGetPic"));
    EXPECT_EQ(manager().flags(), CSFBigPicSocketManager::kRequestOut);

    const auto request = server.received("DAT_CSGetPic")[0];
    EXPECT_EQ(request.flag, -3);
    EXPECT_EQ(request.encryptType, 0);
    PLENN::CSGetPic body;
    ZrBareCodec::decode(body, request.body.data(), request.body.size());
    EXPECT_EQ(body.fileKey, "fk-501");
    EXPECT_EQ(body.size, 960);
    EXPECT_EQ(body.sessionKey, "sk-1");

    server.splitNext(std::vector<size_t>(40, 7600));
    server.sendRaw(raw(payload));
    ASSERT_TRUE(FakeMessagingServer::waitUntil([&] { return count(CSFBigPicSocketManager::kDidRecvDataNotification) > 0; }));
    int64_t last = 0;
    size_t notices = 0;
    for (const auto& s : seen) {
        if (s.name != CSFBigPicSocketManager::kProgressNotification) continue;
        ++notices;
        EXPECT_EQ(s.entity, first);
        EXPECT_EQ(s.info["total"].toInt(), 300000);
        EXPECT_GT(s.info["recived"].toInt(), last);
        last = s.info["recived"].toInt();
    }
    EXPECT_EQ(last, 300000);
    EXPECT_GT(notices, 5u);
    ASSERT_EQ(count(CSFBigPicSocketManager::kDidRecvDataNotification), 1u);
    EXPECT_EQ(seen.back().entity, first);
    EXPECT_EQ(seen.back().info["data"].asData(), payload);
    EXPECT_EQ(pf::Files::read(*first->bigImageDownloadPath()), payload);
    EXPECT_EQ(manager().flags(), 0);
    EXPECT_EQ(traffic->read, 300000);
    EXPECT_EQ(traffic->written, static_cast<int64_t>(request.payload.size() + 8));

    // The next picture goes on the same socket.
    auto second = picture(502, "fk-502");
    manager().startGetPic(second);
    ASSERT_TRUE(server.waitForReceived("DAT_CSGetPic", 2));
    EXPECT_EQ(server.received("DAT_CSGetPic")[1].connection, 1);
    EXPECT_EQ(server.connectionsAccepted(), 1);
}

TEST_F(PictureChannelTest, CancelWhileConnectingSendsNothingAndKeepsTheSocket) {
    manager().startGetPic(picture(601, "fk-601"));
    manager().cancelGetPic();
    ASSERT_TRUE(server.waitForConnections(1));
    // The connect completes with no message to ask for.
    FakeMessagingServer::waitUntil([] { return false; }, 0.3);
    EXPECT_TRUE(server.received().empty());
    EXPECT_GE(manager().socket(), 0);

    manager().startGetPic(picture(602, "fk-602"));
    ASSERT_TRUE(server.waitForReceived("DAT_CSGetPic"));
    FakeMessagingServer::waitUntil([] { return false; }, 0.2);
    EXPECT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.connectionsAccepted(), 1);
}

TEST_F(PictureChannelTest, ARequestWhileAnAnswerIsComingStartsAfreshOnANewSocket) {
    auto first = picture(701, "fk-701");
    manager().startGetPic(first);
    ASSERT_TRUE(server.waitForReceived("DAT_CSGetPic"));
    // Half of the first answer arrives.
    pf::Data payload(5000, 0x11);
    pf::Data half = raw(payload);
    half.resize(2508);
    server.sendRaw(half);
    ASSERT_TRUE(FakeMessagingServer::waitUntil([&] { return count(CSFBigPicSocketManager::kProgressNotification) > 0; }));
    // What arrived so far is kept in the first message's file.
    auto second = picture(702, "fk-702");
    manager().startGetPic(second);
    EXPECT_EQ(pf::Files::read(*first->bigImageDownloadPath()), pf::Data(2500, 0x11));
    ASSERT_TRUE(server.waitForReceived("DAT_CSGetPic", 2));
    EXPECT_EQ(server.received("DAT_CSGetPic")[1].connection, 2);

    // The new answer is whole in the second message's file, never appended to old bytes.
    server.sendRaw(raw(pf::Data(300, 0x22)));
    ASSERT_TRUE(FakeMessagingServer::waitUntil([&] { return count(CSFBigPicSocketManager::kDidRecvDataNotification) > 0; }));
    EXPECT_EQ(seen.back().entity, second);
    EXPECT_EQ(pf::Files::read(*second->bigImageDownloadPath()), pf::Data(300, 0x22));
}

TEST_F(PictureChannelTest, ALostConnectionKeepsThePartAndTheNextRequestReplacesTheFileWhole) {
    auto m = picture(801, "fk-801");
    pf::Files::createDirectories(*NvFileManager::fullImagePath());
    pf::Files::writeAtomically(*m->bigImageDownloadPath(), pf::Data(50, 0x99));
    manager().startGetPic(m);
    ASSERT_TRUE(server.waitForReceived("DAT_CSGetPic"));
    pf::Data part = raw(pf::Data(1000, 0x33));
    part.resize(408);
    server.sendRaw(part);
    ASSERT_TRUE(FakeMessagingServer::waitUntil([&] { return count(CSFBigPicSocketManager::kProgressNotification) > 0; }));
    server.closeConnection();
    ASSERT_TRUE(FakeMessagingServer::waitUntil([&] { return idle(); }));
    EXPECT_EQ(pf::Files::read(*m->bigImageDownloadPath()), pf::Data(400, 0x33));

    manager().startGetPic(m);
    ASSERT_TRUE(server.waitForReceived("DAT_CSGetPic", 2));
    server.sendRaw(raw(pf::Data(600, 0x44)));
    ASSERT_TRUE(FakeMessagingServer::waitUntil([&] { return count(CSFBigPicSocketManager::kDidRecvDataNotification) > 0; }));
    EXPECT_EQ(pf::Files::read(*m->bigImageDownloadPath()), pf::Data(600, 0x44));
    EXPECT_EQ(seen.back().info["data"].asData(), pf::Data(600, 0x44));
}

TEST_F(PictureChannelTest, ANetworkChangeThatDropsTheLinkClosesTheChannelAndKeepsThePart) {
    auto m = picture(851, "fk-851");
    manager().startGetPic(m);
    ASSERT_TRUE(server.waitForReceived("DAT_CSGetPic"));
    pf::Data part = raw(pf::Data(1000, 0x55));
    part.resize(308);
    server.sendRaw(part);
    ASSERT_TRUE(FakeMessagingServer::waitUntil([&] { return count(CSFBigPicSocketManager::kProgressNotification) > 0; }));
    pf::NotificationCenter::defaultCenter().postNotification(CIMEngine::kNetworkChangedNotification);
    EXPECT_TRUE(idle());
    EXPECT_EQ(pf::Files::read(*m->bigImageDownloadPath()), pf::Data(300, 0x55));
    EXPECT_TRUE(FakeMessagingServer::waitUntil([&] { return server.openConnections() == 0; }));
}

TEST_F(PictureChannelTest, AFrameOfAnotherFlagOrAboveTheCapClosesTheChannel) {
    pf::Settings::set("PlennPictureMaxPayload", 1000);
    struct Case {
        const char* what;
        pf::Data bytes;
    };
    const std::vector<Case> cases = {
        {"messaging flag", raw(pf::Data(10, 1), -2)},
        {"one byte above the cap", raw(pf::Data(1001, 1))},
        {"a head alone announcing 2 GB", pf::Data{0xFF, 0xFF, 0xFF, 0xFD, 0x7F, 0xFF, 0xFF, 0xFF}},
    };
    int connections = 0;
    std::vector<std::shared_ptr<ZrMessageEntity>> messages;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        seen.clear();
        messages.push_back(picture(900 + connections, "k"));
        manager().startGetPic(messages.back());
        ++connections;
        ASSERT_TRUE(server.waitForReceived("DAT_CSGetPic", size_t(connections)));
        server.sendRaw(c.bytes);
        ASSERT_TRUE(FakeMessagingServer::waitUntil([&] { return idle(); }));
        EXPECT_TRUE(FakeMessagingServer::waitUntil([&] { return server.openConnections() == 0; }));
        EXPECT_EQ(count(CSFBigPicSocketManager::kDidRecvDataNotification), 0u);
        EXPECT_EQ(count(CSFBigPicSocketManager::kProgressNotification), 0u);
    }
    // At the cap, and an empty frame before it, read fine.
    messages.push_back(picture(990, "k"));
    manager().startGetPic(messages.back());
    ASSERT_TRUE(server.waitForReceived("DAT_CSGetPic", size_t(connections + 1)));
    pf::Data two = raw({});
    const pf::Data full = raw(pf::Data(1000, 5));
    two.insert(two.end(), full.begin(), full.end());
    server.sendRaw(two);
    ASSERT_TRUE(FakeMessagingServer::waitUntil([&] { return count(CSFBigPicSocketManager::kDidRecvDataNotification) == 1; }));
    EXPECT_EQ(seen.back().info["data"].asData().size(), 1000u);
}

TEST_F(PictureChannelTest, AConnectThatFailsOrHangsResetsTheManager) {
    // Refused at once: told like a time-out, so the manager does not stay connecting.
    server.stop();
    auto refused = picture(1001, "k");
    manager().startGetPic(refused);
    EXPECT_EQ(manager().flags(), CSFBigPicSocketManager::kConnecting);
    EXPECT_TRUE(FakeMessagingServer::waitUntil([&] { return idle(); }));
    EXPECT_TRUE(seen.empty());

    // A listener whose queue is full never completes the handshake: after 10 s it is given up.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(fd, 0), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    pf::Settings::set("PlennPictureServerPort", ntohs(addr.sin_port));
    const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ::connect(filler, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    const int filler2 = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ::connect(filler2, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    pf::Clock::useManual();
    auto hanging = picture(1002, "k");
    manager().startGetPic(hanging);
    pf::RunLoop::main().advance(9.5);
    EXPECT_EQ(manager().flags(), CSFBigPicSocketManager::kConnecting);
    pf::RunLoop::main().advance(0.6);
    EXPECT_TRUE(idle());
    ::close(filler);
    ::close(filler2);
    ::close(fd);
}

TEST_F(PictureChannelTest, TheEntityStoresTheFullPictureOfItsOwnAnswerOnly) {
    const auto image = testsupport::MessagingFakes::image(64, 48);
    const auto size = pf::gfx::Image::imageWithData(image->pngData())->size();
    server.answerWith("DAT_CSGetPic", [&](const FakeMessagingServer::Received& r) {
        PLENN::CSGetPic body;
        ZrBareCodec::decode(body, r.body.data(), r.body.size());
        if (body.fileKey == "refused") return std::vector<FakeMessagingServer::Frame>{answer(image->pngData(), 7)};
        if (body.fileKey == "junk") return std::vector<FakeMessagingServer::Frame>{answer({1, 2, 3})};
        return std::vector<FakeMessagingServer::Frame>{answer(image->pngData())};
    });
    struct Case {
        const char* key;
        bool stored;
    };
    int64_t svrid = 1100;
    for (const Case c : {Case{"good", true}, Case{"refused", false}, Case{"junk", false}}) {
        SCOPED_TRACE(c.key);
        seen.clear();
        auto m = picture(++svrid, c.key);
        // A download that m's replaces hears m's answer and leaves it.
        auto other = picture(svrid + 50, "x");
        other->downloadBigImage();
        m->downloadBigImage();
        ASSERT_TRUE(FakeMessagingServer::waitUntil([&] { return count(CSFBigPicSocketManager::kDidRecvDataNotification) == 1; }));
        FakeMessagingServer::waitUntil([] { return false; }, 0.05);
        const auto stored = pf::gfx::Image::imageWithData(
            pf::Files::read(*NvFileManager::fullImagePath() + "/" + m->content + ".png").value_or(pf::Data{}));
        EXPECT_EQ(stored != nullptr, c.stored);
        if (stored) {
            EXPECT_EQ(stored->size(), size);
        }
        EXPECT_EQ(count("ZrMessageEntityFinishGetBigImageNotification"), c.stored ? 1u : 0u);
        EXPECT_FALSE(pf::Files::exists(*NvFileManager::fullImagePath() + "/" + other->content + ".png"));
    }
}

TEST_F(PictureChannelTest, OnlyPicturesOfAnActivatedAccountAreFetchedAndAMissingSessionKeyIsAskedFor) {
    auto engine = testsupport::MessagingFakes::installProtocolEngine();
    auto text = storetest::entity("13900139000", 1201, ZrMessageEntity::kFlagReceived, 1, 1);
    text->downloadBigImage();
    state->active = 0;
    picture(1202, "k")->downloadBigImage();
    FakeMessagingServer::waitUntil([] { return false; }, 0.2);
    EXPECT_EQ(server.connectionsAccepted(), 0);

    state->active = 1;
    pf::sec::Keychain::deletePassword(ZrEngineEnvironment::kKeychainService, "SessionKey");
    auto m = picture(1203, "k");
    m->downloadBigImage();
    ASSERT_EQ(engine->sent.size(), 1u);
    EXPECT_EQ(engine->sent[0].command, "CMD_CSGetSessionKey");
    EXPECT_TRUE(server.waitForConnections(1));
}

}  // namespace
