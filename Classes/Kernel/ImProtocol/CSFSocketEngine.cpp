#include "Classes/Kernel/ImProtocol/CSFSocketEngine.h"

#include <algorithm>

#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Core/Timer.h"
#include "Platform/Net/TcpSocket.h"

namespace {

constexpr size_t kHeadLength = 8;

int32_t big32(const pf::Data& b, size_t at) {
    return static_cast<int32_t>((uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) |
                                uint32_t(b[at + 3]));
}

}  // namespace

// One socket: the platform socket, its connect timer and the frame being read.
struct CSFSocketEngine::Link : pf::net::TcpSocketDelegate {
    Link(std::weak_ptr<CSFSocketEngine> engine, int number) : engine(std::move(engine)), number(number) {}

    void socketDidConnect(pf::net::TcpSocket&, const std::string&, uint16_t) override {
        if (auto e = engine.lock()) e->onConnected(number);
    }
    void socketDidDisconnect(pf::net::TcpSocket&, const pf::Error*) override {
        if (auto e = engine.lock()) e->onFailed(number, connected);
    }
    void socketDidReadData(pf::net::TcpSocket&, const pf::Data& data, long) override {
        if (auto e = engine.lock()) e->onRead(number, data);
    }

    std::weak_ptr<CSFSocketEngine> engine;
    int number;
    std::shared_ptr<pf::net::TcpSocket> socket = std::make_shared<pf::net::TcpSocket>();
    std::shared_ptr<pf::Timer> connectTimer;
    bool connected = false;
    pf::Data head;
    // The payload length of the frame being read, -1 while its head is read.
    int64_t payloadLength = -1;
    pf::Data payload;
};

CSFSocketEngine& CSFSocketEngine::sharedInstance() { return pf::Singletons::get<CSFSocketEngine>(); }

CSFSocketEngine::~CSFSocketEngine() {
    for (auto& [number, link] : links_) {
        if (link->connectTimer) link->connectTimer->invalidate();
        link->socket->disconnect();
    }
}

int CSFSocketEngine::connectPort(const std::string& host, uint16_t port) {
    const int number = ++lastSocket_;
    auto link = std::make_shared<Link>(sharedAs<CSFSocketEngine>(), number);
    link->socket->setDelegate(link);
    if (!link->socket->connect(host, port)) return -1;
    link->connectTimer = pf::Timer::scheduled(kConnectTimeout, [weak = std::weak_ptr<CSFSocketEngine>(sharedAs<CSFSocketEngine>()), number](pf::Timer&) {
        if (auto e = weak.lock()) e->onConnectTimeOut(number);
    });
    links_[number] = std::move(link);
    return number;
}

void CSFSocketEngine::setDelegateForSocket(std::weak_ptr<CSFSocketDelegate> delegate, int socket) {
    delegatesDic_[socket] = std::move(delegate);
}

void CSFSocketEngine::removeDelegateForSocket(int socket) { delegatesDic_.erase(socket); }

bool CSFSocketEngine::sendWithData(int socket, const pf::Data& data) {
    const auto it = links_.find(socket);
    if (data.empty() || it == links_.end()) return false;
    ZrReportManager::GetInstance().addSocketWriteLen(static_cast<int64_t>(data.size()));
    it->second->socket->write(data, -1, 0);
    return true;
}

void CSFSocketEngine::closeSocket(int socket) {
    const auto it = links_.find(socket);
    if (it == links_.end()) return;
    const auto link = it->second;
    links_.erase(it);
    if (link->connectTimer) link->connectTimer->invalidate();
    link->socket->disconnect();
}

std::shared_ptr<CSFSocketDelegate> CSFSocketEngine::delegateFor(int socket) const {
    const auto it = delegatesDic_.find(socket);
    return it == delegatesDic_.end() ? nullptr : it->second.lock();
}

void CSFSocketEngine::onConnected(int socket) {
    const auto it = links_.find(socket);
    if (it == links_.end()) return;
    it->second->connected = true;
    if (it->second->connectTimer) it->second->connectTimer->invalidate();
    it->second->socket->read(-1, 0);
    if (auto d = delegateFor(socket)) d->didConnected(socket);
}

void CSFSocketEngine::onConnectTimeOut(int socket) {
    if (!links_.count(socket) || links_[socket]->connected) return;
    closeSocket(socket);
    if (auto d = delegateFor(socket)) d->didConnectTimeOut(socket);
}

void CSFSocketEngine::onFailed(int socket, bool wasConnected) {
    const auto it = links_.find(socket);
    if (it == links_.end()) return;
    if (it->second->connectTimer) it->second->connectTimer->invalidate();
    links_.erase(it);
    // A connect that fails is told like one that timed out, so its owner resets.
    if (auto d = delegateFor(socket)) wasConnected ? d->didDisconnet(socket) : d->didConnectTimeOut(socket);
}

void CSFSocketEngine::onRead(int socket, const pf::Data& bytes) {
    const auto found = links_.find(socket);
    if (found == links_.end()) return;
    const auto link = found->second;
    const auto open = [&] { return links_.count(socket) && links_[socket] == link; };
    size_t at = 0;
    while (at < bytes.size() && open()) {
        if (link->payloadLength < 0) {
            const size_t n = std::min(kHeadLength - link->head.size(), bytes.size() - at);
            link->head.insert(link->head.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                              bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
            at += n;
            if (link->head.size() < kHeadLength) break;
            const int32_t flag = big32(link->head, 0);
            const int64_t payload = int64_t(big32(link->head, 4)) - 4;
            link->head.clear();
            if (flag != kFlag || payload > pf::Settings::integer("PlennPictureMaxPayload")) {
                // Nothing after such a head can be trusted to be a frame.
                pf::log::warn("picture channel: frame of flag {} and payload {} refused", flag, payload);
                closeSocket(socket);
                if (auto d = delegateFor(socket)) d->didDisconnet(socket);
                return;
            }
            if (payload <= 0) continue;
            link->payloadLength = payload;
            link->payload.reserve(static_cast<size_t>(payload));
            continue;
        }
        const size_t n = std::min(static_cast<size_t>(link->payloadLength) - link->payload.size(), bytes.size() - at);
        const pf::Data chunk(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
        link->payload.insert(link->payload.end(), chunk.begin(), chunk.end());
        const auto total = static_cast<int32_t>(link->payloadLength);
        const bool complete = link->payload.size() == static_cast<size_t>(link->payloadLength);
        pf::Data whole;
        if (complete) {
            whole = std::exchange(link->payload, {});
            link->payloadLength = -1;
        }
        if (auto d = delegateFor(socket)) d->didRecvedBytesWithTotalLenWithRecvBytes(socket, total, chunk);
        if (complete && open()) {
            ZrReportManager::GetInstance().addSocketReadLen(static_cast<int64_t>(whole.size()));
            if (auto d = delegateFor(socket)) d->didBufRecvedWithData(socket, whole);
        }
    }
    if (open()) link->socket->read(-1, 0);
}
