// The template cloud against the fake sync and update server on 127.0.0.1: what it sends, how
// template replies merge, the refresh period, the pictures and a restart.
#include "Classes/Kernel/Tools/NvSmsCloudManager.h"

#include <atomic>

#include "Classes/Kernel/Tools/CategoryRequest.h"
#include "Classes/Kernel/Tools/SMSRequest.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "tests/Classes/Kernel/Tools/SmsCloudFixture.h"

namespace {

using namespace smscloudtest;
using testsupport::StatisticsServer;

// Draws a 4 by 4 picture at scale 1 and returns its PNG bytes, so the picture tests have a body
// that really decodes. The image has to be taken before end(), which closes the drawing context
// that begin() opened.
std::string png() {
    pf::gfx::ImageContext::begin(pf::gfx::Size{4, 4}, false, 1);
    pf::gfx::Context::current()->setFillColor(pf::gfx::Color(0.2, 0.5, 0.8, 1));
    pf::gfx::Context::current()->fillRect(pf::gfx::Rect(0, 0, 4, 4));
    auto bytes = pf::gfx::ImageContext::currentImage()->pngData();
    pf::gfx::ImageContext::end();
    return std::string(bytes.begin(), bytes.end());
}

// Collects the class id of each finished download in the order they are told. Failed downloads are
// told too: the picture test further down counts four ids although three of its bodies are bad.
struct Pictures : NvCloudImgDownloadObserver {
    void didImgDownload(int classId) override { ids.push_back(classId); }
    std::vector<int> ids;
};

class SmsCloudServerTest : public SmsCloudTest {
protected:
    template <class T>
    void answer(const std::string& function, const std::string& attribute, const T& record) {
        // The packet is built once and captured by value, so the handler can answer later posts
        // after record is gone. Scripting the same function again replaces the answer, which the
        // tests use to change the reply between two requests.
        const auto a = StatisticsServer::replyPacket(function, attribute, record);
        server.script(function, [a](const StatisticsServer::Post&) { return a; });
    }
    void answerTemplates(const VELLOSTREL::SMSResponse& reply) { answer("getSms", "smsout", reply); }
    // The template requests as the server read them.
    std::vector<VELLOSTREL::SMSRequest> smsRequests() {
        // Decodes the getSms posts received so far in order of arrival, so back() is the latest
        // request. The list keeps growing during a test and is not cleared between steps.
        std::vector<VELLOSTREL::SMSRequest> out;
        for (auto& p : server.posts("getSms")) {
            VELLOSTREL::SMSRequest r;
            p.packet->get("smsreq", r);
            out.push_back(r);
        }
        return out;
    }
    // Sends one template request and runs the main loop until the total of recorded notifications
    // reaches notes. That total counts earlier ones of any name, so a caller passes what it has
    // already heard plus one. A failed ASSERT_TRUE leaves just this helper; the test goes on.
    void refresh(int classId, bool more, int notes) {
        manager().requestSmsCloudSmsContentUpdateCheckWithClassIDWithMode(classId, more);
        ASSERT_TRUE(pf::RunLoop::main().runUntil([&] { return int(heard->notes.size()) >= notes; }, 10));
    }
    // Names in the picture folder, without those holding ".download". They are sorted so that a
    // comparison does not depend on the order in which the folder is listed.
    std::vector<std::string> pictureFiles() {
        std::vector<std::string> files;
        for (auto& f : pf::Files::list(*NvFileManager::docPath() + "/could_class_imgs"))
            if (f.find(".download") == std::string::npos) files.push_back(f);
        std::sort(files.begin(), files.end());
        return files;
    }
    // The condition is never true, so the loop runs the full 0.3 seconds. Call it before checking
    // that something did not happen, to give a late reply the chance to show up.
    void settle() { pf::RunLoop::main().runUntil([] { return false; }, 0.3); }

