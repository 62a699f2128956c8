// Pushed messages: the cache, its file, the drain and the routing of one message.
#include <algorithm>
#include <filesystem>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"
#include "Classes/Kernel/ImProtocol/Plenn/ResponseDecoders.h"
#include "Classes/Kernel/ImProtocol/Plenn/ExchangeCard.h"
#include "Classes/Kernel/ImProtocol/Plenn/Frame.h"
#include "Classes/Kernel/ImProtocol/ZrBodyDecoder.h"
#include "Classes/Kernel/ImProtocol/ZrCardObject.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/ImProtocol/ZrPushMsgReader.h"
#include "Classes/Kernel/ImProtocol/ZrResultEnvironment.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/PropertyList.h"

namespace {

constexpr int32_t kStreamMessage = 2;
constexpr int kTypePock = 126;
constexpr int kTypeExchange = 119;

// The text of a tip: tag 0.
struct TipPayload : public marsk::KirazStructBase {
    std::string text;
    void writeTo(marsk::KirazOutputStream& os) const override { os.write(text, 0); }
    void readFrom(marsk::KirazInputStream& is) override { is.read(text, 0, false); }
};

bool inAddressBook(const std::string& mobile) {
    return gVellABAddressBook && gVellABAddressBook->expressRecordWithPhoneNumber(mobile) != nullptr;
}

pf::Data utf8(const std::string& s) { return pf::Data(s.begin(), s.end()); }

// The status line of a card exchange and its play state; the address-book suffix is added by
// the caller.
std::pair<std::string, int> exchangeStatus(int32_t type) {
    switch (type) {
    case 1: return {"请求交换名片", 1};
    case 2: return {"同意交换名片", 2};
    case 3: return {"拒绝交换名片", 3};
    default: return {"", 4};
    }
}

}  // namespace

void ZrProtocolEngine::doScPushMsg(const PLENN::Frame& frame) {
    pf::Data bytes;
    frame.encode(bytes);
    receiveMsgCache_.push_back(std::move(bytes));
    scheduleCacheFileWrite();
}

void ZrProtocolEngine::scheduleCacheFileWrite() {
    cacheFileDirty_ = true;
    if (cacheFileTimer_ && cacheFileTimer_->isValid()) return;
    cacheFileTimer_ = pf::Timer::scheduled(kDrainInterval, [this](pf::Timer&) {
        cacheFileTimer_.reset();
        if (cacheFileDirty_) saveRecevieMsgToFile();
    });
}

void ZrProtocolEngine::startHandleMsgTimer() {
    stopHandleMsgTimer();
    receiveMsgTimer_ =
        pf::Timer::scheduled(kDrainInterval, [this](pf::Timer&) { receiveMsgTimerFireHandler(); }, true);
}

void ZrProtocolEngine::stopHandleMsgTimer() {
    if (!receiveMsgTimer_) return;
    receiveMsgTimer_->invalidate();
    receiveMsgTimer_.reset();
}

void ZrProtocolEngine::receiveMsgTimerFireHandler() {
    if (receiveMsgCache_.empty()) return;
    // Frames that arrived since the last write reach the disk before they are handled.
    if (cacheFileDirty_) saveRecevieMsgToFile();
    const size_t n = std::min(receiveMsgCache_.size(), kDrainPerTick);
    std::vector<pf::Data> step(receiveMsgCache_.begin(), receiveMsgCache_.begin() + std::ptrdiff_t(n));
    receiveMsgCache_.erase(receiveMsgCache_.begin(), receiveMsgCache_.begin() + std::ptrdiff_t(n));
    for (const pf::Data& bytes : step) {
        PLENN::Frame frame;
        if (ZrBodyDecoder::read(bytes, frame) != ZrDecodeStatus::Ok) {
            pf::log::warn("dropping an unreadable cached push of {} bytes", bytes.size());
            continue;
        }
        if (frame.cmd != PLENN::CMD_SCPushMsg) continue;
        // Held until the manager has stored the whole media message.
        PLENN::SCPushMsg peek;
        if (PLENN::decodeSCPushMsg(frame.body, frame.encryptType, peek, *pack_) == ZrDecodeStatus::Ok &&
            peek.head.msgType == kStreamMessage)
            heldStreams_.emplace_back(peek.head.svrId, bytes);
        receiveMsgHandler(frame);
    }
    // What was handled is stored now: it leaves the file.
    saveRecevieMsgToFile();
}

