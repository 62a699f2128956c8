#pragma once
// The "添加字段" row button of a business card: a plus icon, the title and an arrow, which all
// light up with the button.
#include <memory>
#include <string>

#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

class BusinessCardFootButton : public pf::ui::Button {
public:
    using pf::ui::Button::Button;
    static std::shared_ptr<BusinessCardFootButton> create(const pf::gfx::Rect& frame);

    void initSubView();
    void setHighlighted(bool on) override;
    void setImageView(std::shared_ptr<const pf::gfx::Image> image);
    void setTitlelLabel(const std::string& title);

    const std::shared_ptr<pf::ui::ImageView>& iconView() const { return icon_; }
    const std::shared_ptr<pf::ui::Label>& footTitleLabel() const { return title_; }
    const std::shared_ptr<pf::ui::ImageView>& arrowView() const { return arrow_; }

private:
    std::shared_ptr<pf::ui::ImageView> icon_, arrow_;
    std::shared_ptr<pf::ui::Label> title_;
};
