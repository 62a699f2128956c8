/*
 * Runs the handwriting panel of a chat: an input row on top, a row of keys, a board to write on
 * and a colour bar. A drawing on the board becomes a glyph in the input row through viewAdd, and
 * viewSend turns the row's glyphs into data records for the chat controller. The layout hangs on
 * two numbers, the input row's height and the height of the area the panel stands in; a change to
 * either goes through resizeFrame. showPaintBoard slides the panel between open and folded without
 * resizing it.
 */
#include "Classes/UI/UIMessage/UDoodleView.h"

#include "Classes/Kernel/Chat/PenDrawHelper.h"
#include "Classes/UI/UIBase/Widget/LongPressButton.h"
#include "Classes/UI/UIBase/Widget/UIHelperFunctions.h"
#include "Classes/UI/UIMessage/UDoodleViewDelegate.h"
#include "Classes/UI/UIMessage/UIColorSelectBar.h"
#include "Classes/UI/UIMessage/UPenDrawView.h"
#include "Classes/UI/UIMessage/VellChatViewController.h"
#include "Classes/UI/UIMessage/YmPaintBoard.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/ScrollView.h"

namespace {

using pf::ui::ControlEvent::TouchUpInside;

// Position in the colour bar selected when no choice has been stored.
constexpr int kRedIndex = 1;

}  // namespace

UDoodleView::UDoodleView(const pf::gfx::Rect& frame) : View(frame) {}

// Create the view through here. build() takes a shared pointer to the view for its targets and
// delegates, which does not exist yet while the constructor runs; a view made by the constructor
// alone has no children, and most methods use them unchecked.
std::shared_ptr<UDoodleView> UDoodleView::initWithFrameWithController(const pf::gfx::Rect& frame,
                                                                      std::weak_ptr<VellChatViewController> controller) {
    auto view = std::make_shared<UDoodleView>(frame);
    view->controller_ = std::move(controller);
    view->build();
    return view;
}

void UDoodleView::build() {
    auto self = sharedAs<UDoodleView>();
    setBackgroundColor(pf::gfx::Color::clearColor());
    inputBack_ = std::make_shared<pf::ui::ImageView>(StretchedIconImage("ChatView/bottom.png", 0, 22));
    addSubview(inputBack_);
    bgView1_ = std::make_shared<pf::ui::ImageView>(IconImage("doodle/c2b/background.png"));
    addSubview(bgView1_);

    actionBtn_ = std::make_shared<LongPressButton>();
    actionBtn_->setBackgroundImageForState(StretchedIconImage("ChatView/leftbutton_nor.png", 17, 17),
                                           pf::ui::ControlState::Normal);
    actionBtn_->setBackgroundImageForState(StretchedIconImage("ChatView/leftbutton_sel.png", 17, 17),
                                           pf::ui::ControlState::Highlighted);
    actionBtn_->setImageForState(IconImage("ChatView/write.png"), pf::ui::ControlState::Normal);
    addSubview(actionBtn_);
    bgView_ = std::make_shared<pf::ui::ImageView>(StretchedIconImage("doodle/doodle_input.png", 11, 17));
    addSubview(bgView_);
    penDrawView_ = UPenDrawView::initWithFrame({49, 7, 214, double(curLineH_ - 4)});
    penDrawView_->setCellSize(kCellSize);
    penDrawView_->setMaxLinenum(kCellsPerRow);
    penDrawView_->setOwner(self);
    addSubview(penDrawView_);
    attachButton_ = IconBackgroundButton({278, 5, 36, 36}, "", "");
    attachButton_->setBackgroundImageForState(StretchedIconImage("ChatView/leftbutton_nor.png", 17, 17),
                                              pf::ui::ControlState::Normal);
    attachButton_->setBackgroundImageForState(StretchedIconImage("ChatView/leftbutton_sel.png", 17, 17),
                                              pf::ui::ControlState::Highlighted);
    attachButton_->setImageForState(IconImage("ChatView/attach.png"), pf::ui::ControlState::Normal);
    addSubview(attachButton_);

    // The keys start with empty frames; resizeFrame at the end of build() places them.
    deleteAllBtn_ = IconBackgroundButton({}, "doodle/c2b/del.png", "doodle/c2b/del_d.png");
    deleteAllBtn_->addTargetActionForControlEvents(pf::Action(self, &UDoodleView::viewDeleteAll), TouchUpInside);
    deleteBtn_ = IconBackgroundButton({}, "doodle/c2b/backspace.png", "doodle/c2b/backspace_d.png");
    deleteBtn_->addTargetActionForControlEvents(pf::Action(self, &UDoodleView::viewDelete), TouchUpInside);
    blankButton_ = IconBackgroundButton({}, "doodle/c2c/blank_normal.png", "doodle/c2c/blank_highlight.png");
    blankButton_->addTargetActionForControlEvents(pf::Action(self, &UDoodleView::addBlank), TouchUpInside);
    nextLineBtn_ = IconBackgroundButton({}, "doodle/c2b/enter.png", "doodle/c2b/enter_d.png");
    nextLineBtn_->addTargetActionForControlEvents(pf::Action(self, &UDoodleView::viewNextLine), TouchUpInside);
    sendBtn_ = IconBackgroundButton({}, "doodle/c2c/send.png", "doodle/c2c/send_d.png");
    sendBtn_->addTargetActionForControlEvents(pf::Action(self, &UDoodleView::viewSend), TouchUpInside);
    // Nothing is written yet; updateState turns the key on once the row holds a glyph.
    sendBtn_->setEnabled(false);
    for (const auto& key : {deleteAllBtn_, deleteBtn_, blankButton_, nextLineBtn_, sendBtn_}) addSubview(key);

    paintBack_ = std::make_shared<pf::ui::ImageView>(IconImage("doodle/c2c/write_bg.png"));
    addSubview(paintBack_);
    paintBoard_ = std::make_shared<YmPaintBoard>(pf::gfx::Rect{13, double(curLineH_ + 55), 294, 200});
    paintBoard_->setM_width(kGlyphSide);
    paintBoard_->setM_bwrite(true);
    paintBoard_->setPaintDelegate(self);
    addSubview(paintBoard_);

    colorBar2_ = std::make_shared<UIColorSelectBar>();
    colorBar2_->setDelegate(self);
    addSubview(colorBar2_);
    // The stored key holds index + 1; nothing (or 0) is red.
    const int64_t stored = pf::UserDefaults::standard().integer(kColorIndexKey);
    // A stored 3 selects index 2; a negative value falls back to red like a missing one.
    colorBar2_->setSelect(stored > 0 ? int(stored - 1) : kRedIndex);
    // Must come last, as it sets frames on all the children created above.
    resizeFrame();
}