void ZrProtocolEngine::releaseHeldStream(int64_t svrid) {
    const auto before = heldStreams_.size();
    std::erase_if(heldStreams_, [svrid](const auto& held) { return held.first == svrid; });
    if (heldStreams_.size() != before) scheduleCacheFileWrite();
}

void ZrProtocolEngine::saveRecevieMsgToFile() {
    cacheFileDirty_ = false;
    const auto path = NvFileManager::fileForMessageCache();
    if (!path) return;
    pf::Array frames;
    for (const auto& held : heldStreams_) frames.emplace_back(held.second);
    for (const pf::Data& bytes : receiveMsgCache_) frames.emplace_back(bytes);
    if (frames.empty()) {
        pf::Files::remove(*path);
        return;
    }
    pf::Error error;
    pf::Files::createDirectories(std::filesystem::path(*path).parent_path().string());
    if (!pf::PropertyList::writeFile(*path, pf::Value(std::move(frames)), pf::PropertyList::Format::Binary, &error))
        pf::log::warn("the received-message cache was not written: {}", error.localizedDescription());
}

void ZrProtocolEngine::loadReceiveMsgCache() {
    const auto path = NvFileManager::fileForMessageCache();
    if (!path || !pf::Files::exists(*path)) return;
    const auto stored = pf::PropertyList::readFile(*path);
    if (!stored || !stored->isArray()) {
        pf::log::warn("the received-message cache file does not read; it is left as it is");
        return;
    }
    std::vector<pf::Data> loaded;
    for (const auto& v : stored->asArray())
        if (v.isData()) loaded.push_back(v.asData());
    // Loaded frames go first; the file stays until they are handled and stored.
    receiveMsgCache_.insert(receiveMsgCache_.begin(), loaded.begin(), loaded.end());
}

void ZrProtocolEngine::receiveMsgHandler(const PLENN::Frame& frame) {
    ZrPushedMessage msg = ZrPushMsgReader(*pack_, *result_).receiveMsgHandler(frame);
    if (msg.status != ZrDecodeStatus::Ok) return;
    if (!msg.uuidPairs.empty()) ZrApplicationState::GetInstance().saveUUidAndTelPair(msg.uuidPairs);
    if (!msg.notification.empty())
        pf::NotificationCenter::defaultCenter().postNotification(msg.notification, msg.notificationObject);
    if (!msg.bumpedCard.isNull()) invokeFunctionForPushCmdWithArg(PLENN::CMD_SCDispatchBusinessCard, msg.bumpedCard);
    if (msg.groupNotify) doSCGroupNotify(*msg.groupNotify);
    if (!msg.groupRefresh.isNull()) doSCGroupRefreshList(msg.groupRefresh);
    if (!msg.delivered) return;
    pf::Dict& entity = msg.push["messageEntity"].asDict();
    if (msg.clientMessage) {
        const PLENN::CltMsgHead& clt = *msg.clientMessage;
        if (clt.cltType == 2) {
            TipPayload tip;
            ZrBodyDecoder::read(clt.data, tip);
            entity["cType"] = kTypePock;
            msg.push["content"] = utf8(tip.text);
        } else if (clt.cltType == 1) {
            PLENN::ExchangeCard exchange;
            if (ZrBodyDecoder::read(clt.data, exchange) != ZrDecodeStatus::Ok) return;
            const std::string mobile = entity["mobile"].toString();
            auto [status, playstate] = exchangeStatus(exchange.exType);
            if ((exchange.exType == 1 || exchange.exType == 2) && !inAddressBook(mobile))
                status += ", 点击名片可进行保存";
            entity["cType"] = kTypeExchange;
            entity["playstate"] = playstate;
            entity["content"] = ZrContactManager::GetInstance().GetContactNickName(mobile) + status;
            if (exchange.exType != 3) {
                pf::Dict card = ZrCardObject::parserUserInfo(exchange.card.fields);
                card["mobile"] = mobile;
                msg.push["card"] = std::move(card);
            }
        }
    }
    invokeFunctionForPushCmdWithArg(PLENN::CMD_SCPushMsg, pf::Value(std::move(msg.push)));
}
