#pragma once
// One plug-in page in a web view: the first of the page paths handed over (newest first), or
// the bundle's default page when there is none. File addresses load in place only inside the
// plug-in's own folder and for the default page; any other address opens the in-app browser
// titled "详情" and the page stays as it was. The web view runs no script.
#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Platform/UI/WebView.h"
#include "Platform/UI/WebViewDelegate.h"

class NvPlugInfoContentView : public NvCommonController, public pf::ui::WebViewDelegate {
public:
    static constexpr const char* kDefaultPage = "resource/html/index_normal_default.html";

    NvPlugInfoContentView();
    ~NvPlugInfoContentView() override;

    void setPlugInUrlArray(const std::vector<std::string>& paths);
    // The folder whose files the page may load.
    void setPluginFolder(const std::string& folder) { pluginFolder_ = folder; }
    const std::vector<std::string>& plugInUrlArray() const { return urls_; }
    const std::shared_ptr<pf::ui::WebView>& webView() const { return webView_; }

    void loadView() override;
    bool webViewShouldStartLoadWithRequestNavigationType(pf::ui::WebView&, const pf::net::URLRequest& request,
                                                         pf::ui::WebViewNavigationType) override;

private:
    bool isAllowedFile(const std::string& url) const;

    std::vector<std::string> urls_;
    size_t index_ = 0;
    std::string pluginFolder_;
    std::shared_ptr<pf::ui::WebView> webView_;
};
