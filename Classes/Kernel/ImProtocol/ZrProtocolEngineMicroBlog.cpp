// Microblog sharing: the gateway requests POSTed over HTTP and their replies delivered under
// "RespMicorBlogMsg".
#include <memory>
#include <string>

#include "Classes/Kernel/ImProtocol/OldProtocol/Context.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/MicroBlog.h"
#include "Classes/Kernel/ImProtocol/ZrEngine.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Platform/Core/Settings.h"
#include "Platform/Net/HttpRequest.h"

namespace {

constexpr double kTimeOut = 15;
constexpr int kStatusOK = 200;

}  // namespace

// Hands the HTTP request's outcome to the engine as the connection callbacks.
class ZrProtocolEngine::MicroBlogRelay : public pf::Object, public pf::net::HttpRequestDelegate {
public:
    explicit MicroBlogRelay(ZrProtocolEngine& engine) : engine_(engine) {}

    void requestFinished(const std::shared_ptr<pf::net::HttpRequest>& request) override {
        engine_.connectionDidReceiveResponse(request->responseStatusCode());
        engine_.connectionDidReceiveData(request->responseData());
        engine_.connectionDidFinishLoading();
    }
    void requestFailed(const std::shared_ptr<pf::net::HttpRequest>& request) override {
        engine_.connectionDidFailWithError(request->error().value_or(pf::Error{}));
    }

private:
    ZrProtocolEngine& engine_;
};

void ZrProtocolEngine::loginCorvantaMicroBlogPwd(const std::string& account, const std::string& password) {
    httpPostDataToUrl(ImProtocol::MicroBlog::LoginRequest(ImProtocol::Context::Instance(), account, password),
                      pf::Settings::string("MicroBlogGatewayURL"));
}

void ZrProtocolEngine::CorvantaMicroVerifyVerifyCodeVerifyKey(const std::string& account,
                                                             const std::string& verifyCode,
                                                             const std::string& verifyKey) {
    httpPostDataToUrl(
        ImProtocol::MicroBlog::VerifyRequest(ImProtocol::Context::Instance(), account, verifyKey, verifyCode),
        pf::Settings::string("MicroBlogGatewayURL"));
}

void ZrProtocolEngine::CorvantaMicroPostMsgPicUrl(const std::string& text, const std::optional<std::string>& picUrl) {
    httpPostDataToUrl(
        ImProtocol::MicroBlog::TextPostRequest(ImProtocol::Context::Instance(), text, picUrl.value_or("")),
        pf::Settings::string("MicroBlogGatewayURL"));
}

void ZrProtocolEngine::CorvantaMicroPostPicMsgPicTypePicData(const std::string& text, int8_t picType,
                                                            const pf::Data& picture) {
    httpPostDataToUrl(
        ImProtocol::MicroBlog::PicturePostRequest(ImProtocol::Context::Instance(), text, picType, picture),
        pf::Settings::string("MicroBlogPictureGatewayURL"));
}

void ZrProtocolEngine::httpPostDataToUrl(const pf::Data& body, const std::string& url) {
    if (!microBlogRelay_) microBlogRelay_ = std::make_shared<MicroBlogRelay>(*this);
    auto request = pf::net::HttpRequest::requestWithURL(url);
    request->setDelegate(microBlogRelay_);
    request->setTimeOutSeconds(kTimeOut);
    request->setRequestMethod("POST");
    request->appendPostData(body);
    request->startAsynchronous();
}

void ZrProtocolEngine::connectionDidReceiveResponse(int status) {
    pImageData.clear();
    replyRefused_ = status != kStatusOK;
    // Reported once: the body of a refused reply is not read as an answer.
    if (replyRefused_) handlePostMsgResultData(ImProtocol::MicroBlog::kTransportFailed, {});
}

void ZrProtocolEngine::connectionDidReceiveData(const pf::Data& data) {
    pImageData.insert(pImageData.end(), data.begin(), data.end());
}

void ZrProtocolEngine::connectionDidFinishLoading() {
    if (replyRefused_) return;
    ImProtocol::MicroBlog::Texts texts;
    const int32_t code =
        ImProtocol::MicroBlog::ParseResponse(ImProtocol::Context::Instance(), pImageData.data(), pImageData.size(), texts);
    handlePostMsgResultData(code, pf::Dict{{"FuncName", texts.function},
                                           {"MsgString", texts.message},
                                           {"MsgData", texts.data}});
}

void ZrProtocolEngine::connectionDidFailWithError(const pf::Error& /*error*/) {
    handlePostMsgResultData(ImProtocol::MicroBlog::kTransportFailed, {});
}

bool ZrProtocolEngine::isLoginOK(const std::optional<std::string>& sid) {
    return ImProtocol::Context::Instance().SetMicroBlogSid(sid.value_or(""));
}

void ZrProtocolEngine::handlePostMsgResultData(int32_t code, pf::Dict data) {
    data["Result"] = code;
    respEngine_.invokeFunctionForKey("RespMicorBlogMsg", pf::Value(std::move(data)));
}
