/*
 * Joins a paint board, its background picture, a colour bar and a pop-up tool view into one
 * drawing panel. Button actions and delegate calls end in changes to the board's pen, its strokes
 * or its background. Background changes go through setBackground, which keeps the visible picture
 * and the board's own copy the same. Construction has two steps, because build() needs a shared
 * pointer to the finished object for its actions and delegates.
 */
#include "Classes/UI/UIMessage/UPenDrawImageView.h"

#include <algorithm>

#include "Classes/UI/UIBase/Widget/UIHelperFunctions.h"
#include "Classes/UI/UIMessage/NvPenDrawViewController.h"
#include "Classes/UI/UIMessage/PenDrawToolView.h"
#include "Classes/UI/UIMessage/PenDrawToolViewMenuView.h"
#include "Classes/UI/UIMessage/UIColorSelectBar.h"
#include "Classes/UI/UIMessage/YmPaintBoard.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"

namespace {

using pf::ui::ControlEvent::TouchUpInside;

constexpr int kStartColour = 1;
// Indexed by the tool menu's choice minus 2, so the order here must follow the menu's order.
constexpr const char* kBoards[] = {"doodle/c2b/draw_bg.png", "doodle big/blackboard_bg.png",
                                   "doodle big/scratchpad_bg.png", "doodle big/notebook_bg.png"};

}  // namespace

// This frame lasts only until build() ends, since resizeFrame() then sets the panel's working
// frame.
UPenDrawImageView::UPenDrawImageView(const pf::gfx::Rect&) : View(pf::gfx::Rect{0, 480, 320, 480}) {}

std::shared_ptr<UPenDrawImageView> UPenDrawImageView::initWithFrameWithController(
    const pf::gfx::Rect& frame, std::weak_ptr<pf::ui::ViewController> controller) {
    auto view = std::make_shared<UPenDrawImageView>(frame);
    view->controller_ = std::move(controller);
    view->build();
    return view;
}

void UPenDrawImageView::build() {
    auto self = sharedAs<UPenDrawImageView>();
    setBackgroundColor(pf::gfx::Color::clearColor());
    paintBack_ = std::make_shared<pf::ui::ImageView>(StretchedIconImage(kPaper, 11, 17));
    paintBack_->setContentMode(pf::ui::ContentMode::ScaleAspectFit);
    addSubview(paintBack_);
    paintBoard_ = std::make_shared<YmPaintBoard>(pf::gfx::Rect{15, 46, 290, 285});
    addSubview(paintBoard_);
    nextLineBtn_ = IconBackgroundButton({}, "doodle/c2b/del.png", "");
    nextLineBtn_->addTargetActionForControlEvents(pf::Action(self, &UPenDrawImageView::viewClear), TouchUpInside);
    deleteBtn_ = IconBackgroundButton({}, "doodle/c2b/backspace.png", "");
    deleteBtn_->addTargetActionForControlEvents(pf::Action(self, &UPenDrawImageView::viewBack), TouchUpInside);
    backgroundImageSelectButton_ =
        IconBackgroundButton({}, "doodle big/tools/picture.png", "doodle big/tools/picture_d.png");
    backgroundImageSelectButton_->addTargetActionForControlEvents(
        pf::Action(self, &UPenDrawImageView::backgroundImageSelectButtonPressed), TouchUpInside);
    penToolButton_ = IconBackgroundButton({}, "doodle big/tools/pen_l.png", "");
    penToolButton_->addTargetActionForControlEvents(pf::Action(self, &UPenDrawImageView::penToolButtonPressed),
                                                    TouchUpInside);
    for (const auto& b : {nextLineBtn_, deleteBtn_, backgroundImageSelectButton_, penToolButton_}) addSubview(b);
    colorBar2_ = std::make_shared<UIColorSelectBar>();
    // The delegate is set before the selection, so a colour reported by setSelect can reach the
    // board. The board must exist by then, as the colour handler uses it without a check.
    colorBar2_->setDelegate(self);
    addSubview(colorBar2_);
    colorBar2_->setSelect(kStartColour);
    penDrawToolView_ = PenDrawToolView::initWithFrameStyle({0, 0, 320, 416}, 0);
    penDrawToolView_->setHidden(true);
    penDrawToolView_->cancelButton()->addTargetActionForControlEvents(
        pf::Action(self, &UPenDrawImageView::penDrawToolViewCancelButtonPressed), TouchUpInside);
    penDrawToolView_->penDrawToolViewMenuView()->setDelegate(self);
    // Added last, so that when it is shown it lies over the board, the keys and the colour bar.
    addSubview(penDrawToolView_);
    // Must come after every child is created, because resizeFrame() uses all of them without null
    // checks.
    resizeFrame();
}

