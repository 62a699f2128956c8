#include "tests/support/OstrelAccountEndpoint.h"

#include <chrono>
#include <exception>
#include <thread>

#include "Classes/Common/BaseLib/BodyCipher.h"
#include "Classes/Common/BaseLib/DrolvSync/LoginStatReq.h"
#include "Classes/Common/BaseLib/DrolvSync/LoginStatResp.h"
#include "Classes/Common/BaseLib/DrolvSync/OstrelPwdQueryReq.h"
#include "Classes/Common/BaseLib/DrolvSync/OstrelPwdQueryResp.h"
#include "Classes/Common/BaseLib/DrolvSync/OstrelPwdSetReq.h"
#include "Classes/Common/BaseLib/DrolvSync/OstrelPwdSetResp.h"
#include "Classes/Common/BaseLib/UniPacket.h"
#include "Classes/Kernel/Sync/CONFRESP.h"
#include "Classes/Kernel/Sync/LoginReq.h"
#include "Classes/Kernel/Sync/LoginResp.h"
#include "Classes/Kernel/Sync/RegReq.h"
#include "Classes/Kernel/Sync/RegResp.h"
#include "Classes/Kernel/Sync/VerifyReq.h"
#include "Classes/Kernel/Sync/VerifyResp.h"

namespace testsupport {

namespace {

bool Decipher(const std::string& body, std::string& plain) {
    if (body.empty()) return false;
    std::vector<uint8_t> out(body.size());
    int n = 0;
    DoDecrypt(reinterpret_cast<const uint8_t*>(body.data()), int(body.size()), out.data(), n);
    if (n <= 0) return false;
    plain.assign(reinterpret_cast<const char*>(out.data()), size_t(n));
    return true;
}

std::string Encipher(const std::string& plain) {
    std::string out;
    int n = 0;
    DoEncrypt(plain, int(plain.size()), out, n);
    return n > 0 ? out.substr(0, size_t(n)) : std::string();
}

template <class T>
std::string Reply(const OstrelAccountEndpoint::Call& call, const char* attribute, const T& value) {
    drolv::UniPacket packet;
    packet.requestId = call.requestId;
    packet.servantName = call.servant;
    packet.funcName = call.function;
    packet.put(attribute, value);
    std::string out;
    packet.encode(out);
    return out;
}

}  // namespace

OstrelAccountEndpoint::OstrelAccountEndpoint(HttpTestServer& http, std::string path) : path_(std::move(path)) {
    http.http().Post(path_, [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); });
}

std::vector<OstrelAccountEndpoint::Call> OstrelAccountEndpoint::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

size_t OstrelAccountEndpoint::callCount() const {
    std::lock_guard lock(mutex_);
    return calls_.size();
}

void OstrelAccountEndpoint::setResult(const std::string& function, int result) {
    std::lock_guard lock(mutex_);
    results_[function] = result;
}

void OstrelAccountEndpoint::setLoginKey(std::optional<std::string> key) {
    std::lock_guard lock(mutex_);
    loginKey_ = std::move(key);
}

void OstrelAccountEndpoint::setStoredFile(std::optional<std::vector<uint8_t>> bytes) {
    std::lock_guard lock(mutex_);
    storedFile_ = std::move(bytes);
}

void OstrelAccountEndpoint::setRaw(const std::string& function, std::string plainReply) {
    std::lock_guard lock(mutex_);
    raw_[function] = std::move(plainReply);
}

void OstrelAccountEndpoint::setDrop(const std::string& function, bool drop) {
    std::lock_guard lock(mutex_);
    if (drop)
        drop_.insert(function);
    else
        drop_.erase(function);
}

void OstrelAccountEndpoint::setDelay(double seconds) {
    std::lock_guard lock(mutex_);
    delay_ = seconds;
}

