/*
 * Puts the recording panel on screen in a window above the app's own and takes it away again. The
 * view itself is not what the window shows: it owns the dark box, which build makes once and
 * showTips moves into the window. dismissTips either closes the window at once or swaps in the
 * failure picture and text and queues a delayed close. The window exists only from showTips to
 * closeWindow, while the box and pictures are reused.
 */
#include "Classes/UI/UIMessage/VellPttTipsView.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Classes/UI/UIMessage/VellPttTipsViewProtocol.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Window.h"

namespace {

constexpr const char* kStartImage = "Ptt/ptt_sound_volum_1.png";
constexpr const char* kFailImage = "Ptt/ptt_tips_fail.png";
// In the box's coordinates; 92.5 is half its width of 185.
constexpr pf::gfx::Point kImageCentre{92.5, 72};

}  // namespace

// build runs once the shared pointer exists, since adding a subview needs a view that is already
// shared.
std::shared_ptr<VellPttTipsView> VellPttTipsView::initWithFrame(const pf::gfx::Rect& frame) {
    auto view = std::make_shared<VellPttTipsView>(frame);
    view->build();
    return view;
}

// Drops a delayed close that is still queued for this panel.
VellPttTipsView::~VellPttTipsView() { pf::RunLoop::main().cancelPreviousPerformRequests(this); }

void VellPttTipsView::build() {
    auto& pool = ObrImagePool::defaultPool();
    pttStartImage_ = pool.IconImageForNameCache(kStartImage, true);
    pttFailImage_ = pool.IconImageForNameCache(kFailImage, true);

    tipBackView_ = std::make_shared<pf::ui::View>(pf::gfx::Rect{67, 144, 185, 184});
    tipBackView_->setBackgroundColor(pf::gfx::Color(0, 0, 0, 0.6));
    tipBackView_->layer().setCornerRadius(10);
    tipBackView_->setClipsToBounds(true);
    addSubview(tipBackView_);

    soundVolumImageView_ = std::make_shared<pf::ui::ImageView>(pttStartImage_);
    soundVolumImageView_->setTag(kVolumeTag);
    soundVolumImageView_->setBackgroundColor(pf::gfx::Color::clearColor());
    soundVolumImageView_->setCenter(kImageCentre);
    tipBackView_->addSubview(soundVolumImageView_);

    tipsLabel_ = std::make_shared<pf::ui::Label>(pf::gfx::Rect{0, 139, 185, 46});
    tipsLabel_->setBackgroundColor(pf::gfx::Color::clearColor());
    tipsLabel_->setTextColor(pf::gfx::Color::whiteColor());
    tipsLabel_->setFont(pf::gfx::Font::boldSystemFontOfSize(24));
    tipsLabel_->setTextAlignment(pf::gfx::TextAlignment::Center);
    tipsLabel_->setAdjustsFontSizeToFitWidth(true);
    tipBackView_->addSubview(tipsLabel_);
}

// The centre is set again with each picture, so that it stays on the same point whatever the
// view's size.
void VellPttTipsView::setTips(const std::shared_ptr<pf::gfx::Image>& image, const std::string& text) {
    soundVolumImageView_->setImage(image);
    soundVolumImageView_->setCenter(kImageCentre);
    tipsLabel_->setText(text);
}

void VellPttTipsView::showTips() {
    // A failure panel still counting down must not take this one away.
    pf::RunLoop::main().cancelPreviousPerformRequests(this);
    setTips(pttStartImage_, kSpeakText);
    if (!window_) {
        window_ = std::make_shared<pf::ui::Window>(pf::ui::Screen::mainScreen().bounds());
        window_->setBackgroundColor(pf::gfx::Color::clearColor());
        window_->setWindowLevel(pf::ui::WindowLevel::StatusBar);
    }
    // closeWindow takes the box out of its superview, so it has to be put in again at each
    // showing.
    window_->addSubview(tipBackView_);
    window_->makeKeyAndVisible();
}

void VellPttTipsView::dismissTips(int how) {
    if (how == kDismissFailed) {
        setTips(pttFailImage_, kTooShortText);
        if (window_) window_->setNeedsDisplay();
        // A second failure restarts the count: one that comes 0.5 s after the first closes the
        // panel at 1.2 s, not at 0.7 s.
        pf::RunLoop::main().cancelPreviousPerformRequests(this);
        pf::RunLoop::main().performAfterDelay(pf::Action(sharedAs<VellPttTipsView>(), &VellPttTipsView::dismissOnMainThread),
                                              {}, kFailSeconds);
        return;
    }
    closeWindow();
}

// The window is gone before the delegate hears of it, so a delegate that calls showTips at once
// gets a new one.
void VellPttTipsView::dismissOnMainThread() {
    closeWindow();
    if (auto d = delegate()) d->didVellPttTipsViewDismiss(*this);
}

// May be called with no window up; then it only detaches the box. The app's window is made key
// last, because showTips had given that role to the panel's window.
void VellPttTipsView::closeWindow() {
    tipBackView_->removeFromSuperview();
    if (!window_) return;
    window_->setFrame(pf::gfx::Rect());
    window_->resignKeyWindow();
    window_->setHidden(true);
    window_.reset();
    if (auto app = NvApplicationDelegate::current()) app->setWindowKeyAndVisible();
}
