/*
 * Edits a row-wrapped line of glyph cells around a cursor. penViewArray_ and penDataArray_ run in
 * parallel, so cell i always belongs to record i, and curIndex_ is the gap where the next
 * character goes. Edits change both arrays together, after which layoutFrom() places the shifted
 * cells, the cursor and the scroll position. The owner, held weakly, is then told of the change.
 * enterLineNum_ holds line breaks that no character has taken yet.
 */
#include "Classes/UI/UIMessage/UPenDrawView.h"

#include <algorithm>

#include "Classes/Common/Extension/UIImageIconAdditions.h"
#include "Classes/Kernel/Chat/PenDrawHelper.h"
#include "Classes/Kernel/Chat/PenWriteData.h"
#include "Classes/UI/UIBase/Widget/UIHelperFunctions.h"
#include "Classes/UI/UIMessage/UPenDrawCell.h"
#include "Classes/UI/UIMessage/UPenDrawViewOwner.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"

namespace {

constexpr double kCursorHeight = 20;

// The rest of a row after a line break (never sent).
pf::Data fillerRecord() {
    pf::Data d(PenWriteData::kBlankLength, 0);
    d[PenWriteData::kWidth] = d[PenWriteData::kHeight] = PenWriteData::kSide;
    d[PenWriteData::kRed] = d[PenWriteData::kGreen] = d[PenWriteData::kBlue] = 255;
    return d;
}

}  // namespace

std::shared_ptr<UPenDrawView> UPenDrawView::initWithFrame(const pf::gfx::Rect& frame) {
    auto view = std::make_shared<UPenDrawView>(frame);
    view->build();
    return view;
}

void UPenDrawView::build() {
    const pf::gfx::Rect frame = this->frame();
    setBackgroundColor(pf::gfx::Color::clearColor());
    setOpaque(false);
    setContentSize({frame.width(), 120});
    setAlwaysBounceVertical(true);
    setAlwaysBounceHorizontal(false);
    setScrollEnabled(false);
    setPagingEnabled(false);
    setDelaysContentTouches(false);
    setScrollsToTop(false);
    penLabel_ = std::make_shared<pf::ui::Label>(pf::gfx::Rect{1, 5, 2, 30});
    penLabel_->setBackgroundColor(pf::gfx::Color::colorWithRGB255(0, 123, 185));
    penLabel_->setHidden(true);
    addSubview(penLabel_);
    placeHolderLabel_ = std::make_shared<pf::ui::Label>(pf::gfx::Rect{3, 5, frame.width() - 16, 20});
    placeHolderLabel_->setTag(kPlaceholderTag);
    placeHolderLabel_->setFont(pf::gfx::Font::fontWithNameSize("Helvetica", 16));
    placeHolderLabel_->setTextColor(placeholderColor_);
    placeHolderLabel_->setBackgroundColor(pf::gfx::Color::clearColor());
    addSubview(placeHolderLabel_);
}

// Moves the cursor bar but not cells already in the line; those keep their old frames until
// layoutFrom() reaches them. For a side of 40 the bar's top is (40 - 20) / 4 + 5 = 10.
void UPenDrawView::setCellSize(int side) {
    cellSize_ = side;
    penLabel_->setFrame({1, double((side - 20) / 4 + 5), 2, kCursorHeight});
}

void UPenDrawView::setPlaceholder(const std::string& text) {
    placeholder_ = text;
    placeHolderLabel_->setText(text);
    setNeedsDisplay();
}

// With 20-point cells, 9 a row, cell 10 is in row 1, column 1: x = 23 + 2 = 25 and y = 22 + 5 =
// 27.
pf::gfx::Rect UPenDrawView::cellFrame(int i) const {
    return {double((cellSize_ + 3) * (i % maxLinenum_) + 2), double((cellSize_ + 2) * (i / maxLinenum_) + 5),
            double(cellSize_), double(cellSize_)};
}

