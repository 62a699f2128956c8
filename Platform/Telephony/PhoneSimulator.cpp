#include "Platform/Telephony/PhoneSimulator.h"

#include <algorithm>
#include <cctype>

#include "Platform/Core/Clock.h"
#include "Platform/Core/HomeFolder.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Core/Timer.h"

namespace pf::tel {

namespace {

// "tel:%2B86…" names "+86…": the phone dials the decoded number.
std::string percentDecoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto hex = [&](size_t at) { return std::isxdigit(static_cast<unsigned char>(text[at])) != 0; };
        if (text[i] == '%' && i + 2 < text.size() && hex(i + 1) && hex(i + 2)) {
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

double setting(const char* key, double fallback) {
    Value value = Settings::value(key);
    return value.isNumber() ? value.toDouble() : fallback;
}

}  // namespace

PhoneSimulator& PhoneSimulator::instance() { return Singletons::get<PhoneSimulator>(); }

PhoneSimulator::PhoneSimulator() : thread_([this] { eventLoop(); }) {}

PhoneSimulator::~PhoneSimulator() {
    if (timer_) timer_->invalidate();
    {
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    queueCv_.notify_all();
    thread_.join();
}

bool PhoneSimulator::openURL(const std::string& url) {
    std::string number;
    bool confirm;
    if (url.rfind("tel://", 0) == 0) {
        number = url.substr(6);
        confirm = false;
    } else if (url.rfind("tel:", 0) == 0) {
        number = url.substr(4);
        confirm = true;
    } else {
        return false;
    }
    number = percentDecoded(number);
    if (number.empty()) return false;
    if (hasCall()) {
        refuse(number);
        return false;
    }
    ConfirmationHandler handler;
    {
        std::lock_guard lock(mutex_);
        handler = confirmation_;
    }
    if (!confirm || !handler) return dial(number);
    std::weak_ptr<PhoneSimulator> weak = sharedAs<PhoneSimulator>();
    handler(number, [weak, number](bool accepted) {
        if (auto self = weak.lock(); self && accepted) self->dial(number);
    });
    return true;
}

void PhoneSimulator::setConfirmationHandler(ConfirmationHandler handler) {
    std::lock_guard lock(mutex_);
    confirmation_ = std::move(handler);
}

bool PhoneSimulator::hasCall() const {
    std::lock_guard lock(mutex_);
    return call_ != nullptr;
}

std::string PhoneSimulator::activeNumber() const {
    std::lock_guard lock(mutex_);
    return call_ ? call_->number : std::string();
}

bool PhoneSimulator::activeIsIncoming() const {
    std::lock_guard lock(mutex_);
    return call_ && call_->incoming;
}

void PhoneSimulator::setRefusalHandler(RefusalHandler handler) {
    std::lock_guard lock(mutex_);
    refusal_ = std::move(handler);
}

void PhoneSimulator::refuse(const std::string& number) {
    pf::log::warn("a call is already going on: the new dial is refused");
    RefusalHandler handler;
    {
        std::lock_guard lock(mutex_);
        handler = refusal_;
    }
    if (handler) handler(number);
}

std::string PhoneSimulator::startCall(const std::string& number, bool incoming) {
    std::lock_guard lock(mutex_);
    if (call_ || number.empty()) return {};
    call_ = std::make_unique<Active>();
    call_->id = "call-" + std::to_string(nextCallID_++);
    call_->number = number;
    call_->incoming = incoming;
    call_->start = Clock::wallTime();
    return call_->id;
}

bool PhoneSimulator::dial(const std::string& number) {
    const std::string id = startCall(number, false);
    if (id.empty()) {
        if (!number.empty()) refuse(number);
        return false;
    }
    emit(id, kCallStateDialing);
    std::weak_ptr<PhoneSimulator> weak = sharedAs<PhoneSimulator>();
    timer_ = Timer::scheduled(setting("TelephonyConnectSeconds", 2.0), [weak](Timer&) {
        if (auto self = weak.lock()) self->connect();
    });
    return true;
}

bool PhoneSimulator::ringIncoming(const std::string& number) {
    const std::string id = startCall(number, true);
    if (id.empty()) return false;
    emit(id, kCallStateIncoming);
    return true;
}

bool PhoneSimulator::answer() {
    {
        std::lock_guard lock(mutex_);
        if (!call_ || !call_->incoming || call_->connected) return false;
    }
    connect();
    return true;
}

void PhoneSimulator::connect() {
    std::string id;
    {
        std::lock_guard lock(mutex_);
        if (!call_ || call_->connected) return;
        call_->connected = true;
        call_->connectedAt = Clock::wallTime();
        id = call_->id;
    }
    emit(id, kCallStateConnected);
    double length = setting("TelephonyCallSeconds", 30.0);
    if (length <= 0) return;
    std::weak_ptr<PhoneSimulator> weak = sharedAs<PhoneSimulator>();
    timer_ = Timer::scheduled(length, [weak](Timer&) {
        if (auto self = weak.lock()) self->finish();
    });
}

bool PhoneSimulator::hangUp() {
    if (!hasCall()) return false;
    finish();
    return true;
}

void PhoneSimulator::finish() {
    std::unique_ptr<Active> ended;
    {
        std::lock_guard lock(mutex_);
        if (!call_) return;
        ended = std::move(call_);
    }
    emit(ended->id, kCallStateDisconnected);
    if (timer_) timer_->invalidate();
    timer_.reset();
    Dict record;
    record["number"] = Value(ended->number);
    record["date"] = Value(Date{ended->start});
    record["duration"] = Value(static_cast<int64_t>(ended->connected ? Clock::wallTime() - ended->connectedAt : 0));
    record["incoming"] = Value(ended->incoming);
    record["answered"] = Value(ended->connected);
    Error error;
    std::optional<Value> stored = PropertyList::readFile(historyPath(), &error);
    Array calls;
    if (stored && stored->isArray()) {
        calls = stored->asArray();
    } else if (stored || error.code != PropertyList::kFile) {
        // Keep a damaged history as it is rather than replace it.
        pf::log::error("call history unreadable, call not recorded");
        return;
    }
    calls.push_back(Value(std::move(record)));
    PropertyList::writeFile(historyPath(), Value(std::move(calls)), PropertyList::Format::Binary);
}

std::string PhoneSimulator::historyPath() { return HomeFolder::system() + "/CallHistory.plist"; }

Array PhoneSimulator::history() {
    auto stored = PropertyList::readFile(historyPath());
    return stored && stored->isArray() ? stored->asArray() : Array{};
}

void PhoneSimulator::addCallCenter(const std::shared_ptr<CallCenter>& center) {
    std::lock_guard lock(mutex_);
    std::erase_if(centers_, [](const auto& c) { return c.expired(); });
    centers_.push_back(center);
}

void PhoneSimulator::emit(const std::string& id, const std::string& state) {
    {
        std::lock_guard lock(queueMutex_);
        queue_.push_back(std::make_shared<Call>(id, state));
        ++pending_;
    }
    queueCv_.notify_all();
}

void PhoneSimulator::waitForEvents() {
    std::unique_lock lock(queueMutex_);
    queueCv_.wait(lock, [this] { return pending_ == 0; });
}

void PhoneSimulator::eventLoop() {
    std::unique_lock lock(queueMutex_);
    while (true) {
        queueCv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        auto call = queue_.front();
        queue_.pop_front();
        std::vector<std::shared_ptr<CallCenter>> centers;
        lock.unlock();
        {
            std::lock_guard guard(mutex_);
            for (auto& weak : centers_) {
                if (auto center = weak.lock()) centers.push_back(center);
            }
        }
        for (auto& center : centers) center->deliver(call);
        lock.lock();
        --pending_;
        queueCv_.notify_all();
    }
}

}  // namespace pf::tel
