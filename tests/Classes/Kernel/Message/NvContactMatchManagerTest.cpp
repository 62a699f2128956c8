// Contact matching against the HTTP test server: which numbers go up, when the markers move on,
// and what the notification carries.
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "Classes/Common/BaseLib/BodyCipher.h"
#include "Classes/Common/BaseLib/UniPacket.h"
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Contacts/VellABRecordPhone.h"
#include "Classes/Kernel/ImProtocol/ZrEngineEnvironment.h"
#include "Classes/Kernel/Message/BusinessCardDtoSig.h"
#include "Classes/Kernel/Message/NvContactMatchManager.h"
#include "Classes/Kernel/Message/NvContactMatchUtil.h"
#include "Classes/Kernel/Message/PhoneMatch/MobileContUploadReq.h"
#include "Classes/Kernel/Message/PhoneMatch/MobileContUploadResp.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Security/Keychain.h"
#include "tests/support/HttpTestServer.h"

namespace {

struct Record : VellABExpressRecord {
    Record(int32_t id, const std::vector<std::string>& numbers) {
        setRecordIDValue(id);
        Phones phones;
        for (const auto& n : numbers) phones.push_back(VellABRecordPhone::phoneWithLabelPhoneNumber("mobile", n));
        setPhones(std::move(phones));
    }
};

struct StarSession : ZrApplicationState {
    void asyncStarMobile(const std::vector<std::string>& numbers) override {
        starred.insert(starred.end(), numbers.begin(), numbers.end());
    }
    std::vector<std::string> starred;
};

pf::Data sealed(const std::string& plain) {
    std::string cipher;
    int length = 0;
    DoEncrypt(plain, int(plain.size()), cipher, length);
    return pf::Data(cipher.begin(), cipher.begin() + length);
}

class ContactMatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZrDataCenter::initData();
        ZrDataCenter::GetInstance().setMobile(std::string("13800138000"));
        ZrDataCenter::GetInstance().setUin(std::string("4294967301"));
        NvFileManager::initUserDir();
        pf::sec::Keychain::setPassword("key7", ZrEngineEnvironment::kKeychainService, "SessionKey");
        pf::Singletons::install<ZrApplicationState>(session);
        server.http().Post("/", [this](const httplib::Request& req, httplib::Response& res) {
            const int now = ++inFlight;
            mostInFlight = std::max(mostInFlight.load(), now);
            query = req.get_param_value("mod");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            uploads.push_back(readUpload(req.body));
            --inFlight;
            if (reply == "garbage") {
                res.set_content("not a reply", "application/octet-stream");
                return;
            }
            drolv::UniPacket packet;
            packet.servantName = "phone";
            packet.funcName = "mobileContUpload";
            PHONEMATCH::MobileContUploadResp resp;
            resp.result = result;
            packet.put("resp", resp);
            std::string plain;
            packet.encode(plain);
            const pf::Data body = sealed(plain);
            res.set_content(std::string(body.begin(), body.end()), "application/octet-stream");
        });
        server.start();
        pf::Settings::set("ContactMatchServerURL", server.url(""));
        pf::NotificationCenter::defaultCenter().addObserver(
            watcher, NvContactMatchManager::kMatchedNotification, nullptr,
            [this](const pf::Notification& n) { notified.push_back(n.object); });
    }
    void TearDown() override { server.stop(); }

    // The upload's MIDs, with the rest of the request kept for the format test.
    PHONEMATCH::MobileContUploadReq readUpload(const std::string& body) {
        pf::Data plain(body.size());
        int length = 0;
        DoDecrypt(reinterpret_cast<const uint8_t*>(body.data()), int(body.size()), plain.data(), length);
        plain.resize(size_t(std::max(length, 0)));
        plainBodies.push_back(plain);
        PHONEMATCH::MobileContUploadReq req;
        drolv::UniPacket packet;
        packet.decode(plain.data(), plain.size());
        packet.get("req", req);
        return req;
    }
    // Runs one upload over the records and waits for its notification.
    pf::Value run(const NvContactMatchManager::Records& records) {
        const size_t before = notified.size();
        NvContactMatchManager::shareInstance().uploadContactsInBackgroundWithArray(records);
        EXPECT_TRUE(pf::RunLoop::main().runUntil([&] { return notified.size() > before; }, 10));
        return notified.empty() ? pf::Value() : notified.back();
    }
    static std::shared_ptr<Record> record(int32_t id, const std::vector<std::string>& numbers) {
        return std::make_shared<Record>(id, numbers);
    }

    testsupport::HttpTestServer server;
    std::shared_ptr<StarSession> session = std::make_shared<StarSession>();
    std::shared_ptr<pf::Object> watcher = std::make_shared<pf::Object>();
    std::vector<pf::Value> notified;
    std::vector<PHONEMATCH::MobileContUploadReq> uploads;
    std::vector<pf::Data> plainBodies;
    std::string query;
    std::atomic<int> inFlight{0};
    std::atomic<int> mostInFlight{0};
    int result = 0;
    std::string reply;
};

