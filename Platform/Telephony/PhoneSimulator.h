// The simulated phone's calls: "tel:" URLs dial out, the host or a test rings a call in, and
// every call goes through its states and into the call history under System/.
//
//   PhoneSimulator::instance().openURL("tel://10086");  // dialling at once
//   PhoneSimulator::instance().openURL("tel:10086");    // after the confirmation handler agreed
//
// A dialled call connects after "TelephonyConnectSeconds" and ends after "TelephonyCallSeconds"
// (0: only when hung up). Timers run on the main run loop; call events reach the call
// centres on the telephony thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Core/Value.h"
#include "Platform/Telephony/CallCenter.h"

namespace pf {
class Timer;
}

namespace pf::tel {

class PhoneSimulator : public pf::Object {
public:
    using ConfirmationHandler = std::function<void(const std::string& number, std::function<void(bool)> reply)>;
    // Told, on the caller's thread, of a dial refused because a call is going on.
    using RefusalHandler = std::function<void(const std::string& number)>;

    static PhoneSimulator& instance();

    PhoneSimulator();
    ~PhoneSimulator() override;

    // false for a URL that is not "tel:", an empty number, or while a call is going on.
    bool openURL(const std::string& url);
    // Without a handler the call is placed as if confirmed.
    void setConfirmationHandler(ConfirmationHandler handler);

    bool dial(const std::string& number);
    bool ringIncoming(const std::string& number);
    bool answer();
    bool hangUp();
    bool hasCall() const;
    // The number of the call going on ("" for none) and whether it rang in.
    std::string activeNumber() const;
    bool activeIsIncoming() const;
    void setRefusalHandler(RefusalHandler handler);

    // Calls so far, oldest first: dictionaries with "number", "date", "duration" (seconds),
    // "incoming" and "answered".
    static std::string historyPath();
    static pf::Array history();

    void addCallCenter(const std::shared_ptr<CallCenter>& center);
    // Waits until every event posted so far has been delivered (tests).
    void waitForEvents();

private:
    // The new call's id, or "" when the number is empty or a call is going on.
    std::string startCall(const std::string& number, bool incoming);
    void refuse(const std::string& number);
    void emit(const std::string& id, const std::string& state);
    void connect();
    void finish();
    void eventLoop();

    struct Active {
        std::string id;
        std::string number;
        bool incoming = false;
        bool connected = false;
        double start = 0;
        double connectedAt = 0;
    };

    mutable std::mutex mutex_;
    ConfirmationHandler confirmation_;
    RefusalHandler refusal_;
    std::unique_ptr<Active> call_;
    std::shared_ptr<pf::Timer> timer_;
    uint64_t nextCallID_ = 1;
    std::vector<std::weak_ptr<CallCenter>> centers_;

    std::mutex queueMutex_;
    std::condition_variable queueCv_;
    std::deque<std::shared_ptr<Call>> queue_;
    size_t pending_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace pf::tel
