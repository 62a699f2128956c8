// A plug-in's messages as local pages, its kept three, its resource zip and head image.
#include <filesystem>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Graphics/Image.h"
#include "tests/Classes/Kernel/Tools/PluginFixture.h"
#include "tests/support/HttpTestServer.h"

namespace {

using namespace plugintest;

class NvPluginNodeTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        receiveList({listEntry(1, "101", 1), listEntry(2, "102", 0)});
        node = manager().getPluginList()[0];
    }
    std::string zipMessage(const std::vector<std::pair<std::string, std::string>>& entries,
                           const std::string& name = "m1") {
        writeZip(pluginFolder() + "/" + name + ".zip", entries);
        deliver("101", name, ZrMessageEntity::kTypePlugin);
        return name;
    }
    std::shared_ptr<NvPluginNode> node;
};

TEST_F(NvPluginNodeTest, EachTextHasItsOwnEscapedPageAndTheLastThreeAreKept) {
    for (int i = 0; i < 4; ++i) deliver("101", "text " + std::to_string(i) + " <b>&\"'", ZrMessageEntity::kTypeText, 50);
    const auto& kept = node->messages();
    ASSERT_EQ(kept.size(), 3u);
    std::vector<std::string> pages;
    for (const auto& m : kept) pages.push_back(m->msgContent());
    // Same time: told apart by position; the oldest one's page went with it.
    EXPECT_EQ(std::filesystem::path(pages[0]).filename(), "msg_50_1.html");
    EXPECT_FALSE(pf::Files::exists(std::filesystem::path(pages[0]).replace_filename("msg_50_0.html")));
    for (int i = 0; i < 3; ++i) {
        const std::string html = readText(pages[size_t(i)]);
        EXPECT_NE(html.find("text " + std::to_string(i + 1) + " &lt;b&gt;&amp;&quot;&#39;"), std::string::npos);
        EXPECT_NE(html.find(pf::Bundle::resourcePath() + "/resource/icon/Zl_Tool/html_sorry_icon.png"),
                  std::string::npos);
        EXPECT_EQ(kept[size_t(i)]->msgBrief(), std::optional<std::string>("订阅提醒"));
    }
    EXPECT_EQ(node->getUnReadMsgCount(), 3);

    // The file holds the three; a fresh node reads them once it needs them.
    auto fresh = NvPluginNode::nodeWithDict(listEntry(1, "101", 1));
    fresh->setPluginLocalStatus(false);
    EXPECT_EQ(fresh->getUnReadMsgCount(), 0);  // switched off: nothing counts, nothing read
    EXPECT_TRUE(fresh->messages().empty());
    fresh->setPluginLocalStatus(true);
    EXPECT_EQ(fresh->getUnReadMsgCount(), 3);
    EXPECT_EQ(fresh->messages()[2]->msgContent(), pages[2]);
    EXPECT_EQ(fresh->getPreMessage(fresh->messages()[0]), nullptr);
    EXPECT_EQ(fresh->getBackMessage(fresh->messages()[2]), nullptr);
    EXPECT_EQ(fresh->getBackMessage(fresh->messages()[1]), fresh->messages()[2]);

    fresh->setMessageHasRead();
    EXPECT_EQ(fresh->getUnReadMsgCount(), 0);
    // A message arriving at a node that had not read its file yet keeps the stored ones.
    auto another = NvPluginNode::nodeWithDict(listEntry(1, "101", 1));
    another->addLastMessageText(std::make_shared<NvPluginMessage>());
    EXPECT_EQ(another->messages().size(), 3u);
    EXPECT_EQ(another->messages()[0]->msgContent(), pages[1]);
    EXPECT_EQ(another->getUnReadMsgCount(), 0);  // switched off in the entry

    // Cleared: file and pages gone; the next message is the only one stored.
    another->clearMessage();
    for (const auto& page : pages) EXPECT_FALSE(pf::Files::exists(page));
    EXPECT_FALSE(pf::Files::exists(*NvFileManager::pathForPluginMessage("101")));
    another->addLastMessageText(std::make_shared<NvPluginMessage>());
    auto last = NvPluginNode::nodeWithDict(listEntry(1, "101", 1));
    last->loadLastThreeMessage();
    EXPECT_EQ(last->messages().size(), 1u);
}

TEST_F(NvPluginNodeTest, AZipMessageOpensItsFirstVisibleFolder) {
    zipMessage({{".hidden/x.txt", "x"}, {"._meta", "m"}, {"page/index.html", "<p>hi</p>"}, {"page/info.txt", "今日天气"}});
    ASSERT_EQ(heard->messages.size(), 1u);
    const auto& m = heard->messages[0];
    EXPECT_EQ(m->msgContent(), pluginFolder() + "/101/m1/page/index.html");
    EXPECT_EQ(readText(m->msgContent()), "<p>hi</p>");
    EXPECT_EQ(m->msgBrief(), std::optional<std::string>("今日天气"));

    // Without a folder the message folder is the page folder; without "info.txt" no brief.
    zipMessage({{"index.html", "flat"}}, "m2");
    ASSERT_EQ(heard->messages.size(), 2u);
    EXPECT_EQ(heard->messages[1]->msgContent(), pluginFolder() + "/101/m2/index.html");
    EXPECT_FALSE(heard->messages[1]->msgBrief());
}

