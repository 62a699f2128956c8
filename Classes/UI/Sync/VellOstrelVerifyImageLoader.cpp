#include "Classes/UI/Sync/VellOstrelVerifyImageLoader.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Timer.h"
#include "Platform/Graphics/Image.h"

VellOstrelVerifyImageLoader::~VellOstrelVerifyImageLoader() { cancel(); }

bool VellOstrelVerifyImageLoader::isFetchableURL(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

std::shared_ptr<VellOstrelVerifyImageLoader> VellOstrelVerifyImageLoader::loadIntoImageView(
    const std::string& url, const std::shared_ptr<pf::ui::ImageView>& view) {
    if (!isFetchableURL(url)) {
        pf::log::info("verify picture not fetched: not a web address");
        return nullptr;
    }
    auto loader = std::make_shared<VellOstrelVerifyImageLoader>();
    loader->view_ = view;
    loader->request_ = pf::net::HttpRequest::requestWithURL(url);
    loader->request_->setTimeOutSeconds(kTimeoutSeconds);
    loader->request_->setDelegate(std::static_pointer_cast<pf::net::HttpRequestDelegate>(loader));
    std::weak_ptr<VellOstrelVerifyImageLoader> weak = loader;
    // The request's own time-out counts only stalls; this bounds the whole fetch.
    loader->timer_ = pf::Timer::scheduled(kTimeoutSeconds, [weak](pf::Timer&) {
        if (auto self = weak.lock()) self->cancel();
    });
    loader->request_->startAsynchronous();
    return loader;
}

void VellOstrelVerifyImageLoader::cancel() {
    if (!request_) return;
    auto request = std::move(request_);
    request->setDelegate({});
    request->cancel();
    end();
}

void VellOstrelVerifyImageLoader::end() {
    request_.reset();
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void VellOstrelVerifyImageLoader::requestDidReceiveBytes(const std::shared_ptr<pf::net::HttpRequest>& request,
                                                         int64_t bytes) {
    if (request != request_) return;
    received_ += bytes;
    if (received_ > kMaxBytes) {
        pf::log::info("verify picture refused: larger than {} bytes", kMaxBytes);
        cancel();
    }
}

void VellOstrelVerifyImageLoader::requestFinished(const std::shared_ptr<pf::net::HttpRequest>& request) {
    if (request != request_) return;
    end();
    const int status = request->responseStatusCode();
    const pf::Data& body = request->responseData();
    std::shared_ptr<pf::gfx::Image> image;
    if (status >= 200 && status <= 299 && int64_t(body.size()) <= kMaxBytes) image = pf::gfx::Image::imageWithData(body);
    if (!image) {
        pf::log::info("verify picture refused (status {})", status);
        return;
    }
    if (auto view = view_.lock()) view->setImage(image);
}

void VellOstrelVerifyImageLoader::requestFailed(const std::shared_ptr<pf::net::HttpRequest>& request) {
    if (request != request_) return;
    end();
    pf::log::info("verify picture not loaded");
}
