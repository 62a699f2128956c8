#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Core/Files.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/WebView.h"
#include "Platform/UI/testing/PlatformScreenTesting.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TestEnvironment.h"

using namespace pf::ui;
namespace t = pf::ui::testing;

namespace {

class Recorder : public pf::Object, public WebViewDelegate {
public:
    std::vector<std::string> calls;
    std::string refusePrefix = "sms:";
    bool webViewShouldStartLoadWithRequestNavigationType(WebView&, const pf::net::URLRequest& r,
                                                         WebViewNavigationType type) override {
        calls.push_back("should " + r.url + " " + std::to_string(int(type)));
        return r.url.rfind(refusePrefix, 0) != 0;
    }
    void webViewDidStartLoad(WebView&) override { calls.push_back("start"); }
    void webViewDidFinishLoad(WebView&) override { calls.push_back("finish"); }
    void webViewDidFailLoadWithError(WebView&, const pf::Error& e) override {
        calls.push_back("fail " + std::to_string(e.code));
    }
    std::string joined() const {
        std::string s;
        for (auto& c : calls) s += (s.empty() ? "" : " | ") + c;
        return s;
    }
};

std::string page(const std::string& title, const std::string& body) {
    return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

TEST(WebViewTest, LoadsFollowsLinksAndKeepsItsHistory) {
    testsupport::HttpTestServer server;
    server.http().Get("/a", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(page("A", "<p>第一页 Page A</p><p><a href=\"/b\">to B</a></p>"), "text/html; charset=utf-8");
    });
    server.http().Get("/b", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(page("B", "<p>Page B</p><a href=\"sms:13800138000\">send</a> <a href=\"tel:10086\">call</a>"),
                        "text/html");
    });
    server.http().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        res.set_content(page("S", "slow"), "text/html");
    });
    server.http().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content(page("404", "no such page"), "text/html");
    });
    server.start();

    std::vector<std::string> opened;
    Application::sharedApplication().setURLHandlerForScheme("tel", [&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    auto window = t::makeScreen();
    auto web = std::make_shared<WebView>(pf::gfx::Rect(0, 20, 320, 416));
    auto rec = std::make_shared<Recorder>();
    web->setDelegate(rec);
    window->addSubview(web);
    auto settle = [&] { ASSERT_TRUE(pf::RunLoop::main().runUntil([&] { return !web->isLoading(); })); t::runUntilIdle(); };

    const std::string a = server.url("/a"), b = server.url("/b"), slow = server.url("/slow");
    struct Step {
        std::string name;
        std::function<void()> act;
        std::string calls;
        std::string shows;  // a text of the page after the step
        bool back, forward;
    };
    const std::vector<Step> steps = {
        {"load", [&] { web->loadRequest(pf::net::URLRequest::requestWithURL(a)); }, "should " + a + " 5 | start | finish",
         "第一页 Page A", false, false},
        {"tap a link", [&] { EXPECT_TRUE(t::tapLink(*web, "to B")); }, "should " + b + " 0 | start | finish", "Page B", true,
         false},
        {"back", [&] { web->goBack(); }, "should " + a + " 2 | start | finish", "Page A", false, true},
        {"forward", [&] { web->goForward(); }, "should " + b + " 2 | start | finish", "Page B", true, false},
        {"reload", [&] { web->reload(); }, "should " + b + " 3 | start | finish", "Page B", true, false},
        {"a refused link loads nothing", [&] { EXPECT_TRUE(t::tapLink(*web, "send")); },
         "should sms:13800138000 0", "Page B", true, false},
        {"a phone link goes to the phone", [&] { EXPECT_TRUE(t::tapLink(*web, "call")); }, "should tel:10086 0", "Page B",
         true, false},
        {"stop cancels", [&] {
             web->loadRequest(pf::net::URLRequest::requestWithURL(slow));
             pf::RunLoop::main().runOnce();
             web->stopLoading();
         },
         "should " + slow + " 5 | start | fail -999", "Page B", true, false},
        {"a newer load cancels the older", [&] {
             web->loadRequest(pf::net::URLRequest::requestWithURL(slow));
             web->loadRequest(pf::net::URLRequest::requestWithURL(a));
         },
         "should " + slow + " 5 | should " + a + " 5 | fail -999 | start | finish", "Page A", true, false},
        {"an error page still shows", [&] { web->loadRequest(pf::net::URLRequest::requestWithURL(server.url("/missing"))); },
         "should " + server.url("/missing") + " 5 | start | finish", "no such page", true, false},
        {"no server: the page stays", [&] { web->loadRequest(pf::net::URLRequest::requestWithURL("http://127.0.0.1:1/x")); },
         "should http://127.0.0.1:1/x 5 | start | fail -1004", "no such page", true, false},
        {"the page shown, asked for again, adds no entry",
         [&] { web->loadRequest(pf::net::URLRequest::requestWithURL(server.url("/missing"))); },
         "should " + server.url("/missing") + " 5 | start | finish", "no such page", true, false},
        {"so back leaves it", [&] { web->goBack(); }, "should " + a + " 2 | start | finish", "Page A", true, true},
    };
    for (auto& s : steps) {
        SCOPED_TRACE(s.name);
        rec->calls.clear();
        s.act();
        settle();
        EXPECT_EQ(rec->joined(), s.calls);
        EXPECT_NE(web->pageText().find(s.shows), std::string::npos) << web->pageText();
        EXPECT_EQ(web->canGoBack(), s.back);
        EXPECT_EQ(web->canGoForward(), s.forward);
    }
    EXPECT_EQ(opened, std::vector<std::string>{"tel:10086"});
    EXPECT_EQ(web->pageTitle(), "A");
}

TEST(WebViewTest, ShowsTextAndFilesAndResolvesLinksAgainstTheBase) {
    const std::string dir = testsupport::homePath() + "/pages";
    pf::Files::createDirectories(dir);
    const std::string html = page("帮助", "<h1>帮助</h1><a href=\"two.html\">下一页</a>");
    pf::Files::writeAtomically(dir + "/one.html", pf::Data(html.begin(), html.end()));
    const std::string two = page("二", "<p>第二页</p>");
    pf::Files::writeAtomically(dir + "/two.html", pf::Data(two.begin(), two.end()));

    auto window = t::makeScreen();
    auto web = std::make_shared<WebView>(pf::gfx::Rect(0, 20, 320, 416));
    auto rec = std::make_shared<Recorder>();
    web->setDelegate(rec);
    window->addSubview(web);
    const std::string one = "file://" + dir + "/one.html";
    struct Case {
        std::string name;
        std::function<void()> act;
        std::string calls;
        std::string shows;
    };
    const std::vector<Case> cases = {
        {"HTML text", [&] { web->loadHTMLStringBaseURL("<b>你好</b> world", ""); }, "should about:blank 5 | start | finish",
         "你好 world"},
        {"a file", [&] { web->loadRequest(pf::net::URLRequest::requestWithURL(one)); }, "should " + one + " 5 | start | finish",
         "帮助"},
        {"its relative link", [&] { EXPECT_TRUE(t::tapLink(*web, "下一页")); },
         "should file://" + dir + "/two.html 0 | start | finish", "第二页"},
        {"text with a base: links resolve against it",
         [&] {
             web->loadHTMLStringBaseURL("<a href=\"one.html\">back home</a>", "file://" + dir + "/");
             t::runUntilIdle();
             rec->calls.clear();
             EXPECT_TRUE(t::tapLink(*web, "back home"));
         },
         "should " + one + " 0 | start | finish", "帮助"},
        {"a missing file fails and leaves the page", [&] {
             web->loadRequest(pf::net::URLRequest::requestWithURL("file://" + dir + "/none.html"));
         },
         "should file://" + dir + "/none.html 5 | start | fail -1100", "帮助"},
        {"a folder is no page", [&] { web->loadRequest(pf::net::URLRequest::requestWithURL("file://" + dir)); },
         "should file://" + dir + " 5 | start | fail -1100", "帮助"},
        {"the blank page", [&] { web->loadRequest(pf::net::URLRequest::requestWithURL("about:blank")); },
         "should about:blank 5 | start | finish", ""},
        {"an address nobody handles", [&] { web->loadRequest(pf::net::URLRequest::requestWithURL("gopher://x")); },
         "should gopher://x 5 | fail -1002", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        rec->calls.clear();
        c.act();
        t::runUntilIdle();
        EXPECT_EQ(rec->joined(), c.calls);
        EXPECT_NE(web->pageText().find(c.shows), std::string::npos) << web->pageText();
    }
    // A long page scrolls.
    std::string longPage;
    for (int i = 0; i < 80; ++i) longPage += "<p>line " + std::to_string(i) + "</p>";
    web->loadHTMLStringBaseURL(longPage, "");
    t::runUntilIdle();
    EXPECT_GT(web->scrollView()->contentSize().height, 1000);

    // The page is painted: dark text on white.
    web->loadHTMLStringBaseURL("<h1>通讯录帮助</h1><p>第一步：打开<a href=\"x\">设置</a>。</p><ul><li>一</li><li>二</li></ul>", "");
    t::runUntilIdle();
    const std::string shot = testsupport::homePath() + "/web.png";
    ASSERT_TRUE(t::saveScreenshot(shot));
    auto img = pf::gfx::Image::imageWithContentsOfFile(shot);
    ASSERT_TRUE(img);
    int dark = 0;
    for (int y = 40; y < 200; ++y)
        for (int x = 0; x < 640; x += 2) dark += (img->pixelARGB(x, y) & 0xff) < 0x60;
    EXPECT_GT(dark, 200);
    if (const char* keep = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(shot, std::string(keep) + "/web-page.png", std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
