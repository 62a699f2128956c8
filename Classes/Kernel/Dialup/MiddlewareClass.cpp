#include "Classes/Kernel/Dialup/MiddlewareClass.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Classes/Common/Extension/StringStrup.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Dialup/MiddlewareRangeDeleteRecord.h"
#include "Classes/Kernel/Dialup/TelPseudoId.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Text.h"
#include "Platform/Core/UserDefaults.h"

namespace {
constexpr int32_t kFaceTimeIn = 20;
constexpr int32_t kFaceTimeOut = 21;
constexpr int32_t kIncoming = 4;
// Pages from this sequence number on, of a history larger than one page and a bit, add to
// the rows rather than replace them.
constexpr int32_t kFirstPageSize = 100;

template <size_t N>
pf::Data bytesOf(const std::array<uint8_t, N>& a) {
    return pf::Data(a.begin(), a.end());
}
}  // namespace

MiddlewareClass::~MiddlewareClass() {
    if (asyncSocket_) {
        asyncSocket_->setDelegate({});
        asyncSocket_->disconnect();
    }
}

uint64_t MiddlewareClass::now() {
    // The time field is a 32-bit time widened with its sign.
    return uint64_t(int64_t(int32_t(int64_t(std::floor(pf::Clock::wallTime())))));
}

bool MiddlewareClass::startToSocket() {
    if (!asyncSocket_) asyncSocket_ = std::make_shared<pf::net::TcpSocket>();
    asyncSocket_->setDelegate(sharedAs<MiddlewareClass>());
    if (connected_ || connecting_) return true;
    // Still closing: the disconnect notice connects again when requests wait.
    if (!asyncSocket_->isDisconnected()) return true;
    const auto first = uint16_t(pf::Settings::integer("CallLogDaemonFirstPort"));
    const auto last = uint16_t(pf::Settings::integer("CallLogDaemonLastPort"));
    const int64_t stored = pf::UserDefaults::standard().integer(kPortKey);
    portsLeft_.clear();
    if (stored >= first && stored <= last) portsLeft_.push_back(uint16_t(stored));
    for (uint32_t p = first; p <= last; ++p)
        if (p != uint32_t(stored)) portsLeft_.push_back(uint16_t(p));
    return tryNextPort();
}

bool MiddlewareClass::tryNextPort() {
    while (!portsLeft_.empty()) {
        const uint16_t port = portsLeft_.front();
        portsLeft_.pop_front();
        if (asyncSocket_->connect(kHost, port)) {
            connecting_ = true;
            connectingPort_ = port;
            return true;
        }
    }
    connecting_ = false;
    if (!queued_.empty()) {
        pf::log::info("call-log service not reachable; {} request(s) dropped", queued_.size());
        queued_.clear();
    }
    return false;
}

void MiddlewareClass::sendRequestToDaemonServerRequestType(const std::optional<std::string>& argument,
                                                           int32_t requestType) {
    const uint64_t time = now();
    switch (requestType) {
        case kFirstPage:
        case kNextPage:
        case 6:
        case 9:
        case kVersionQuery: {
            int32_t count = 0;
            if (requestType == kNextPage && argument) {
                const auto& text = *argument;
                if (std::from_chars(text.data(), text.data() + text.size(), count).ec != std::errc()) count = 0;
            }
            const auto record = MiddlewareCommonRecord::request(requestType, count, time);
            send({bytesOf(record.encode()), requestType == kFirstPage || requestType == kNextPage});
            break;
        }
        case kDeleteNumber:
        case kDeleteAll:
        case kDeleteFaceTimeNumber: {
            const std::string text = requestType == kDeleteAll ? std::string() : argument.value_or("");
            send({bytesOf(MiddlewareTextRecord::request(requestType, text, time).encode()), false});
            break;
        }
        default:
            break;  // 1 and unknown types are never sent
    }
}

void MiddlewareClass::sendDeleteRequestWithCallTimeRequestTypeDownCallDateUpCallDate(const std::string& number,
                                                                                    int32_t requestType,
                                                                                    int64_t downCallDate,
                                                                                    int64_t upCallDate) {
    if (requestType != kDeleteRange && requestType != kDeleteFaceTimeRange) return;
    const auto record = MiddlewareRangeDeleteRecord::request(requestType, number, downCallDate, upCallDate, now());
    send({bytesOf(record.encode()), false});
}

void MiddlewareClass::send(Request request) {
    if (isConnected()) {
        write(request);
        return;
    }
    if (queued_.size() >= kMaxQueued) {
        pf::log::info("call-log request dropped: {} already wait for the connection", queued_.size());
        return;
    }
    queued_.push_back(std::move(request));
    startToSocket();
}