// Lays the panel out in its open position. The bottom edge stays at superHeight_, so a taller
// input row makes the panel grow upwards, and everything below the row moves down inside it by the
// same amount. With a row height of 40 the small keys start at y 59 and the board covers y 95 to
// 295.
void UDoodleView::resizeFrame() {
    const double a = curLineH_, H = superHeight_;
    pf::gfx::Rect f = frame();
    setFrame({f.x(), H - a - kPanelHeight, f.width(), a + kPanelHeight});
    inputBack_->setFrame({0, 0, 320, a + kRowMargin});
    actionBtn_->setFrame({5, 6, 36, 36});
    bgView_->setFrame({44, 5, 230, a});
    penDrawView_->setFrame({49, 7, 214, a - 4});
    attachButton_->setFrame({278, 5, 36, 36});
    bgView1_->setFrame({0, a + kRowMargin, 320, 276});
    deleteAllBtn_->setFrame({10, a + 19, 35, 35});
    deleteBtn_->setFrame({65, a + 19, 35, 35});
    blankButton_->setFrame({120, a + 19, 35, 35});
    nextLineBtn_->setFrame({175, a + 19, 35, 35});
    sendBtn_->setFrame({254, a + 16, 60, 36});
    paintBack_->setFrame({3, a + 52, 313, 212});
    paintBoard_->setFrame({13, a + 55, 294, 200});
    colorBar2_->setFrame({7, a + 227, 306, 64});
    // A hidden panel, or one without a buddy view or superview, leaves its neighbour's size alone.
    if (isHidden()) return;
    auto buddy = buddyView();
    auto parent = superview();
    if (!buddy || !parent) return;
    // The buddy gets the height the panel leaves free: in a parent 460 high, a panel of 340 leaves
    // 120.
    const double height = parent->bounds().height() - (a + kPanelHeight);
    std::weak_ptr<pf::ui::View> weakBuddy = buddy;
    pf::ui::View::beginAnimationsContext("doodle");
    pf::ui::View::setAnimationDuration(kMove);
    // If the row height changes again during the move, the new animation goes on from where the
    // view is now instead of jumping.
    pf::ui::View::setAnimationBeginsFromCurrentState(true);
    pf::gfx::Rect b = buddy->frame();
    b.size.height = height;
    buddy->setFrame(b);
    pf::ui::View::commitAnimations();
    // Keeps the end of the content in view after the visible part has changed height.
    if (auto scroll = std::dynamic_pointer_cast<pf::ui::ScrollView>(buddy))
        scroll->setContentOffsetAnimated(scroll->maximumContentOffset(), true);
}