    StatisticsServer server;
};

TEST_F(SmsCloudServerTest, CategoriesTemplatesPagesPicturesAndARestart) {
    server.serve("/p/1.png", png());
    // Served with a trailing slash, while the expected file name below is built from the address
    // without it.
    server.serve("/p/2.png/", png());
    auto pictures = std::make_shared<Pictures>();
    manager().setImgDownloadObsv(pictures);
    answer("getSmsCategory", "classout",
           categoryReply(100, {categoryInfo(1, 7, server.url("/p/1.png")), categoryInfo(2, 3, server.url("/p/2.png/")),
                               categoryInfo(3, 1)}));
    manager().requestSmsCloudClassUpdateCheck();
    ASSERT_TRUE(waitFor(NvSmsCloudManager::kHasChangedNotification, 1));
    EXPECT_EQ(classIds(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(catalogue()->smsCloudClasses[0]->name, "分类1");

    auto posts = server.posts("getSmsCategory");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].packet->servantName, "smscloud");
    EXPECT_EQ(posts[0].packet->requestId, 1);

    ASSERT_TRUE(pf::RunLoop::main().runUntil([&] { return pictures->ids.size() >= 2; }, 10));
    // The two downloads may finish in either order, so the ids are sorted before they are
    // compared.
    std::sort(pictures->ids.begin(), pictures->ids.end());
    EXPECT_EQ(pictures->ids, (std::vector<int>{1, 2})) << "no picture URL, no download";
    std::vector<std::string> expected{NvSmsCloudManager::classImgFileNameImgUrl(1, server.url("/p/1.png")),
                                      NvSmsCloudManager::classImgFileNameImgUrl(2, server.url("/p/2.png"))};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(pictureFiles(), expected) << "one key with and without the trailing slash";

    // A template refresh, then the next page.
    answerTemplates(smsReply(1, 9, {11, 12}));
    // The category change was the first notification, so the refresh brings the total to 2 and the
    // next page brings it to 3.
    refresh(1, false, 2);
    answerTemplates(smsReply(1, 10, {12, 13}));
    refresh(1, true, 3);
    // The refresh stored 11 and 12. The page brought 12 and 13, of which 12 was already there, so
    // 13 alone is appended.
    EXPECT_EQ(idsOf(catalogue()->smsCloudClasses[0]->smsContentModels), (std::vector<int>{11, 12, 13}));
    const auto requests = smsRequests();
    ASSERT_EQ(requests.size(), 2u);
    // Nothing is cached for the category yet, so the request begins at id 0. The version is 0 as
    // well, although the category reply gave this category version 7: that number is not taken as
    // the version of the cached templates.
    EXPECT_EQ((std::vector<int>{requests[0].cmd, requests[0].classID, requests[0].beginID, requests[0].vertime,
                                requests[0].needNum}),
              (std::vector<int>{1, 1, 0, 0, 20}))
        << "a new category asks with version 0";
    // A next page uses cmd 2 and begins at 12, the last cached id. Its version 9 comes from the
    // refresh reply.
    EXPECT_EQ((std::vector<int>{requests[1].cmd, requests[1].beginID, requests[1].vertime}),
              (std::vector<int>{2, 12, 9}));

    // The next category reply of the same version leaves the pictures alone.
    manager().requestSmsCloudClassUpdateCheck();
    ASSERT_TRUE(server.waitForPosts("getSmsCategory", 2, 10));
    // The post alone does not show that its reply has been merged, so the loop runs on before the
    // download count is checked.
    settle();
    EXPECT_EQ(pictures->ids.size(), 2u);

    // A restart finds the cached catalogue before any reply, and asks with its version.
    pf::Singletons::reset();
    NvFileManager::setUinSource([] { return std::optional<std::string>("10001"); });
    pf::Settings::set("StatisticsServerURL", server.url("/"));
    EXPECT_EQ(classIds(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(idsOf(catalogue()->smsCloudClasses[0]->smsContentModels), (std::vector<int>{11, 12, 13}));
    // Still 9 from the refresh, although the page reply carried version 10: a page adds templates
    // without moving the version.
    EXPECT_EQ(catalogue()->smsCloudClasses[0]->vertime, 9);
    manager().requestSmsCloudClassUpdateCheck();
    ASSERT_TRUE(server.waitForPosts("getSmsCategory", 3, 10));
    VELLOSTREL::CategoryRequest asked;
    server.posts("getSmsCategory")[2].packet->get("classreq", asked);
    EXPECT_EQ(asked.vertime, 100);
}

TEST_F(SmsCloudServerTest, ARefreshGoesOncePerPeriodAndANextPageAlways) {
    // The cached category has a last request time of 0, so the first refresh is due at once.
    cache(1, {category(1, 5, {3, 4})});
    answerTemplates(smsReply(1, 5, {8}));
    refresh(1, false, 1);
    // The same version keeps the cached list, yet tells the reply's templates.
    EXPECT_EQ(idsOf(catalogue()->smsCloudClasses[0]->smsContentModels), (std::vector<int>{3, 4}));
    ASSERT_EQ(heard->count(NvSmsCloudManager::kSmsHasChangedNotification), 1);
    const pf::Dict& info = heard->notes.back().userInfo;
    // The value given to toBool is the opposite of the expected one, so a missing entry cannot
    // pass as the right answer.
    EXPECT_EQ(info["isMore"].toBool(true), false);
    ASSERT_EQ(info["smsContent"].asArray().size(), 1u);
    EXPECT_EQ(info["smsContent"].asArray()[0].object<NvSmsCloudSmsContentModel>()->smsid, 8);

    // One second short of the period: the request is dropped without a post and without a
    // notification, so a caller that waited for one would wait in vain.
    pf::Clock::advanceManual(NvSmsCloudManager::kRefreshPeriod - 1);
    manager().requestSmsCloudSmsContentUpdateCheckWithClassIDWithMode(1, false);
    settle();
    EXPECT_EQ(server.posts("getSms").size(), 1u) << "within the period nothing goes";
    EXPECT_EQ(heard->notes.size(), 1u);

    // A next page goes out within the period. The server still answers with template 8, which is
    // now appended to 3 and 4.
    refresh(1, true, 2);
    EXPECT_EQ(server.posts("getSms").size(), 2u);
    EXPECT_EQ(idsOf(catalogue()->smsCloudClasses[0]->smsContentModels), (std::vector<int>{3, 4, 8}));

    // A page leaves the period where it was.
    pf::Clock::advanceManual(1);
    answerTemplates(smsReply(1, 6, {9}));
    refresh(1, false, 3);
    EXPECT_EQ(server.posts("getSms").size(), 3u);
    // Version 6 differs from the cached 5, so the reply replaces the whole list, including the 8
    // that the page had added.
    EXPECT_EQ(idsOf(catalogue()->smsCloudClasses[0]->smsContentModels), (std::vector<int>{9}));
    EXPECT_EQ(catalogue()->smsCloudClasses[0]->vertime, 6);
    EXPECT_EQ(catalogue()->smsCloudClasses[0]->lastRequestTime, pf::Clock::wallTime());
}

TEST_F(SmsCloudServerTest, TemplateMergeRules) {
    // One row is one merge: what is cached, what the server replies and what must remain. beginId
    // is the first cached id for a refresh, the last one for a next page and 0 when nothing is
    // cached; with 1 and 2 cached that gives 1 and 2.
    struct Case {
        const char* what;
        bool more;
        int cachedVertime;
        std::vector<int> cached;
        int replyVertime;
        std::vector<int> replied;
        std::vector<int> after;
        int vertimeAfter;
        bool timeRestarted;
        int beginId;
    } cases[] = {
        {"refresh, new version", false, 5, {1, 2}, 6, {3, 1}, {3, 1}, 6, true, 1},
        {"refresh, same version", false, 5, {1, 2}, 5, {3}, {1, 2}, 5, true, 1},
        {"refresh of nothing cached", false, 0, {}, 4, {7}, {7}, 4, true, 0},
        {"more, repeats dropped", true, 5, {1, 2}, 9, {2, 3, 1, 4}, {1, 2, 3, 4}, 5, false, 2},
        {"more of nothing cached", true, 5, {}, 5, {1}, {1}, 5, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Far enough back for the refresh rows to be sent, and different from the present time, so
        // a restarted period can be told from an untouched one.
        const double before = pf::Clock::wallTime() - 9000;
        cache(1, {category(1, c.cachedVertime, c.cached, before)});
        // Clearing lets refresh() wait for a total of 1, and makes notes[0] the notification of
        // this row. The server's posts are not cleared, which is why sent is taken first.
        heard->notes.clear();
        const size_t sent = server.posts("getSms").size();
        answerTemplates(smsReply(1, c.replyVertime, c.replied));
        refresh(1, c.more, 1);
        const auto& model = *catalogue()->smsCloudClasses[0];
        EXPECT_EQ(idsOf(model.smsContentModels), c.after);
        EXPECT_EQ(model.vertime, c.vertimeAfter);
        EXPECT_EQ(model.lastRequestTime, c.timeRestarted ? pf::Clock::wallTime() : before);
        ASSERT_EQ(heard->count(NvSmsCloudManager::kSmsHasChangedNotification), 1);
        EXPECT_EQ(heard->notes[0].userInfo["isMore"].toBool(!c.more), c.more);
        // The notification carries the templates as replied, before repeats are dropped: the
        // fourth row tells 4 templates, though just 3 and 4 are added to the list.
        EXPECT_EQ(heard->notes[0].userInfo["smsContent"].asArray().size(), c.replied.size());
        const auto requests = smsRequests();
        ASSERT_EQ(requests.size(), sent + 1);
        EXPECT_EQ(requests.back().beginID, c.beginId);
        EXPECT_EQ(requests.back().vertime, c.cachedVertime);
        // Saved as merged.
        manager().releaseMemory();
        EXPECT_EQ(idsOf(catalogue()->smsCloudClasses[0]->smsContentModels), c.after);
    }
}

TEST_F(SmsCloudServerTest, ASecondTemplateRequestReplacesTheFirst) {
    cache(1, {category(1, 5, {1}), category(2, 5, {4})});
    // Atomic because the handler runs on the server's side while the test thread goes on to send
    // the second request.
    std::atomic<int> seen{0};
    server.script("getSms", [&](const StatisticsServer::Post& p) {
        VELLOSTREL::SMSRequest r;
        p.packet->get("smsreq", r);
        // The first answer comes only after the second request arrived.
        if (++seen == 1) server.waitForPosts("getSms", 2, 5);
        // The template id shows whose reply was merged: category 1 would get 10 and category 2
        // gets 20.
        return StatisticsServer::replyPacket("getSms", "smsout", smsReply(r.classID, 6, {r.classID * 10}));
    });
    manager().requestSmsCloudSmsContentUpdateCheckWithClassIDWithMode(1, false);
    // The first request must have reached the server before the second is made, or there would be
    // no running request to replace.
    ASSERT_TRUE(server.waitForPosts("getSms", 1, 10));
    manager().requestSmsCloudSmsContentUpdateCheckWithClassIDWithMode(2, true);
    ASSERT_TRUE(waitFor(NvSmsCloudManager::kSmsHasChangedNotification, 1));
    // Leaves time for the held back first answer to arrive. It must neither notify nor put
    // template 10 into category 1.
    settle();
    EXPECT_EQ(heard->notes.size(), 1u);
    EXPECT_TRUE(heard->notes[0].userInfo["isMore"].toBool());
    EXPECT_EQ(idsOf(catalogue()->smsCloudClasses[0]->smsContentModels), (std::vector<int>{1}));
    EXPECT_EQ(idsOf(catalogue()->smsCloudClasses[1]->smsContentModels), (std::vector<int>{4, 20}));
}

TEST_F(SmsCloudServerTest, FailuresOfTemplateRequestsAreToldAndCategoryRequestsEndWithTheCatalogueAsItWas) {
    cache(3, {category(1, 5, {1})});
    // A reply that is no packet, a reply for another category, no server at all.
    server.script("getSms", [](const StatisticsServer::Post&) { return StatisticsServer::Answer{200, "garbage"}; });
    refresh(1, true, 1);
    // The request is for category 1 but the reply names category 2, so it counts as a failure and
    // template 5 is not stored anywhere.
    answerTemplates(smsReply(2, 6, {5}));
    refresh(1, true, 2);
    server.script("getSmsCategory", [](const StatisticsServer::Post&) { return StatisticsServer::Answer{500, "x"}; });
    manager().requestSmsCloudClassUpdateCheck();
    ASSERT_TRUE(server.waitForPosts("getSmsCategory", 1, 10));
    ASSERT_TRUE(waitFor(NvSmsCloudManager::kHasChangedNotification, 1));
    pf::Settings::set("StatisticsServerURL", "http://127.0.0.1:1/");
    manager().requestSmsCloudClassUpdateCheck();
    refresh(1, true, 3);
    // Gives the two requests to the dead address time to fail before the totals are taken.
    settle();
    EXPECT_EQ(heard->count(NvSmsCloudManager::kRequestFailedNotification), 3);
    // A failed category update changes nothing, and says it ended, so a screen stops waiting.
    EXPECT_EQ(heard->count(NvSmsCloudManager::kHasChangedNotification), 2);
    // Three failed template requests and two ended category updates.
    EXPECT_EQ(heard->notes.size(), 5u);
    EXPECT_FALSE(manager().isUpdatingClasses());
    EXPECT_EQ(classIds(), (std::vector<int>{1}));
    EXPECT_EQ(catalogue()->vertime, 3);
    EXPECT_EQ(idsOf(catalogue()->smsCloudClasses[0]->smsContentModels), (std::vector<int>{1}));
}

TEST_F(SmsCloudServerTest, PicturesAreKeptOnlyWhenWholeAndFetchedAgainAtMostOnce) {
    // Three ways to fail: a body that is no image, a real image with status 404, and a body 10
    // bytes over the size limit.
    server.serve("/bad.png", "not a picture");
    server.serve("/gone.png", png(), 404);
    server.serve("/big.png", std::string(NvSmsCloudManager::kMaxPictureBytes + 10, 'x'));
    std::atomic<int> good{0};
    const std::string picture = png();
    // Registered straight on the HTTP server so that the handler can count its calls. The picture
    // is drawn beforehand and has to outlive the handler, which refers to it.
    server.http().http().Get("/good.png", [&](const httplib::Request&, httplib::Response& res) {
        ++good;
        res.set_content(picture, "image/png");
    });
    auto pictures = std::make_shared<Pictures>();
    manager().setImgDownloadObsv(pictures);
    std::vector<VELLOSTREL::CategoryInfo> infos;
    int id = 1;
    // The ids follow the order of the paths, so category 4 is the one with the good picture.
    for (const char* path : {"/bad.png", "/gone.png", "/big.png", "/good.png"})
        infos.push_back(categoryInfo(id++, 1, server.url(path)));
    answer("getSmsCategory", "classout", categoryReply(1, infos));
    manager().requestSmsCloudClassUpdateCheck();
    ASSERT_TRUE(pf::RunLoop::main().runUntil([&] { return pictures->ids.size() >= 4; }, 10));
    EXPECT_EQ(pictureFiles(), (std::vector<std::string>{NvSmsCloudManager::classImgFileNameImgUrl(4, server.url("/good.png"))}));

    // The screen asks again for pictures it cannot show: each is fetched once more, then no more.
    for (int round = 0; round < 3; ++round) {
        for (const auto& c : catalogue()->smsCloudClasses)
            if (c->classid != 4) manager().downloadClassImg(c);
        settle();
    }
    // Four first downloads and one more for each of the three bad pictures. The asks of rounds two
    // and three fetch nothing.
    EXPECT_EQ(pictures->ids.size(), 7u);
    // A picture that is there is not fetched again by a merge.
    answer("getSmsCategory", "classout", categoryReply(2, infos));
    manager().requestSmsCloudClassUpdateCheck();
    ASSERT_TRUE(waitFor(NvSmsCloudManager::kHasChangedNotification, 2));
    settle();
    EXPECT_EQ(good.load(), 1);
    // The screen shown again may try once more.
    manager().setImgDownloadObsv(pictures);
    manager().downloadClassImg(catalogue()->smsCloudClasses[0]);
    settle();
    EXPECT_EQ(pictures->ids.size(), 8u);
    EXPECT_EQ(pictureFiles().size(), 1u);

    // A picture under way is not fetched twice at once.
    const auto shown = catalogue()->smsCloudClasses[3];
    // Without the file there is something to fetch again.
    ASSERT_TRUE(pf::Files::remove(*NvSmsCloudManager::classImgFullPathImgUrl(4, *shown->picUrl)));
    manager().maybeDownloadClassImg(shown);
    // Called before the loop runs, while the first download is still under way. The good picture
    // is therefore served twice in the whole test, not three times.
    manager().maybeDownloadClassImg(shown);
    ASSERT_TRUE(pf::RunLoop::main().runUntil([&] { return pictures->ids.size() >= 9; }, 10));
    settle();
    EXPECT_EQ(good.load(), 2);
    EXPECT_EQ(pictureFiles().size(), 1u);
}

}  // namespace
