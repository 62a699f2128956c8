// The sync screens' web page: a page given as HTML, stop while loading and reload after, the
// cancelled load without an alert, a failed one with it, and "sms:" links.
#include "Classes/UI/Sync/VellOstrelWebModelController.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Platform/Core/Clock.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/Classes/UI/Sync/SyncLoginScreenRig.h"
#include "tests/support/HttpTestServer.h"

using namespace pf::ui;
using namespace synctest;
using Web = VellOstrelWebModelController;

namespace {

class WebPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        window = t::makeScreen();
        nav = NvNavigationController::withRootViewController(std::make_shared<NvCommonController>());
        window->setRootViewController(nav);
        t::runUntilIdle();
    }
    std::shared_ptr<Web> show(std::shared_ptr<Web> web) {
        nav->pushViewControllerAnimated(web, false);
        t::advance(1);
        return web;
    }
    bool loads(Web& web, const std::string& url) {
        return web.webViewShouldStartLoadWithRequestNavigationType(*web.webView(), pf::net::URLRequest::requestWithURL(url),
                                                                   WebViewNavigationType::LinkClicked);
    }
    std::shared_ptr<Window> window;
    std::shared_ptr<NvNavigationController> nav;
};

TEST_F(WebPageTest, AnHtmlPageLoadsWithoutTheNetworkAndReloads) {
    auto web = show(std::make_shared<Web>("<html><body><p>通讯录网页</p></body></html>", "云端", true));
    ASSERT_TRUE(ostreltest::RunUntil([&] { return !web->webView()->isLoading(); }));
    t::runUntilIdle();
    EXPECT_NE(web->webView()->pageText().find("通讯录网页"), std::string::npos);
    EXPECT_FALSE(nav->isToolbarHidden());
    ASSERT_EQ(web->toolItems().size(), 7u);
    EXPECT_EQ(web->toolItems()[1]->tag(), Web::kBackTag);
    EXPECT_EQ(web->barBtn2State(), 1) << "finished: the third button reloads";
    EXPECT_FALSE(Application::sharedApplication().isNetworkActivityIndicatorVisible());
    web->clickCancel();
    EXPECT_EQ(web->barBtn2State(), 0);
    EXPECT_EQ(shownAlert(), nullptr);
    nav->popViewControllerAnimated(false);
    t::advance(1);
    EXPECT_TRUE(nav->isToolbarHidden());
}

TEST_F(WebPageTest, StopWhileLoadingShowsNoAlertAndAFailureDoes) {
    testsupport::HttpTestServer server;
    std::atomic<bool> release{false};
    server.http().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        for (int i = 0; i < 300 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.set_content("<p>slow</p>", "text/html");
    });
    server.start();
    auto web = show(std::make_shared<Web>(server.url("/slow"), "云端"));
    EXPECT_TRUE(web->webView()->isLoading());
    EXPECT_EQ(web->barBtn2State(), 0);
    EXPECT_TRUE(Application::sharedApplication().isNetworkActivityIndicatorVisible());
    web->clickCancel();
    t::runUntilIdle();
    EXPECT_FALSE(web->webView()->isLoading());
    EXPECT_EQ(web->barBtn2State(), 1);
    EXPECT_EQ(shownAlert(), nullptr) << "a stopped load is no failure";
    EXPECT_FALSE(Application::sharedApplication().isNetworkActivityIndicatorVisible());
    release = true;
    server.stop();

    // A page that cannot be reached tells so.
    auto gone = show(std::make_shared<Web>("http://127.0.0.1:9/none", "云端"));
    ASSERT_TRUE(ostreltest::RunUntil([&] { return !gone->webView()->isLoading(); }));
    EXPECT_EQ(takeAlert(), "网络链接失败，请检查您的网络.");
}

TEST_F(WebPageTest, SmsLinksAskAndHandOnlyTheDialCharacters) {
    std::vector<std::string> opened;
    Application::sharedApplication().setURLHandlerForScheme("sms", [&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto web = show(std::make_shared<Web>("", "云端"));
    EXPECT_FALSE(loads(*web, "sms:13800138000"));
    ASSERT_TRUE(web->smsAskView());
    EXPECT_EQ(web->smsAskView()->title(), "138-0013-8000");
    ASSERT_TRUE(t::answerAlert("发短信"));
    t::advance(1);
    EXPECT_EQ(opened, (std::vector<std::string>{"sms:13800138000"}));

    EXPECT_FALSE(loads(*web, "sms:10086"));
    EXPECT_EQ(web->smsAskView()->title(), "10086");
    ASSERT_TRUE(t::answerAlert("取消"));
    t::advance(1);
    EXPECT_EQ(opened.size(), 1u);

    EXPECT_FALSE(loads(*web, "sms://10086&body=x;rm"));
    ASSERT_TRUE(t::answerAlert("发短信"));
    t::advance(1);
    EXPECT_EQ(opened.back(), "sms:10086") << "dial characters only";
    EXPECT_EQ(Web::smsAddressForNumber("+86 138-0013"), "sms:+861380013");
    EXPECT_TRUE(loads(*web, "http://example.com/"));
    Application::sharedApplication().setURLHandlerForScheme("sms", {});
}

}  // namespace