TEST_F(NvPluginNodeTest, RefusedZipMessagesAreDroppedAndWriteNothing) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> entries;
    };
    const std::string big(NvPluginNode::kMaxUnpackedBytes / 2 + 1, 'a');
    const std::vector<Case> cases = {
        {"trav", {{"../../escape.txt", "x"}, {"page/index.html", "p"}}},
        {"bomb", {{"page/a.bin", big}, {"page/b.bin", big}}},
    };
    for (const auto& c : cases) {
        zipMessage(c.entries, c.name);
        EXPECT_TRUE(heard->messages.empty()) << c.name;
        EXPECT_FALSE(pf::Files::exists(pluginFolder() + "/101/" + c.name)) << c.name;
    }
    EXPECT_FALSE(pf::Files::exists(pluginFolder() + "/escape.txt"));
    // An oversized archive is not opened; a name that is no file name is not used.
    const std::string huge(NvPluginNode::kMaxZipBytes + 1, 'z');
    pf::Files::writeAtomically(pluginFolder() + "/huge.zip", pf::Data(huge.begin(), huge.end()));
    deliver("101", "huge", ZrMessageEntity::kTypePlugin);
    deliver("101", "..", ZrMessageEntity::kTypePlugin);
    EXPECT_TRUE(heard->messages.empty());
    EXPECT_TRUE(node->messages().empty());
}

TEST_F(NvPluginNodeTest, ResourcesComeOnlyFromAllowedOriginsAndOnlyWhenComplete) {
    testsupport::HttpTestServer server;
    std::string resource;
    writeZip(pluginFolder() + "/fixture.zip", {{"head.png", "not really a png"}, {"icon/a.txt", "a"}});
    resource = readText(pluginFolder() + "/fixture.zip");
    int status = 404;
    server.http().Get("/res.zip", [&](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content(resource, "application/zip");
    });
    server.start();
    const std::string url = server.url("/res.zip");
    const std::string archive = *NvFileManager::pathForPluginResTemp("101");
    const auto waitFor = [&](size_t requests) {
        pf::RunLoop::main().runUntil([&] {
            return server.requestCount() >= requests && !NvHttpManager::getInstance().isTaskExist(archive);
        }, 2.0);
    };
    const std::string head = *node->getHeadImageUri();

    // Not on the setting's origins: never asked.
    node->setPluginResUrl(url);
    node->getPluginRes();
    EXPECT_FALSE(NvHttpManager::getInstance().isTaskExist(archive));

    pf::Settings::set("PluginResourceOrigins", "https://vell.example, http://127.0.0.1:" + std::to_string(server.port()));
    EXPECT_TRUE(NvPluginNode::isAllowedResourceUrl("https://cdn.vell.example/r.zip"));
    EXPECT_FALSE(NvPluginNode::isAllowedResourceUrl("http://cdn.vell.example/r.zip"));
    EXPECT_FALSE(NvPluginNode::isAllowedResourceUrl("https://vell.example@evil.example/r.zip"));
    EXPECT_FALSE(NvPluginNode::isAllowedResourceUrl("https://evilvell.example/r.zip"));

    // A 404 is a completed exchange, but nothing is kept; the next round asks again.
    node->getPluginRes();
    waitFor(1);
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_FALSE(pf::Files::exists(archive));
    EXPECT_FALSE(pf::Files::exists(archive + ".part"));
    EXPECT_FALSE(pf::Files::exists(head));

    status = 200;
    node->reGetPluginRes();
    waitFor(2);
    EXPECT_TRUE(pf::Files::exists(archive));
    EXPECT_EQ(readText(head), "not really a png");
    // Kept and unpacked: a later round only unpacks again when the head image is gone.
    pf::Files::remove(head);
    node->reGetPluginRes();
    EXPECT_TRUE(pf::Files::exists(head));
    EXPECT_EQ(server.requestCount(), 2u);
    server.stop();
}

TEST_F(NvPluginNodeTest, TheHeadImageFallsBackToTheDefaultIcon) {
    const auto fallback = ObrImagePool::defaultPool().IconImageForNameCache("Zl_Tool/subscription_default_icon.png", true);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(node->pluginHeadImage(), fallback);
    // Kept for the node's life, even once resources arrive.
    auto image = testsupport::MessagingFakes::image(10, 10);
    ASSERT_TRUE(pf::Files::writeAtomically(*node->getHeadImageUri(), image->pngData()));
    EXPECT_EQ(node->pluginHeadImage(), fallback);
    auto next = NvPluginNode::nodeWithDict(listEntry(1, "101", 1));
    EXPECT_NE(next->pluginHeadImage(), fallback);
    EXPECT_EQ(next->pluginHeadImage()->size().width, 10);
}

}  // namespace
