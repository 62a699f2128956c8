#pragma once
// The navigation controller of every tab and modal stack: the shared bar background, and
// the chat screen's timers stop when the chat screen itself is popped.
#include <memory>

#include "Platform/UI/NavigationController.h"

class NvNavigationController : public pf::ui::NavigationController {
public:
    static constexpr const char* kBarBackgroundImage = "navitem/nav_bg.png";

    // Gives a bar the look every screen's bar has; for stacks that are not of this class.
    static void styleNavigationBar(pf::ui::NavigationBar& bar);

    static std::shared_ptr<NvNavigationController> withRootViewController(
        const std::shared_ptr<pf::ui::ViewController>& root);
    void initWithRootViewController(const std::shared_ptr<pf::ui::ViewController>& root);

    std::shared_ptr<pf::ui::ViewController> popViewControllerAnimated(bool animated) override;

    unsigned tag() const { return tag_; }
    void setTag(unsigned tag) { tag_ = tag; }

private:
    unsigned tag_ = 0;
};
