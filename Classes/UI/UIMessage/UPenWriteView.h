#pragma once
// The full-screen handwriting board: characters written one at a time on a large paint board
// (transparent glyph backgrounds), kept in a line model of 40-point cells, 7 a row, that is
// never shown itself; the writing background shows the first 49 characters instead.
// Layout variant 0 or 1 (`setType`) moves the keys and the colour bar.
#include <memory>

#include "Classes/UI/UIMessage/UIColorSelectBarDelegate.h"
#include "Classes/UI/UIMessage/UPenDrawViewOwner.h"
#include "Platform/Core/Data.h"
#include "Platform/UI/View.h"

namespace pf::ui {
class Button;
class ImageView;
}  // namespace pf::ui
class UIColorSelectBar;
class UPenDrawView;
class UPenWriteViewDelegate;
class YmPaintBoard;
class YmPaintBoardDelegate;

class UPenWriteView : public pf::ui::View, public UPenDrawViewOwner, public UIColorSelectBarDelegate {
public:
    static constexpr int kCellSize = 40;
    static constexpr int kCellsPerRow = 7;
    static constexpr int kShownCells = 49;
    static constexpr int kGlyphSide = 40;

    static std::shared_ptr<UPenWriteView> initWithType(int type);

    void viewAdd();
    void viewClear();
    // Commits a pending character, then the records, fillers included.
    std::vector<pf::Data> getImageData();
    void viewDelete();
    void viewDeleteAll();
    void viewNextLine();
    void getBackGround();
    void setType(int type);
    int type() const { return btype_; }
    void resizeFrame();
    void adjustFrame(int) override {}
    void updateState() override {}
    void colorBarChangedAtIndexColor(UIColorSelectBar& bar, int index, const pf::gfx::Color& colour) override;

    std::shared_ptr<UPenWriteViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UPenWriteViewDelegate> d) { delegate_ = std::move(d); }
    void setBoardDelegate(std::weak_ptr<YmPaintBoardDelegate> d);
    const std::shared_ptr<YmPaintBoard>& paintBoard() const { return paintBoard_; }
    const std::shared_ptr<UPenDrawView>& penDrawView() const { return penDrawView_; }
    const std::shared_ptr<pf::ui::ImageView>& paintBack() const { return paintBack_; }
    const std::shared_ptr<UIColorSelectBar>& colorBar() const { return colorBar2_; }
    const std::shared_ptr<pf::ui::Button>& nextLineBtn() const { return nextLineBtn_; }
    const std::shared_ptr<pf::ui::Button>& deleteBtn() const { return deleteBtn_; }
    const std::shared_ptr<pf::ui::Button>& deleteAllBtn() const { return deleteAllBtn_; }

    UPenWriteView();

private:
    void build();
    void changed();

    std::shared_ptr<YmPaintBoard> paintBoard_;
    std::shared_ptr<UPenDrawView> penDrawView_;
    std::shared_ptr<pf::ui::Button> nextLineBtn_, deleteBtn_, deleteAllBtn_;
    std::shared_ptr<pf::ui::ImageView> paintBack_;
    std::shared_ptr<UIColorSelectBar> colorBar2_;
    int curLineH_ = 60;
    int btype_ = 0;
    std::weak_ptr<UPenWriteViewDelegate> delegate_;
};
