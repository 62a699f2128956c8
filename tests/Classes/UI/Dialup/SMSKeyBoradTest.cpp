// The dial pad on the manual clock: taps and long presses of the keys, the delete key, the IP
// head button and the empty title, with an owner that edits the number the way the dialer does.
#include <gtest/gtest.h>

#include <filesystem>

#include "Classes/Kernel/Dialup/ZrIpDailControlCenter.h"
#include "Classes/UI/Dialup/SMSKeyBorad.h"
#include "Platform/Audio/SystemSounds.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/support/ToolFakes.h"

using namespace pf::ui;
namespace t = pf::ui::testing;
using Rules = ZrIpDailControlCenter;

namespace {

// Edits the number as the dialer does.
class PadOwner : public pf::Object, public SMSKeyBoradDelegate {
public:
    void didCharButtonClick(const pf::Value& key) override {
        if (key.isString()) {
            text += key.asString();
        } else if (auto button = key.object<CharTimerButton>()) {
            const int tag = button->tag();
            text += tag == SMSKeyBorad::kStarTag ? "*" : tag == SMSKeyBorad::kPoundTag ? "#" : std::to_string(tag);
        }
        pad->setText(text);
    }
    void didDeleteButtonClick(SMSKeyBorad&) override {
        if (!text.empty()) text.pop_back();
        pad->setText(text);
    }
    void didDeleteLongButtonClick(SMSKeyBorad&) override {
        ++cleared;
        text.clear();
        pad->setText(text);
    }
    void didCallButtonClick(SMSKeyBorad&) override { ++calls; }
    void didClickHeadBtn(bool on) override { heads.push_back(on); }

    std::shared_ptr<SMSKeyBorad> pad;
    std::string text;
    int cleared = 0, calls = 0;
    std::vector<bool> heads;
};

class SMSKeyBoradTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        window = t::makeScreen();
        pad = SMSKeyBorad::initWithFrame({0, 151, 320, 265});
        window->addSubview(pad);
        owner = std::make_shared<PadOwner>();
        owner->pad = pad;
        pad->setDelegate(owner);
        t::runUntilIdle();
    }
    // A finger down on the view, held, then lifted (or taken away by the system).
    void hold(const View& view, double seconds, bool cancelled = false) {
        auto touch = std::make_shared<Touch>();
        const auto p = view.convertPointToView(view.bounds().center(), window.get());
        touch->update(TouchPhase::Began, p, pf::Clock::monotonic());
        window->sendTouch(touch);
        t::advance(seconds);
        touch->update(cancelled ? TouchPhase::Cancelled : TouchPhase::Ended, p, pf::Clock::monotonic());
        window->sendTouch(touch);
        t::runUntilIdle();
    }
    std::vector<std::string> tonesPlayed() const {
        std::vector<std::string> names;
        for (auto& play : pf::audio::SystemSounds::instance().plays())
            names.push_back(std::filesystem::path(play.path).stem().string());
        return names;
    }
    static void settings(const pf::Dict& values) {
        pf::Dict d = Rules::defaultSettings();
        for (auto& [k, v] : values) d[k] = v;
        std::filesystem::create_directories(std::filesystem::path(Rules::settingsPath()).parent_path());
        ASSERT_TRUE(pf::PropertyList::writeFile(Rules::settingsPath(), d, pf::PropertyList::Format::Xml));
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<SMSKeyBorad> pad;
    std::shared_ptr<PadOwner> owner;
};