TEST_F(ContactMatchTest, ChangedContactsGoUpOnceTheServerAcceptsThem) {
    const NvContactMatchManager::Records records = {record(1, {"139 0000 1111", "1234567"}),
                                                    record(2, {"13700003333", "+86 136-0000-4444"})};
    EXPECT_EQ(run(records), pf::Value(pf::Array{"13900001111", "13700003333", "13600004444"}));
    ASSERT_EQ(uploads.size(), 1u);
    // A seven-digit number never goes up.
    EXPECT_EQ(uploads[0].mids, (std::vector<int64_t>{13900001111, 13700003333, 13600004444}));
    EXPECT_EQ(query, "rzcompress");

    // Nothing changed: no request, an empty list.
    EXPECT_EQ(run(records), pf::Value(pf::Array{}));
    EXPECT_EQ(uploads.size(), 1u);
    // A changed contact sends its own numbers only; one gone leaves the next accepted state.
    EXPECT_EQ(run({record(1, {"13900001111"}), records[1]}), pf::Value(pf::Array{"13900001111"}));
    EXPECT_EQ(NvContactMatchManager::shareInstance().dictNeedToSaveToDisk().size(), 2u);
    EXPECT_EQ(run({records[1]}), pf::Value(pf::Array{}));
    EXPECT_EQ(NvContactMatchManager::shareInstance().dictNeedToSaveToDisk().size(), 1u);
}

TEST_F(ContactMatchTest, ARefusedOrUnreadableAnswerSendsTheSameNumbersNextTime) {
    const NvContactMatchManager::Records records = {record(1, {"13900001111"})};
    for (const auto& [code, body] : {std::pair{3, ""}, std::pair{0, "garbage"}}) {
        result = code;
        reply = body;
        run(records);
    }
    result = 0;
    reply.clear();
    run(records);
    ASSERT_EQ(uploads.size(), 3u);
    for (const auto& upload : uploads) EXPECT_EQ(upload.mids, (std::vector<int64_t>{13900001111}));
    run(records);
    EXPECT_EQ(uploads.size(), 3u);

    // No server at all: nothing is saved either.
    run({record(5, {"13500005555"})});
    server.stop();
    const auto failed = run({record(5, {"13500005556"})});
    EXPECT_EQ(failed, pf::Value(pf::Array{"13500005556"}));
}

TEST_F(ContactMatchTest, WithoutASessionKeyNothingGoesAndTheNotificationCarriesNothing) {
    pf::sec::Keychain::deletePassword(ZrEngineEnvironment::kKeychainService, "SessionKey");
    EXPECT_TRUE(run({record(1, {"13900001111"})}).isNull());
    EXPECT_TRUE(uploads.empty());
}

TEST_F(ContactMatchTest, TheBodyIsOneLengthPrefixedPacketWithTheOwnIdentity) {
    run({record(1, {"13900001111"})});
    ASSERT_EQ(plainBodies.size(), 1u);
    const pf::Data& plain = plainBodies[0];
    ASSERT_GE(plain.size(), 4u);
    const uint32_t length = uint32_t(plain[0]) << 24 | uint32_t(plain[1]) << 16 | uint32_t(plain[2]) << 8 | plain[3];
    EXPECT_EQ(length, plain.size());
    const auto& req = uploads[0];
    EXPECT_EQ(req.head.version, 1);
    EXPECT_EQ(req.head.id.uuid, 4294967301);
    EXPECT_EQ(req.head.id.type, 1);
    EXPECT_EQ(req.head.id.tel, "13800138000");
    EXPECT_EQ(req.sessionKey, "key7");
    EXPECT_EQ(req.incremental, 1);
    // The reply reads back; anything else is unreadable.
    EXPECT_EQ(NvContactMatchUtil::parseContactMatchResponseWithData(std::nullopt), NvContactMatchUtil::kUnreadable);
    EXPECT_EQ(NvContactMatchUtil::parseContactMatchResponseWithData(pf::Data{1, 2, 3}), NvContactMatchUtil::kUnreadable);
    EXPECT_EQ(NvContactMatchUtil::parseContactMatchResponseWithData(sealed(std::string(12, 'x'))),
              NvContactMatchUtil::kUnreadable);
}

TEST_F(ContactMatchTest, RunsGoOneAtATimeAndKnownUsersAreStarred) {
    BusinessCardDtoSig::GetInstance().addUuidAndTelPair(pf::Array{pf::Dict{{"tel", "13700003333"}, {"uuid", "9"}}});
    auto& manager = NvContactMatchManager::shareInstance();
    manager.uploadContactsInBackgroundWithArray({record(1, {"13900001111"})});
    manager.uploadContactsInBackgroundWithArray({record(1, {"13900001112"})});
    manager.uploadContactsInBackgroundWithArray({record(1, {"13900001111"}), record(2, {"13700003333"})});
    ASSERT_TRUE(pf::RunLoop::main().runUntil([&] { return notified.size() == 2; }, 10));
    pf::RunLoop::main().runUntil([] { return false; }, 0.2);
    // The waiting run takes the latest records; the one between is never run.
    EXPECT_EQ(notified.size(), 2u);
    EXPECT_EQ(mostInFlight.load(), 1);
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[1].mids, (std::vector<int64_t>{13700003333}));
    EXPECT_EQ(session->starred, (std::vector<std::string>{"13700003333"}));
}

}  // namespace
