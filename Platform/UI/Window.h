// A top-level view on the screen. Windows stack by level (normal, status bar, alert);
// one of them is the key window, which gets touches first and whose tree holds the
// first responder. A window is shown once it is made visible (makeKeyAndVisible or
// setHidden(false)) and stays registered with the application while it lives.
#pragma once

#include <memory>
#include <vector>

#include "Platform/UI/View.h"

namespace pf::ui {

class Touch;
class ViewController;

namespace WindowLevel {
constexpr double Normal = 0;
constexpr double StatusBar = 1000;
// Alerts, sheets, call screens: a window at this level or above (below the keyboard) covers
// the application when it shows.
constexpr double Alert = 2000;
// The keyboard shows over alerts (an alert's field types), the edit menu over both.
constexpr double Keyboard = Alert + 10;
constexpr double Menu = Alert + 20;
}  // namespace WindowLevel

class Window : public View {
public:
    Window();
    explicit Window(const gfx::Rect& frame);
    ~Window() override;

    double windowLevel() const { return level_; }
    void setWindowLevel(double level);
    void setHidden(bool hidden) override;
    void makeKeyAndVisible();
    void makeKeyWindow();
    void resignKeyWindow();
    bool isKeyWindow() const;
    virtual void becomeKeyWindow() {}
    // The screen whose view fills the window; it hears will-appear and did-appear as it is set
    // on a visible window (or when the window is shown).
    const std::shared_ptr<ViewController>& rootViewController() const { return root_; }
    void setRootViewController(std::shared_ptr<ViewController> vc);

    // Delivers touches: a touch that begins is hit-tested in this window; gesture
    // recognisers of the view and its ancestors see it before the view does.
    void sendTouch(const std::shared_ptr<Touch>& touch);

    // Every visible window, lowest level first (equal levels in the order they were shown).
    static std::vector<std::shared_ptr<Window>> visibleWindows();
    static std::vector<std::shared_ptr<Window>> allWindows();
    static std::shared_ptr<Window> keyWindow();
    // Something on screen changed since the last render (the host repaints).
    static void noteNeedsRender();
    static uint64_t renderGeneration();
    // Something now covers the application (a window at alert level shows, a screen is
    // presented modally): the input outside `cover` resigns, so the keyboard or number pad
    // slides away first and the cover gets the touches that fell on it, as on the phone.
    static void coverApplication(const Window* cover);
    // Runs layoutSubviews where it is due in every window.
    static void layoutAll();
    // Tests: hides every window, takes its screen and views off it and forgets it, so what
    // one test opened (alerts, sheets, tips, presented screens) never reaches the next.
    // Views that hold their own window are released with it.
    static void closeAll();

private:
    bool coversApplication() const;
    void registerSelf();
    void showRoot();
    std::shared_ptr<ViewController> root_;
    bool rootShown_ = false;
    double level_ = WindowLevel::Normal;
    uint64_t order_ = 0;
};

}  // namespace pf::ui
