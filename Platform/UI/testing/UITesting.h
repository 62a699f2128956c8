// pf::ui::testing: a screen without a window, finding views, injecting touches, running
// the loop and saving screenshots. Taps are real touch events sent through the window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Point.h"
#include "Platform/UI/SwipeGestureRecognizer.h"
#include "Platform/UI/View.h"
#include "Platform/UI/Window.h"

namespace pf::ui {
class NavigationController;
class PickerView;
class SearchBar;
class TableView;
class ViewController;
struct IndexPath;
}  // namespace pf::ui

namespace pf::ui::testing {

// A key, visible window covering the main screen.
std::shared_ptr<Window> makeScreen();

// Searches every window (topmost first) or one tree, depth first.
std::shared_ptr<View> findViewByText(const std::string& text, View* root = nullptr);
std::shared_ptr<View> findViewByTag(int tag, View* root = nullptr);
std::shared_ptr<View> findViewByAccessibilityLabel(const std::string& label, View* root = nullptr);
std::vector<std::shared_ptr<View>> allViews(View* root = nullptr);
template <class T>
std::shared_ptr<T> findViewOfClass(View* root = nullptr) {
    for (auto& v : allViews(root))
        if (auto t = std::dynamic_pointer_cast<T>(v)) return t;
    return nullptr;
}

// Touches at a point of the key window (or the centre of a view).
void tapAt(gfx::Point windowPoint);
void tap(const View& view);
// A tap at the view's centre that reaches whatever is on top there, as the host delivers a
// finger (the keyboard, an alert, a call screen), not necessarily the view itself.
void tapOnScreen(const View& view);
void longPress(const View& view, double seconds = 0.6);
void swipe(const View& view, unsigned direction);
void drag(const View& view, gfx::Point fromInView, gfx::Point toInView, int steps = 5);

// Runs queued work, due timers and layout until nothing is left.
void runUntilIdle();
// Moves the manual clock on, firing timers and animations on the way.
void advance(double seconds);
// Moves the manual clock on by step (only runs queued work when step is 0) until the condition
// holds or realSeconds of wall time have passed, so peers on other threads can answer meanwhile.
bool advanceUntil(const std::function<bool()>& condition, double step, double realSeconds = 8);

// Keys to the first responder, as the host sends them: typed text, or a named key
// ("Backspace", "Return", "Escape", "Left", "Right").
void typeText(const std::string& text);
void pressKey(const std::string& key);

// Taps the button with that title on the alert or action sheet on top; false when none shows.
bool answerAlert(const std::string& buttonTitle);
// Scrolls the row into view and taps its cell.
bool selectRow(TableView& table, const IndexPath& row);
// Taps the navigation bar's back button; false when it shows none.
bool tapBack(NavigationController& nav);
// Dismisses the modal screen the controller presents (or is), without animation.
void dismiss(ViewController& vc);

// Taps the item with that title on the edit menu; false when the menu does not show it.
bool chooseMenuItem(const std::string& title);
// Taps the bar's field (beginning its search) and types the text, key by key.
bool searchFor(SearchBar& bar, const std::string& text);
// Taps the bar's cancel button; false when it shows none.
bool tapCancel(SearchBar& bar);

// Turns the wheel with a finger until the row sits in the middle, as a user picks it.
bool pickRow(PickerView& picker, int row, int component);

bool saveScreenshot(const std::string& path);
bool saveScreenshotOfView(View& view, const std::string& path);

}  // namespace pf::ui::testing
