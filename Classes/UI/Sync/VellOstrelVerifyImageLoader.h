#pragma once
// Fetches the verify-code picture that a cloud-store login asks for and puts it into an image
// view when it arrives, so the alert shows at once and never waits on the network. Only http
// and https addresses are fetched; a reply of more than kMaxBytes, one that does not decode,
// a failure or no answer within kTimeoutSeconds leaves the view empty. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Core/Object.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/UI/ImageView.h"

namespace pf {
class Timer;
}

class VellOstrelVerifyImageLoader : public pf::Object, public pf::net::HttpRequestDelegate {
public:
    static constexpr int64_t kMaxBytes = 1024 * 1024;
    static constexpr double kTimeoutSeconds = 15;

    ~VellOstrelVerifyImageLoader() override;
    // Null when the address is not fetched at all.
    static std::shared_ptr<VellOstrelVerifyImageLoader> loadIntoImageView(const std::string& url,
                                                                          const std::shared_ptr<pf::ui::ImageView>& view);
    static bool isFetchableURL(const std::string& url);
    void cancel();
    bool isLoading() const { return request_ != nullptr; }

    void requestFinished(const std::shared_ptr<pf::net::HttpRequest>& request) override;
    void requestFailed(const std::shared_ptr<pf::net::HttpRequest>& request) override;
    void requestDidReceiveBytes(const std::shared_ptr<pf::net::HttpRequest>& request, int64_t bytes) override;

private:
    void end();

    std::shared_ptr<pf::net::HttpRequest> request_;
    std::weak_ptr<pf::ui::ImageView> view_;
    std::shared_ptr<pf::Timer> timer_;
    int64_t received_ = 0;
};