void MiddlewareClass::write(const Request& request) {
    if (request.page) {
        reader_.expectPage();
    } else {
        reader_.expectCommon();
    }
    asyncSocket_->write(request.bytes, kWriteTimeout, 0);
}

void MiddlewareClass::socketDidConnect(pf::net::TcpSocket& socket, const std::string&, uint16_t port) {
    connecting_ = false;
    connected_ = true;
    auto& defaults = pf::UserDefaults::standard();
    defaults.set(kPortKey, int64_t(port));
    defaults.synchronize();
    reader_.reset();
    socket.read(-1, 0);
    auto waiting = std::move(queued_);
    queued_.clear();
    for (const auto& r : waiting) write(r);
}

void MiddlewareClass::socketDidDisconnect(pf::net::TcpSocket&, const pf::Error* error) {
    reader_.reset();
    connected_ = false;
    if (connecting_) {
        // Refused (or failed) before it was up: the next port.
        pf::log::info("call-log service not on port {}: {}", connectingPort_, error ? error->localizedDescription() : "closed");
        tryNextPort();
        return;
    }
    if (!queued_.empty()) startToSocket();
}

void MiddlewareClass::socketDidReadData(pf::net::TcpSocket& socket, const pf::Data& data, long) {
    auto keep = sharedAs<MiddlewareClass>();  // a receiver may let go of this client
    std::vector<MiddlewareReplyReader::Reply> replies;
    if (!reader_.feed(data.data(), data.size(), replies)) {
        pf::log::info("call-log service reply out of step; reconnecting on the next request");
        connected_ = false;
        socket.disconnect();
        return;
    }
    for (auto& reply : replies) dispatch(reply);
    socket.read(-1, 0);
}

void MiddlewareClass::socketDidWriteData(pf::net::TcpSocket& socket, long) { socket.read(-1, 0); }

void MiddlewareClass::dispatch(MiddlewareReplyReader::Reply& reply) {
    auto receiver = middleClassDelegate();
    if (!receiver) return;
    if (auto* block = std::get_if<MiddlewareCallRecordBlock>(&reply)) {
        getAllRecord(*block);
    } else if (auto* common = std::get_if<MiddlewareCommonRecord>(&reply)) {
        receiver->onRecvCommonResponse(*common);
    } else if (auto* text = std::get_if<MiddlewareTextRecord>(&reply)) {
        receiver->onRecvLocalPhoneNumber(*text);
    }
}

CallRecordGroups MiddlewareClass::groupRecords(const MiddlewareCallRecordBlock& block) {
    CallRecords records;
    const int32_t valid = std::clamp(block.count, 0, MiddlewareCallRecordBlock::kMaxEntries);
    records.reserve(size_t(valid));
    for (int32_t i = 0; i < valid; ++i) {
        const auto& entry = block.entries[size_t(i)];
        auto r = std::make_shared<CallRecord>();
        std::string text = entry.numberText();
        // A number that is not UTF-8 keeps only its ASCII characters.
        if (!pf::Text::isValidUtf8(text)) std::erase_if(text, [](char c) { return (unsigned char)c >= 0x80; });
        r->telPhone = text.empty() ? std::string(kNoNumber) : StringStrup::convertToNormalPhone(text, false);
        r->callTime = int32_t(uint32_t(entry.callTime));
        auto contact = gVellABAddressBook && !text.empty() ? gVellABAddressBook->expressRecordWithPhoneNumber(r->telPhone)
                                                           : nullptr;
        if (contact) {
            r->name = contact->name();
            r->recordId = contact->recordID();
        } else {
            r->recordId = telPseudoId(r->telPhone);
        }
        r->callType = 0;
        r->callFlag = entry.callFlag == 0 ? kIncoming : entry.callFlag;
        r->callDuration = entry.duration;
        r->seqNum = block.seqNum;
        records.push_back(std::move(r));
    }
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a->compare(*b) < 0; });
    CallRecordGroups groups;
    for (auto& r : records) {
        const bool faceTime = r->callFlag == kFaceTimeIn || r->callFlag == kFaceTimeOut;
        groups[r->telPhone + (faceTime ? "_facetime_" : "_") + std::to_string(block.seqNum)].push_back(r);
    }
    return groups;
}

void MiddlewareClass::getAllRecord(const MiddlewareCallRecordBlock& block) {
    auto receiver = middleClassDelegate();
    if (!receiver) return;
    const CallRecordGroups groups = groupRecords(block);
    receiver->refreshRequestSeqNumTotalNum(block.seqNum, block.total);
    if (block.total > kFirstPageSize && block.seqNum > kFirstPageSize) {
        receiver->onRecvMoreCallRecord(groups);
    } else {
        receiver->onRecvTotalCallRecord(groups);
    }
}
