#pragma once
// A line of written characters with a cursor, edited like typed text: one cell and one glyph
// record (PenWriteData) per character, in order. Cell i sits in row i / M, column i % M
// (M = maxLinenum). Line breaks typed since the last character are written into the next
// character's record (byte 5, at most 255); on screen a break fills the rest of the row with
// filler records, which backspace removes again as one.
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Data.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ScrollView.h"

namespace pf::ui {
class Label;
}
class UPenDrawCell;
class UPenDrawViewOwner;

class UPenDrawView : public pf::ui::ScrollView {
public:
    static constexpr int kPlaceholderTag = 999;
    static constexpr uint8_t kMaxBreaks = 255;

    static std::shared_ptr<UPenDrawView> initWithFrame(const pf::gfx::Rect& frame);
    using ScrollView::ScrollView;

    int curIndex() const { return curIndex_; }
    int maxLinenum() const { return maxLinenum_; }
    void setMaxLinenum(int perRow) { maxLinenum_ = perRow > 0 ? perRow : 1; }
    int cellSize() const { return cellSize_; }
    void setCellSize(int side);
    int enterLineNum() const { return enterLineNum_; }
    const std::vector<std::shared_ptr<UPenDrawCell>>& penViewArray() const { return penViewArray_; }
    const std::vector<pf::Data>& penDataArray() const { return penDataArray_; }
    const std::shared_ptr<pf::ui::Label>& penLabel() const { return penLabel_; }
    void setPlaceholder(const std::string& text);
    const std::string& placeholder() const { return placeholder_; }
    void setOwner(std::weak_ptr<UPenDrawViewOwner> owner) { owner_ = std::move(owner); }

    // A character at the cursor: its picture and record (none: a filler).
    void addSubPenDrawViewWithData(std::shared_ptr<pf::gfx::Image> image, const pf::Data* record);
    void addBlankPenWriteView();  // space
    void movePentoNextLine();     // enter
    void delSubPenDrawView();     // backspace
    void delAllSubPenDrawView();
    void movePentoObjectToLeft(const UPenDrawCell& cell, bool toLeft);
    void movePentoIndex(int index);
    void layoutFrom(int index);
    void adjustContentSize();
    int curTextNum() const { return int(penDataArray_.size()); }
    void updateSuperView();
    void penDrawCellTouched();

    // Where cell i and the cursor before index k sit.
    pf::gfx::Rect cellFrame(int i) const;
    pf::gfx::Rect cursorFrame(int k) const;

    void touchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void drawRect(const pf::gfx::Rect& rect) override;

private:
    void build();
    void insertCell(std::shared_ptr<pf::gfx::Image> image, pf::Data record);
    void removeAt(int index);
    void placeCursor();

    int curIndex_ = 0;
    int maxLinenum_ = 9;
    int cellSize_ = 20;
    int enterLineNum_ = 0;
    std::vector<std::shared_ptr<UPenDrawCell>> penViewArray_;
    std::vector<pf::Data> penDataArray_;
    std::shared_ptr<pf::ui::Label> penLabel_;
    std::shared_ptr<pf::ui::Label> placeHolderLabel_;
    std::string placeholder_;
    pf::gfx::Color placeholderColor_ = pf::gfx::Color::lightGrayColor();
    std::weak_ptr<UPenDrawViewOwner> owner_;
};
