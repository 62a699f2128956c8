// The input bar's moves: following the system keyboard, growing with the text, and the face
// keyboard sliding in and out in place of the system keyboard.
#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/UI/UIMessage/UIFaceKeyBoard.h"
#include "Classes/UI/UIMessage/VellInputBarController.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/GrowingTextView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Keyboard.h"

using pf::gfx::Rect;
using pf::ui::ViewAnimationCurve;

namespace {
// In points. The bar and the face keyboard are laid out at this width, whatever the width of the
// superview.
constexpr double kBarWidth = 320;
}  // namespace

// Gives the bottom edge that the bar's moves count up from. Without a superview the bar's own
// lower edge stands in, so lowerBar leaves the bar where it is: y 416 and height 44 give 460, and
// 460 - 44 is 416 again.
double VellInputBarController::superHeight() {
    auto super = view()->superview();
    return super ? super->bounds().height() : view()->frame().maxY();
}

// Call this after the bar has its new frame, since the height is taken from the bar's top: a view
// at y 20 above a bar at y 200 becomes 180 high. The two frames can be compared only within one
// superview, hence the check.
void VellInputBarController::fitResizeView() {
    auto resize = resizeView();
    auto super = view()->superview();
    if (!resize || !super || resize->superview() != super) return;
    Rect f = resize->frame();
    f.size.height = view()->frame().y() - f.y();
    resize->setFrame(f);
}

// Resizes the parts inside the bar; the bar's own frame is left to the callers. Outside text mode
// the text area keeps its height.
void VellInputBarController::setBarHeight(double height) {
    if (auto background = view()->viewWithTag(kBackgroundTag)) {
        Rect f = background->frame();
        f.size.height = height;
        background->setFrame(f);
    }
    if (curInputBarType_ == 2 && textInputBgView_) {
        Rect f = textInputBgView_->frame();
        f.size.height = height;
        textInputBgView_->setFrame(f);
    }
}

void VellInputBarController::moveBar(ViewAnimationCurve curve, const std::function<void()>& changes) {
    pf::ui::Application::sharedApplication().beginIgnoringInteractionEvents();
    std::weak_ptr<VellInputBarController> self = sharedAs<VellInputBarController>();
    pf::ui::View::animateWithDurationDelayCurveAnimationsCompletion(kMove, 0, curve, changes, [self](bool) {
        // Stands outside the weak check, so touches come back even if the bar is destroyed during
        // the move. The finished flag is ignored, so an interrupted move is reported too.
        pf::ui::Application::sharedApplication().endIgnoringInteractionEvents();
        if (auto bar = self.lock()) bar->moveEnded();
    });
}

void VellInputBarController::moveEnded() {
    if (auto d = inputBarDelegate()) d->didVellInputBarControllerResizeFinished(*this);
}

void VellInputBarController::keyboardWillShow(const pf::Notification& n) {
    const Rect end = pf::ui::Keyboard::endFrameOfNotification(n);
    // A keyboard that changes in place (another layout, same spot) moves nothing.
    if (pf::ui::Keyboard::beginFrameOfNotification(n).origin == end.origin) return;
    // Slides the face keyboard away and clears its flag; the bar itself is moved by the animation
    // below.
    if (isFaceKeyBoardShowed_) dismissFaceKeyBoard();
    lastKeyHeight_ = int(end.height());
    const double keyboard = lastKeyHeight_;
    moveBar(ViewAnimationCurve::EaseInOut, [this, keyboard] {
        const double h = view()->frame().height();
        // In a superview 460 high, a bar of 44 over a keyboard of 216 lands at y 200.
        view()->setFrame(Rect{0, superHeight() - h - keyboard, kBarWidth, h});
        fitResizeView();
        setBarHeight(h);
    });
    keyBoardHasShow_ = true;
}

void VellInputBarController::keyboardWillHide(const pf::Notification& n) {
    const Rect end = pf::ui::Keyboard::endFrameOfNotification(n);
    if (pf::ui::Keyboard::beginFrameOfNotification(n).origin == end.origin) return;
    lastKeyHeight_ = int(end.height());
    lowerBar();
}

// lowerBar clears keyBoardHasShow_, so a second call moves nothing.
void VellInputBarController::followKeyboardGoneUnseen() {
    // A screen that covered the chat took the keyboard away while the bar was not listening.
    if (keyBoardHasShow_ && !pf::ui::Keyboard::shared().isVisible()) lowerBar();
}

// keyboardActionWithFaceKeyboard_ is read when the closure runs, not captured, so showFaceKeyBoard
// has to keep it set for as long as stopEditing may bring the hide notification here.
void VellInputBarController::lowerBar() {
    moveBar(ViewAnimationCurve::EaseInOut, [this] {
        const double h = view()->frame().height();
        // The face keyboard is taking the system keyboard's place: the bar stays.
        if (!keyboardActionWithFaceKeyboard_) view()->setFrame(Rect{0, superHeight() - h, kBarWidth, h});
        // While the face keyboard comes up, showFaceKeyBoard fits the view in its own move, once
        // the bar has its place.
        if (!isFaceKeyBoardShowed_) fitResizeView();
        setBarHeight(h);
    });
    keyBoardHasShow_ = false;
}

// The bar's lower edge stays put and its top rises. If the field goes from 34 to 52, the bar
// becomes 52 + 26 = 78 high and the cover grows by 18. The cover's frame is worked out before the
// move, from the height the field still has.
void VellInputBarController::growingTextViewWillChangeHeight(pf::ui::GrowingTextView& field, double height) {
    const double h = height + kTextMargin;
    const double keyboard = isFaceKeyBoardShowed_ || keyBoardHasShow_ ? lastKeyHeight_ : 0;
    Rect cover = inputCoverView_ ? inputCoverView_->frame() : Rect{};
    cover.size.height += height - field.frame().height();
    moveBar(ViewAnimationCurve::EaseInOut, [this, h, keyboard, cover] {
        view()->setFrame(Rect{0, superHeight() - h - keyboard, kBarWidth, h});
        setBarHeight(h);
        if (inputCoverView_) inputCoverView_->setFrame(cover);
        fitResizeView();
    });
}

