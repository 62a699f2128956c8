// The widget kit of the sync screens: flowing multi-style text, the four-box PIN entry, the
// rotating tip panel, touch forwarding, the underlined buttons and labels and the status row,
// each laid out on a window and read back from its screenshot.
#include <gtest/gtest.h>

#include <vector>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/UI/Sync/TextView.h"
#include "Classes/UI/Sync/VellOstrelMutilFormLabel.h"
#include "Classes/UI/Sync/VellOstrelPasswordView.h"
#include "Classes/UI/Sync/VellOstrelSyncStatusView.h"
#include "Classes/UI/Sync/VellOstrelTipView.h"
#include "Classes/UI/Sync/VellOstrelTouchButton.h"
#include "Classes/UI/Sync/VellOstrelTouchTableView.h"
#include "Classes/UI/Sync/VellOstrelUnderLineLabel.h"
#include "Classes/UI/Sync/VellOstrelUnderLineTextButton.h"
#include "Classes/UI/Sync/VellOstrelUnderlineButton.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Event.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/Window.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/Classes/UI/Sync/SyncLoginScreenRig.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace t = pf::ui::testing;
using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Font;
using pf::gfx::Rect;

class SyncWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        window = t::makeScreen();
        window->setBackgroundColor(Color::whiteColor());
    }
    std::shared_ptr<Window> window;
};

struct Finished : VellOstrelPasswordViewDelegate {
    int calls = 0;
    void finishInputPassword(VellOstrelPasswordView&) override { ++calls; }
};

struct Recorder : pf::Object, VellOstrelTouchDelegate {
    std::vector<std::string> phases;
    std::vector<const View*> senders;
    void touchViewTouchesBegan(View& v, const TouchSet&, const Event&) override { note("began", v); }
    void touchViewTouchesMoved(View& v, const TouchSet&, const Event&) override { note("moved", v); }
    void touchViewTouchesEnded(View& v, const TouchSet&, const Event&) override { note("ended", v); }
    void touchViewTouchesCancelled(View& v, const TouchSet&, const Event&) override { note("cancelled", v); }
    void note(const char* phase, View& v) {
        phases.push_back(phase);
        senders.push_back(&v);
    }
    int taps = 0;
    pf::Value sender;
    void tapped(const pf::Value& s) {
        ++taps;
        sender = s;
    }
};

