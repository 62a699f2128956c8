#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Clock.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Text.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/PageControl.h"
#include "Platform/UI/Pasteboard.h"
#include "Platform/UI/SegmentedControl.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Switch.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/testing/UITesting.h"

using namespace pf::ui;
using pf::gfx::Rect;
namespace t = pf::ui::testing;

namespace {

// Records every control event it is sent, by name.
class EventLog : public pf::Object {
public:
    std::vector<std::string> events;
    void onDown() { events.push_back("down"); }
    void onUpInside() { events.push_back("upInside"); }
    void onUpOutside() { events.push_back("upOutside"); }
    void onChanged() { events.push_back("changed"); }
    void onEditing(const pf::Value& v) { events.push_back("editing:" + v.object<TextField>()->text()); }
    void attach(Control& c) {
        auto self = sharedAs<EventLog>();
        c.addTargetActionForControlEvents(pf::Action(self, &EventLog::onDown), ControlEvent::TouchDown);
        c.addTargetActionForControlEvents(pf::Action(self, &EventLog::onUpInside), ControlEvent::TouchUpInside);
        c.addTargetActionForControlEvents(pf::Action(self, &EventLog::onUpOutside), ControlEvent::TouchUpOutside);
        c.addTargetActionForControlEvents(pf::Action(self, &EventLog::onChanged), ControlEvent::ValueChanged);
    }
};

std::string join(const std::vector<std::string>& v) {
    std::string s;
    for (auto& e : v) s += (s.empty() ? "" : " ") + e;
    return s;
}

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        screen = t::makeScreen();
        log = std::make_shared<EventLog>();
    }
    std::shared_ptr<Window> screen;
    std::shared_ptr<EventLog> log;
};

TEST_F(ControlTest, ControlsTurnTouchesIntoTheirEvents) {
    struct Case {
        std::string name;
        std::function<std::shared_ptr<Control>()> make;
        std::function<void(Control&)> act;
        std::string events;
        std::function<bool(Control&)> after;
    };
    const std::vector<Case> cases = {
        {"button tap", [] { return std::make_shared<Button>(Rect(10, 10, 100, 40)); },
         [](Control& c) { t::tap(c); }, "down upInside", [](Control& c) { return !c.isHighlighted(); }},
        {"drag off a button", [] { return std::make_shared<Button>(Rect(10, 10, 100, 40)); },
         [](Control& c) { t::drag(c, {50, 20}, {50, 300}); }, "down upOutside", nullptr},
        {"disabled button", [] {
             auto b = std::make_shared<Button>(Rect(10, 10, 100, 40));
             b->setEnabled(false);
             return b;
         },
         [](Control& c) { t::tap(c); }, "", nullptr},
        {"switch flips", [] { return std::make_shared<Switch>(Rect(10, 10, 0, 0)); },
         [](Control& c) { t::tap(c); }, "down changed upInside",
         [](Control& c) { return static_cast<Switch&>(c).isOn(); }},
        {"slider follows the finger", [] { return std::make_shared<Slider>(Rect(10, 10, 223, 30)); },
         [](Control& c) { t::drag(c, {11, 15}, {222, 15}, 2); }, "down changed changed upInside",
         [](Control& c) { return static_cast<Slider&>(c).value() == 1.0; }},
        {"segment selected on touch down", [] {
             auto s = std::make_shared<SegmentedControl>(std::vector<std::string>{"A", "B", "C"});
             s->setFrame(Rect(10, 10, 300, 40));
             return s;
         },
         [](Control& c) { t::tapAt({260, 30}); (void)c; }, "changed down upInside",
         [](Control& c) { return static_cast<SegmentedControl&>(c).selectedSegmentIndex() == 2; }},
        {"page control right half", [] {
             auto p = std::make_shared<PageControl>(Rect(10, 10, 300, 36));
             p->setNumberOfPages(3);
             return p;
         },
         [](Control&) { t::tapAt({250, 28}); }, "down changed upInside",
         [](Control& c) { return static_cast<PageControl&>(c).currentPage() == 1; }},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        log->events.clear();
        auto c = k.make();
        screen->addSubview(c);
        log->attach(*c);
        k.act(*c);
        EXPECT_EQ(join(log->events), k.events);
        if (k.after) {
            EXPECT_TRUE(k.after(*c));
        }
        c->removeFromSuperview();
    }
}

