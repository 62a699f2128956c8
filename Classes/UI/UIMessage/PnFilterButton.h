#pragma once
// One button of the filter strip: a frame picture, the thumbnail of its index (0 the photo
// as it came, 1-12 the filters) and its title below. Selected shows the bigger frame.
#include <memory>
#include <string>

#include "Platform/UI/Control.h"

namespace pf::ui {
class ImageView;
}

class PnFilterButton : public pf::ui::Control {
public:
    static constexpr int kButtonCount = 13;

    static std::shared_ptr<PnFilterButton> initWithFrameButtonType(const pf::gfx::Rect& frame, int buttonType);
    using pf::ui::Control::Control;

    // The index's title and thumbnail file; empty outside 0-12.
    static std::string titleForType(int type);
    static std::string thumbnailForType(int type);

    int type() const { return type_; }
    void setType(int type);
    bool selectedX() const { return selectedX_; }
    bool getSelected() const { return selectedX_; }
    void setSelectedX(bool on);
    const std::shared_ptr<pf::ui::ImageView>& backgroundView() const { return backgroundView_; }
    const std::shared_ptr<pf::ui::ImageView>& thumbImageView() const { return thumbImageView_; }

    void drawRect(const pf::gfx::Rect& rect) override;

private:
    int type_ = 0;
    std::shared_ptr<pf::ui::ImageView> backgroundView_;
    std::shared_ptr<pf::ui::ImageView> thumbImageView_;
    bool selectedX_ = false;
};