TEST_F(SyncWidgetsTest, FlowingTextWrapsSplitsAndAlignsLinesAtTheBottom) {
    auto label = std::make_shared<VellOstrelMutilFormLabel>(Rect{10, 10, 200, 10});
    window->addSubview(label);
    EXPECT_FALSE(label->setTextsWithTextColorsWithFonts({"a", "b"}, {Color::redColor()}, {Font::systemFontOfSize(14)}));
    EXPECT_TRUE(label->subviews().empty()) << "unequal lists change nothing";

    const auto small = Font::systemFontOfSize(12), big = Font::systemFontOfSize(24);
    ASSERT_TRUE(label->setTextsWithTextColorsWithFonts({"小字", "大字", "这一段很长的文字会在行尾被切开然后在下一行继续写"},
                                                       {Color::blackColor(), Color::redColor(), Color::blueColor()},
                                                       {small, big, small}));
    std::vector<std::shared_ptr<Label>> labels;
    for (const auto& v : label->subviews()) labels.push_back(std::dynamic_pointer_cast<Label>(v));
    ASSERT_GE(labels.size(), 4u) << "the long text is split over lines";
    // The first line: small and big text side by side, bottoms aligned to the big one.
    EXPECT_DOUBLE_EQ(labels[0]->frame().x(), 0);
    EXPECT_DOUBLE_EQ(labels[1]->frame().x(), labels[0]->frame().maxX());
    EXPECT_NEAR(labels[0]->frame().maxY(), labels[1]->frame().maxY(), 0.01);
    EXPECT_LT(labels[0]->frame().y(), labels[1]->frame().y() + 0.01 + (labels[1]->frame().height() - labels[0]->frame().height()));
    EXPECT_EQ(labels[1]->textColor(), Color::redColor());
    // The long text fills the rest of the first line, then starts the next at x 0.
    EXPECT_LE(labels[2]->frame().maxX(), 200.01);
    std::string joined;
    for (size_t i = 2; i < labels.size(); ++i) joined += labels[i]->text();
    EXPECT_EQ(joined, "这一段很长的文字会在行尾被切开然后在下一行继续写") << "nothing lost at the splits";
    EXPECT_DOUBLE_EQ(labels[3]->frame().x(), 0);
    EXPECT_GE(labels[3]->frame().y(), labels[1]->frame().maxY() - 0.01);
    EXPECT_NEAR(label->frame().height(), labels.back()->frame().maxY(), 0.01) << "the view grew with its lines";
    // Adding one more character to the first part of a line would not fit.
    auto probe = std::make_shared<Label>();
    probe->setFont(small);
    const std::string rest = "这一段很长的文字会在行尾被切开然后在下一行继续写";
    const double room = 200 - labels[2]->frame().x();
    const size_t fits = VellOstrelMutilFormLabel::searchSubTextWithFontFromToForWidthUsingLabel(rest, small, 1, 25, room, *probe);
    EXPECT_EQ(pf::Text::utf16Substring(rest, 0, fits), labels[2]->text());
    probe->setText(pf::Text::utf16Substring(rest, 0, fits + 1));
    EXPECT_GT(probe->sizeThatFits({1e6, 1e6}).width, room);
    EXPECT_EQ(VellOstrelMutilFormLabel::searchSubTextWithFontFromToForWidthUsingLabel(rest, small, 1, 25, 1, *probe), 0u);

    // The single-colour and single-font forms repeat it for every text.
    ASSERT_TRUE(label->setTextWithTextColorWithFont("一", Color::greenColor(), big));
    ASSERT_EQ(label->subviews().size(), 1u) << "a new list replaces the old";
    ASSERT_TRUE(label->setTextsWithTextColorWithFonts({"x", "y"}, Color::greenColor(), {small, big}));
    ASSERT_TRUE(label->setTextsWithTextColorsWithFont({"x", "y"}, {Color::redColor(), Color::blueColor()}, big));
    EXPECT_EQ(std::dynamic_pointer_cast<Label>(label->subviews()[1])->font()->pointSize(), 24);
}

TEST_F(SyncWidgetsTest, PinEntryFillsBoxesRefusesAFifthAndTellsTheFourthLate) {
    auto pin = VellOstrelPasswordView::create(Rect{20, 100, 280, 50});
    window->addSubview(pin);
    auto finished = std::make_shared<Finished>();
    pin->setPasswordDelegate(finished);
    const auto& boxes = pin->passwordTextFields();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(pin->numOfPasswords(), 4);
    const double gap = (280 - 4 * 50) / 5.0;
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(boxes[i]->frame(), (Rect{gap + double(i) * (50 + gap), 0, 50, 50})) << i;
        EXPECT_TRUE(boxes[i]->isSecureTextEntry());
        EXPECT_FALSE(boxes[i]->isUserInteractionEnabled());
        EXPECT_EQ(boxes[i]->borderStyle(), TextBorderStyle::Bezel);
    }
    EXPECT_TRUE(pin->inputTextField()->isHidden());
    EXPECT_EQ(pin->inputTextField()->keyboardType(), KeyboardType::NumberPad);

    EXPECT_TRUE(pin->becomeFirstResponder());
    t::advance(0.4);
    EXPECT_FALSE(pin->inputTextField()->isFirstResponder()) << "focus comes 0.5 s later";
    t::advance(0.2);
    ASSERT_TRUE(pin->inputTextField()->isFirstResponder());

    t::typeText("123");
    EXPECT_EQ(boxes[2]->text(), "3");
    EXPECT_TRUE(boxes[3]->text().empty());
    t::pressKey("Backspace");
    t::runUntilIdle();
    EXPECT_TRUE(boxes[2]->text().empty()) << "a deletion empties the last filled box";
    EXPECT_EQ(pin->password(), "12");
    t::typeText("78");
    EXPECT_EQ(finished->calls, 0) << "the delegate hears 0.05 s later";
    t::advance(0.06);
    EXPECT_EQ(finished->calls, 1);
    t::typeText("9");
    EXPECT_EQ(pin->password(), "1278") << "a fifth digit is refused";
    EXPECT_EQ(boxes[3]->text(), "8");

    pin->clearPassword();
    EXPECT_EQ(pin->password(), "");
    for (const auto& b : boxes) EXPECT_TRUE(b->text().empty());
    pin->inputTextField()->resignFirstResponder();
    t::tap(*pin);
    t::advance(0.11);
    EXPECT_TRUE(pin->inputTextField()->isFirstResponder()) << "a touch focuses the input 0.1 s later";
}

