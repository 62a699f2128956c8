#pragma once
// A row of the traffic page: icon, bold title, the right-aligned amount and an optional
// separator picture under the row. Rows are not highlighted when touched.
#include <memory>
#include <string>

#include "Classes/UI/Contacts/NvTableViewCustomCell.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

class NvTotalFlowViewCell : public NvTableViewCustomCell {
public:
    NvTotalFlowViewCell(pf::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
        : NvTableViewCustomCell(style, reuseIdentifier) {}
    static std::shared_ptr<NvTotalFlowViewCell> initWithStyle(pf::ui::TableViewCellStyle style,
                                                              const std::string& reuseIdentifier);

    void setTitle(const std::string& text);
    void setTotalFlow(const std::string& text);
    void setImageView(std::shared_ptr<const pf::gfx::Image> image);
    void setSetSeparatorImageView(std::shared_ptr<const pf::gfx::Image> image);

    const std::shared_ptr<pf::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<pf::ui::Label>& totalFlowLabel() const { return totalFlowLabel_; }
    const std::shared_ptr<pf::ui::ImageView>& iconView() const { return iconView_; }
    const std::shared_ptr<pf::ui::ImageView>& separatorImageView() const { return separatorImageView_; }

private:
    std::shared_ptr<pf::ui::Label> titleLabel_, totalFlowLabel_;
    std::shared_ptr<pf::ui::ImageView> iconView_, separatorImageView_;
};