void UPenDrawImageView::resizeFrame() {
    setFrame({0, 5, 320, 377});
    // Reads bounds(), so the panel's own frame has to be set first; the tool view then covers the
    // whole 320 x 377 panel.
    penDrawToolView_->setFrame(bounds());
    const std::shared_ptr<pf::ui::Button> keys[] = {nextLineBtn_, deleteBtn_, backgroundImageSelectButton_, penToolButton_};
    // The keys stand 45 points apart, at x = 8, 53, 98 and 143.
    for (int i = 0; i < 4; ++i) keys[i]->setFrame({8.0 + 45 * i, 0, 31, 31});
    paintBack_->setFrame({2, 31, 315, 311});
    paintBoard_->setFrame({15, 46, 290, 285});
    colorBar2_->setFrame({7, 327, 306, 49});
}

// Both receivers need the same picture: the image view shows it, and the board includes it in the
// captured drawing. Setting just one would make the saved result differ from the screen.
void UPenDrawImageView::setBackground(std::shared_ptr<pf::gfx::Image> picture) {
    paintBack_->setImage(picture);
    paintBoard_->setBackgroundImage(std::move(picture));
}

// Goes back to blank paper as well as removing the strokes, so a chosen photo or board picture is
// lost too. The pen's colour and width stay as they are.
void UPenDrawImageView::viewClear() {
    setBackground(IconImage(kPaper));
    paintBoard_->clearView();
}

void UPenDrawImageView::viewBack() { paintBoard_->eraseLastPolyLine(); }

std::shared_ptr<pf::gfx::Image> UPenDrawImageView::getImageData(pf::Data& data) { return paintBoard_->saveView(data); }

void UPenDrawImageView::backgroundImageSelectButtonPressed() {
    penDrawToolView_->setStyle(0);
    penDrawToolView_->setHidden(false);
}

// Turns the board's stroke width back into the menu's size value before the pen page is shown:
// kThin gives 0 and kThick gives 1. The cast to double keeps the widths between them from being
// cut to 0 by whole-number division.
void UPenDrawImageView::penToolButtonPressed() {
    const auto& menu = penDrawToolView_->penDrawToolViewMenuView();
    menu->setPenSize((paintBoard_->StrokeWidth() - NvPenDrawViewController::kThin) /
                     double(NvPenDrawViewController::kThick - NvPenDrawViewController::kThin));
    penDrawToolView_->setStyle(1);
    menu->setNeedsLayout();
    penDrawToolView_->setHidden(false);
}

void UPenDrawImageView::penDrawToolViewCancelButtonPressed() { penDrawToolView_->setHidden(true); }

void UPenDrawImageView::colorBarChangedAtIndexColor(UIColorSelectBar&, int, const pf::gfx::Color& colour) {
    paintBoard_->setPenColor(colour);
}

// Index 0 is the pen and any other index the eraser, which is simply a pen with the clear colour.
// Going back to the pen takes the colour from the bar again, so the bar's choice survives a spell
// of erasing.
void UPenDrawImageView::penDrawToolViewMenuViewDidChangeValueWithSegmentedControlIndex(PenDrawToolViewMenuView&,
                                                                                      double value, int index) {
    const bool eraser = index != 0;
    paintBoard_->setPenColor(eraser ? pf::gfx::Color::clearColor() : colorBar2_->curColor());
    // While erasing, the bar must not react: picking a colour would call setPenColor and turn the
    // eraser back into a pen.
    colorBar2_->setUserInteractionEnabled(!eraser);
    const int width = NvPenDrawViewController::strokeWidthForValue(value);
    paintBoard_->setStrokeWidth(width);
    const std::string prefix = eraser ? "doodle big/tools/eraser_" : "doodle big/tools/pen_";
    // The key's picture shows tool and width together. An eraser at kThin uses "doodle
    // big/tools/eraser_l.png", and "eraser_l_d.png" while pressed; a width that is neither kThin
    // nor kMiddle takes "h".
    const std::string size = width == NvPenDrawViewController::kThin ? "l" : width == NvPenDrawViewController::kMiddle ? "m" : "h";
    penToolButton_->setBackgroundImageForState(IconImage(prefix + size + ".png"), pf::ui::ControlState::Normal);
    penToolButton_->setBackgroundImageForState(IconImage(prefix + size + "_d.png"), pf::ui::ControlState::Highlighted);
}

