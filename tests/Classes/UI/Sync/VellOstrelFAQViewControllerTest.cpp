// The FAQ screen: the three sets and their fold states, opening and folding, the answers'
// heights, links into the in-app browser and the set the settings screen picks.
#include "Classes/UI/Sync/VellOstrelFAQViewController.h"

#include "Classes/UI/Sync/VellOstrelSettingViewController.h"
#include "Classes/UI/Sync/VellOstrelUtil.h"
#include "Classes/UI/UIBase/Widget/WebModelController.h"
#include "Platform/Core/Settings.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/AttributedLabel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Renderer.h"
#include "tests/Classes/UI/Sync/SyncLoginScreenRig.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/TestEnvironment.h"

using namespace pf::ui;
using namespace synctest;
using FAQ = VellOstrelFAQViewController;

namespace {

class FAQTest : public SyncLoginScreenTest {
protected:
    std::shared_ptr<FAQ> open(int style) {
        auto screen = FAQ::initWithFAQStyle(style);
        showOnStack(screen);
        return screen;
    }
    // The header's invisible button of a section.
    static void tapQuestion(FAQ& s, int section) {
        auto header = s.tableView()->tableDelegate()->tableViewViewForHeaderInSection(*s.tableView(), section);
        for (const auto& v : header->subviews())
            if (auto button = std::dynamic_pointer_cast<Button>(v)) {
                EXPECT_EQ(button->tag(), section);
                button->sendActionsForControlEvents(ControlEvent::TouchUpInside);
            }
        settle();
    }
    static double textHeight(const std::string& text) {
        pf::gfx::AttributedString s(text);
        s.setFont({0, s.length()}, pf::gfx::Font::systemFontOfSize(14));
        pf::gfx::ParagraphStyle style;
        style.alignment = pf::gfx::TextAlignment::Justified;
        s.setParagraphStyle({0, s.length()}, style);
        return AttributedLabel::sizeOfAttributedTextConstrainedToSize(s, {290, 640}).height;
    }
};

TEST_F(FAQTest, TheSetsAndTheirFoldStates) {
    struct Case {
        int style;
        size_t questions;
        bool open;
    } cases[] = {{0, 7, false}, {1, 2, true}, {2, 9, false}, {5, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        auto screen = open(c.style);
        EXPECT_EQ(screen->title(), "常见问题");
        ASSERT_EQ(screen->titles().size(), c.questions);
        EXPECT_EQ(screen->contents().size(), c.questions);
        EXPECT_EQ(screen->tableView()->numberOfSections(), int(c.questions));
        for (size_t i = 0; i < c.questions; ++i) EXPECT_EQ(screen->titleStates()[i], c.open) << i;
    }
    EXPECT_EQ(FAQ(0).titles()[0], "用手机号和Vell号同步有什么区别？我该如何选择？ ");
    EXPECT_EQ(FAQ(1).titles()[1], "忘记通讯录密码，如何找回？");
    EXPECT_EQ(FAQ(2).titles()[8], "使用Vell号时，忘记通讯录密码，如何找回？");
    const std::string reset = pf::Settings::string("VellOstrelPasswordResetURL");
    EXPECT_EQ(FAQ(1).contents()[1], "请登入" + reset + " 进行通讯录密码的重置。");
    EXPECT_NE(FAQ(2).contents()[1].find(pf::Settings::string("VellOstrelWapPageURL")), std::string::npos);
}

TEST_F(FAQTest, OpeningScrollsItsAnswerUpFoldingDoesNot) {
    auto screen = open(2);
    auto& table = *screen->tableView();
    tapQuestion(*screen, 6);
    EXPECT_TRUE(screen->titleStates()[6]);
    EXPECT_EQ(table.numberOfRowsInSection(6), 1);
    t::advance(1);
    const double openedAt = table.contentOffset().y;
    const double bottom = table.contentSize().height - table.bounds().height();
    EXPECT_NEAR(openedAt, std::min(table.rectForRowAtIndexPath({6, 0}).y(), bottom), 1) << "the answer up to the top";
    EXPECT_GT(openedAt, 0);
    tapQuestion(*screen, 6);
    t::advance(1);
    EXPECT_FALSE(screen->titleStates()[6]);
    EXPECT_EQ(table.numberOfRowsInSection(6), 0);
    EXPECT_LE(table.contentOffset().y, openedAt) << "folding does not scroll on";

    // Heights: the text plus 48, and 30 more in sections 0 and (set 2) 7.
    for (int section : {0, 1, 7, 8}) {
        const double extra = section == 0 || section == 7 ? 30 : 0;
        EXPECT_DOUBLE_EQ(screen->tableViewHeightForRowAtIndexPath(table, {section, 0}),
                         textHeight(screen->contents()[size_t(section)]) + 48 + extra)
            << section;
    }
    auto one = FAQ::initWithFAQStyle(1);
    EXPECT_DOUBLE_EQ(one->tableViewHeightForRowAtIndexPath(table, {0, 0}), textHeight(one->contents()[0]) + 48 + 30);
    EXPECT_DOUBLE_EQ(one->tableViewHeightForRowAtIndexPath(table, {1, 0}), textHeight(one->contents()[1]) + 48);
}

TEST_F(FAQTest, ALinkOpensTheInAppBrowserAndTheScreenshot) {
    auto screen = open(1);
    auto cell = screen->tableView()->cellForRowAtIndexPath({1, 0});
    ASSERT_TRUE(cell);
    auto label = std::dynamic_pointer_cast<AttributedLabel>(cell->viewWithTag(FAQ::kAnswerLabelTag));
    ASSERT_TRUE(label);
    const auto links = label->links();
    ASSERT_FALSE(links.empty());
    EXPECT_EQ(links[0].url.rfind(pf::Settings::string("VellOstrelPasswordResetURL"), 0), 0u);
    EXPECT_FALSE(screen->attributedLabelShouldFollowLink(*label, links[0])) << "the label does not open it itself";
    settle();
    auto browser = std::dynamic_pointer_cast<WebModelController>(top());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->webURL().rfind(links[0].url, 0), 0u);
    nav->popViewControllerAnimated(false);
    settle();

    auto two = open(2);
    tapQuestion(*two, 0);
    two->tableView()->setContentOffsetAnimated({0, 0}, false);
    settle();
    const std::string path = testsupport::homePath() + "/sync-faq.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    keep(path, "sync-faq.png");
    auto answer = two->tableView()->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(answer);
    const auto rect = answer->convertRectToView(answer->bounds(), nullptr);
    EXPECT_GT(testsupport::pixelsNear(*Renderer::renderScreen(), rect, 0x868686), 100) << "grey answer text";
}

TEST_F(FAQTest, TheSettingsScreenPicksTheSetByAccount) {
    struct Case {
        std::optional<std::string> account;
        bool mobile;
        int style;
    } cases[] = {{std::nullopt, false, 2}, {"10001", false, 1}, {"+8613800000000", true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        if (c.account) {
            VellOstrelUtil::sharedInstance().loginOstrelEngineWithAccountPasswordVerifyCodeOstrelPasswordIsMobileAccountWithAreaCode(
                *c.account, "secret", std::nullopt, std::nullopt, c.mobile,
                c.mobile ? std::optional<std::string>("+86") : std::nullopt);
            ASSERT_TRUE(waitFor("LoginSuccess"));
        }
        auto screen = std::make_shared<VellOstrelSettingViewController>();
        showOnStack(screen, false);
        screen->faqButtonPressed();
        settle();
        auto faq = std::dynamic_pointer_cast<FAQ>(top());
        ASSERT_TRUE(faq);
        EXPECT_EQ(faq->faqStyle(), c.style);
    }
}

}  // namespace