// k may equal the number of characters, which is the place after the last one. When k is a
// multiple of the row length, the cursor stands at the start of the next row. The bar's x is 2
// points left of the cell with the same index.
pf::gfx::Rect UPenDrawView::cursorFrame(int k) const {
    return {double((k % maxLinenum_) * (cellSize_ + 3)),
            double((k / maxLinenum_) * (cellSize_ + 2) + (cellSize_ - 20) / 4 + 5), 2, kCursorHeight};
}

// Inserts into both arrays at the cursor and steps past the new entry. Cells behind it still have
// their old frames, so the caller must run layoutFrom() from the old cursor position.
void UPenDrawView::insertCell(std::shared_ptr<pf::gfx::Image> image, pf::Data record) {
    auto cell = std::make_shared<UPenDrawCell>(cellFrame(curIndex_));
    if (image && image->size().width < cellSize_)
        image = UIImageIconAdditions::scaleToSize(*image, {image->size().width / 2, image->size().height / 2});
    if (image) cell->setBackgroundImageForState(image, pf::ui::ControlState::Normal);
    addSubview(cell);
    penViewArray_.insert(penViewArray_.begin() + curIndex_, cell);
    penDataArray_.insert(penDataArray_.begin() + curIndex_, std::move(record));
    ++curIndex_;
}

void UPenDrawView::addSubPenDrawViewWithData(std::shared_ptr<pf::gfx::Image> image, const pf::Data* record) {
    const bool given = image || record;
    // Kept because insertCell() advances curIndex_, and layout has to start at the new cell.
    const int at = curIndex_;
    if (record) {
        pf::Data data = *record;
        // A count past one byte stays at its largest instead of wrapping round.
        if (data.size() > PenWriteData::kBreaks)
            data[PenWriteData::kBreaks] = uint8_t(std::min<int>(enterLineNum_, kMaxBreaks));
        // The character now carries the breaks, so counting starts afresh. The filler branch
        // leaves the count alone, letting it wait for the next character with a record.
        enterLineNum_ = 0;
        insertCell(std::move(image), std::move(data));
    } else {
        insertCell(std::move(image), fillerRecord());
    }
    // Fillers are not laid out one by one; movePentoNextLine() does it once after its loop.
    if (given) layoutFrom(at);
    updateSuperView();
    setNeedsDisplay();
}

// A space has a record of its own, so like a written character it takes over the pending line
// breaks.
void UPenDrawView::addBlankPenWriteView() {
    const pf::Data space = PenDrawHelper::parseBlankCoverDataToBlankData({});
    addSubPenDrawViewWithData(nullptr, &space);
}

void UPenDrawView::movePentoNextLine() {
    ++enterLineNum_;
    const int n = curTextNum(), M = maxLinenum_;
    // Computed before the loop, since each filler raises the count. With 9 a row and the cursor
    // after 12 characters, end is 18 and 6 fillers are added. After exactly 9 characters end is
    // also 18, so a whole row of 9 is added.
    const int end = M * (n / M + 1);
    const int from = curIndex_;
    for (int k = curIndex_; k < end; ++k) addSubPenDrawViewWithData(nullptr, nullptr);
    layoutFrom(from);
}

// Keeps the two arrays in step; moving curIndex_ and laying out again are left to the caller.
void UPenDrawView::removeAt(int index) {
    penViewArray_[size_t(index)]->removeFromSuperview();
    penViewArray_.erase(penViewArray_.begin() + index);
    penDataArray_.erase(penDataArray_.begin() + index);
}

// Removes the entry before the cursor; at the start of the line it does nothing. A blank entry
// takes the blanks before it along, at most one row in total, so that one press undoes one line
// break. With 9 a row, two breaks after 12 characters leave 6 + 9 fillers: the first press removes
// 9, the second the other 6.
void UPenDrawView::delSubPenDrawView() {
    if (curIndex_ <= 0) return;
    --curIndex_;
    // Copied, not referenced, because removeAt() destroys the array element and the record is
    // still read below.
    const pf::Data removed = penDataArray_[size_t(curIndex_)];
    removeAt(curIndex_);
    if (PenDrawHelper::isPenWriteBlankData(&removed)) {
        for (int more = 0; more < maxLinenum_ - 1 && curIndex_ > 0 &&
                           PenDrawHelper::isPenWriteBlankData(&penDataArray_[size_t(curIndex_ - 1)]);
             ++more) {
            --curIndex_;
            removeAt(curIndex_);
        }
        enterLineNum_ = std::max(0, enterLineNum_ - 1);
    } else if (removed.size() > PenWriteData::kHeaderLength) {
        // Deleting a character makes the breaks stored in it pending again, so the next one typed
        // receives them.
        enterLineNum_ = removed[PenWriteData::kBreaks];
    }
    layoutFrom(curIndex_);
    updateSuperView();
    setNeedsDisplay();
}