TEST_F(ControlTest, ButtonLooksFollowTheStateWithFallbacks) {
    auto b = Button::buttonWithType(ButtonType::Custom);
    b->setTitleForState("Go", ControlState::Normal);
    b->setTitleForState("Going", ControlState::Highlighted);
    b->setTitleColorForState(pf::gfx::Color::redColor(), ControlState::Selected);
    struct Case {
        bool highlighted, selected, enabled;
        std::string title;
        pf::gfx::Color color;
    };
    const Case cases[] = {
        {false, false, true, "Go", pf::gfx::Color::whiteColor()},
        {true, false, true, "Going", pf::gfx::Color::whiteColor()},
        {false, true, true, "Go", pf::gfx::Color::redColor()},
        {true, true, true, "Going", pf::gfx::Color::redColor()},
        {false, false, false, "Go", pf::gfx::Color::whiteColor()},
    };
    for (auto& k : cases) {
        b->setEnabled(k.enabled);
        b->setHighlighted(k.highlighted);
        b->setSelected(k.selected);
        EXPECT_EQ(b->currentTitle(), k.title);
        EXPECT_EQ(b->titleLabel()->text(), k.title);
        EXPECT_EQ(b->titleLabel()->textColor(), k.color);
    }
    b->setEnabled(true);
    b->setHighlighted(false);
    b->setSelected(false);
    // Title and image side by side, centred, each moved by its own insets.
    b->setFrame(Rect(0, 0, 200, 40));
    b->setTitleEdgeInsets({0, 10, 0, 0});
    b->layoutIfNeeded();
    const Rect title = b->titleLabel()->frame();
    EXPECT_NEAR(title.midY(), 20, 1);
    EXPECT_GT(title.x(), 100 - title.width() / 2);
    EXPECT_EQ(t::findViewByText("Go", b.get()).get(), b.get());
}

TEST_F(ControlTest, RemovedTargetsHearNothing) {
    auto b = std::make_shared<Button>(Rect(0, 0, 50, 50));
    screen->addSubview(b);
    log->attach(*b);
    b->removeTargetActionForControlEvents(log.get(), ControlEvent::TouchDown);
    t::tap(*b);
    EXPECT_EQ(join(log->events), "upInside");
    b->removeTargetActionForControlEvents(nullptr, ControlEvent::AllEvents);
    EXPECT_EQ(b->actionCount(), 0u);
    log.reset();  // a dead target is skipped
    t::tap(*b);
}

class FieldDelegate : public pf::Object, public TextFieldDelegate {
public:
    std::vector<std::string> calls;
    size_t maxLength = 100;
    bool textFieldShouldChangeCharactersInRangeReplacementString(TextField& f, pf::gfx::Range r,
                                                                 const std::string& s) override {
        calls.push_back("change " + std::to_string(r.location) + "," + std::to_string(r.length) + " '" + s + "'");
        return pf::Text::utf16Length(f.text()) - r.length + pf::Text::utf16Length(s) <= maxLength;
    }
    void textFieldDidBeginEditing(TextField&) override { calls.push_back("begin"); }
    void textFieldDidEndEditing(TextField&) override { calls.push_back("end"); }
    bool textFieldShouldReturn(TextField&) override {
        calls.push_back("return");
        return true;
    }
};

class NoteLog : public pf::Object {
public:
    std::vector<std::string> names;
    std::vector<pf::Dict> infos;
    void on(const pf::Notification& n) {
        names.push_back(n.name);
        infos.push_back(n.userInfo);
    }
};

TEST_F(ControlTest, TextFieldEditsThroughItsDelegateAndPostsChanges) {
    auto f = std::make_shared<TextField>(Rect(10, 100, 300, 31));
    f->setBorderStyle(TextBorderStyle::RoundedRect);
    f->setClearButtonMode(TextFieldViewMode::WhileEditing);
    screen->addSubview(f);
    auto d = std::make_shared<FieldDelegate>();
    d->maxLength = 5;
    f->setDelegate(d);
    auto notes = std::make_shared<NoteLog>();
    pf::NotificationCenter::defaultCenter().addObserver(notes, &NoteLog::on, TextField::kTextDidChangeNotification);
    f->addTargetActionForControlEvents(pf::Action(log, &EventLog::onEditing), ControlEvent::EditingChanged);

    t::tap(*f);
    ASSERT_TRUE(f->isFirstResponder());
    t::typeText("ab");
    t::typeText("汉字");
    t::typeText("xyz");  // refused: over five characters
    t::pressKey("Backspace");
    EXPECT_EQ(f->text(), "ab汉");
    EXPECT_EQ(join(d->calls), "begin change 0,0 'ab' change 2,0 '汉字' change 4,0 'xyz' change 3,1 ''");
    EXPECT_EQ(join(log->events), "editing:ab editing:ab汉字 editing:ab汉");
    EXPECT_EQ(notes->names.size(), 3u);

    // The clear button appears while editing a non-empty field.
    auto clear = t::findViewByAccessibilityLabel("Clear text");
    ASSERT_TRUE(clear);
    t::tap(*clear);
    EXPECT_EQ(f->text(), "");
    t::pressKey("Return");
    EXPECT_EQ(d->calls.back(), "return");
    EXPECT_TRUE(f->isFirstResponder());  // no end-on-exit target: the keyboard stays
    f->resignFirstResponder();
    EXPECT_EQ(d->calls.back(), "end");
}