TEST_F(SMSKeyBoradTest, KeysTapLongPressAndCancel) {
    EXPECT_EQ(pad->callButton()->titleForState(ControlState::Normal), SMSKeyBorad::kEmptyTitle);
    const size_t sounds = pf::audio::SystemSounds::instance().soundCount();
    for (int tag : {1, 3, 8, SMSKeyBorad::kStarTag, 0, SMSKeyBorad::kPoundTag}) t::tap(*pad->keyWithTag(tag));
    EXPECT_EQ(owner->text, "138*0#");
    EXPECT_EQ(pad->textLabel()->text(), "138*0#");
    EXPECT_EQ(pad->callButton()->titleForState(ControlState::Normal), "138*0#");
    hold(*pad->keyWithTag(0), 1.2);  // "+" once, nothing more on release
    EXPECT_EQ(owner->text, "138*0#+");
    hold(*pad->keyWithTag(5), 0.3, true);  // taken away by the system
    EXPECT_EQ(owner->text, "138*0#+");
    EXPECT_EQ(tonesPlayed(), (std::vector<std::string>{"dial_1", "dial_3", "dial_8", "dial_star", "dial_0",
                                                       "dial_pound", "dial_0"}));
    // The tones were made with the pad: pressing keys makes no new sounds.
    EXPECT_EQ(pf::audio::SystemSounds::instance().soundCount(), sounds);
}

TEST_F(SMSKeyBoradTest, AKeyTypesOnlyWhenTheTouchLiftsOnItWithoutBecomingAScroll) {
    auto& five = *pad->keyWithTag(5);
    const auto centre = five.bounds().center();
    // A finger that wobbles a little on the key still types it.
    t::drag(five, centre, {centre.x + 4, centre.y + 3}, 3);
    EXPECT_EQ(owner->text, "5");
    // A swipe that starts on the key and lifts far from it types nothing.
    t::drag(five, centre, {centre.x, centre.y + 160}, 8);
    t::drag(five, centre, {centre.x - 200, centre.y}, 8);
    EXPECT_EQ(owner->text, "5");
    // On a scrolling surface a drag that scrolls takes the touch from the key, even when it
    // lifts over the key again.
    auto scroller = std::make_shared<ScrollView>(pf::gfx::Rect{0, 0, 320, 480});
    scroller->setContentSize({320, 900});
    window->addSubview(scroller);
    pad->removeFromSuperview();
    scroller->addSubview(pad);
    t::runUntilIdle();
    t::drag(five, centre, {centre.x, centre.y + 30}, 6);
    EXPECT_EQ(owner->text, "5");
    t::tap(five);
    EXPECT_EQ(owner->text, "55");
}

TEST_F(SMSKeyBoradTest, DeleteTapsOneAndHoldEmptiesOnce) {
    for (int tag : {1, 3, 9}) t::tap(*pad->keyWithTag(tag));
    hold(*pad->deleteButton(), 0.1);
    EXPECT_EQ(owner->text, "13");
    hold(*pad->deleteButton(), 0.8);
    EXPECT_EQ(owner->text, "");
    EXPECT_EQ(owner->cleared, 1);
    EXPECT_EQ(pad->callButton()->titleForState(ControlState::Normal), SMSKeyBorad::kEmptyTitle);
    t::tap(*pad->callButton());
    EXPECT_EQ(owner->calls, 1);
}

TEST_F(SMSKeyBoradTest, TheHeadButtonSwitchesIpDiallingOnlyWithAPrefixAndTheTool) {
    auto tools = testsupport::ToolFakes::installTools();
    tools->setInstalled(NvToolInstalledManager::kIPDial, false);
    t::tap(*pad->headButton());  // no prefix: the call key
    EXPECT_EQ(owner->calls, 1);
    settings({{Rules::kPreIPDailNum, "17951"}});
    t::tap(*pad->headButton());  // a prefix but no tool: nothing
    EXPECT_EQ(owner->calls, 1);
    EXPECT_TRUE(owner->heads.empty());
    tools->setInstalled(NvToolInstalledManager::kIPDial, true);
    t::tap(*pad->headButton());
    t::tap(*pad->headButton());
    EXPECT_EQ(owner->heads, (std::vector<bool>{true, false}));
    EXPECT_EQ(Rules::GetInstance().readFileFromDB().value()[Rules::kAutoIPdail].toString(), "NO");
    t::tap(*pad->headButton());
    EXPECT_TRUE(Rules::GetInstance().isOpenIpDail());  // the rules follow the save
}

}  // namespace
