/*
 * Turns a touch into the index of a run in the message's parse result, sets highlight flags there
 * and redraws. touchedRangeIndex_ carries that run from touch-down to touch-up and on to the
 * restore, with -1 for none. The flags live in the entity's parse result and not in the label, so
 * they must be cleared while the label still holds the same entity.
 */
#include "Classes/UI/UIMessage/VellChatTextLabel.h"

#include "Classes/Kernel/Chat/EmotionParse.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/UI/Touch.h"

using namespace pf::ui;

namespace {
bool touchable(const ParseRange& r) { return r.type == ParseRange::kTypeLink || r.type == ParseRange::kTypePhone; }
}  // namespace

VellChatTextLabel::VellChatTextLabel(const pf::gfx::Rect& frame)
    : View(frame), font_(pf::gfx::Font::fontWithNameSize("Helvetica", 16)) {}

VellChatTextLabel::~VellChatTextLabel() { pf::RunLoop::main().cancelPreviousPerformRequests(this); }

int32_t VellChatTextLabel::touchPointOnSpecialString(pf::gfx::Point p, const EmotionParseResult& result) {
    // Run i and rectangle i belong together. The shorter list sets the limit: with 5 runs and 4
    // rectangles only indices 0 to 3 are tested.
    const size_t n = std::min(result.strRangeList.size(), result.strRectList.size());
    for (size_t i = 0; i < n; ++i)
        if (touchable(result.strRangeList[i]) && result.strRectList[i].toCGRect().containsPoint(p)) return int32_t(i);
    return -1;
}

void VellChatTextLabel::setSpecialStringHighlight(int32_t index, bool on) {
    if (index < 0 || !entity_ || !entity_->parseResult) return;
    auto& runs = entity_->parseResult->strRangeList;
    if (size_t(index) >= runs.size()) return;
    const int32_t type = runs[size_t(index)].type;
    // Walks outwards from the index both ways until the type changes. For text, link, link, text
    // and index 2, the first loop marks 2 and 1, the second marks 2 again and stops at 3.
    for (int32_t k = index; k >= 0 && runs[size_t(k)].type == type; --k) runs[size_t(k)].highlight = on;
    for (size_t k = size_t(index); k < runs.size() && runs[k].type == type; ++k) runs[k].highlight = on;
}

void VellChatTextLabel::restoreSpecialStringColor() {
    if (touchedRangeIndex_ < 0) return;
    // The index is needed to find the lit runs, so it is reset only after they are cleared.
    setSpecialStringHighlight(touchedRangeIndex_, false);
    setNeedsDisplay();
    touchedRangeIndex_ = -1;
}

void VellChatTextLabel::drawRect(const pf::gfx::Rect&) {
    if (!entity_ || !font_) return;
    EmotionParse::drawVellEmotionStringInRectWithFontWithLayoutResultColor(
        entity_->content, bounds(), *font_, entity_->parseResult.get(), pf::gfx::Color::blackColor());
}

void VellChatTextLabel::touchesBeganWithEvent(const TouchSet& touches, const Event& event) {
    View::touchesBeganWithEvent(touches, event);
    touchedRangeIndex_ = -1;
    if (touches.empty() || !entity_ || !entity_->parseResult) return;
    const int32_t index = touchPointOnSpecialString((*touches.begin())->locationInView(this), *entity_->parseResult);
    if (index < 0) return;
    touchedRangeIndex_ = index;
    setSpecialStringHighlight(index, true);
    if (auto d = customDelegate())
        d->VellChatTextLabelDidTouchDownOnSpecialRange(*this, entity_->parseResult->strRangeList[size_t(index)]);
    setNeedsDisplay();
}

void VellChatTextLabel::touchesEndedWithEvent(const TouchSet& touches, const Event& event) {
    View::touchesEndedWithEvent(touches, event);
    // The entity may have been replaced since touch-down, so the index is checked against the
    // present run list before use.
    if (touchedRangeIndex_ >= 0 && entity_ && entity_->parseResult &&
        size_t(touchedRangeIndex_) < entity_->parseResult->strRangeList.size())
        if (auto d = customDelegate())
            d->VellChatTextLabelDidTouchUpOnSpecialRange(
                *this, entity_->parseResult->strRangeList[size_t(touchedRangeIndex_)]);
    // Scheduled even when no run was touched; the restore then returns at once on the negative
    // index.
    pf::RunLoop::main().performAfterDelay(
        pf::Action(sharedAs<VellChatTextLabel>(), &VellChatTextLabel::restoreSpecialStringColor), {}, kRestoreDelay);
}

void VellChatTextLabel::touchesCancelledWithEvent(const TouchSet& touches, const Event& event) {
    View::touchesCancelledWithEvent(touches, event);
    restoreSpecialStringColor();
}
