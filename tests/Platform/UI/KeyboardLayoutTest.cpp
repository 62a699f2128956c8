#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Core/Clock.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/KeyboardLayout.h"
#include "Platform/UI/KeyboardView.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/support/TestEnvironment.h"

using namespace pf::ui;
using pf::gfx::Point;
using pf::gfx::Rect;
namespace t = pf::ui::testing;

namespace {

class KeyboardLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        screen = t::makeScreen();
        field = std::make_shared<TextField>(Rect(0, 0, 200, 30));
        screen->addSubview(field);
    }
    // The layout of the keyboard that shows for the field on that keyboard type.
    std::shared_ptr<KeyboardLayout> keyboardFor(KeyboardType type) {
        field->setKeyboardType(type);
        field->becomeFirstResponder();
        t::advance(0.3);
        auto window = Keyboard::shared().window();
        if (!window || window->subviews().empty()) return nullptr;
        auto panel = std::dynamic_pointer_cast<KeyboardView>(window->subviews()[0]);
        return panel ? panel->layout() : nullptr;
    }
    static Point centreOf(const KeyboardLayout& layout, const std::string& title) {
        for (auto& key : layout.keys())
            if (key.title == title) return key.frame.center();
        ADD_FAILURE() << "no key " << title;
        return {};
    }
    static std::vector<std::string> row(const KeyboardLayout& layout, size_t index) {
        std::vector<std::string> titles;
        double y = -1;
        size_t r = 0;
        for (auto& key : layout.keys()) {
            if (y >= 0 && key.frame.y() != y) ++r;
            y = key.frame.y();
            if (r == index) titles.push_back(key.title);
        }
        return titles;
    }
    std::shared_ptr<Window> screen;
    std::shared_ptr<TextField> field;
};

TEST_F(KeyboardLayoutTest, LetteredKeyboardsOpenOnLettersWithALeftMoreKeyToTheirDigits) {
    struct Case {
        KeyboardType type;
        KeyboardPlane digits;
        std::vector<std::string> digitsTopRow;
    };
    const Case cases[] = {
        {KeyboardType::NamePhonePad, KeyboardPlane::PhoneDigits, {"1", "2", "3"}},
        {KeyboardType::Default, KeyboardPlane::NumbersAndPunctuation,
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        auto layout = keyboardFor(c.type);
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->plane(), KeyboardPlane::Letters);
        auto more = layout->findLeftMoreKey();
        ASSERT_TRUE(more);
        EXPECT_EQ(more->title, "123");
        for (auto& key : layout->keys()) {
            if (key.frame.y() == more->frame.y()) {
                EXPECT_GE(key.frame.x(), more->frame.x());
            }
        }
        layout->simulateTouch(more->frame.center());
        EXPECT_EQ(layout->plane(), c.digits);
        EXPECT_EQ(row(*layout, 0), c.digitsTopRow);
        // Its own "more" key goes back to the letters.
        layout->simulateTouch(layout->findLeftMoreKey()->frame.center());
        EXPECT_EQ(layout->plane(), KeyboardPlane::Letters);
        field->resignFirstResponder();
        t::advance(0.3);
    }
}

TEST_F(KeyboardLayoutTest, TheAddressKeyboardTypesAtAndDotFromItsLetters) {
    auto layout = keyboardFor(KeyboardType::EmailAddress);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->plane(), KeyboardPlane::Letters);
    EXPECT_EQ(row(*layout, 3), (std::vector<std::string>{"123", "@", "", ".", "return"}));
    layout->simulateTouch(centreOf(*layout, "A"));
    layout->simulateTouch(centreOf(*layout, "@"));
    layout->simulateTouch(centreOf(*layout, "B"));
    layout->simulateTouch(centreOf(*layout, "."));
    EXPECT_EQ(field->text(), "a@b.");
    const std::string path = testsupport::homePath() + "/address-keyboard.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    if (const char* keep = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::string(keep) + "/address-keyboard.png",
                                   std::filesystem::copy_options::overwrite_existing);
    // The other lettered keyboards keep the wide space bar.
    field->resignFirstResponder();
    t::advance(0.3);
    EXPECT_EQ(row(*keyboardFor(KeyboardType::Default), 3), (std::vector<std::string>{"123", "", "return"}));
}

TEST_F(KeyboardLayoutTest, PadsHaveNoMoreKeyAndANewInputStartsOnItsFirstPlane) {
    auto layout = keyboardFor(KeyboardType::NumberPad);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->plane(), KeyboardPlane::NumberPad);
    EXPECT_FALSE(layout->findLeftMoreKey());
    auto other = std::make_shared<TextField>(Rect(0, 40, 200, 30));
    screen->addSubview(other);
    other->setKeyboardType(KeyboardType::PhonePad);
    other->becomeFirstResponder();
    EXPECT_EQ(layout->plane(), KeyboardPlane::PhonePad);
    EXPECT_EQ(row(*layout, 3), (std::vector<std::string>{"+", "0", "⌫"}));

    auto named = std::make_shared<TextField>(Rect(0, 80, 200, 30));
    screen->addSubview(named);
    named->setKeyboardType(KeyboardType::NamePhonePad);
    named->becomeFirstResponder();
    layout->simulateTouch(layout->findLeftMoreKey()->frame.center());
    EXPECT_EQ(layout->plane(), KeyboardPlane::PhoneDigits);
    field->becomeFirstResponder();  // the number pad again
    EXPECT_EQ(layout->plane(), KeyboardPlane::NumberPad);
}

TEST_F(KeyboardLayoutTest, TapsOnTheKeysTypeIntoTheFirstResponder) {
    auto layout = keyboardFor(KeyboardType::NamePhonePad);
    ASSERT_TRUE(layout);
    // A real tap on the screen lands on the keyboard's window, above the application's.
    const Point inWindow = layout->convertPointToView(centreOf(*layout, "H"), nullptr);
    const Rect keyboard = Keyboard::shared().window()->frame();
    const Point h{inWindow.x + keyboard.x(), inWindow.y + keyboard.y()};
    Application::sharedApplication().sendTouchAtPoint(TouchPhase::Began, h);
    Application::sharedApplication().sendTouchAtPoint(TouchPhase::Ended, h);
    t::runUntilIdle();
    EXPECT_EQ(field->text(), "h");
    layout->simulateTouch(centreOf(*layout, "⇧"));
    layout->simulateTouch(centreOf(*layout, "I"));
    layout->simulateTouch(centreOf(*layout, "I"));  // shift lasts one letter
    layout->simulateTouch(centreOf(*layout, ""));   // space
    layout->simulateTouch(centreOf(*layout, "123"));
    layout->simulateTouch(centreOf(*layout, "7"));
    layout->simulateTouch(centreOf(*layout, "0"));
    layout->simulateTouch(centreOf(*layout, "⌫"));
    EXPECT_EQ(field->text(), "hIi 7");
    EXPECT_TRUE(field->isFirstResponder());
}

}  // namespace
