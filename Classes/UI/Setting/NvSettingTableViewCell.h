#pragma once
// The settings-style row: a bold title on the left and a right-aligned value label, both the
// row's full height, over the application's cell with its separator line. The optional
// header picture view is never made by the cell itself; without it setHeaderImageView does
// nothing.
#include <memory>
#include <string>

#include "Classes/UI/Contacts/NvTableViewCustomCell.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

class NvSettingTableViewCell : public NvTableViewCustomCell {
public:
    // Where the value label starts and ends; a value placed further right ends there too.
    static constexpr double kValueLeft = 80;
    static constexpr double kValueRight = 282;

    NvSettingTableViewCell(pf::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
        : NvTableViewCustomCell(style, reuseIdentifier) {}
    static std::shared_ptr<NvSettingTableViewCell> initWithStyle(pf::ui::TableViewCellStyle style,
                                                                 const std::string& reuseIdentifier);

    void setNickNameLabel(const std::string& text);
    // Keeps the title's origin and height.
    void setNickNameLabelWidth(double width);
    // An 80-point icon with corner radius 5 in the header picture view, when there is one.
    void setHeaderImageView(const std::shared_ptr<const pf::gfx::Image>& image);
    const std::shared_ptr<pf::ui::ImageView>& headerImageView() const { return headerImageView_; }
    const std::shared_ptr<pf::ui::Label>& nickNameLabel() const { return nickNameLabel_; }
    const std::shared_ptr<pf::ui::Label>& rightLabel() const { return rightLabel_; }
    void setRightLabel(std::shared_ptr<pf::ui::Label> label) { rightLabel_ = std::move(label); }
    // The value and any picture a screen adds (a badge) end inside the content view, left of
    // the disclosure arrow.
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::ui::ImageView> headerImageView_;
    std::shared_ptr<pf::ui::Label> nickNameLabel_, rightLabel_;
};
