#pragma once
// A row of the add-friends screen's fixed section: a white row with an icon, a bold title, a
// light bottom line and a small arrow in place of an accessory.
#include <memory>
#include <string>

#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableViewCell.h"

class JGStyleInvateFrindTableCell : public pf::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "InvateFriend";

    JGStyleInvateFrindTableCell();

    void setIconAndTitle(const std::string& icon, const std::string& title);
    const std::shared_ptr<pf::ui::ImageView>& iconView() const { return iconView_; }
    const std::shared_ptr<pf::ui::Label>& titleLabel() const { return titleLabel_; }

private:
    std::shared_ptr<pf::ui::ImageView> iconView_;
    std::shared_ptr<pf::ui::Label> titleLabel_;
};
