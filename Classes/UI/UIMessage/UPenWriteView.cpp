/*
 * Collects handwritten characters from a paint board into a line and shows them as a picture
 * behind the board. viewAdd() moves the current glyph and its record into the UPenDrawView, and
 * getBackGround() redraws the background from that line's cells. Delete keys go through changed(),
 * which also tells the delegate. The line serves as the store of cells and records, so the
 * background has to be redrawn whenever its glyphs change.
 */
#include "Classes/UI/UIMessage/UPenWriteView.h"

#include "Classes/UI/UIBase/Widget/UIHelperFunctions.h"
#include "Classes/UI/UIMessage/UIColorSelectBar.h"
#include "Classes/UI/UIMessage/UPenDrawCell.h"
#include "Classes/UI/UIMessage/UPenDrawView.h"
#include "Classes/UI/UIMessage/UPenWriteViewDelegate.h"
#include "Classes/UI/UIMessage/YmPaintBoard.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"

namespace {

using pf::ui::ControlEvent::TouchUpInside;

constexpr int kRedIndex = 1;
constexpr double kBackWidth = 315, kBackHeight = 311;

std::shared_ptr<pf::gfx::Image> writingBackground() { return StretchedIconImage("doodle/c2b/write_bg.png", 11, 17); }

}  // namespace

UPenWriteView::UPenWriteView() : View(pf::gfx::Rect{0, 5, 320, 382}) {}

std::shared_ptr<UPenWriteView> UPenWriteView::initWithType(int type) {
    auto view = std::make_shared<UPenWriteView>();
    // Set before build(), whose final resizeFrame() reads it to place the keys and the colour bar.
    view->btype_ = type;
    view->build();
    return view;
}

void UPenWriteView::build() {
    auto self = sharedAs<UPenWriteView>();
    setBackgroundColor(pf::gfx::Color::clearColor());
    paintBack_ = std::make_shared<pf::ui::ImageView>(writingBackground());
    addSubview(paintBack_);
    paintBoard_ = std::make_shared<YmPaintBoard>(pf::gfx::Rect{8, 37, 305, 296});
    paintBoard_->setM_width(kGlyphSide);
    paintBoard_->setM_bwrite(true);
    paintBoard_->setM_bAlpha(true);
    addSubview(paintBoard_);
    // Held here but not added as a subview, so its cells stay off the screen. Its owner link back
    // to this view is weak, so the two do not keep each other alive.
    penDrawView_ = UPenDrawView::initWithFrame({0, 0, 320, double(curLineH_)});
    penDrawView_->setCellSize(kCellSize);
    penDrawView_->setMaxLinenum(kCellsPerRow);
    penDrawView_->setOwner(self);
    deleteAllBtn_ = IconBackgroundButton({}, "doodle/c2b/del.png", "doodle/c2b/del_d.png");
    deleteAllBtn_->addTargetActionForControlEvents(pf::Action(self, &UPenWriteView::viewDeleteAll), TouchUpInside);
    nextLineBtn_ = IconBackgroundButton({}, "doodle/c2b/enter.png", "doodle/c2b/enter_d.png");
    nextLineBtn_->addTargetActionForControlEvents(pf::Action(self, &UPenWriteView::viewNextLine), TouchUpInside);
    deleteBtn_ = IconBackgroundButton({}, "doodle/c2b/backspace.png", "doodle/c2b/backspace_d.png");
    deleteBtn_->addTargetActionForControlEvents(pf::Action(self, &UPenWriteView::viewDelete), TouchUpInside);
    for (const auto& key : {deleteAllBtn_, nextLineBtn_, deleteBtn_}) addSubview(key);
    colorBar2_ = std::make_shared<UIColorSelectBar>();
    colorBar2_->setDelegate(self);
    addSubview(colorBar2_);
    // The pen starts with the colour the bar shows.
    colorBar2_->setSelect(kRedIndex);
    resizeFrame();
}

void UPenWriteView::setBoardDelegate(std::weak_ptr<YmPaintBoardDelegate> d) { paintBoard_->setPaintDelegate(std::move(d)); }

void UPenWriteView::setType(int type) {
    btype_ = type;
    resizeFrame();
}

void UPenWriteView::resizeFrame() {
    setFrame({0, 5, 320, 382});
    paintBack_->setFrame({3, 31, kBackWidth, kBackHeight});
    paintBoard_->setFrame({8, 37, 305, 296});
    // Type 0 puts the keys at x = 8, 53 and 98; any other type puts them at 100, 145 and 190 and
    // sets the colour bar 15 points lower.
    const double x0 = btype_ == 0 ? 8 : 100;
    deleteAllBtn_->setFrame({x0, 0, 31, 31});
    nextLineBtn_->setFrame({x0 + 45, 0, 31, 31});
    deleteBtn_->setFrame({x0 + 90, 0, 31, 31});
    colorBar2_->setFrame({7, btype_ == 0 ? 327.0 : 342.0, 306, 49});
}

// Draws the cells' glyphs in line order onto a fresh background. Above 49 cells, fillers included,
// it returns early and the last picture stays. Cell 8 is in row 1, column 1, so it lands at (50,
// 49); cell 48 ends at (310, 299), still inside the 315 x 311 picture.
void UPenWriteView::getBackGround() {
    const auto& cells = penDrawView_->penViewArray();
    if (cells.size() > size_t(kShownCells)) return;
    pf::gfx::ImageContext::begin({kBackWidth, kBackHeight}, false, 1.0);
    if (auto back = writingBackground()) back->drawInRect({0, 0, kBackWidth, kBackHeight});
    for (size_t i = 0; i < cells.size(); ++i)
        if (auto glyph = cells[i]->backgroundImageForState(pf::ui::ControlState::Normal))
            glyph->drawInRect({6.0 + 44 * (i % kCellsPerRow), 7.0 + 42 * (i / kCellsPerRow), 40, 40});
    auto picture = pf::gfx::ImageContext::currentImage();
    pf::gfx::ImageContext::end();
    paintBack_->setImage(picture);
}

// The glyph and record must be saved before the board is cleared. With no glyph from saveView()
// nothing joins the line, though the board is cleared all the same.
void UPenWriteView::viewAdd() {
    pf::Data record;
    auto glyph = paintBoard_->saveView(record);
    paintBoard_->clearView();
    if (glyph) penDrawView_->addSubPenDrawViewWithData(std::move(glyph), &record);
    getBackGround();
}

// Unlike viewDeleteAll(), this does not notify the delegate.
void UPenWriteView::viewClear() {
    penDrawView_->delAllSubPenDrawView();
    getBackGround();
}

// Returns a copy, so later edits do not affect it, and the line keeps its characters until they
// are deleted or cleared.
std::vector<pf::Data> UPenWriteView::getImageData() {
    viewAdd();
    return penDrawView_->penDataArray();
}

// The delegate hears of the deletion after the line has changed but before the background is
// redrawn.
void UPenWriteView::changed() {
    if (auto d = delegate()) d->didUDoodleViewDel();
    getBackGround();
}

void UPenWriteView::viewDelete() {
    penDrawView_->delSubPenDrawView();
    changed();
}

void UPenWriteView::viewDeleteAll() {
    penDrawView_->delAllSubPenDrawView();
    changed();
}

// No redraw is needed here, because the fillers added after the last character have no picture.
void UPenWriteView::viewNextLine() { penDrawView_->movePentoNextLine(); }

void UPenWriteView::colorBarChangedAtIndexColor(UIColorSelectBar&, int, const pf::gfx::Color& colour) {
    paintBoard_->setPenColor(colour);
}
