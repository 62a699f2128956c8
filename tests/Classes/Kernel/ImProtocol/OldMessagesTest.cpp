// Client messages of the older protocol: what each sender puts on the wire, and the rich
// messages and voice clip parts read back.
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ClientMsg.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/Context.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/MidCodec.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/MsgItem.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/OldFrame.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqUpGrpMsg.h"
#include "Platform/Core/Files.h"
#include "tests/Classes/Kernel/ImProtocol/EngineFixture.h"

namespace {

constexpr int64_t kOwn = 13800138000;
constexpr int64_t kPeer = 13900139000;

class OldMessagesTest : public EngineTest {
protected:
    // The last frame: its packet, and its body deciphered and read as T.
    template <class T>
    T lastBody(ImProtocol::OldPacket* packetOut = nullptr) const {
        const pf::Data& f = sent.back().bytes;
        const ImProtocol::OldPacket packet = ImProtocol::ReadOldFrame(f.data() + 8, f.size() - 8);
        EXPECT_EQ(packet.encType, 2);
        const auto body = ZrFrameCipher::decryptBuf(packet.body, 2, pack);
        T record;
        if (body) record.decode(*body);
        if (packetOut) *packetOut = packet;
        return record;
    }
    static ImProtocol::PttPart partOf(const pf::Data& items, int8_t expectedType) {
        const auto list = ImProtocol::MsgItem::decodeList(items);
        EXPECT_EQ(list.size(), 1u);
        ImProtocol::PttPart part;
        if (list.empty()) return part;
        EXPECT_EQ(list[0].type, expectedType);
        part.decode(list[0].data);
        return part;
    }
    static pf::Data clipItems(int32_t clip, int16_t seq, bool end, const pf::Data& audio, int8_t type = 8) {
        ImProtocol::PttPart part;
        part.pttSeq = clip;
        part.packSeq = seq;
        part.end = end ? 1 : 0;
        part.audio = audio;
        ImProtocol::MsgItem item;
        item.type = type;
        part.encode(item.data);
        return ImProtocol::MsgItem::encodeList({item});
    }
    static pf::Data textItems(const std::vector<std::pair<int8_t, std::string>>& items) {
        std::vector<ImProtocol::MsgItem> list;
        for (const auto& [type, text] : items) {
            ImProtocol::MsgItem item;
            item.type = type;
            item.data.assign(text.begin(), text.end());
            list.push_back(item);
        }
        return ImProtocol::MsgItem::encodeList(list);
    }
    static std::optional<pf::Data> clipFile(const std::string& name) {
        return pf::Files::read(*NvFileManager::pttPath() + "/" + name + ".amr");
    }
};

TEST_F(OldMessagesTest, VoicePartsGoToANumberOrAGroupAsClientMessages) {
    for (bool end : {false, true}) {
        const int32_t seq = engine().SendC2CPttMessageSvridPttSeqEndPackSeqToTime({1, 2, 3}, 9, 4, end, 2,
                                                                                  std::to_string(kPeer), 100);
        ImProtocol::OldPacket packet;
        const auto msg = lastBody<ImProtocol::ClientMsg>(&packet);
        EXPECT_EQ(packet.cmd, ImProtocol::ClientMsg::kCmd);
        EXPECT_EQ(packet.seq, seq);
        EXPECT_EQ(sent.back().priority, 30);
        EXPECT_EQ(sent.back().cmd, "");
        EXPECT_EQ(msg.msg.kind, 8);
        EXPECT_EQ(msg.msg.svrId, 9);
        EXPECT_EQ(msg.msg.sender, ImProtocol::PhoneToMid(kOwn));
        EXPECT_EQ(msg.msg.receiver, ImProtocol::PhoneToMid(kPeer));
        EXPECT_EQ(msg.msg.time, 100);
        const auto part = partOf(msg.msg.items, end ? 9 : 8);
        EXPECT_EQ(part.pttSeq, 4);
        EXPECT_EQ(part.packSeq, 2);
        EXPECT_EQ(part.end, end ? 1 : 0);
        EXPECT_EQ(part.audio, (pf::Data{1, 2, 3}));
    }
    const int32_t seq = engine().SendGroupPttMessageSvridPttSeqEndPackSeqToTime({7}, 9, 4, true, 1, "2162345678", 100);
    ImProtocol::OldPacket packet;
    const auto grp = lastBody<ImProtocol::ReqUpGrpMsg>(&packet);
    EXPECT_EQ(packet.cmd, ImProtocol::ReqUpGrpMsg::kCmd);
    EXPECT_EQ(packet.seq, seq);
    EXPECT_EQ(grp.msg.group, 2162345678);
    EXPECT_EQ(grp.msg.kind, 8);
    EXPECT_EQ(partOf(grp.msg.items, 9).audio, (pf::Data{7}));
}

TEST_F(OldMessagesTest, AStoredMessageGoesWithItsStateAsKindAndItsDirection) {
    struct Case {
        int flag;
        int state;
        int64_t sender, receiver;
    };
    const Case cases[] = {
        {ZrProtocolEngine::CltMessage::kFlagSent, 1, ImProtocol::PhoneToMid(kOwn), ImProtocol::PhoneToMid(kPeer)},
        {ZrProtocolEngine::CltMessage::kFlagReceived, 5, ImProtocol::PhoneToMid(kPeer), ImProtocol::PhoneToMid(kOwn)},
        {0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        ZrProtocolEngine::CltMessage e;
        e.flag = c.flag;
        e.state = c.state;
        e.mobile = std::to_string(kPeer);
        e.svrid = 42;
        e.time = 1300000000.7;
        e.content = "你好";
        e.contentType = 1;
        engine().sendCltMessage(e);
        const auto msg = lastBody<ImProtocol::ClientMsg>();
        EXPECT_EQ(msg.msg.kind, c.state) << c.flag;
        EXPECT_EQ(msg.msg.sender, c.sender) << c.flag;
        EXPECT_EQ(msg.msg.receiver, c.receiver) << c.flag;
        EXPECT_EQ(msg.msg.svrId, 42);
        EXPECT_EQ(msg.msg.time, 1300000000);
        if (c.state == 5) {
            const auto items = ImProtocol::MsgItem::decodeList(msg.msg.items);
            ASSERT_EQ(items.size(), 1u);
            EXPECT_EQ(items[0].type, 1);
            EXPECT_EQ(std::string(items[0].data.begin(), items[0].data.end()), "你好");
        } else {
            EXPECT_EQ(std::string(msg.msg.items.begin(), msg.msg.items.end()), "你好");
        }
    }
}

TEST_F(OldMessagesTest, RichMessagesGiveTheirFirstKnownItem) {
    const struct {
        int8_t type;
        int8_t code;
    } texts[] = {{1, 1}, {3, 5}, {4, 7}, {7, 6}};
    for (const auto& t : texts) {
        pf::Value out;
        EXPECT_EQ(engine().PaserRichMsgTo(textItems({{2, "skip"}, {t.type, "text"}}), out), t.code) << int(t.type);
        EXPECT_EQ(out, pf::Value("text"));
    }
    pf::Value out;
    EXPECT_EQ(engine().PaserRichMsgTo(textItems({{2, "unknown"}}), out), 113);
    EXPECT_EQ(engine().PaserRichMsgTo(textItems({}), out), 113);
    EXPECT_EQ(engine().PaserRichMsgTo(pf::Data{0x0D, 0x7F}, out), 113);

    // A clip: parts kept in any order, joined in part order behind the header on its end.
    EXPECT_EQ(engine().PaserRichMsgTo(clipItems(5, 1, false, {3, 4}), out), 9);
    EXPECT_EQ(engine().PaserRichMsgTo(clipItems(5, 0, false, {1, 2}), out), 9);
    EXPECT_EQ(engine().PaserRichMsgTo(clipItems(5, 2, true, {5}, 9), out), 8);
    ASSERT_TRUE(out.isString());
    EXPECT_EQ(clipFile(out.asString()), (pf::Data{'#', '!', 'A', 'M', 'R', '\n', 1, 2, 3, 4, 5}));
    EXPECT_EQ(engine().firstPTTSeq(), 5);
}

TEST_F(OldMessagesTest, StreamedClipPartsCompleteWithoutAGapOrAreGivenUp) {
    std::string name;
    int32_t clip = 0;
    const auto part = [&](int32_t c, int16_t seq, bool end, uint8_t byte) {
        return engine().PaserPttStreamToSvrid(clipItems(c, seq, end, {byte}), name, clip);
    };
    // Out of order, then whole.
    EXPECT_EQ(part(1, 0, false, 1), 113);
    EXPECT_EQ(part(1, 2, true, 3), 113);
    EXPECT_EQ(part(1, 1, false, 2), 8);
    EXPECT_EQ(clip, 1);
    EXPECT_EQ(clipFile(name), (pf::Data{'#', '!', 'A', 'M', 'R', '\n', 1, 2, 3}));

    // An end without the start gives the clip up; later parts of it begin anew.
    EXPECT_EQ(part(2, 1, false, 1), 113);
    EXPECT_EQ(part(2, 3, true, 3), 20);
    EXPECT_EQ(part(2, 2, false, 2), 113);

    // A restart at part 0 drops what was kept.
    EXPECT_EQ(part(3, 1, false, 9), 113);
    EXPECT_EQ(part(3, 0, false, 1), 113);
    EXPECT_EQ(part(3, 1, true, 2), 8);
    EXPECT_EQ(clipFile(name), (pf::Data{'#', '!', 'A', 'M', 'R', '\n', 1, 2}));

    EXPECT_EQ(engine().PaserPttStreamToSvrid(ImProtocol::MsgItem::encodeList({}), name, clip), 113);
    EXPECT_EQ(engine().PaserPttStreamToSvrid(pf::Data{0xFF}, name, clip), 113);
}

}  // namespace
