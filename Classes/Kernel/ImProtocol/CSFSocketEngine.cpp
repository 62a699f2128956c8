#include "Classes/Kernel/ImProtocol/CSFSocketEngine.h"

#include "Classes/Kernel/ImProtocol/CSFSocketFrameReader.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Core/Timer.h"
#include "Platform/Net/TcpSocket.h"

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
    CSFSocketFrameReader reader{kFlag, pf::Settings::integer("PlennPictureMaxPayload")};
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
    using Kind = CSFSocketFrameReader::Step::Kind;
    size_t at = 0;
    while (at < bytes.size() && open()) {
        const CSFSocketFrameReader::Step step = link->reader.next(bytes, at);
        if (step.kind == Kind::Refused) {
            // Nothing after such a head can be trusted to be a frame.
            pf::log::warn("picture channel: frame of flag {} and payload {} refused", step.flag, step.length);
            closeSocket(socket);
            if (auto d = delegateFor(socket)) d->didDisconnet(socket);
            return;
        }
        if (step.kind != Kind::Chunk) continue;
        if (auto d = delegateFor(socket))
            d->didRecvedBytesWithTotalLenWithRecvBytes(socket, static_cast<int32_t>(step.length), step.chunk);
        if (step.whole && open()) {
            ZrReportManager::GetInstance().addSocketReadLen(static_cast<int64_t>(step.whole->size()));
            if (auto d = delegateFor(socket)) d->didBufRecvedWithData(socket, *step.whole);
        }
    }
    if (open()) link->socket->read(-1, 0);
}
