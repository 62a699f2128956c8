#include "Classes/UI/Tools/NvPlugInfoContentView.h"

#include <filesystem>

#include "Classes/UI/UIBase/Widget/WebModelController.h"
#include "Platform/Core/Bundle.h"
#include "Platform/UI/NavigationController.h"

namespace {

constexpr const char* kFileScheme = "file://";

std::string defaultPage() { return pf::Bundle::resourcePath() + "/" + NvPlugInfoContentView::kDefaultPage; }

std::string normal(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

}  // namespace

NvPlugInfoContentView::NvPlugInfoContentView() { setHidesBottomBarWhenPushed(true); }

NvPlugInfoContentView::~NvPlugInfoContentView() {
    if (webView_) webView_->setDelegate({});
}

void NvPlugInfoContentView::setPlugInUrlArray(const std::vector<std::string>& paths) {
    urls_ = paths;
    index_ = 0;
}

void NvPlugInfoContentView::loadView() {
    NvCommonController::loadView();
    index_ = 0;
    setBackBarButtonItem("返回");
    webView_ = std::make_shared<pf::ui::WebView>(pf::gfx::Rect{0, 0, 320, 417});
    webView_->setDelegate(sharedAs<NvPlugInfoContentView>());
    view()->addSubview(webView_);
    const std::string path = urls_.empty() ? defaultPage() : urls_[index_];
    webView_->loadRequest(pf::net::URLRequest::requestWithURL(kFileScheme + path));
}

bool NvPlugInfoContentView::isAllowedFile(const std::string& url) const {
    if (url.rfind(kFileScheme, 0) != 0) return false;
    const std::string path = normal(url.substr(std::char_traits<char>::length(kFileScheme)));
    if (path == normal(defaultPage())) return true;
    const std::string folder = normal(pluginFolder_ + "/");
    return !pluginFolder_.empty() && path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
}

bool NvPlugInfoContentView::webViewShouldStartLoadWithRequestNavigationType(pf::ui::WebView&,
                                                                            const pf::net::URLRequest& request,
                                                                            pf::ui::WebViewNavigationType) {
    if (isAllowedFile(request.URL())) return true;
    // Other files are no pages of this plug-in: neither here nor in the browser.
    if (request.URL().rfind(kFileScheme, 0) == 0) return false;
    if (auto nav = navigationController())
        nav->pushViewControllerAnimated(std::make_shared<WebModelController>(request.URL(), "详情"), true);
    return false;
}
