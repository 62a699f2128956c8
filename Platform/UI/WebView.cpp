#include "Platform/UI/WebView.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QUrl>

#include "Platform/Core/Files.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Net/HttpQueue.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/WebDocumentView.h"

namespace pf::ui {

namespace {

constexpr const char* kBlankPage = "about:blank";

std::string schemeOf(const std::string& url) {
    return QUrl(QString::fromStdString(url)).scheme().toLower().toStdString();
}

pf::Error webError(int code, const std::string& url, const std::string& what) {
    return pf::Error(WebView::kErrorDomain, code,
                     pf::Dict{{pf::Error::kDescriptionKey, what}, {"NSErrorFailingURLStringKey", url}});
}

std::string charsetOf(const std::string& contentType) {
    const auto at = QString::fromStdString(contentType).toLower().indexOf("charset=");
    if (at < 0) return {};
    QString cs = QString::fromStdString(contentType).mid(at + 8).section(';', 0, 0).trimmed();
    cs.remove('"');
    return cs.toStdString();
}

// Text of a page in the charset its server names, else the one its own markup names (UTF-8 by default).
std::string decodedText(const std::string& bytes, const std::string& contentType, bool html) {
    const QByteArray raw = QByteArray::fromStdString(bytes);
    const std::string charset = charsetOf(contentType);
    QStringDecoder decoder(charset.empty() ? "UTF-8" : charset.c_str());
    if (charset.empty() && html) decoder = QStringDecoder::decoderForHtml(raw);
    if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Utf8);
    QString text = decoder.decode(raw);
    return text.toStdString();
}

std::string contentTypeOfFile(const std::string& path) {
    const QString ext = QFileInfo(QString::fromStdString(path)).suffix().toLower();
    if (ext == "html" || ext == "htm" || ext == "xhtml") return "text/html";
    if (ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "gif") return "image/" + ext.toStdString();
    return "text/plain";
}

}  // namespace

// Receives the outcome of one HTTP load; a load that was replaced is recognised by its number.
struct WebView::Fetch : pf::Object, net::HttpRequestDelegate {
    std::weak_ptr<WebView> view;
    uint64_t generation = 0;
    std::shared_ptr<net::HttpRequest> request;

    void requestFinished(const std::shared_ptr<net::HttpRequest>& r) override { report(r); }
    void requestFailed(const std::shared_ptr<net::HttpRequest>& r) override { report(r); }
    void report(const std::shared_ptr<net::HttpRequest>& r) {
        if (auto v = view.lock()) v->finished(generation, r);
    }
};

WebView::WebView(const gfx::Rect& frame) : View(frame) {
    setBackgroundColor(gfx::Color::whiteColor());
    scroll_ = std::make_shared<ScrollView>(bounds());
    scroll_->setAlwaysBounceVertical(true);
    document_ = std::make_shared<WebDocumentView>();
    document_->setLinkHandler([this](const std::string& href) { linkTapped(href); });
}

WebView::~WebView() {
    if (pending_ && pending_->fetch && pending_->fetch->request) pending_->fetch->request->cancel();
}

void WebView::ensureParts() {
    if (scroll_->superview()) return;
    scroll_->addSubview(document_);
    addSubview(scroll_);
}

const std::shared_ptr<ScrollView>& WebView::scrollView() {
    ensureParts();
    return scroll_;
}

const std::shared_ptr<WebDocumentView>& WebView::documentView() {
    ensureParts();
    return document_;
}

void WebView::loadRequest(const net::URLRequest& request) {
    start(Entry{request, std::nullopt}, WebViewNavigationType::Other, Move::New);
}

void WebView::loadHTMLStringBaseURL(const std::string& html, const std::string& baseURL) {
    start(Entry{net::URLRequest::requestWithURL(baseURL.empty() ? kBlankPage : baseURL), html},
          WebViewNavigationType::Other, Move::New);
}

std::optional<net::URLRequest> WebView::request() const {
    if (pending_) return pending_->entry.request;
    if (index_ >= 0) return history_[size_t(index_)].request;
    return std::nullopt;
}

void WebView::goBack() {
    if (canGoBack()) start(history_[size_t(index_ - 1)], WebViewNavigationType::BackForward, Move::Back);
}

void WebView::goForward() {
    if (canGoForward()) start(history_[size_t(index_ + 1)], WebViewNavigationType::BackForward, Move::Forward);
}

void WebView::reload() {
    if (index_ >= 0) start(history_[size_t(index_)], WebViewNavigationType::Reload, Move::Stay);
}

void WebView::stopLoading() { cancelPending(); }

std::string WebView::pageText() const { return document_->plainText(); }
std::string WebView::pageTitle() const { return document_->title(); }

void WebView::start(Entry entry, WebViewNavigationType type, Move move) {
    if (auto d = delegate(); d && !d->webViewShouldStartLoadWithRequestNavigationType(*this, entry.request, type)) return;
    const std::string& url = entry.request.url;
    if (!entry.html && url == kBlankPage) entry.html = std::string();
    const std::string scheme = schemeOf(url);
    if (!entry.html && scheme != "http" && scheme != "https" && scheme != "file") {
        // Addresses of the phone's own apps leave the page as it is.
        if (!Application::sharedApplication().openURL(url))
            if (auto d = delegate())
                d->webViewDidFailLoadWithError(*this, webError(kErrorUnsupportedURL, url, "unsupported URL"));
        return;
    }
    ensureParts();
    cancelPending();
    pending_ = Pending{std::move(entry), move, ++generation_, nullptr};
    std::weak_ptr<WebView> weak = std::static_pointer_cast<WebView>(shared_from_this());
    const uint64_t generation = generation_;
    RunLoop::main().post([weak, generation] {
        if (auto self = weak.lock()) self->begin(generation);
    });
}

