#pragma once
// One web page (or a given HTML text) inside the sync screens, with back, forward and
// stop/reload on the navigation toolbar. An "sms:" link is not loaded: the page asks, then
// hands the platform an "sms:" address of the number's dial characters only. A load failure
// shows the network alert, except one cut short by a newer load or by stop (-999).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/UI/Sync/VellOstrelBaseViewController.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/AlertViewDelegate.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/WebView.h"
#include "Platform/UI/WebViewDelegate.h"

class VellOstrelWebModelController : public VellOstrelBaseViewController,
                                     public pf::ui::WebViewDelegate,
                                     public pf::ui::AlertViewDelegate {
public:
    static constexpr int kBackTag = 100;

    VellOstrelWebModelController(std::string url, const std::string& title, bool loadHTMLFile = false);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void clickBack();
    void clickForward();
    void clickCancel();
    // 0 request accepted, 1 load started, 2 load finished, 3 stopped by the user.
    void changeBtnState(int state);
    void showAskSMSAlertView(const std::string& address);
    // The address handed to the platform for a number: "sms:" and its dial characters.
    static std::string smsAddressForNumber(const std::string& number);

    bool webViewShouldStartLoadWithRequestNavigationType(pf::ui::WebView&, const pf::net::URLRequest& request,
                                                         pf::ui::WebViewNavigationType) override;
    void webViewDidStartLoad(pf::ui::WebView&) override;
    void webViewDidFinishLoad(pf::ui::WebView&) override;
    void webViewDidFailLoadWithError(pf::ui::WebView&, const pf::Error& error) override;
    void alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;

    const std::string& webURL() const { return _webURL; }
    bool loadHTMLFile() const { return _loadHTMLFile; }
    const std::optional<pf::net::URLRequest>& lastRequest() const { return _lastRequest; }
    const std::shared_ptr<pf::ui::WebView>& webView() const { return _mWebView; }
    const std::shared_ptr<pf::ui::AlertView>& smsAskView() const { return _SMSAskView; }
    const std::vector<std::shared_ptr<pf::ui::BarButtonItem>>& toolItems() const { return items_; }
    int barBtn2State() const { return _barBtn2State; }

private:
    std::shared_ptr<VellOstrelWebModelController> self() { return sharedAs<VellOstrelWebModelController>(); }
    static void setNetworkActivity(bool on);

    std::string _webURL;
    bool _loadHTMLFile = false;
    std::optional<pf::net::URLRequest> _lastRequest;
    std::shared_ptr<pf::ui::WebView> _mWebView;
    std::shared_ptr<pf::ui::AlertView> _SMSAskView;
    std::string smsNumber_;
    int _barBtn2State = 0;
    std::vector<std::shared_ptr<pf::ui::BarButtonItem>> items_;
};
