/*
 * Shows one filter choice as a frame picture, a rounded thumbnail over it and a title drawn in
 * drawRect(). One table, indexed by type, supplies both title and thumbnail. Selection changes
 * just the frame picture and is independent of the type.
 */
#include "Classes/UI/UIMessage/PnFilterButton.h"

#include "Classes/Common/Extension/UIImageScale.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/StringDrawing.h"
#include "Platform/UI/ImageView.h"

using namespace pf::ui;
using pf::gfx::Rect;

namespace {

struct Look {
    const char* title;
    const char* thumbnail;
};

// The row is the type. The filter screen uses the same number as the button's tag and runs matte
// number row minus 1, so moving a row would put its title on another filter. Missing rows would
// hold null pointers, which titleForType() cannot turn into a string.
constexpr Look kLooks[PnFilterButton::kButtonCount] = {
    {"原图", "mnls.png"},          {"LOMO", "converted1.png"},     {"玻璃镜", "converted3.png"},
    {"黑白照", "converted13.png"}, {"红河谷", "converted10.png"},  {"黄昏", "converted14.png"},
    {"老照片", "converted11.png"}, {"挪威森林", "converted2.png"}, {"日光海岸", "converted5.png"},
    {"素描", "converted9.png"},    {"铜版画", "converted12.png"},  {"海报", "converted7.png"},
    {"圆珠笔绘", "converted6.png"},
};

// Both frames surround the thumbnail, which covers 5 to 53 and stays put when the selection
// changes.
const Rect kUnselectedFrame{2, 2, 54, 54};
const Rect kSelectedFrame{0, 0, 59, 59};

}  // namespace

std::shared_ptr<PnFilterButton> PnFilterButton::initWithFrameButtonType(const Rect& frame, int buttonType) {
    auto button = std::make_shared<PnFilterButton>(frame);
    button->setBackgroundColor(pf::gfx::Color::clearColor());
    button->backgroundView_ = std::make_shared<ImageView>(kUnselectedFrame);
    button->backgroundView_->setContentMode(ContentMode::ScaleAspectFit);
    button->backgroundView_->setImage(UIImageScale::imageForCameraAndFilterWithName("FilterUnselected.png"));
    button->addSubview(button->backgroundView_);
    button->thumbImageView_ = std::make_shared<ImageView>(Rect{5, 5, 48, 48});
    button->thumbImageView_->layer().setCornerRadius(9);
    // Without clipping the picture would keep its square corners despite the radius.
    button->thumbImageView_->setClipsToBounds(true);
    button->addSubview(button->thumbImageView_);
    // Comes after the views are made, because setType() writes to the thumbnail view.
    button->setType(buttonType);
    return button;
}

std::string PnFilterButton::titleForType(int type) {
    return type >= 0 && type < kButtonCount ? kLooks[type].title : "";
}

std::string PnFilterButton::thumbnailForType(int type) {
    return type >= 0 && type < kButtonCount ? kLooks[type].thumbnail : "";
}

void PnFilterButton::setType(int type) {
    type_ = type;
    const std::string name = thumbnailForType(type);
    // A type outside the table, such as 13, clears the thumbnail instead of leaving the previous
    // one.
    thumbImageView_->setImage(name.empty() ? nullptr : UIImageScale::imageForCameraAndFilterWithName(name));
    setNeedsDisplay();
}

void PnFilterButton::setSelectedX(bool on) {
    // The filter screen calls this on each button at every tap; the early return spares the
    // unchanged ones a picture load and a redraw.
    if (on == selectedX_) return;
    selectedX_ = on;
    backgroundView_->setFrame(on ? kSelectedFrame : kUnselectedFrame);
    backgroundView_->setImage(
        UIImageScale::imageForCameraAndFilterWithName(on ? "FilterSelected.png" : "FilterUnselected.png"));
    setNeedsDisplay();
}

void PnFilterButton::drawRect(const Rect&) {
    auto* ctx = pf::gfx::Context::current();
    if (!ctx) return;
    ctx->setFillColor(pf::gfx::Color(0.843, 0.843, 0.843));
    // The title starts at 60, just under the selected frame, which ends at 59.
    pf::gfx::StringDrawing::drawInRectWithFontLineBreakModeAlignment(
        titleForType(type_), {0, 60, bounds().width(), 17.5}, *pf::gfx::Font::systemFontOfSize(12),
        pf::gfx::LineBreakMode::Clip, pf::gfx::TextAlignment::Center);
}
