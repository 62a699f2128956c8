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
constexpr double Alert = 2000;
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
    // Runs layoutSubviews where it is due in every window.
    static void layoutAll();
    // Tests: hides every window, takes its screen and views off it and forgets it, so what
    // one test opened (alerts, sheets, tips, presented screens) never reaches the next.
    // Views that hold their own window are released with it.
    static void closeAll();

private:
    void registerSelf();
    void showRoot();
    std::shared_ptr<ViewController> root_;
    bool rootShown_ = false;
    double level_ = WindowLevel::Normal;
    uint64_t order_ = 0;
};

}  // namespace pf::ui