TEST_F(SyncWidgetsTest, TipPanelTurnsThroughItsViewsAndFitsTheLargest) {
    auto tip = std::make_shared<VellOstrelTipView>(Rect{0, 0, 100, 100});
    window->addSubview(tip);
    std::vector<std::shared_ptr<View>> views = {std::make_shared<View>(Rect{0, 0, 40, 30}),
                                                std::make_shared<View>(Rect{0, 0, 60, 20}),
                                                std::make_shared<View>(Rect{0, 0, 10, 50})};
    for (const auto& v : views) tip->addView(v);
    EXPECT_EQ(views[0]->center(), (pf::gfx::Point{50, 50}));
    EXPECT_TRUE(tip->subviews().empty()) << "nothing shows before the first tick";
    tip->sizeToFit();
    EXPECT_EQ(tip->bounds().size, (pf::gfx::Size{60, 50}));

    tip->displayWithInterval(2);
    const auto shown = [&] {
        EXPECT_EQ(tip->subviews().size(), 1u);
        return tip->subviews().empty() ? nullptr : tip->subviews()[0];
    };
    EXPECT_EQ(shown(), views[0]) << "the first tick comes at once";
    t::advance(2);
    EXPECT_EQ(shown(), views[1]);
    t::advance(2);
    EXPECT_EQ(shown(), views[2]);
    t::advance(2);
    EXPECT_EQ(shown(), views[0]) << "after the last the first";
    auto first = tip->displayTimer();
    tip->displayWithInterval(5);
    EXPECT_FALSE(first->isValid()) << "a new interval replaces the timer";
    EXPECT_EQ(shown(), views[1]);
    t::advance(2);
    EXPECT_EQ(shown(), views[1]);

    tip->clearAllViews();
    EXPECT_TRUE(tip->subviews().empty());
    t::advance(5);
    EXPECT_TRUE(tip->subviews().empty()) << "an empty turn shows nothing";
    auto timer = tip->displayTimer();
    tip->removeFromSuperview();
    tip.reset();
    EXPECT_FALSE(timer->isValid()) << "releasing the panel stops its timer";
}

