#pragma once
// A row of the tools tab: icon, bold title, a count badge and a new-function mark, the last
// two hidden until the tab shows them.
#include <memory>
#include <string>

#include "Classes/UI/Contacts/JGStyleBadgeView.h"
#include "Classes/UI/Contacts/NvTableViewCustomCell.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

class ToolCell : public NvTableViewCustomCell {
public:
    using NvTableViewCustomCell::NvTableViewCustomCell;
    // Value-1 style with a disclosure indicator.
    static std::shared_ptr<ToolCell> initWithReuseIdentifier(const std::string& identifier);

    const std::shared_ptr<pf::ui::Label>& titleLable() const { return titleLable_; }
    const std::shared_ptr<pf::ui::ImageView>& toolsIconView() const { return toolsIconView_; }
    const std::shared_ptr<JGStyleBadgeView>& badgeView() const { return badgeView_; }
    const std::shared_ptr<pf::ui::ImageView>& toolsNewFunctionBadgeView() const { return toolsNewFunctionBadgeView_; }

protected:
    void layoutSubviews() override;

private:
    void buildToolViews();

    std::shared_ptr<pf::ui::Label> titleLable_;
    std::shared_ptr<pf::ui::ImageView> toolsIconView_;
    std::shared_ptr<JGStyleBadgeView> badgeView_;
    std::shared_ptr<pf::ui::ImageView> toolsNewFunctionBadgeView_;
};