TEST_F(ControlTest, SecureFieldShowsBulletsAndRefusesCopy) {
    auto f = std::make_shared<TextField>(Rect(0, 0, 200, 30));
    f->setText("pässwörd");
    f->setSecureTextEntry(true);
    EXPECT_EQ(f->shownText(), "●●●●●●●●");
    f->setSelectedRange({0, 8});
    EXPECT_FALSE(f->canPerformActionWithSender("copy:", {}));
    f->setSecureTextEntry(false);
    EXPECT_TRUE(f->canPerformActionWithSender("copy:", {}));
    f->performActionWithSender("copy:", {});
    EXPECT_EQ(Pasteboard::generalPasteboard().string().value_or(""), "pässwörd");
}

TEST_F(ControlTest, KeyboardNotificationsFollowTheFirstResponder) {
    auto a = std::make_shared<TextField>(Rect(0, 0, 200, 30));
    auto b = std::make_shared<TextField>(Rect(0, 40, 200, 30));
    screen->addSubview(a);
    screen->addSubview(b);
    auto notes = std::make_shared<NoteLog>();
    auto& nc = pf::NotificationCenter::defaultCenter();
    for (auto name : {Keyboard::kWillShowNotification, Keyboard::kDidShowNotification, Keyboard::kWillHideNotification,
                      Keyboard::kDidHideNotification})
        nc.addObserver(notes, &NoteLog::on, name);

    a->becomeFirstResponder();
    ASSERT_EQ(notes->names.size(), 1u);
    EXPECT_EQ(notes->names[0], Keyboard::kWillShowNotification);
    const auto& info = notes->infos[0];
    EXPECT_EQ(Keyboard::rectFromValue(info[Keyboard::kFrameBeginUserInfoKey]), Rect(0, 480, 320, 216));
    EXPECT_EQ(Keyboard::rectFromValue(info[Keyboard::kFrameEndUserInfoKey]), Rect(0, 264, 320, 216));
    EXPECT_DOUBLE_EQ(info[Keyboard::kAnimationDurationUserInfoKey].toDouble(), Keyboard::kAnimationDuration);
    t::advance(0.3);
    EXPECT_EQ(notes->names.back(), Keyboard::kDidShowNotification);
    EXPECT_EQ(Keyboard::shared().window()->frame(), Rect(0, 264, 320, 216));

    // Moving to another field keeps the keyboard up: nothing posted.
    b->becomeFirstResponder();
    t::advance(0.3);
    EXPECT_EQ(notes->names.size(), 2u);
    EXPECT_TRUE(Keyboard::shared().isVisible());

    b->resignFirstResponder();
    EXPECT_EQ(notes->names.back(), Keyboard::kWillHideNotification);
    t::advance(0.3);
    EXPECT_EQ(notes->names.back(), Keyboard::kDidHideNotification);
    EXPECT_FALSE(Keyboard::shared().isVisible());
    EXPECT_EQ(notes->names.size(), 4u);
}

TEST_F(ControlTest, ActivityIndicatorHidesWhenStopped) {
    auto a = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::WhiteLarge);
    EXPECT_EQ(a->frame().size, (pf::gfx::Size{37, 37}));
    EXPECT_TRUE(a->isHidden());
    // It steps only while a window shows it.
    screen->addSubview(a);
    a->startAnimating();
    EXPECT_FALSE(a->isHidden());
    t::advance(0.26);
    EXPECT_EQ(a->phase(), 3);
    a->stopAnimating();
    EXPECT_TRUE(a->isHidden());
}

}  // namespace
