#pragma once
// The bar at the foot of the chat screen through which the user writes. In text mode a
// growing text field sits between the mode button and the attach button; in voice mode a
// wide hold-to-talk button. The bar follows the system keyboard up and down, grows with
// the text up to its line limit, slides the face keyboard in and out in place of the
// system keyboard (the bar staying where it is), and keeps the view above it (the message
// table, while it shares the bar's superview) ending at the bar's top.
//
// Every move of the bar ignores touches until its 0.3 s animation has ended and then
// reports "resize finished" once. At most one keyboard is up: raising one lowers the other.
//
// Modes: 0 voice, 1 handwriting (the chat screen hides the bar), 2 text.
//
//   VellInputBarController.cpp       building, modes, text and the text field's calls
//   VellInputBarControllerMoves.cpp  keyboard moves, growth and the face keyboard
#include <functional>
#include <memory>
#include <string>

#include "Classes/UI/UIMessage/UIFaceKeyBoardDelegate.h"
#include "Classes/UI/UIMessage/VellInputBarControllerDelegate.h"
#include "Platform/UI/GrowingTextViewDelegate.h"
#include "Platform/UI/ViewController.h"

namespace pf {
struct Notification;
}
namespace pf::ui {
class Button;
class GrowingTextView;
class ImageView;
}  // namespace pf::ui

class LongPressButton;
class PTTTimerButton;
class UIFaceKeyBoard;

class VellInputBarController : public pf::ui::ViewController,
                               public pf::ui::GrowingTextViewDelegate,
                               public UIFaceKeyBoardDelegate {
public:
    static constexpr double kMove = 0.3;
    static constexpr int kBackgroundTag = 216;
    static constexpr double kFaceKeyboardHeight = 216;
    // The text area is this much higher than the text view.
    static constexpr double kTextMargin = 26;

    VellInputBarController();
    ~VellInputBarController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int curInputBarType() const { return curInputBarType_; }
    void changeInputMethod(int mode);
    std::string text() const;
    void setText(const std::string& text);
    void putText(const std::string& text);
    bool isFirstResponder() const;
    void makeBecomeFirstResponder();
    void makeResignFirstResponder();
    void faceKeyBoardClick();
    void showFaceKeyBoard();
    void dismissFaceKeyBoard();
    void resignFaceKeyBoard();
    void addNotificationObserver();
    void removeNotificationObserver();

    std::shared_ptr<pf::ui::View> resizeView() const { return resizeView_.lock(); }
    void setResizeView(std::weak_ptr<pf::ui::View> v) { resizeView_ = std::move(v); }
    std::shared_ptr<VellInputBarControllerDelegate> inputBarDelegate() const { return inputBarDelegate_.lock(); }
    void setInputBarDelegate(std::weak_ptr<VellInputBarControllerDelegate> d) { inputBarDelegate_ = std::move(d); }
    // The chat screen's draft; the text is copied into it when editing ends.
    void setLastInputTextString(std::weak_ptr<std::string> draft) { lastInputTextString_ = std::move(draft); }
    const std::shared_ptr<LongPressButton>& actionButton() const { return actionButton_; }
    const std::shared_ptr<pf::ui::Button>& attachButton() const { return attachButton_; }
    const std::shared_ptr<PTTTimerButton>& pttButton() const { return pttButton_; }
    const std::shared_ptr<pf::ui::GrowingTextView>& textView() const { return textView_; }
    const std::shared_ptr<pf::ui::View>& textInputBgView() const { return textInputBgView_; }
    const std::shared_ptr<pf::ui::ImageView>& inputCoverView() const { return inputCoverView_; }
    const std::shared_ptr<UIFaceKeyBoard>& faceKeyBoard() const { return faceKeyBoard_; }
    bool keyBoardHasShow() const { return keyBoardHasShow_; }
    bool isFaceKeyBoardShowed() const { return isFaceKeyBoardShowed_; }
    int CurVoiceState() const { return curVoiceState_; }
    int lastKeyHeight() const { return lastKeyHeight_; }

    void growingTextViewWillChangeHeight(pf::ui::GrowingTextView& view, double height) override;
    bool growingTextViewShouldReturn(pf::ui::GrowingTextView& view) override;
    bool growingTextViewShouldBeginEditing(pf::ui::GrowingTextView& view) override;
    void growingTextViewDidChange(pf::ui::GrowingTextView& view) override;
    void growingTextViewDidEndEditing(pf::ui::GrowingTextView& view) override;
    void UIFaceKeyBoardDidSelectedAtIndexWithEmotion(UIFaceKeyBoard& keyboard, int index,
                                                     const std::string& emotion) override;

private:
    void setCurInputBarType(int mode);
    void buildTextArea();
    void keyboardWillShow(const pf::Notification& n);
    void keyboardWillHide(const pf::Notification& n);
    void followKeyboardGoneUnseen();
    void lowerBar();
    // Runs the bar's move: touches wait until it ends, which is reported.
    void moveBar(pf::ui::ViewAnimationCurve curve, const std::function<void()>& changes);
    void moveEnded();
    void setBarHeight(double height);
    // The view above ends at the bar's top, while it shares the bar's superview.
    void fitResizeView();
    double superHeight();

    std::weak_ptr<pf::ui::View> resizeView_;
    std::weak_ptr<VellInputBarControllerDelegate> inputBarDelegate_;
    std::shared_ptr<pf::ui::View> textInputBgView_;
    std::shared_ptr<pf::ui::GrowingTextView> textView_;
    std::shared_ptr<LongPressButton> actionButton_;
    int curVoiceState_ = 0;
    std::shared_ptr<pf::ui::Button> attachButton_;
    std::shared_ptr<PTTTimerButton> pttButton_;
    bool keyBoardHasShow_ = false;
    std::shared_ptr<pf::ui::ImageView> inputCoverView_;
    int curInputBarType_ = 0;
    std::shared_ptr<UIFaceKeyBoard> faceKeyBoard_;
    bool isFaceKeyBoardShowed_ = false;
    bool keyboardActionWithFaceKeyboard_ = false;
    int lastKeyHeight_ = 0;
    std::weak_ptr<std::string> lastInputTextString_;
};
