#pragma once
// A row of the dialer's call log (reuse identifier "cell1"), 48 points high: the icon of the
// kind of call, the title (name or number) with the call count after it, the second line, the
// time and the location at the right, the detail button, and a separator line at the foot.
// The screen fills the labels; the cell places them. While the table is edited the time and
// location fade out.
#include <memory>
#include <string>

#include "Classes/UI/Dialup/SMSDiaButton.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableViewCell.h"

class CustomeUitableCell : public pf::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "cell1";
    static constexpr double kHeight = 48;
    static const pf::gfx::Color kRed;
    static const pf::gfx::Color kGrey;

    CustomeUitableCell();

    // The title, the count ("(n)" when above 1) and the second line (empty: none). The title
    // is cut to leave room for the count and the time.
    void setTitleCountSecondLine(const std::string& title, int count, const std::string& second, double secondSize);
    void setTitleRed(bool red);

    const std::shared_ptr<pf::ui::ImageView>& iconView() const { return icon_; }
    const std::shared_ptr<pf::ui::Label>& titleLabel() const { return title_; }
    const std::shared_ptr<pf::ui::Label>& countLabel() const { return count_; }
    const std::shared_ptr<pf::ui::Label>& secondLabel() const { return second_; }
    const std::shared_ptr<pf::ui::Label>& timeLabel() const { return time_; }
    const std::shared_ptr<pf::ui::Label>& locationLabel() const { return location_; }
    const std::shared_ptr<SMSDiaButton>& detailButton() const { return detail_; }

    void setEditingAnimated(bool on, bool animated) override;

private:
    std::shared_ptr<pf::ui::ImageView> icon_;
    std::shared_ptr<pf::ui::Label> title_, count_, second_, time_, location_;
    std::shared_ptr<SMSDiaButton> detail_;
};
