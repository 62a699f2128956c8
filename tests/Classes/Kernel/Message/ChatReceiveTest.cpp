// Received messages: the cache and its file, the drain, and what the manager stores and
// announces of texts, tips, card exchanges, media and reports.
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/ImProtocol/Plenn/CltMsgHead.h"
#include "Classes/Kernel/ImProtocol/Plenn/CommonStatusItem.h"
#include "Classes/Kernel/ImProtocol/Plenn/ExchangeCard.h"
#include "Classes/Kernel/ImProtocol/Plenn/ResetItem.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCMsgReaded.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCResetStream.h"
#include "Classes/Kernel/ImProtocol/Plenn/SmartStatusItem.h"
#include "Classes/Kernel/ImProtocol/Plenn/UserInfoChg.h"
#include "Classes/Kernel/ImProtocol/ZrPushCacheFile.h"
#include "Platform/Audio/SystemSounds.h"
#include "Classes/Kernel/ImProtocol/Plenn/SignatureItem.h"
#include "Classes/Kernel/Message/BusinessCardDtoSig.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Tools/NvPluginManager.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "tests/Classes/Kernel/Message/ChatFixture.h"
#include "tests/support/SondeFields.h"

namespace chattest {
namespace {

class ReceiveTest : public ChatTest {
protected:
    std::vector<int64_t> announced() const {
        std::vector<int64_t> ids;
        for (const auto& [name, object] : observer->seen)
            if (name == "kMessageList_NewMessage")
                if (auto e = object.object<ZrMessageEntity>()) ids.push_back(e->svrid);
        return ids;
    }
    void text(int64_t id, const std::string& body = "hi", const std::string& from = kPeer, int64_t group = 0) {
        receive(push(1, id, bytes(body), from, group));
    }
    // A drained file stays, begun again in place for the next burst: what counts is what it keeps.
    size_t fileElements() const { return ZrPushCacheFile::read(*NvFileManager::fileForMessageCache()).entries.size(); }
    bool fileExists() const { return pf::Files::exists(*NvFileManager::fileForMessageCache()); }
    static pf::Data encoded(const marsk::KirazStructBase& s) {
        pf::Data out;
        ZrBareCodec::encode(s, out);
        return out;
    }
    // Whether a notification of the name was posted since the observer started, and its object.
    pf::Value lastPosted(const std::string& name) const {
        pf::Value last;
        for (const auto& [n, object] : observer->seen)
            if (n == name) last = object;
        return last;
    }
};

TEST_F(ReceiveTest, PushesAreDrainedFiveASecondInOrderAndOnlyWhileLoggedIn) {
    for (int64_t id = 1; id <= 12; ++id) text(id);
    pf::RunLoop::main().advance(3);
    EXPECT_TRUE(announced().empty());  // logged out: they wait
    EXPECT_EQ(engine().receiveMsgCacheCount(), 12u);
    EXPECT_EQ(fileElements(), 12u);  // and are on disk meanwhile

    manager().loginStateChange(true);
    pf::RunLoop::main().advance(1);
    EXPECT_EQ(announced().size(), 5u);
    EXPECT_EQ(fileElements(), 7u);
    pf::RunLoop::main().advance(1);
    EXPECT_EQ(announced().size(), 10u);
    pf::RunLoop::main().advance(1);
    const std::vector<int64_t> expected{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(announced(), expected);
    EXPECT_EQ(fileElements(), 0u);
    EXPECT_EQ(stored().size(), 12u);
    EXPECT_EQ(storedById(3)->state, 1);
    EXPECT_EQ(observer->count("getOffLineMsgNotify"), 1u);
}

TEST_F(ReceiveTest, TheCacheFileIsWrittenAtBackgroundAndKeptAtStartUntilItsFramesAreStored) {
    for (int64_t id = 1; id <= 3; ++id) text(id);
    engine().saveRecevieMsgToFile();
    EXPECT_EQ(fileElements(), 3u);

    auto next = std::make_shared<ZrProtocolEngine>();
    EXPECT_EQ(next->receiveMsgCacheCount(), 6u - 3u);
    EXPECT_TRUE(fileExists());
}

TEST_F(ReceiveTest, APushIsOnDiskAsItIsTakenInAndLeavesTheFileOnceDrained) {
    text(1);
    // No timer has run: the frame is in the file before the link hands over the next one.
    EXPECT_EQ(fileElements(), 1u);
    text(2);
    EXPECT_EQ(fileElements(), 2u);
    EXPECT_EQ(ZrPushCacheFile::read(*NvFileManager::fileForMessageCache()).state, ZrPushCacheFile::State::Ok);
    manager().loginStateChange(true);
    for (int64_t id = 3; id <= 40; ++id) text(id);
    pf::RunLoop::main().advance(1);
    EXPECT_EQ(fileElements(), 35u);
    pf::RunLoop::main().advance(8);
    EXPECT_EQ(stored().size(), 40u);
    EXPECT_EQ(fileElements(), 0u);
}

TEST_F(ReceiveTest, ACacheFileThatDoesNotReadIsSetAsideAndANewOneStarted) {
    const std::string path = *NvFileManager::fileForMessageCache();
    const pf::Data junk(64, 'Z');
    ASSERT_TRUE(pf::Files::writeAtomically(path, junk));
    auto next = std::make_shared<ZrProtocolEngine>();
    next->setEnvironments(&pack, &result);
    EXPECT_EQ(next->receiveMsgCacheCount(), 0u);
    const std::string folder = *NvFileManager::usrInfoPath();
    std::string aside;
    for (const auto& name : pf::Files::list(folder))
        if (name.rfind("messageCache.data.damaged-", 0) == 0) aside = folder + "/" + name;
    ASSERT_FALSE(aside.empty());
    EXPECT_FALSE(fileExists());
    // A new file holds what comes next; draining it leaves the damaged one alone.
    next->doScPushMsg([&] {
        PLENN::Frame f;
        const auto bytes = push(1, 7, this->bytes("after"));
        ZrBodyDecoder::read(bytes, f);
        return f;
    }());
    EXPECT_EQ(fileElements(), 1u);
    next->receiveMsgTimerFireHandler();
    EXPECT_EQ(fileElements(), 0u);
    EXPECT_EQ(pf::Files::read(aside), std::optional<pf::Data>(junk));
    EXPECT_TRUE(storedById(7));
}

TEST_F(ReceiveTest, ADamagedCachedFrameLeavesWithoutStallingTheOthers) {
    text(1);
    receive(pf::Data{0x0D, 0x00, 0x00, 0x7F});  // does not read as a frame: never cached
    text(2);
    // A file of an earlier run, with an entry that does not read as a frame.
    pf::Array frames;
    for (const auto& e : ZrPushCacheFile::read(*NvFileManager::fileForMessageCache()).entries) frames.emplace_back(e.bytes);
    ASSERT_EQ(frames.size(), 2u);
    frames.insert(frames.begin() + 1, pf::Value(pf::Data{0xFF, 0x01}));
    pf::PropertyList::writeFile(*NvFileManager::fileForMessageCache(), pf::Value(frames), pf::PropertyList::Format::Binary);
    auto next = std::make_shared<ZrProtocolEngine>();
    next->setEnvironments(&pack, &result);
    next->receiveMsgTimerFireHandler();
    EXPECT_EQ(announced(), (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(next->receiveMsgCacheCount(), 0u);
}

TEST_F(ReceiveTest, OwnGroupEchoesKnownIdsAndPlugInNumbersAreNotStored) {
    manager().loginStateChange(true);
    text(1, "mine in a group", kOwnMobile, 55);
    text(2, "mine one to one", kOwnMobile);
    text(3, "first");
    text(3, "again");
    text(4, "plug-in", "123");
    text(5, "four digits", "1234");
    pf::RunLoop::main().advance(2);
    EXPECT_EQ(announced(), (std::vector<int64_t>{2, 3, 5}));
    EXPECT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored().front()->content, "first");
    EXPECT_EQ(stored(kOwnMobile).size(), 1u);
    EXPECT_EQ(stored("1234").size(), 1u);
    EXPECT_TRUE(stored("123").empty());
    EXPECT_EQ(observer->count("kPlugin_newMessage"), 1u);
}

TEST_F(ReceiveTest, APlugInTextReachesItsSwitchedOnPlugIn) {
    manager().loginStateChange(true);
    auto& plugins = NvPluginManager::GetInstance();
    plugins.respGetPluginList(
        pf::Dict{{"plugincmd", "pluginList"},
                 {"plugins", pf::Array{pf::Dict{{"pluginId", "123"}, {"pluginStatus", 1}, {"pluginName", "天气"}}}}},
        nullptr);
    text(4, "明天晴", "123");
    pf::RunLoop::main().advance(2);
    ASSERT_EQ(plugins.getPluginList().size(), 1u);
    const auto last = plugins.getLastMessage("123");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->msgBrief(), std::optional<std::string>("订阅提醒"));
    const auto page = pf::Files::read(last->msgContent());
    ASSERT_TRUE(page);
    EXPECT_NE(std::string(page->begin(), page->end()).find("明天晴"), std::string::npos);
    EXPECT_EQ(plugins.getAllUnReadPluginCount(), 1);
}

TEST_F(ReceiveTest, AVoiceClipIsReassembledOnceAndLatePacketsWithoutTheFirstAreDropped) {
    manager().loginStateChange(true);
    receive(push(2, 40, streamPacket(1, 1, 6, 0, {1, 2, 3})));
    receive(push(2, 40, streamPacket(1, 2, 6, 0, {4, 5})));
    receive(push(2, 40, streamPacket(1, 3, 6, 3, {6})));
    pf::RunLoop::main().advance(1);
    const auto clip = pf::Files::read(*NvFileManager::pttPath() + "/40.amr");
    ASSERT_TRUE(clip);
    EXPECT_EQ(*clip, (pf::Data{'#', '!', 'A', 'M', 'R', '\n', 1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(storedById(40));
    EXPECT_EQ(storedById(40)->state, 1);
    EXPECT_EQ(storedById(40)->contentType, ZrMessageEntity::kTypeVoice);
    EXPECT_EQ(fileElements(), 0u);  // held packets left the file with their message

    const size_t before = observer->seen.size();
    receive(push(2, 40, streamPacket(1, 1, 6, 0, {1, 2, 3})));
    receive(push(2, 41, streamPacket(1, 2, 6, 2, {4, 5})));
    pf::RunLoop::main().advance(1);
    EXPECT_EQ(observer->seen.size(), before);
    EXPECT_FALSE(storedById(41));
    EXPECT_EQ(fileElements(), 0u);
}

TEST_F(ReceiveTest, PacketsOfAnIncompleteMessageStayInTheFileUntilItCompletes) {
    manager().loginStateChange(true);
    receive(push(2, 50, streamPacket(2, 1, 4, 0, {1, 2})));
    pf::RunLoop::main().advance(1);
    EXPECT_EQ(storedById(50)->state, 17);
    EXPECT_EQ(fileElements(), 1u);
    receive(push(2, 50, streamPacket(2, 2, 4, 2, {3, 4})));
    pf::RunLoop::main().advance(2);
    EXPECT_EQ(storedById(50)->state, 1);
    EXPECT_EQ(pf::Files::read(*NvFileManager::thumbImagePath() + "/50.png"), (pf::Data{1, 2, 3, 4}));
    EXPECT_EQ(fileElements(), 0u);
}

TEST_F(ReceiveTest, AReceivedPictureIsKeptWholeAndShownByAThumbnailOfTheSendersSize) {
    pf::gfx::ImageContext::begin({640, 480}, true, 1);
    const auto photo = pf::gfx::ImageContext::currentImage();
    pf::gfx::ImageContext::end();
    ASSERT_TRUE(photo);
    const pf::Data bytes = photo->jpegData(0.9);
    manager().loginStateChange(true);
    const size_t half = bytes.size() / 2;
    receive(push(2, 53, streamPacket(2, 1, int32_t(bytes.size()), 0, pf::Data(bytes.begin(), bytes.begin() + long(half)))));
    receive(push(2, 53, streamPacket(2, 2, int32_t(bytes.size()), 2, pf::Data(bytes.begin() + long(half), bytes.end()))));
    pf::RunLoop::main().advance(2);
    ASSERT_EQ(storedById(53)->state, 1);
    EXPECT_EQ(pf::Files::read(*NvFileManager::fullImagePath() + "/53.png"), bytes);
    const auto thumb = pf::gfx::Image::imageWithContentsOfFile(*NvFileManager::thumbImagePath() + "/53.png");
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->pixelWidth(), 120);
    EXPECT_EQ(thumb->pixelHeight(), 90);
}

TEST_F(ReceiveTest, StrayPacketNumbersNeitherStandInForAMissingPacketNorReachTheFile) {
    manager().loginStateChange(true);
    receive(push(2, 51, streamPacket(2, 1, 6, 0, {1, 2})));
    receive(push(2, 51, streamPacket(2, 7, 6, 0, {9, 9})));  // no such packet of three
    receive(push(2, 51, streamPacket(2, 3, 6, 3, {5, 6})));
    pf::RunLoop::main().advance(2);
    EXPECT_EQ(storedById(51)->state, 17) << "packet 2 is still missing";

    receive(push(2, 52, streamPacket(2, 1, 6, 0, {1, 2})));
    receive(push(2, 52, streamPacket(2, 2, 6, 0, {3, 4})));
    receive(push(2, 52, streamPacket(2, -4, 6, 0, {9, 9})));
    receive(push(2, 52, streamPacket(2, 3, 6, 3, {5, 6})));
    pf::RunLoop::main().advance(2);
    EXPECT_EQ(storedById(52)->state, 1);
    EXPECT_EQ(pf::Files::read(*NvFileManager::thumbImagePath() + "/52.png"), (pf::Data{1, 2, 3, 4, 5, 6}));
}

TEST_F(ReceiveTest, ACardExchangeCarriesTheSaveHintAndAddsThePersonCardNote) {
    manager().loginStateChange(true);
    PLENN::ExchangeCard card;
    card.exType = 1;
    card.card.fields[0] = "Li";
    PLENN::CltMsgHead clt;
    clt.cltType = 1;
    card.encode(clt.data);
    pf::Data payload;
    clt.encode(payload);
    receive(push(5, 60, payload));
    pf::RunLoop::main().advance(1);
    auto e = storedById(60);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->contentType, ZrMessageEntity::kTypeExchange);
    // The exchanged card reaches the contacts first, so the text names its sender.
    EXPECT_EQ(e->content, "Li请求交换名片, 点击名片可进行保存");
    auto sender = ZrContactManager::GetInstance().getExistContact(kPeer);
    ASSERT_TRUE(sender);
    EXPECT_EQ(sender->nickname(), "Li");
    bool note = false;
    for (const auto& m : stored())
        if (m->contentType == ZrMessageEntity::kTypePersonCard && m->state == 47) note = true;
    EXPECT_TRUE(note);
}

TEST_F(ReceiveTest, APushedSignatureChangeReachesTheSignaturesOnce) {
    manager().loginStateChange(true);
    auto seen = std::make_shared<int>(0);
    auto owner = std::make_shared<pf::Object>();
    pf::NotificationCenter::defaultCenter().addObserver(owner, "kUpdataSigs", nullptr,
                                                        [seen](const pf::Notification&) { ++*seen; });
    PLENN::SignatureItem sig;
    sig.userId.uuid = 9001;
    sig.userId.type = 1;
    sig.userId.tel = std::string("86") + kPeer;
    sig.signature = "在路上";
    pf::Data payload;
    ZrBareCodec::encode(sig, payload);
    receive(push(6, 70, payload));
    receive(push(6, 71, payload));
    pf::RunLoop::main().advance(2);
    EXPECT_EQ(BusinessCardDtoSig::GetInstance().getFriendSigByTel(kPeer), "在路上");
    EXPECT_EQ(*seen, 1);
}

TEST_F(ReceiveTest, ReportsMarkOwnMessagesAndPostAStateEntity) {
    for (int64_t id : {8, 9})
        center().insertMessage(storetest::entity(kPeer, id, ZrMessageEntity::kFlagSent, 1, double(id)));
    manager().loginStateChange(true);
    PLENN::SCMsgReaded report;
    report.peer.tel = std::string("86") + kPeer;
    report.svrIds = {8, 9};
    receive(frame(PLENN::CMD_SCMsgRecved, 0, report));
    EXPECT_EQ(storedById(8)->state, 3);
    receive(frame(PLENN::CMD_SCMsgReaded, 0, report));
    EXPECT_EQ(storedById(9)->state, 2);
    std::shared_ptr<ZrMessageEntity> last;
    for (const auto& [name, object] : observer->seen)
        if (name == "kChatView_StateMessage") last = object.object<ZrMessageEntity>();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->content, "8|9");
    EXPECT_EQ(last->state, 2);
}

TEST_F(ReceiveTest, TheNewMessageSoundPlaysAtMostOnceInTwoSeconds) {
    pf::UserDefaults::standard().set(ZrDataCenter::kSwitchKey, ZrDataCenter::kSwitchSound);
    auto& sounds = pf::audio::SystemSounds::instance();
    const size_t before = sounds.plays().size();
    const auto arrive = [&](int64_t id) {
        manager().handleTextMsg(storetest::entity(kPeer, id, ZrMessageEntity::kFlagReceived, 1, double(id)));
        return sounds.plays().size() - before;
    };
    EXPECT_EQ(arrive(1), 1u);
    pf::RunLoop::main().advance(1.9);
    EXPECT_EQ(arrive(2), 1u);
    pf::RunLoop::main().advance(0.2);
    EXPECT_EQ(arrive(3), 2u);
    EXPECT_EQ(arrive(4), 2u);
    EXPECT_EQ(stored().size(), 4u);
}

TEST_F(ReceiveTest, StatusPushesPostTheirNoticesAndAChangedCardReachesTheManagerToo) {
    for (const char* name : {"SMART_STATUS_CHG_NTF", "COMMON_STATUS_CHG_NTF", "User_Info_Changed"})
        pf::NotificationCenter::defaultCenter().addObserver(observer, &Observer::on, name);
    manager().loginStateChange(true);
    // Online states: {tag 1, tag 4, tag 3} and what is posted (nothing for tag 1 clear with tag 3 zero).
    const struct {
        int8_t online, alt;
        int32_t value;
        std::optional<bool> posted;
    } states[] = {{0, 1, 0, std::nullopt}, {1, 0, 0, true}, {0, 1, 3, true}, {0, 0, 3, false}};
    int64_t id = 300;
    for (const auto& c : states) {
        observer->seen.clear();
        PLENN::SmartStatusItem item;
        item.id.tel = std::string("86") + kPeer;
        item.online = c.online;
        item.onlineAlt = c.alt;
        item.statusValue = c.value;
        receive(push(12, ++id, encoded(item)));
        pf::RunLoop::main().advance(1);
        const pf::Value posted = lastPosted("SMART_STATUS_CHG_NTF");
        ASSERT_EQ(!posted.isNull(), c.posted.has_value()) << int(c.online) << int(c.alt) << c.value;
        if (c.posted) {
            EXPECT_EQ(posted["isOnline"], pf::Value(*c.posted));
        }
    }
    PLENN::CommonStatusItem status;
    status.uuid = 77;
    status.type = 2;
    status.status = 1;
    receive(push(13, ++id, encoded(status)));
    pf::RunLoop::main().advance(1);
    EXPECT_EQ(testsupport::sondeFields(lastPosted("COMMON_STATUS_CHG_NTF")),
              pf::Value(pf::Dict{{"type", 2}, {"status", 1}, {"userPhoneNo", kPeer}}));
    EXPECT_TRUE(announced().empty());

    // A changed card: the contacts hear "User_Info_Changed" with it, and the message manager's
    // subscription still gets the message.
    std::vector<int64_t> delivered;
    auto listener = std::make_shared<pf::Object>();
    engine().registerCallbackWithPushRespCMDWithSelectorWithTarget(
        "CMD_SCPushMsg", pf::Callback::bind<pf::Object>(listener, [&](pf::Object&, const pf::Value& v, const pf::Error*) {
            delivered.push_back(v["messageEntity"]["msgType"].toInt());
        }));
    PLENN::UserInfoChg chg;
    chg.id.uuid = 66;
    chg.id.tel = "8613700137000";
    chg.fields = {{0, "New name"}};
    receive(push(11, ++id, encoded(chg)));
    pf::RunLoop::main().advance(1);
    const auto card = lastPosted("User_Info_Changed").object<BusinessCardDTO>();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->mobile(), "13700137000");
    EXPECT_EQ(card->nickname(), "New name");
    EXPECT_EQ(delivered, (std::vector<int64_t>{11}));
}

TEST_F(ReceiveTest, PushedBreakpointsOnlySetTheResendStart) {
    auto own = storetest::entity(kPeer, 70, ZrMessageEntity::kFlagSent, 0, 1, ZrMessageEntity::kTypePicture);
    center().addMessage(own);
    PLENN::SCResetStream reset;
    reset.items.resize(2);
    reset.items[0].head.svrId = 70;
    reset.items[0].breakPoint = 6;
    reset.items[1].head.svrId = 71;
    reset.items[1].breakPoint = 2;
    receive(frame(PLENN::CMD_SCResetStream, 0, reset));
    EXPECT_EQ(own->resendStartFrame, 6);
    EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace chattest

namespace chattest {
namespace {

// The text of a tip: tag 0.
struct TipText : public marsk::KirazStructBase {
    std::string text;
    void writeTo(marsk::KirazOutputStream& os) const override { os.write(text, 0); }
    void readFrom(marsk::KirazInputStream& is) override { is.read(text, 0, false); }
};

// A store that takes no message while `refusing`.
class RefusingCenter : public ZrDataCenter {
public:
    bool insertMessage(const std::shared_ptr<ZrMessageEntity>& message) override {
        ++attempts;
        return !refusing && ZrDataCenter::insertMessage(message);
    }
    bool refusing = true;
    int attempts = 0;
};

class RefusedStoreTest : public ReceiveTest {
protected:
    void SetUp() override {
        store = std::make_shared<RefusingCenter>();
        pf::Singletons::install<ZrDataCenter>(store);
        startInstance();
    }
    std::shared_ptr<RefusingCenter> store;
};

TEST_F(RefusedStoreTest, AMessageTheStoreDoesNotTakeStaysCachedUnannouncedUntilItIsStoredOnce) {
    manager().loginStateChange(true);
    text(1);
    PLENN::CltMsgHead tip;
    tip.cltType = 2;
    TipText tipText;
    tipText.text = "poke";
    tip.data = encoded(tipText);
    pf::Data tipPayload;
    tip.encode(tipPayload);
    receive(push(5, 2, tipPayload));
    PLENN::ExchangeCard card;
    card.exType = 2;
    PLENN::CltMsgHead exchange;
    exchange.cltType = 1;
    card.encode(exchange.data);
    pf::Data exchangePayload;
    exchange.encode(exchangePayload);
    receive(push(5, 3, exchangePayload));
    for (int16_t seq = 1; seq <= 2; ++seq) receive(push(2, 4, streamPacket(1, seq, 3, seq == 2 ? 2 : 0, {uint8_t(seq)})));

    // Each drain step tries the first message once and stops at it.
    pf::RunLoop::main().advance(3);
    EXPECT_EQ(store->attempts, 3);
    EXPECT_TRUE(observer->seen.empty());
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(engine().receiveMsgCacheCount(), 5u);
    EXPECT_EQ(fileElements(), 5u);

    // The store works again (a restart on the same home would read the same file).
    store->refusing = false;
    pf::RunLoop::main().advance(2);
    EXPECT_EQ(announced(), (std::vector<int64_t>{1, 2, 3, 4}));
    for (int64_t id : {1, 2, 3, 4}) {
        int n = 0;
        for (const auto& m : stored())
            if (m->svrid == id) ++n;
        EXPECT_EQ(n, 1) << id;
    }
    EXPECT_EQ(storedById(4)->state, 1);
    EXPECT_EQ(fileElements(), 0u);
}

TEST_F(RefusedStoreTest, AMediaMessageRefusedAtItsFirstPacketKeepsEveryPacket) {
    manager().loginStateChange(true);
    receive(push(2, 9, streamPacket(2, 1, 4, 0, {1, 2})));
    receive(push(2, 9, streamPacket(2, 2, 4, 2, {3, 4})));
    pf::RunLoop::main().advance(2);
    EXPECT_FALSE(storedById(9));
    EXPECT_EQ(fileElements(), 2u);
    store->refusing = false;
    pf::RunLoop::main().advance(1);
    ASSERT_TRUE(storedById(9));
    EXPECT_EQ(storedById(9)->state, 1);
    EXPECT_EQ(pf::Files::read(*NvFileManager::thumbImagePath() + "/9.png"), (pf::Data{1, 2, 3, 4}));
    EXPECT_EQ(fileElements(), 0u);
}

}  // namespace
}  // namespace chattest
