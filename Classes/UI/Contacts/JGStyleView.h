#pragma once
// A grid button: an icon centred in a 78-point column, a title below it and a count badge at
// the top right corner (none for counts below 1).
#include <memory>

#include "Classes/UI/Contacts/JGStyleBadgeView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

class JGStyleView : public pf::ui::Button {
public:
    using pf::ui::Button::Button;

    // Places the icon (half the given size) and the title for a button of that size.
    void initViewHeight(double width, double height);
    void setBadgeView(int count);

    const std::shared_ptr<pf::ui::ImageView>& iconView() const { return iconView_; }
    const std::shared_ptr<pf::ui::Label>& titleView() const { return titleView_; }
    const std::shared_ptr<JGStyleBadgeView>& badgeView() const { return badgeView_; }

private:
    std::shared_ptr<pf::ui::ImageView> iconView_;
    std::shared_ptr<pf::ui::Label> titleView_;
    std::shared_ptr<JGStyleBadgeView> badgeView_;
};