// Open, the whole panel stands above the bottom line superHeight_. Folded, only the input row and
// its margin stay above it and the rest hangs below. Only y changes, so the children need no new
// layout.
void UDoodleView::showPaintBoard(bool show) {
    bShowPaint_ = show;
    const double a = curLineH_, H = superHeight_;
    const double top = show ? H - a - kPanelHeight : H - (a + kRowMargin);
    pf::gfx::Rect f = frame();
    f.origin.y = top;
    setFrame(f);
    penDrawView_->penLabel()->setHidden(!show);
    auto chat = controller_.lock();
    if (!chat) return;
    pf::gfx::Rect table = buddyView() ? buddyView()->frame() : pf::gfx::Rect{};
    // The table reaches down to the panel's top edge, and 3 points under it when the panel is
    // folded.
    table.size.height = top + (show ? 0 : 3);
    chat->adjustTableViewFrameDoodleFrame(table, f);
}

void UDoodleView::adjustFrame(int rowHeight) {
    // Repeated reports of the same height stop here, which spares a new layout and the buddy's
    // animation and scroll.
    if (rowHeight == curLineH_) return;
    curLineH_ = rowHeight;
    resizeFrame();
}

void UDoodleView::resetSuperHeight(int height) {
    superHeight_ = height;
    resizeFrame();
}

// Moves the panel only until the next resizeFrame or showPaintBoard, which work y out afresh.
void UDoodleView::setDoodleStartPos(double y) {
    pf::gfx::Rect f = frame();
    f.origin.y = y;
    setFrame(f);
}

void UDoodleView::setPlaceholder(const std::string& text) { penDrawView_->setPlaceholder(text); }

// Posted at the start of sending, of each edit key's action and of a colour change, before
// anything is altered.
void UDoodleView::playReverse() {
    pf::NotificationCenter::defaultCenter().postNotification(kPlayReverseNotification);
}

// Moves the drawing from the board into the input row. It has to be saved before the board is
// cleared; when saveView returns no glyph, the board is still cleared and the row stays as it was.
void UDoodleView::viewAdd() {
    pf::Data record;
    auto glyph = paintBoard_->saveView(record);
    paintBoard_->clearView();
    if (glyph) penDrawView_->addSubPenDrawViewWithData(std::move(glyph), &record);
}

// The helper turns the row's pen data into plain records, which are then moved, not copied, into
// the array type the chat controller is given.
pf::Array UDoodleView::getImageDataArray() const {
    std::vector<pf::Data> records;
    PenDrawHelper::parsePenWriteDataToData(penDrawView_->penDataArray(), records);
    pf::Array out;
    for (auto& r : records) out.push_back(std::move(r));
    return out;
}

void UDoodleView::viewSend() {
    playReverse();
    // Takes in a drawing still on the board, so the last character is sent without having been
    // added to the row first. The records must be collected after this and before the row is
    // emptied below.
    viewAdd();
    const pf::Array records = getImageDataArray();
    if (auto chat = controller_.lock()) chat->doSendMessageMessageType(records, kHandwritingType);
    penDrawView_->delAllSubPenDrawView();
}

void UDoodleView::viewDelete() {
    playReverse();
    penDrawView_->delSubPenDrawView();
}

void UDoodleView::viewDeleteAll() {
    playReverse();
    penDrawView_->delAllSubPenDrawView();
}

void UDoodleView::viewNextLine() {
    playReverse();
    penDrawView_->movePentoNextLine();
}

void UDoodleView::addBlank() {
    playReverse();
    penDrawView_->addBlankPenWriteView();
}

// Counts glyphs in the row only; strokes still on the board do not enable the key. The key changes
// only when this is called, so call it after the row's content has changed.
void UDoodleView::updateState() {
    sendBtn_->setEnabled(penDrawView_->curTextNum() > 0);
}

// Touching the input row opens a folded panel.
void UDoodleView::penDrawViewTouched() { showPaintBoard(true); }

void UDoodleView::didYmPaintBoardStartPaint(YmPaintBoard&) {
    if (auto d = doodleDelegate()) d->didUDoodleViewStartEdit(*this);
}

void UDoodleView::colorBarChangedAtIndexColor(UIColorSelectBar&, int index, const pf::gfx::Color& colour) {
    playReverse();
    // Stored one higher because a missing key reads as 0: index 0 is kept as 1 and stays distinct
    // from no choice at all.
    pf::UserDefaults::standard().set(kColorIndexKey, index + 1);
    paintBoard_->setPenColor(colour);
}
