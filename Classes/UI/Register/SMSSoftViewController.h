#pragma once
// The tariff note and privacy terms that the agreement checkbox of the account screen accepts:
// the bundle's page in a web view under "取消", which closes the page, also when the file is
// missing and the view stays empty.
#include <memory>

#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Platform/UI/WebView.h"

class SMSSoftViewController : public NvCommonController {
public:
    static constexpr const char* kPageFile = "resource/html/protocol.html";

    void loadView() override;
    void cancelButtonClicked();
    void back();

    const std::shared_ptr<pf::ui::WebView>& webView() const { return webView_; }

private:
    std::shared_ptr<pf::ui::WebView> webView_;
};
