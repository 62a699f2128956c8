#include "Classes/UI/Sync/VellOstrelWebModelController.h"

#include "Classes/UI/Sync/VellOstrelSkit.h"
#include "Classes/UI/UIBase/Widget/WebModelController.h"
#include "Platform/Core/Bundle.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/NavigationController.h"

using namespace pf::ui;

namespace {

constexpr int kSendButton = 1;

std::string L(const char* text) { return pf::Bundle::localizedString(text); }

}  // namespace

VellOstrelWebModelController::VellOstrelWebModelController(std::string url, const std::string& title, bool loadHTMLFile)
    : _webURL(std::move(url)), _loadHTMLFile(loadHTMLFile) {
    setTitle(title);
}

void VellOstrelWebModelController::setNetworkActivity(bool on) {
    Application::sharedApplication().setNetworkActivityIndicatorVisible(on);
}

void VellOstrelWebModelController::viewDidLoad() {
    VellOstrelBaseViewController::viewDidLoad();
    _mWebView = std::make_shared<WebView>(pf::gfx::Rect{0, 0, 320, 416});
    _mWebView->setDelegate(std::static_pointer_cast<WebViewDelegate>(self()));
    view()->addSubview(_mWebView);
}

void VellOstrelWebModelController::viewDidAppear(bool animated) {
    VellOstrelBaseViewController::viewDidAppear(animated);
    auto nav = navigationController();
    if (nav) nav->setToolbarHiddenAnimated(false, true);
    const auto space = [] { return BarButtonItem::itemWithSystemItem(BarButtonSystemItem::FlexibleSpace, {}); };
    const auto fixed = [] {
        auto item = BarButtonItem::itemWithSystemItem(BarButtonSystemItem::FixedSpace, {});
        item->setWidth(70);
        return item;
    };
    const auto button = [&](const char* picture, void (VellOstrelWebModelController::*action)()) {
        auto item = BarButtonItem::itemWithImage(VellOstrelSkit::loadImage(picture), BarButtonItemStyle::Plain,
                                                 pf::Action(self(), action));
        item->setEnabled(false);
        return item;
    };
    auto back = button("TBBackward.png", &VellOstrelWebModelController::clickBack);
    back->setTag(kBackTag);
    items_ = {space(),
              back,
              fixed(),
              button("TBForward.png", &VellOstrelWebModelController::clickForward),
              fixed(),
              button("TBStop.png", &VellOstrelWebModelController::clickCancel),
              space()};
    setToolbarItems(items_);
    if (_webURL.empty()) return;
    if (_loadHTMLFile) _mWebView->loadHTMLStringBaseURL(_webURL, "");
    else _mWebView->loadRequest(pf::net::URLRequest::requestWithURL(_webURL));
}

void VellOstrelWebModelController::viewWillDisappear(bool animated) {
    VellOstrelBaseViewController::viewWillDisappear(animated);
    if (auto nav = navigationController()) nav->setToolbarHiddenAnimated(true, true);
    setNetworkActivity(false);
}

void VellOstrelWebModelController::clickBack() { _mWebView->goBack(); }
void VellOstrelWebModelController::clickForward() { _mWebView->goForward(); }

void VellOstrelWebModelController::clickCancel() {
    if (_barBtn2State == 1) {
        _barBtn2State = 0;
        if (_lastRequest) _mWebView->loadRequest(*_lastRequest);
        return;
    }
    _mWebView->stopLoading();
    changeBtnState(3);
    setNetworkActivity(false);
    _barBtn2State = 1;
}

void VellOstrelWebModelController::changeBtnState(int state) {
    if (items_.size() < 7 || !_mWebView) return;
    items_[1]->setEnabled(_mWebView->canGoBack());
    items_[3]->setEnabled(_mWebView->canGoForward());
    switch (state) {
    case 0:
        items_[5]->setImage(VellOstrelSkit::loadImage("TBStop.png"));
        _barBtn2State = 0;
        break;
    case 1: items_[5]->setEnabled(true); break;
    case 2:
    case 3:
        items_[5]->setImage(VellOstrelSkit::loadImage("TBRefresh.png"));
        _barBtn2State = 1;
        break;
    default: break;
    }
}

bool VellOstrelWebModelController::webViewShouldStartLoadWithRequestNavigationType(WebView&,
                                                                                  const pf::net::URLRequest& request,
                                                                                  WebViewNavigationType) {
    setNetworkActivity(true);
    _lastRequest = request;
    changeBtnState(0);
    if (request.url.rfind("sms:", 0) != 0) return true;
    showAskSMSAlertView(request.url);
    return false;
}

void VellOstrelWebModelController::webViewDidStartLoad(WebView&) { changeBtnState(1); }

void VellOstrelWebModelController::webViewDidFinishLoad(WebView&) {
    changeBtnState(2);
    setNetworkActivity(false);
}

void VellOstrelWebModelController::webViewDidFailLoadWithError(WebView&, const pf::Error& error) {
    if (error.code != WebView::kErrorCancelled) {
        auto alert = std::make_shared<AlertView>(L("错误"), L("网络链接失败，请检查您的网络."),
                                                 std::weak_ptr<AlertViewDelegate>(), L("确定"), std::vector<std::string>{});
        alert->show();
    }
    setNetworkActivity(false);
}

std::string VellOstrelWebModelController::smsAddressForNumber(const std::string& number) {
    std::string dial;
    for (char c : number)
        if ((c >= '0' && c <= '9') || c == '+' || c == '*' || c == '#') dial += c;
    return "sms:" + dial;
}

void VellOstrelWebModelController::showAskSMSAlertView(const std::string& address) {
    const auto number = WebModelController::smsNumberOfAddress(address);
    if (!number) return;
    smsNumber_ = *number;
    _SMSAskView = std::make_shared<AlertView>(WebModelController::smsAlertTitleForNumber(*number), "",
                                              std::static_pointer_cast<AlertViewDelegate>(self()), L("取消"),
                                              std::vector<std::string>{L("发短信")});
    _SMSAskView->show();
}

void VellOstrelWebModelController::alertViewClickedButtonAtIndex(AlertView& alert, int index) {
    if (&alert != _SMSAskView.get() || index != kSendButton) return;
    auto& app = Application::sharedApplication();
    const std::string address = smsAddressForNumber(smsNumber_);
    if (app.canOpenURL(address)) app.openURL(address);
}
