// The attributed-text label: attributes under the string's own, centring, custom and detected
// links, link colours and underlining from the delegate, following a tapped link, sizing.
#include <gtest/gtest.h>

#include "Platform/Core/Clock.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/AttributedLabel.h"
#include "Platform/UI/AttributedLabelDelegate.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/support/TestEnvironment.h"

namespace {

using namespace pf::ui;
using pf::gfx::AttributedString;
using pf::gfx::Color;
using pf::gfx::Point;
using pf::gfx::Range;
using pf::gfx::Rect;
namespace t = pf::ui::testing;

class Links : public AttributedLabelDelegate {
public:
    bool attributedLabelShouldFollowLink(AttributedLabel&, const AttributedLabel::Link& link) override {
        asked.push_back(link.url);
        return follow;
    }
    Color attributedLabelColorForLink(AttributedLabel&, const AttributedLabel::Link& link) override {
        return link.url.rfind("custom:", 0) == 0 ? Color::redColor() : Color::greenColor();
    }
    std::vector<std::string> asked;
    bool follow = true;
};

class AttributedLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        window = t::makeScreen();
        label = std::make_shared<AttributedLabel>(Rect{10, 100, 300, 80});
        label->setFont(pf::gfx::Font::fontWithNameSize("Helvetica", 16));
        window->addSubview(label);
        Application::sharedApplication().setURLHandlerForScheme("http", [this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The first point of the label (on a 2-point grid) over the link with that url.
    std::optional<Point> pointOn(const std::string& url) const {
        for (double y = 1; y < label->bounds().height(); y += 2)
            for (double x = 1; x < label->bounds().width(); x += 2)
                if (auto l = label->linkAtPoint({x, y}); l && l->url == url) return Point{x, y};
        return std::nullopt;
    }
    void tapAt(Point inLabel) {
        auto touch = std::make_shared<Touch>();
        const Point p = label->convertPointToView(inLabel, window.get());
        touch->update(TouchPhase::Began, p, pf::Clock::monotonic());
        window->sendTouch(touch);
        touch->update(TouchPhase::Ended, p, pf::Clock::monotonic());
        window->sendTouch(touch);
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<AttributedLabel> label;
    std::vector<std::string> opened;
};

TEST_F(AttributedLabelTest, TheStringsOwnAttributesWinOverTheLabels) {
    AttributedString text("红色和黑色");
    text.setForegroundColor({0, 2}, Color::redColor());
    label->setTextColor(Color::whiteColor());
    label->setAttributedText(text);
    const auto shown = label->displayedAttributedText();
    EXPECT_EQ(shown.attributesAtIndex(0).foregroundColor, Color::redColor());
    EXPECT_EQ(shown.attributesAtIndex(3).foregroundColor, Color::whiteColor());
    EXPECT_EQ(shown.attributesAtIndex(3).font, label->font());
    label->setText("plain");
    EXPECT_EQ(label->displayedAttributedText().attributesAtIndex(0).foregroundColor, Color::whiteColor());
}

TEST_F(AttributedLabelTest, SizingWithinABoxWrapsAndAnEmptyTextTakesNothing) {
    AttributedString text("一段足够长的文字在二百点的宽度里一定会折成好几行显示出来");
    text.setFont({0, text.length()}, pf::gfx::Font::fontWithNameSize("Helvetica", 16));
    const auto one = AttributedLabel::sizeOfAttributedTextConstrainedToSize(text, {0, 0});
    const auto boxed = AttributedLabel::sizeOfAttributedTextConstrainedToSize(text, {200, 320});
    EXPECT_GT(one.width, 200);
    EXPECT_LE(boxed.width, 200);
    EXPECT_GT(boxed.height, one.height * 2);
    EXPECT_EQ(AttributedLabel::sizeOfAttributedTextConstrainedToSize(AttributedString(""), {200, 320}),
              pf::gfx::Size{});
}

TEST_F(AttributedLabelTest, ACentredTextIsDrawnInTheMiddleOfTheLabel) {
    label->setText("居中");
    label->setBackgroundColor(Color::whiteColor());
    label->setTextAlignment(pf::gfx::TextAlignment::Center);
    t::runUntilIdle();
    const std::string path = testsupport::homePath() + "/attributed-label.png";
    ASSERT_TRUE(t::saveScreenshotOfView(*label, path));
    auto image = pf::gfx::Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(image);
    // Ink only around the middle, both ways.
    int minX = image->pixelWidth(), maxX = -1, minY = image->pixelHeight(), maxY = -1;
    for (int y = 0; y < image->pixelHeight(); ++y)
        for (int x = 0; x < image->pixelWidth(); ++x)
            if ((image->pixelARGB(x, y) & 0xff) < 0x80) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0);
    EXPECT_NEAR((minX + maxX) / 2.0, image->pixelWidth() / 2.0, 6);
    EXPECT_NEAR((minY + maxY) / 2.0, image->pixelHeight() / 2.0, 10);
}

TEST_F(AttributedLabelTest, LinksTakeTheDelegatesColourAndAreUnderlinedWhenAsked) {
    auto links = std::make_shared<Links>();
    label->setDelegate(links);
    label->setAutomaticallyDetectsLinks(true);
    label->setText("见 http://example.com/a 和 自定义");
    label->addCustomLinkInRange("custom:1", {25, 3});
    ASSERT_EQ(label->links().size(), 2u);
    EXPECT_EQ(label->links()[0].url, "custom:1");
    EXPECT_EQ(label->links()[1].url, "http://example.com/a");
    auto shown = label->displayedAttributedText();
    EXPECT_EQ(shown.attributesAtIndex(25).foregroundColor, Color::redColor());
    EXPECT_EQ(shown.attributesAtIndex(3).foregroundColor, Color::greenColor());
    EXPECT_EQ(shown.attributesAtIndex(3).underlineStyle, 1);
    EXPECT_EQ(shown.attributesAtIndex(0).underlineStyle, 0);
    label->setUnderlinesLinks(false);
    EXPECT_EQ(label->displayedAttributedText().attributesAtIndex(3).underlineStyle, 0);
    // A custom link outside the text is dropped; detection off finds nothing.
    label->addCustomLinkInRange("custom:2", {100, 3});
    label->setAutomaticallyDetectsLinks(false);
    EXPECT_EQ(label->links().size(), 1u);
}

TEST_F(AttributedLabelTest, ATappedLinkOpensUnlessTheDelegateSaysNo) {
    auto links = std::make_shared<Links>();
    label->setDelegate(links);
    label->setText("打开 http://example.com/x 看看");
    label->addCustomLinkInRange("http://example.com/x", {3, 20});
    const auto on = pointOn("http://example.com/x");
    ASSERT_TRUE(on);
    tapAt(*on);
    EXPECT_EQ(links->asked, (std::vector<std::string>{"http://example.com/x"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"http://example.com/x"}));
    links->follow = false;
    tapAt(*on);
    EXPECT_EQ(links->asked.size(), 2u);
    EXPECT_EQ(opened.size(), 1u);
    // Plain text is no link; a touch that lifts off its link opens nothing.
    EXPECT_FALSE(label->linkAtPoint({1, 1}));
    tapAt({1, 1});
    links->follow = true;
    auto touch = std::make_shared<Touch>();
    touch->update(TouchPhase::Began, label->convertPointToView(*on, window.get()), 0);
    window->sendTouch(touch);
    touch->update(TouchPhase::Ended, label->convertPointToView({1, 1}, window.get()), 0);
    window->sendTouch(touch);
    EXPECT_EQ(links->asked.size(), 2u);
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
