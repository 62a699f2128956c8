#include "Classes/UI/Register/SMSSoftViewController.h"

#include "Platform/Core/Bundle.h"
#include "Platform/Core/StringFormat.h"
#include "Platform/Net/URLRequest.h"

using namespace pf::ui;

void SMSSoftViewController::loadView() {
    NvCommonController::loadView();
    view()->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    setTitle("资费说明和隐私条例");
    setTitleBarButtonItem(true, "取消",
                          pf::Action(sharedAs<SMSSoftViewController>(), &SMSSoftViewController::cancelButtonClicked));
    webView_ = std::make_shared<WebView>(pf::gfx::Rect{0, 0, 320, 416});
    view()->addSubview(webView_);
    const std::string url = "file://" + pf::stringWithFormat("%@/%@", pf::Bundle::resourcePath(), std::string(kPageFile));
    webView_->loadRequest(pf::net::URLRequest::requestWithURL(url));
}

void SMSSoftViewController::cancelButtonClicked() { dismissModalViewControllerAnimated(true); }

void SMSSoftViewController::back() { dismissModalViewControllerAnimated(true); }
