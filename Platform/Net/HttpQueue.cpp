#include "Platform/Net/HttpQueue.h"

#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Core/Thread.h"
#include "Platform/Net/HttpTransfer.h"

namespace pf::net {

namespace {
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

HttpQueue& HttpQueue::shared() { return pf::Singletons::get<HttpQueue>(); }

HttpQueue::HttpQueue() {
    globalInit();
    multi_ = curl_multi_init();
    thread_ = pf::Thread::start([this] { loop(); });
}

HttpQueue::~HttpQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    thread_.join();
    curl_multi_cleanup(multi_);
}

void HttpQueue::addOperation(const std::shared_ptr<HttpRequest>& request) {
    if (!request) return;
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(request);
    }
    curl_multi_wakeup(multi_);
}

void HttpQueue::cancelAllOperations() {
    {
        std::lock_guard lock(mutex_);
        for (const auto& r : incoming_) r->cancelled_ = true;
        cancelAllFlag_ = true;
    }
    curl_multi_wakeup(multi_);
}

void HttpQueue::wakeUp() { curl_multi_wakeup(multi_); }

size_t HttpQueue::requestsCount() const {
    std::lock_guard lock(mutex_);
    return incoming_.size() + running_;
}

void HttpQueue::runSynchronously(const std::shared_ptr<HttpRequest>& request) {
    globalInit();
    HttpTransfer transfer(request, nullptr);
    CURLcode code = transfer.handle() ? curl_easy_perform(transfer.handle()) : CURLE_FAILED_INIT;
    transfer.complete(code);
}

void HttpQueue::loop() {
    std::map<CURL*, std::unique_ptr<HttpTransfer>> transfers;
    while (true) {
        std::deque<std::shared_ptr<HttpRequest>> added;
        bool cancelAll = false;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            added.swap(incoming_);
            running_ += added.size();
            cancelAll = std::exchange(cancelAllFlag_, false);
        }
        if (cancelAll) {
            for (auto& [easy, t] : transfers) t->request()->cancelled_ = true;
        }
        for (auto& request : added) {
            std::weak_ptr<pf::Object> weakSelf = weak_from_this();
            std::weak_ptr<HttpRequest> weakRequest = request;
            auto transfer = std::make_unique<HttpTransfer>(request, [weakSelf, weakRequest](int64_t bytes) {
                pf::RunLoop::main().post([weakSelf, weakRequest, bytes] {
                    auto self = std::static_pointer_cast<HttpQueue>(weakSelf.lock());
                    auto r = weakRequest.lock();
                    if (self && r) self->deliverProgress(r, bytes);
                });
            });
            if (!transfer->handle() || request->cancelled_ || curl_multi_add_handle(multi_, transfer->handle()) != CURLM_OK) {
                transfer->complete(CURLE_FAILED_INIT);
                deliver(request);
                continue;
            }
            transfers.emplace(transfer->handle(), std::move(transfer));
        }
        // Cancelled transfers are taken out at once rather than at their next byte.
        for (auto it = transfers.begin(); it != transfers.end();) {
            if (it->second->request()->cancelled_) {
                curl_multi_remove_handle(multi_, it->first);
                it->second->complete(CURLE_ABORTED_BY_CALLBACK);
                deliver(it->second->request());
                it = transfers.erase(it);
            } else {
                ++it;
            }
        }
        int stillRunning = 0;
        curl_multi_perform(multi_, &stillRunning);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = transfers.find(msg->easy_handle);
            if (it == transfers.end()) continue;
            curl_multi_remove_handle(multi_, it->first);
            it->second->complete(msg->data.result);
            deliver(it->second->request());
            transfers.erase(it);
        }
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    for (auto& [easy, t] : transfers) curl_multi_remove_handle(multi_, easy);
}

void HttpQueue::deliver(const std::shared_ptr<HttpRequest>& request) {
    {
        std::lock_guard lock(mutex_);
        if (running_) --running_;
    }
    pf::RunLoop::main().post([request] {
        auto delegate = request->delegate();
        if (!delegate) return;
        if (request->error()) delegate->requestFailed(request);
        else delegate->requestFinished(request);
    });
}

void HttpQueue::deliverProgress(const std::shared_ptr<HttpRequest>& request, int64_t bytes) {
    if (auto delegate = request->delegate()) delegate->requestDidReceiveBytes(request, bytes);
}

}  // namespace pf::net
