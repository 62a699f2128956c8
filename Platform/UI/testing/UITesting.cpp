#include "Platform/UI/testing/UITesting.h"

#include <chrono>
#include <functional>
#include <thread>

#include "Platform/Core/Clock.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/MenuController.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/PickerView.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/SearchBar.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/Touch.h"

namespace pf::ui::testing {

std::shared_ptr<Window> makeScreen() {
    auto w = std::make_shared<Window>(Screen::mainScreen().bounds());
    w->makeKeyAndVisible();
    return w;
}

namespace {

void walk(View& v, const std::function<bool(const std::shared_ptr<View>&)>& f, std::shared_ptr<View> self) {
    if (!f(self)) return;
    for (auto& s : std::vector<std::shared_ptr<View>>(v.subviews())) walk(*s, f, s);
}

std::shared_ptr<View> find(View* root, const std::function<bool(View&)>& pred) {
    for (auto& v : allViews(root))
        if (pred(*v)) return v;
    return nullptr;
}

double now() { return Clock::monotonic(); }

void send(const std::shared_ptr<Window>& w, const std::shared_ptr<Touch>& t, TouchPhase phase, gfx::Point p) {
    t->update(phase, p, now());
    w->sendTouch(t);
}

void pause(double seconds) {
    if (Clock::isManual()) RunLoop::main().advance(seconds);
    else {
        const double until = now() + seconds;
        RunLoop::main().runUntil([&] { return now() >= until; }, seconds + 1);
    }
}

}  // namespace

std::vector<std::shared_ptr<View>> allViews(View* root) {
    std::vector<std::shared_ptr<View>> out;
    auto collect = [&](const std::shared_ptr<View>& v) {
        out.push_back(v);
        return true;
    };
    if (root) {
        walk(*root, collect, std::static_pointer_cast<View>(root->shared_from_this()));
    } else {
        auto ws = Window::visibleWindows();
        for (auto it = ws.rbegin(); it != ws.rend(); ++it) walk(**it, collect, *it);
    }
    return out;
}

std::shared_ptr<View> findViewByText(const std::string& text, View* root) {
    return find(root, [&](View& v) { return v.displayedText() == text; });
}
std::shared_ptr<View> findViewByTag(int tag, View* root) {
    return find(root, [&](View& v) { return v.tag() == tag; });
}
std::shared_ptr<View> findViewByAccessibilityLabel(const std::string& label, View* root) {
    return find(root, [&](View& v) { return v.accessibilityLabel() == label; });
}

void tapAt(gfx::Point p) {
    auto w = Window::keyWindow();
    if (!w) return;
    const gfx::Point local = w->convertPointFromView(p, nullptr);
    auto t = std::make_shared<Touch>();
    send(w, t, TouchPhase::Began, local);
    send(w, t, TouchPhase::Ended, local);
    runUntilIdle();
}

void tap(const View& view) {
    auto w = view.window();
    if (!w) return;
    const gfx::Point p = view.convertPointToView(view.bounds().center(), w.get());
    auto t = std::make_shared<Touch>();
    send(w, t, TouchPhase::Began, p);
    send(w, t, TouchPhase::Ended, p);
    runUntilIdle();
}

void tapOnScreen(const View& view) {
    auto w = view.window();
    if (!w) return;
    gfx::Point p = view.convertPointToView(view.bounds().center(), w.get());
    p = {p.x + w->frame().x() - w->bounds().x(), p.y + w->frame().y() - w->bounds().y()};
    auto& app = Application::sharedApplication();
    app.sendTouchAtPoint(TouchPhase::Began, p);
    app.sendTouchAtPoint(TouchPhase::Ended, p);
    runUntilIdle();
}

void longPress(const View& view, double seconds) {
    auto w = view.window();
    if (!w) return;
    const gfx::Point p = view.convertPointToView(view.bounds().center(), w.get());
    auto t = std::make_shared<Touch>();
    send(w, t, TouchPhase::Began, p);
    pause(seconds);
    send(w, t, TouchPhase::Ended, p);
    runUntilIdle();
}

void drag(const View& view, gfx::Point from, gfx::Point to, int steps) {
    auto w = view.window();
    if (!w) return;
    const gfx::Point a = view.convertPointToView(from, w.get()), b = view.convertPointToView(to, w.get());
    auto t = std::make_shared<Touch>();
    send(w, t, TouchPhase::Began, a);
    for (int i = 1; i <= steps; ++i) {
        pause(0.01);
        const double k = double(i) / steps;
        send(w, t, TouchPhase::Moved, {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k});
    }
    send(w, t, TouchPhase::Ended, b);
    runUntilIdle();
}

void swipe(const View& view, unsigned direction) {
    const gfx::Point c = view.bounds().center();
    gfx::Point to = c;
    if (direction & SwipeDirection::Right) to.x += 80;
    if (direction & SwipeDirection::Left) to.x -= 80;
    if (direction & SwipeDirection::Down) to.y += 80;
    if (direction & SwipeDirection::Up) to.y -= 80;
    drag(view, c, to, 4);
}

void runUntilIdle() {
    for (int i = 0; i < 100; ++i) {
        RunLoop::main().runUntilIdle();
        Window::layoutAll();
        if (!RunLoop::main().runOnce()) break;
    }
}

void advance(double seconds) {
    RunLoop::main().advance(seconds);
    runUntilIdle();
}

bool advanceUntil(const std::function<bool()>& condition, double step, double realSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (std::chrono::steady_clock::now() < end) {
        if (step > 0)
            advance(step);
        else
            runUntilIdle();
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
}

void typeText(const std::string& text) {
    if (auto r = Responder::firstResponder()) r->insertText(text);
    runUntilIdle();
}

void pressKey(const std::string& key) {
    if (auto r = Responder::firstResponder()) r->keyPressed(key);
    runUntilIdle();
}

bool answerAlert(const std::string& buttonTitle) {
    runUntilIdle();
    for (auto& v : allViews()) {
        std::vector<std::shared_ptr<Button>> buttons;
        if (auto a = std::dynamic_pointer_cast<AlertView>(v); a && a->isVisible()) buttons = a->buttons();
        else if (auto s = std::dynamic_pointer_cast<ActionSheet>(v); s && s->isVisible()) buttons = s->buttons();
        else continue;
        for (auto& b : buttons)
            if (b && b->currentTitle() == buttonTitle) {
                tap(*b);
                return true;
            }
        return false;
    }
    return false;
}

bool selectRow(TableView& table, const IndexPath& row) {
    table.scrollToRowAtIndexPathAtScrollPositionAnimated(row, TableViewScrollPosition::None, false);
    runUntilIdle();
    auto cell = table.cellForRowAtIndexPath(row);
    if (!cell || !cell->window()) return false;
    tap(*cell);
    return true;
}

bool tapBack(NavigationController& nav) {
    auto back = nav.navigationBar()->backButton();
    if (!back || !back->window()) return false;
    tap(*back);
    return true;
}

void dismiss(ViewController& vc) {
    vc.dismissModalViewControllerAnimated(false);
    runUntilIdle();
}

bool chooseMenuItem(const std::string& title) {
    runUntilIdle();
    auto b = MenuController::sharedMenuController().buttonForTitle(title);
    if (!b || !b->window()) return false;
    tap(*b);
    return true;
}

bool searchFor(SearchBar& bar, const std::string& text) {
    auto field = bar.textField();
    if (!field->window()) return false;
    if (!field->isFirstResponder()) tap(*field);
    if (!field->isFirstResponder()) return false;
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        Text::decode(text, i);
        typeText(text.substr(start, i - start));
    }
    return true;
}

bool tapCancel(SearchBar& bar) {
    auto b = bar.cancelButton();
    if (!bar.showsCancelButton() || !b->window()) return false;
    tap(*b);
    return true;
}

bool pickRow(PickerView& picker, int row, int component) {
    if (!picker.window() || row < 0 || row >= picker.numberOfRowsInComponent(component)) return false;
    const gfx::Rect wheel = picker.rectForComponent(component);
    const double rows = picker.selectedRowInComponent(component) - row;
    const gfx::Point from{wheel.midX(), wheel.midY()};
    // Moving the wheel down brings earlier rows to the middle.
    drag(picker, from, {from.x, from.y + rows * picker.rowSizeForComponent(component).height}, 8);
    return picker.selectedRowInComponent(component) == row;
}

bool saveScreenshot(const std::string& path) {
    Window::layoutAll();
    return Renderer::savePng(*Renderer::renderScreen(), path);
}

bool saveScreenshotOfView(View& view, const std::string& path) {
    Window::layoutAll();
    return Renderer::savePng(*Renderer::renderView(view), path);
}

}  // namespace pf::ui::testing