void OstrelAccountEndpoint::Handle(const httplib::Request& req, httplib::Response& res) {
    Call call;
    if (!Decipher(req.body, call.plain)) {
        res.status = 400;
        return;
    }
    try {
        drolv::UniPacket packet;
        packet.decode(call.plain.data(), call.plain.size());
        call.servant = packet.servantName;
        call.function = packet.funcName;
        call.requestId = packet.requestId;
        call.version = packet.version;
        if (call.function == "loginStatusQuery") {
            DROLVSYNC::LoginStatReq r;
            packet.get("req", r);
            call.account = r.accInfo;
        } else if (call.function == "queryOstrelPwd") {
            DROLVSYNC::OstrelPwdQueryReq r;
            packet.get("req", r);
            call.account = r.accInfo;
        } else if (call.function == "setOstrelPwd") {
            DROLVSYNC::OstrelPwdSetReq r;
            packet.get("req", r);
            call.account = r.accInfo;
            call.newOstrelPassword = r.passwordMd5;
        } else if (call.function == "validateMobile") {
            VELLOSTREL::RegReq r;
            packet.get("cinfo", r);
            call.client = r.clientInfo;
            call.password = r.password;
            call.regType = r.regType;
        } else if (call.function == "checkVerifyCode") {
            VELLOSTREL::VerifyReq r;
            packet.get("cinfo", r);
            call.client = r.clientInfo;
            call.verifyCode = r.verifyCode;
        } else if (call.function == "mobileLogin") {
            VELLOSTREL::LoginReq r;
            packet.get("cinfo", r);
            call.client = r.clientInfo;
            call.password = r.password;
        } else if (call.function == "getConf" || call.function == "saveConf") {
            packet.get("req", call.conf);
        }
    } catch (const std::exception&) {
        res.status = 400;
        return;
    }
    std::string reply;
    double delay = 0;
    bool answer = false;
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(call);
        delay = delay_;
        answer = Answer(call, reply);
    }
    if (delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    if (!answer) {
        // Headers promise a body that never comes: the client sees the connection end.
        res.set_content_provider(64, "application/octet-stream", [](size_t, size_t, httplib::DataSink&) { return false; });
        return;
    }
    res.set_content(Encipher(reply), "application/octet-stream");
}

bool OstrelAccountEndpoint::Answer(const Call& call, std::string& reply) {
    if (drop_.count(call.function)) return false;
    if (auto raw = raw_.find(call.function); raw != raw_.end()) {
        reply = raw->second;
        return true;
    }
    const int result = results_.count(call.function) ? results_[call.function] : 0;
    const std::string& f = call.function;
    if (f == "loginStatusQuery") {
        DROLVSYNC::LoginStatResp r;
        r.result = result;
        reply = Reply(call, "resp", r);
    } else if (f == "queryOstrelPwd") {
        DROLVSYNC::OstrelPwdQueryResp r;
        r.result = result;
        reply = Reply(call, "resp", r);
    } else if (f == "setOstrelPwd") {
        DROLVSYNC::OstrelPwdSetResp r;
        r.result = result;
        reply = Reply(call, "resp", r);
    } else if (f == "validateMobile") {
        VELLOSTREL::RegResp r;
        r.result.result = result;
        r.regFlag = 1;
        reply = Reply(call, "sinfo", r);
    } else if (f == "checkVerifyCode") {
        VELLOSTREL::VerifyResp r;
        r.result.result = result;
        reply = Reply(call, "sinfo", r);
    } else if (f == "mobileLogin") {
        VELLOSTREL::LoginResp r;
        r.result.result = result;
        // No key set: an empty one.
        if (loginKey_) r.loginKey = *loginKey_;
        reply = Reply(call, "sinfo", r);
    } else if (f == "getConf") {
        VELLOSTREL::CONFRESP r;
        r.result = short(result);
        if (storedFile_) r.fileData = *storedFile_;
        reply = Reply(call, "resp", r);
    } else if (f == "saveConf") {
        if (result == 0) storedFile_ = call.conf.fileData;
        reply = Reply(call, "", short(result));
    } else {
        return false;
    }
    return true;
}

}  // namespace testsupport
