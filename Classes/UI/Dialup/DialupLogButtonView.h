#pragma once
// An action button of the call-detail page: a 30-point icon at (32, 5), a centred bold
// 12-point title along the bottom edge and the stretchable action-button backgrounds.
#include <memory>
#include <string>

#include "Platform/UI/Button.h"

class DialupLogButtonView : public pf::ui::Button {
public:
    static std::shared_ptr<DialupLogButtonView> create(const pf::gfx::Rect& frame, const std::string& title,
                                                       const std::string& icon, int tag);

    const std::shared_ptr<pf::ui::ImageView>& iconView() const { return icon_; }
    const std::shared_ptr<pf::ui::Label>& caption() const { return caption_; }

    explicit DialupLogButtonView(const pf::gfx::Rect& frame) : Button(frame) {}

private:
    std::shared_ptr<pf::ui::ImageView> icon_;
    std::shared_ptr<pf::ui::Label> caption_;
};