// ---- face keyboard ----

void VellInputBarController::faceKeyBoardClick() {
    // Dismissing first clears the flag, so keyboardWillShow does not dismiss the face keyboard a
    // second time when the system keyboard rises.
    if (isFaceKeyBoardShowed_) {
        dismissFaceKeyBoard();
        makeBecomeFirstResponder();
    } else {
        showFaceKeyBoard();
    }
}

void VellInputBarController::showFaceKeyBoard() {
    auto super = view()->superview();
    if (!super) return;
    // Set before editing stops, because lowerBar reads it if the hide notification arrives during
    // stopEditing.
    isFaceKeyBoardShowed_ = true;
    if (isFirstResponder()) {
        keyboardActionWithFaceKeyboard_ = true;
        textView_->stopEditing();
        keyboardActionWithFaceKeyboard_ = false;
    }
    // Built at the first use and kept, so later showings reuse the same keyboard.
    if (!faceKeyBoard_) {
        faceKeyBoard_ = UIFaceKeyBoard::initWithFrame(Rect{0, 0, kBarWidth, kFaceKeyboardHeight});
        faceKeyBoard_->setDelegate(std::weak_ptr<UIFaceKeyBoardDelegate>(sharedAs<VellInputBarController>()));
        faceKeyBoard_->setBackgroundColor(pf::gfx::Color::colorWithPatternImage(
            ObrImagePool::defaultPool().FaceImageForName("Vell_Face_Background.png")));
    }
    const double top = super->bounds().height();
    // Starts just below the visible area, so that the move below slides it up into view.
    faceKeyBoard_->setFrame(Rect{0, top, kBarWidth, kFaceKeyboardHeight});
    super->addSubview(faceKeyBoard_);
    auto keyboard = faceKeyBoard_;
    moveBar(ViewAnimationCurve::EaseInOut, [this, top, keyboard] {
        const double h = view()->frame().height();
        // With top 460 and a bar of 44, the bar goes to y 200 and the keyboard to y 244, directly
        // under it.
        view()->setFrame(Rect{0, top - kFaceKeyboardHeight - h, kBarWidth, h});
        fitResizeView();
        setBarHeight(h);
        keyboard->setFrame(Rect{0, top - kFaceKeyboardHeight, kBarWidth, kFaceKeyboardHeight});
    });
}

// Lowers the keyboard alone; placing the bar is up to the caller. It does not go through moveBar,
// so it reports no "resize finished" and pairs its own begin and end calls. The closures hold the
// keyboard itself and do not need the bar.
void VellInputBarController::dismissFaceKeyBoard() {
    isFaceKeyBoardShowed_ = false;
    if (!faceKeyBoard_) return;
    auto& app = pf::ui::Application::sharedApplication();
    app.beginIgnoringInteractionEvents();
    auto keyboard = faceKeyBoard_;
    const double top = superHeight();
    pf::ui::View::animateWithDurationDelayCurveAnimationsCompletion(
        kMove, 0, ViewAnimationCurve::EaseInOut,
        [keyboard, top] { keyboard->setFrame(Rect{0, top, kBarWidth, kFaceKeyboardHeight}); },
        [keyboard](bool) {
            // Raised again meanwhile: it stays.
            auto super = keyboard->superview();
            // In a superview 460 high, a keyboard at y 460 is taken out, while one raised again
            // stands at y 244 and is kept.
            if (super && keyboard->frame().y() >= super->bounds().height()) keyboard->removeFromSuperview();
            pf::ui::Application::sharedApplication().endIgnoringInteractionEvents();
        });
}

void VellInputBarController::resignFaceKeyBoard() {
    auto super = view()->superview();
    if (!super || !faceKeyBoard_ || faceKeyBoard_->superview() != super) return;
    // Only a keyboard that stands fully raised, not one still sliding.
    const auto shown = faceKeyBoard_->layer().presentationState();
    // The position is the layer's centre, so half the height is taken off to get the top: 352 -
    // 108 = 244, which matches 460 - 216. Caught halfway, at 300 say, the test fails and nothing
    // moves.
    const double presentedTop = shown.position.y - shown.bounds.height() / 2;
    if (presentedTop != super->bounds().height() - faceKeyBoard_->bounds().height()) return;
    dismissFaceKeyBoard();
    const double top = super->bounds().height();
    moveBar(ViewAnimationCurve::EaseInOut, [this, top] {
        const double h = view()->frame().height();
        view()->setFrame(Rect{0, top - h, kBarWidth, h});
        if (auto resize = resizeView(); resize && resize->superview() == view()->superview()) {
            Rect f = resize->frame();
            f.size.height = top - h;
            resize->setFrame(f);
        }
    });
}

void VellInputBarController::UIFaceKeyBoardDidSelectedAtIndexWithEmotion(UIFaceKeyBoard& keyboard, int,
                                                                         const std::string& emotion) {
    // Kind 0 goes at the end of the text; any other kind is passed to the delegate and leaves the
    // text alone.
    if (keyboard.faceKind() == 0) putText(text() + emotion);
    else if (auto d = inputBarDelegate()) d->didVellInputBarControllerEndChooseAvatar(*this, emotion);
    dismissFaceKeyBoard();
    makeBecomeFirstResponder();
}