TEST_F(SyncWidgetsTest, TouchViewsPassEveryPhaseOnAfterTheirOwnHandling) {
    auto recorder = std::make_shared<Recorder>();
    auto button = std::make_shared<VellOstrelTouchButton>(Rect{10, 10, 100, 40});
    button->setTitleForState("按钮", ControlState::Normal);
    button->setTouchDelegate(recorder);
    button->addTargetActionForControlEvents(pf::Action(recorder, &Recorder::tapped), ControlEvent::TouchUpInside);
    window->addSubview(button);
    t::tap(*button);
    t::runUntilIdle();
    EXPECT_EQ(recorder->phases, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(recorder->taps, 1) << "the button's own handling still runs";
    EXPECT_EQ(recorder->senders[0], button.get());

    auto table = std::make_shared<VellOstrelTouchTableView>(Rect{0, 100, 320, 200});
    table->setTouchDelegate(recorder);
    window->addSubview(table);
    recorder->phases.clear();
    t::tap(*table);
    t::runUntilIdle();
    EXPECT_EQ(recorder->phases, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(recorder->senders.back(), table.get());
    recorder->phases.clear();
    const Event event({}, 0);
    button->touchesMovedWithEvent({}, event);
    table->touchesCancelledWithEvent({}, event);
    EXPECT_EQ(recorder->phases, (std::vector<std::string>{"moved", "cancelled"}));
    recorder.reset();
    t::tap(*button);  // a gone delegate is skipped
}

TEST_F(SyncWidgetsTest, UnderlinesFollowTheTitleItsColourAndTheTouch) {
    auto button = std::make_shared<VellOstrelUnderlineButton>(Rect{20, 20, 200, 10});
    button->setTitleForState("忘记密码？", ControlState::Normal);
    button->titleLabel()->setFont(Font::systemFontOfSize(16));
    button->setTitleColorForState(Color::blueColor(), ControlState::Normal);
    button->setTitleColorForState(Color::redColor(), ControlState::Highlighted);
    window->addSubview(button);
    t::runUntilIdle();
    const auto bar = button->underlineLabel();
    const Rect title = button->titleLabel()->frame();
    EXPECT_GE(button->frame().height(), title.height() + 1) << "a button too low for title and bar grows";
    EXPECT_EQ(bar->frame(), (Rect{title.x(), title.maxY(), title.width(), 1}));
    EXPECT_EQ(bar->backgroundColor(), Color::blueColor());
    button->setHighlighted(true);
    EXPECT_EQ(bar->backgroundColor(), Color::redColor()) << "the highlighted title colour";
    button->setHighlighted(false);
    button->setTitleColorForState(Color::greenColor(), ControlState::Normal);
    EXPECT_EQ(bar->backgroundColor(), Color::greenColor());
    button->setUnderlineSize(3);
    button->setFrame(Rect{20, 20, 300, 60});
    EXPECT_EQ(bar->frame().height(), 3);
    EXPECT_NEAR(bar->frame().y(), button->titleLabel()->frame().maxY(), 0.01) << "a new frame re-places the bar";

    auto label = std::make_shared<VellOstrelUnderLineLabel>(Rect{20, 100, 120, 24});
    label->setText("下划线");
    label->setTextColor(Color::blackColor());
    label->setHighlightedTextColor(Color::redColor());
    EXPECT_EQ(label->lineColor(), Color::blackColor());
    label->setHighlighted(true);
    EXPECT_EQ(label->lineColor(), Color::redColor());
    label->setHighlighted(false);

    auto text = std::make_shared<VellOstrelUnderLineTextButton>();
    text->setFrame(Rect{20, 150, 0, 0});
    text->underLineLabel()->setFont(Font::systemFontOfSize(14));
    text->setUnderLineTitle("查看详情");
    const Rect l = text->underLineLabel()->frame();
    EXPECT_EQ(l.origin, (pf::gfx::Point{30, 10}));
    EXPECT_EQ(text->frame(), (Rect{20, 150, l.width() + 60, l.height() + 20}));
    text->setHighlighted(true);
    EXPECT_TRUE(text->underLineLabel()->isHighlighted()) << "the button highlights its label";
    text->setHighlighted(false);
    window->addSubview(text);
    window->addSubview(label);
    t::runUntilIdle();

    auto shot = Renderer::renderScreen();
    // The label's line: its bottom row in black; the bar under the button's title in green.
    const Rect line = label->convertRectToView(Rect{0, 23, 120, 1}, nullptr);
    EXPECT_GT(testsupport::pixelsNear(*shot, line, 0x000000), 100);
    const Rect under = bar->convertRectToView(bar->bounds(), nullptr);
    EXPECT_GT(testsupport::pixelsNear(*shot, under, 0x00ff00), 20);
}

TEST_F(SyncWidgetsTest, StatusRowSpinsWhileUnknownAndTapsItsUnderlinedValue) {
    auto row = VellOstrelSyncStatusView::create(Rect{10, 40, 300, 30});
    row->setStatusTitle("上次同步：");
    row->setTitleImage(ObrImagePool::defaultPool().IconImageForNameCache("ChatView/zr_signup_checkbox_2.png", true));
    row->setUseIndicating(true);
    window->addSubview(row);
    t::runUntilIdle();
    EXPECT_TRUE(row->indicatorView()->isAnimating()) << "no value yet";
    EXPECT_GE(row->titleImageView()->frame().x(), row->titleLabel()->frame().maxX());
    EXPECT_GE(row->indicatorView()->frame().x(), row->titleImageView()->frame().maxX());
    row->setStatusValue("2012-03-05");
    EXPECT_FALSE(row->indicatorView()->isAnimating());
    EXPECT_EQ(row->valueLabel()->text(), "2012-03-05");
    row->setStatusValue(std::nullopt);
    EXPECT_TRUE(row->indicatorView()->isAnimating());
    row->setUseIndicating(false);
    EXPECT_FALSE(row->indicatorView()->isAnimating()) << "only with useIndicating";

    auto recorder = std::make_shared<Recorder>();
    row->setStatusValueWithTargetAction("重新登录", pf::Action(recorder, &Recorder::tapped));
    t::runUntilIdle();
    auto button = row->valueButton();
    ASSERT_TRUE(button);
    EXPECT_TRUE(row->valueLabel()->isHidden());
    EXPECT_NEAR(button->underLineLabel()->convertRectToView(button->underLineLabel()->bounds(), row.get()).x(),
                row->valueLabel()->frame().x(), 0.01)
        << "the tappable value sits where the plain one did";
    button->setHighlighted(true);
    EXPECT_EQ(button->underLineLabel()->lineColor(), button->underLineLabel()->highlightedTextColor());
    EXPECT_NE(button->underLineLabel()->highlightedTextColor(), button->underLineLabel()->textColor()) << "light blue";
    button->setHighlighted(false);
    t::tap(*button);
    t::runUntilIdle();
    EXPECT_EQ(recorder->taps, 1);
    EXPECT_EQ(recorder->sender.object<VellOstrelSyncStatusView>(), row) << "performed with the row itself";

    const std::string path = testsupport::homePath() + "/sync-widgets.png";
    auto pin = VellOstrelPasswordView::create(Rect{20, 100, 280, 50});
    window->addSubview(pin);
    pin->inputTextField()->becomeFirstResponder();
    t::typeText("12");
    auto flow = std::make_shared<VellOstrelMutilFormLabel>(Rect{20, 170, 280, 10});
    flow->setTextsWithTextColorsWithFonts({"手机联系人", "128", "个，云端联系人", "96", "个，最近一次同步在三天以前"},
                                          {Color::blackColor(), Color::redColor(), Color::blackColor(),
                                           Color::blueColor(), Color::blackColor()},
                                          {Font::systemFontOfSize(14), Font::boldSystemFontOfSize(22),
                                           Font::systemFontOfSize(14), Font::boldSystemFontOfSize(22),
                                           Font::systemFontOfSize(14)});
    window->addSubview(flow);
    auto tip = std::make_shared<VellOstrelTipView>(Rect{20, 250, 280, 40});
    auto tipText = std::make_shared<Label>(Rect{0, 0, 200, 30});
    tipText->setText("正在同步，请稍候");
    tipText->setTextColor(Color::whiteColor());
    tipText->setBackgroundColor(Color::clearColor());
    tip->addView(tipText);
    tip->displayWithInterval(3);
    window->addSubview(tip);
    auto underline = std::make_shared<VellOstrelUnderlineButton>(Rect{20, 310, 120, 30});
    underline->setTitleForState("忘记密码？", ControlState::Normal);
    underline->setTitleColorForState(Color::blueColor(), ControlState::Normal);
    window->addSubview(underline);
    t::runUntilIdle();
    ASSERT_TRUE(t::saveScreenshot(path));
    synctest::keep(path, "sync-widgets.png");
    auto shot = Renderer::renderScreen();
    EXPECT_GT(testsupport::pixelsNear(*shot, tip->convertRectToView(tip->bounds(), nullptr), 0x808080), 2000)
        << "the grey panel";
    EXPECT_GT(testsupport::pixelsNear(*shot, flow->convertRectToView(flow->bounds(), nullptr), 0xff0000), 20)
        << "the red count";
}

TEST_F(SyncWidgetsTest, TextViewLeavesItsAreaAsItWas) {
    auto view = std::make_shared<TextView>(Rect{0, 0, 100, 100});
    view->setBackgroundColor(Color::clearColor());
    window->addSubview(view);
    t::runUntilIdle();
    auto shot = Renderer::renderScreen();
    EXPECT_EQ(testsupport::pixelsNear(*shot, Rect{0, 0, 100, 100}, 0xffffff), int(100 * 100 * shot->scale() * shot->scale()));
}

}  // namespace