void UPenDrawView::delAllSubPenDrawView() {
    penViewArray_.clear();
    penDataArray_.clear();
    RemoveAllSubviews(*this);
    // RemoveAllSubviews also took out the cursor bar and the placeholder, which must outlive the
    // characters.
    addSubview(penLabel_);
    addSubview(placeHolderLabel_);
    curIndex_ = 0;
    enterLineNum_ = 0;
    layoutFrom(0);
    updateSuperView();
    setNeedsDisplay();
}

// Looks the cell up by address. One that is not in this line leaves the cursor where it is.
void UPenDrawView::movePentoObjectToLeft(const UPenDrawCell& cell, bool toLeft) {
    for (size_t i = 0; i < penViewArray_.size(); ++i)
        if (penViewArray_[i].get() == &cell) {
            movePentoIndex(int(i) + (toLeft ? 0 : 1));
            return;
        }
}

void UPenDrawView::placeCursor() { penLabel_->setFrame(cursorFrame(curIndex_)); }

void UPenDrawView::movePentoIndex(int index) {
    if (index == curIndex_) return;
    curIndex_ = std::clamp(index, 0, curTextNum());
    placeCursor();
    // The comparison below separates the first row, which is shown unscrolled, from later ones:
    // with 20-point cells the cursor's y is 5 in the first row and 27 in the second, against a
    // limit of 25.
    const double y = cursorFrame(curIndex_).y();
    setContentOffset({0, y > cellSize_ + 5 ? y - 5 - (frame().height() - cellSize_) - 2 : 0});
}

// Cells before index keep their frames, as an edit there moves only what follows. The content size
// is updated before the offset, so scrolling works with the new height.
void UPenDrawView::layoutFrom(int index) {
    for (int i = std::max(0, index); i < int(penViewArray_.size()); ++i) penViewArray_[size_t(i)]->setFrame(cellFrame(i));
    adjustContentSize();
    placeCursor();
    const double y = cursorFrame(curIndex_).y();
    setContentOffset({0, y > cellSize_ + 5 ? y - 22 : 0});
}

void UPenDrawView::adjustContentSize() {
    const int n = curTextNum(), M = maxLinenum_;
    // The owner is asked first, so that a frame it changes in response is the one read for the
    // content width.
    if (auto owner = owner_.lock()) owner->adjustFrame(n >= M ? 49 : cellSize_ < 30 ? 35 : cellSize_ + 5);
    // Counts the row the cursor may have wrapped into: 9 characters at 9 a row make 2 rows, or 22
    // * 2 + 10 = 54 points.
    setContentSize({frame().width(), double((cellSize_ + 2) * (n / M + 1) + 10)});
    setScrollEnabled(n >= M);
}

void UPenDrawView::updateSuperView() {
    if (auto owner = owner_.lock()) owner->updateState();
}

// Touches on a cell and on the bare line both arrive here, so the owner gets the same call for
// either.
void UPenDrawView::penDrawCellTouched() {
    if (auto owner = owner_.lock()) owner->penDrawViewTouched();
}

void UPenDrawView::touchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    ScrollView::touchesBeganWithEvent(touches, event);
    penDrawCellTouched();
}

// The placeholder's visibility is decided here, which is why edits end with setNeedsDisplay().
void UPenDrawView::drawRect(const pf::gfx::Rect&) {
    placeHolderLabel_->setHidden(!penViewArray_.empty());
    placeHolderLabel_->setAlpha(1);
}
