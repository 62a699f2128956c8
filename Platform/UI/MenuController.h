// The shared edit menu: a dark strip of items over a target rectangle (above it when the
// status bar leaves room, else below). Its items are the standard actions ("cut:", "copy:",
// "select:", "selectAll:", "paste:", "delete:", with the platform's titles) and then the
// custom items, each shown only when a responder on the first responder's chain can
// perform it. Choosing one hides the menu and sends the action to that responder. Showing
// and hiding post the will/did notifications; with nothing to offer the menu stays hidden.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Object.h"
#include "Platform/Core/Value.h"
#include "Platform/Graphics/Rect.h"
#include "Platform/UI/MenuItem.h"

namespace pf::ui {

class Button;
class View;
class Window;

class MenuController : public pf::Object {
public:
    static constexpr const char* kWillShowMenuNotification = "MenuControllerWillShowMenuNotification";
    static constexpr const char* kDidShowMenuNotification = "MenuControllerDidShowMenuNotification";
    static constexpr const char* kWillHideMenuNotification = "MenuControllerWillHideMenuNotification";
    static constexpr const char* kDidHideMenuNotification = "MenuControllerDidHideMenuNotification";
    static constexpr double kHeight = 40;
    static constexpr double kFadeDuration = 0.15;

    static MenuController& sharedMenuController();

    bool isMenuVisible() const { return visible_; }
    void setMenuVisible(bool on) { setMenuVisibleAnimated(on, false); }
    void setMenuVisibleAnimated(bool on, bool animated);
    // The rectangle the menu points at, in the view's coordinates (kept as screen coordinates).
    void setTargetRectInView(const gfx::Rect& rect, const std::shared_ptr<View>& view);
    const std::vector<MenuItem>& menuItems() const { return items_; }
    void setMenuItems(std::vector<MenuItem> items) { items_ = std::move(items); }
    // Asks the responders again while the menu shows.
    void update();
    gfx::Rect menuFrame() const;
    // The window the menu shows in (touches on any other close it).
    bool isMenuWindow(const Window& window) const { return window_.get() == &window; }

    // What the menu shows now, in order.
    const std::vector<MenuItem>& shownItems() const { return shown_; }
    // The button of a shown item (tests tap it).
    std::shared_ptr<Button> buttonForTitle(const std::string& title) const;

private:
    std::vector<MenuItem> offeredItems() const;
    void build();
    void onItem(const Value& sender);
    void hide(bool animated);

    std::vector<MenuItem> items_, shown_;
    gfx::Rect target_;
    bool visible_ = false;
    uint64_t generation_ = 0;
    std::shared_ptr<Window> window_;
    std::vector<std::shared_ptr<Button>> buttons_;
};

}  // namespace pf::ui