// Does nothing unless setViewController has supplied a controller that is still alive.
void UPenDrawImageView::presentPicker(pf::ui::ImagePickerSourceType type) {
    auto vc = viewController();
    if (!vc) return;
    auto picker = std::make_shared<pf::ui::ImagePickerController>();
    picker->setSourceType(type);
    picker->setAllowsEditing(false);
    picker->setDelegate(sharedAs<UPenDrawImageView>());
    vc->presentModalViewControllerAnimated(picker, true);
}

void UPenDrawImageView::penDrawToolViewMenuViewDidSelectAtIndex(PenDrawToolViewMenuView&, int index) {
    using Source = pf::ui::ImagePickerSourceType;
    // Entries 0 and 1 ask for a photo, and 2 to 5 choose a built-in picture. Other indexes are
    // ignored.
    switch (index) {
    case 0:
        if (pf::ui::ImagePickerController::isSourceTypeAvailable(Source::SavedPhotosAlbum))
            presentPicker(Source::PhotoLibrary);
        else
            ShowOKAlert("提示", "你的相册功能暂时无法访问，请检查后再重试。");
        return;
    case 1:
        if (pf::ui::ImagePickerController::isSourceTypeAvailable(Source::Camera)) presentPicker(Source::Camera);
        else ShowOKAlert("提示", "你的相机功能无法使用，请检查后再重试。");
        return;
    case 2:
    case 3:
    case 4:
    case 5:
        // Entry 2 gives kBoards[0] and entry 5 gives kBoards[3]. A further case needs a further
        // array element, or the index runs past the end.
        setBackground(IconImage(kBoards[index - 2]));
        return;
    default:
        return;
    }
}

void UPenDrawImageView::imagePickerControllerDidFinishPickingMediaWithInfo(pf::ui::ImagePickerController& picker,
                                                                          const pf::ui::ImagePickerMediaInfo& info) {
    // Without an original image the old background stays, but the picker is still dismissed.
    if (info.originalImage) setBackground(imageResize(*info.originalImage));
    picker.dismissModalViewControllerAnimated(true);
}

// Composes a picture the size of the paper view, with the photo centred on it. A photo smaller
// than the board both ways keeps its size; otherwise the side that exceeds the board's proportions
// most is set to the board's and the other follows. With a 290 x 285 board, 3000 x 2000 is wider
// in proportion, so it becomes 290 x 193. On the 315 x 311 paper it starts at (12.5, 59).
std::shared_ptr<pf::gfx::Image> UPenDrawImageView::imageResize(const pf::gfx::Image& photo) const {
    const pf::gfx::Size area = paintBack_->frame().size, board = paintBoard_->frame().size, p = photo.size();
    double w = p.width, h = p.height;
    // The tests for positive sides also protect the divisions below from a photo with no width or
    // height.
    if (!(w < board.width && h < board.height) && w > 0 && h > 0) {
        if (w / h > board.width / board.height) {
            h = h * board.width / w;
            w = board.width;
        } else {
            w = w * board.height / h;
            h = board.height;
        }
    }
    w = int(w);
    h = int(h);
    pf::gfx::ImageContext::begin(area, false, 1.0);
    if (auto paper = IconImage(kPaper)) paper->drawInRect({0, 0, area.width, area.height});
    photo.drawInRect({(area.width - w) / 2, (area.height - h) / 2, w, h});
    // The image has to be taken before end() closes the drawing context.
    auto picture = pf::gfx::ImageContext::currentImage();
    pf::gfx::ImageContext::end();
    return picture;
}
