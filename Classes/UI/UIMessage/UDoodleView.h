#pragma once
// The handwriting input of the chat screen, in place of its input bar: a row with the line of
// written characters (cells of 20 points, 9 a row) between the mode and attach buttons, and a
// writing panel under it with the editing keys, the send button, the paint board (one
// character at a time, committed 0.75 s after the finger lifts) and the colour bar. Sending
// hands the records to the chat screen as a message of type 7 and empties the line.
//
// Layout, with a the row height and H the height available in the parent: the view spans
// H - a - 291 ... H while the panel shows, and only its row (from H - (a + 15)) while folded.
#include <memory>
#include <string>

#include "Classes/UI/UIMessage/UIColorSelectBarDelegate.h"
#include "Classes/UI/UIMessage/UPenDrawViewOwner.h"
#include "Classes/UI/UIMessage/YmPaintBoardDelegate.h"
#include "Platform/Core/Value.h"
#include "Platform/UI/View.h"

namespace pf::ui {
class Button;
class ImageView;
}  // namespace pf::ui
class LongPressButton;
class UDoodleViewDelegate;
class UIColorSelectBar;
class UPenDrawView;
class VellChatViewController;
class YmPaintBoard;

class UDoodleView : public pf::ui::View,
                    public UPenDrawViewOwner,
                    public YmPaintBoardDelegate,
                    public UIColorSelectBarDelegate {
public:
    static constexpr const char* kColorIndexKey = "DoodleColorIndex_key";
    static constexpr const char* kPlayReverseNotification = "PlayReverseNotification";
    static constexpr int kPanelHeight = 291;
    static constexpr int kRowMargin = 15;
    static constexpr int kCellSize = 20;
    static constexpr int kCellsPerRow = 9;
    static constexpr int kGlyphSide = 40;
    static constexpr int kHandwritingType = 7;
    static constexpr double kMove = 0.3;

    static std::shared_ptr<UDoodleView> initWithFrameWithController(const pf::gfx::Rect& frame,
                                                                    std::weak_ptr<VellChatViewController> controller);

    void viewAdd();
    void viewSend();
    pf::Array getImageDataArray() const;
    void viewDelete();
    void viewDeleteAll();
    void viewNextLine();
    void addBlank();

    void showPaintBoard(bool show);
    void adjustFrame(int rowHeight) override;
    void updateState() override;
    void penDrawViewTouched() override;
    void resetSuperHeight(int height);
    int doodleHeight() const { return curLineH_ + kPanelHeight; }
    void setDoodleStartPos(double y);
    void setPlaceholder(const std::string& text);
    void setbSHowPaint(bool on) { bShowPaint_ = on; }
    bool isDoodleShow() const { return bShowPaint_; }
    void resizeFrame();

    void didYmPaintBoardStartPaint(YmPaintBoard& board) override;
    void colorBarChangedAtIndexColor(UIColorSelectBar& bar, int index, const pf::gfx::Color& colour) override;

    std::shared_ptr<pf::ui::View> buddyView() const { return buddyView_.lock(); }
    void setBuddyView(std::weak_ptr<pf::ui::View> v) { buddyView_ = std::move(v); }
    int superHeight() const { return superHeight_; }
    void setSuperHeight(int h) { superHeight_ = h; }
    int curLineH() const { return curLineH_; }
    std::shared_ptr<pf::ui::View> inputView() const { return inputView_.lock(); }
    void setInputView(std::weak_ptr<pf::ui::View> v) { inputView_ = std::move(v); }
    std::shared_ptr<UDoodleViewDelegate> doodleDelegate() const { return doodleDelegate_.lock(); }
    void setDoodleDelegate(std::weak_ptr<UDoodleViewDelegate> d) { doodleDelegate_ = std::move(d); }
    const std::shared_ptr<LongPressButton>& actionBtn() const { return actionBtn_; }
    const std::shared_ptr<pf::ui::Button>& attachButton() const { return attachButton_; }
    const std::shared_ptr<pf::ui::Button>& sendBtn() const { return sendBtn_; }
    const std::shared_ptr<pf::ui::Button>& nextLineBtn() const { return nextLineBtn_; }
    const std::shared_ptr<pf::ui::Button>& deleteBtn() const { return deleteBtn_; }
    const std::shared_ptr<pf::ui::Button>& deleteAllBtn() const { return deleteAllBtn_; }
    const std::shared_ptr<pf::ui::Button>& blankButton() const { return blankButton_; }
    const std::shared_ptr<YmPaintBoard>& paintBoard() const { return paintBoard_; }
    const std::shared_ptr<UPenDrawView>& penDrawView() const { return penDrawView_; }
    const std::shared_ptr<UIColorSelectBar>& colorBar() const { return colorBar2_; }

    explicit UDoodleView(const pf::gfx::Rect& frame);

private:
    void build();
    void playReverse();

    std::shared_ptr<YmPaintBoard> paintBoard_;
    std::shared_ptr<UPenDrawView> penDrawView_;
    std::weak_ptr<pf::ui::View> buddyView_;
    std::weak_ptr<pf::ui::View> inputView_;
    std::shared_ptr<pf::ui::Button> sendBtn_;
    std::shared_ptr<LongPressButton> actionBtn_;
    std::shared_ptr<pf::ui::Button> nextLineBtn_, deleteBtn_, deleteAllBtn_, blankButton_;
    std::shared_ptr<pf::ui::ImageView> inputBack_, paintBack_, bgView_, bgView1_;
    std::shared_ptr<UIColorSelectBar> colorBar2_;
    std::shared_ptr<pf::ui::Button> attachButton_;
    std::weak_ptr<VellChatViewController> controller_;
    int curLineH_ = 30;
    int superHeight_ = 0;
    bool bShowPaint_ = false;
    std::weak_ptr<UDoodleViewDelegate> doodleDelegate_;
};