void WebView::begin(uint64_t generation) {
    if (!pending_ || pending_->generation != generation) return;
    if (auto d = delegate()) d->webViewDidStartLoad(*this);
    if (!pending_ || pending_->generation != generation) return;  // stopped from the delegate
    const Entry& entry = pending_->entry;
    if (entry.html) return succeed(*entry.html, "text/html; charset=utf-8", entry.request.url);
    if (schemeOf(entry.request.url) == "file") return loadFile(entry.request.url);

    auto fetch = std::make_shared<Fetch>();
    fetch->view = std::static_pointer_cast<WebView>(shared_from_this());
    fetch->generation = generation;
    fetch->request = net::HttpRequest::requestWithURL(entry.request.url);
    fetch->request->setTimeOutSeconds(entry.request.timeoutInterval);
    fetch->request->setDelegate(fetch);
    pending_->fetch = fetch;
    fetch->request->startAsynchronous();
}

void WebView::loadFile(const std::string& url) {
    const std::string path = QUrl(QString::fromStdString(url)).toLocalFile().toStdString();
    std::optional<pf::Data> bytes;
    if (!path.empty() && !Files::isDirectory(path)) bytes = Files::read(path);
    if (!bytes) return fail(webError(kErrorFileDoesNotExist, url, "the file does not exist"));
    succeed(std::string(bytes->begin(), bytes->end()), contentTypeOfFile(path), url);
}

void WebView::finished(uint64_t generation, const std::shared_ptr<net::HttpRequest>& r) {
    if (!pending_ || pending_->generation != generation) return;
    const std::string url = pending_->entry.request.url;
    if (const auto& e = r->error()) {
        int code = kErrorCannotConnectToHost;
        if (e->code == net::HttpRequest::TimedOut) code = kErrorTimedOut;
        if (e->code == net::HttpRequest::Cancelled) code = kErrorCancelled;
        return fail(webError(code, url, e->localizedDescription()));
    }
    // An error status still shows the page the server sent, as a browser does.
    auto type = r->responseHeaders().find("content-type");
    succeed(r->responseString(), type == r->responseHeaders().end() ? "text/html" : type->second, url);
}

void WebView::succeed(const std::string& body, const std::string& contentType, const std::string& baseURL) {
    const QString type = QString::fromStdString(contentType).toLower();
    if (type.startsWith("image/")) {
        if (!document_->setImageData(pf::Data(body.begin(), body.end())))
            return fail(webError(kErrorUnsupportedURL, baseURL, "the picture does not decode"));
    } else if (type.startsWith("text/plain")) {
        document_->setPlainText(decodedText(body, contentType, false));
    } else {
        document_->setHTML(decodedText(body, contentType, true), baseURL);
    }
    Pending done = std::move(*pending_);
    pending_.reset();
    switch (done.move) {
    case Move::New:
        // The page shown, asked for again (a retry after a failed load), is that page once more.
        if (index_ >= 0 && !done.entry.html && !history_[size_t(index_)].html &&
            history_[size_t(index_)].request.url == done.entry.request.url) {
            history_[size_t(index_)] = std::move(done.entry);
            break;
        }
        history_.resize(size_t(index_ + 1));
        history_.push_back(std::move(done.entry));
        index_ = int(history_.size()) - 1;
        break;
    case Move::Back: --index_; break;
    case Move::Forward: ++index_; break;
    case Move::Stay: break;
    }
    scroll_->setContentOffset({0, 0});
    setNeedsLayout();
    layoutIfNeeded();
    if (auto d = delegate()) d->webViewDidFinishLoad(*this);
}

void WebView::fail(pf::Error error) {
    pending_.reset();
    if (auto d = delegate()) d->webViewDidFailLoadWithError(*this, error);
}

void WebView::cancelPending() {
    if (!pending_) return;
    if (pending_->fetch && pending_->fetch->request) pending_->fetch->request->cancel();
    const std::string url = pending_->entry.request.url;
    fail(webError(kErrorCancelled, url, "cancelled"));
}

void WebView::linkTapped(const std::string& href) {
    QUrl link(QString::fromStdString(href));
    if (link.isEmpty() || (link.isRelative() && link.path().isEmpty() && link.hasFragment())) return;
    if (index_ >= 0 && history_[size_t(index_)].request.url != kBlankPage)
        link = QUrl(QString::fromStdString(history_[size_t(index_)].request.url)).resolved(link);
    start(Entry{net::URLRequest::requestWithURL(link.toString().toStdString()), std::nullopt},
          WebViewNavigationType::LinkClicked, Move::New);
}

void WebView::layoutSubviews() {
    ensureParts();
    const gfx::Rect b = bounds();
    scroll_->setFrame(gfx::Rect(0, 0, b.width(), b.height()));
    const double height = document_->layOutToWidth(b.width());
    document_->setFrame(gfx::Rect(0, 0, b.width(), std::max(height, b.height())));
    scroll_->setContentSize({b.width(), height});
}

}  // namespace pf::ui
