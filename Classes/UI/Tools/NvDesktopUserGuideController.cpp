#include "Classes/UI/Tools/NvDesktopUserGuideController.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/UI/Tools/DesktopGuideView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Screen.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

// Tells its owner when it first lies in a window: the overlay goes straight into the key
// window, where no screen hears viewWillAppear.
class GuideOverlayView : public View {
public:
    using View::View;
    std::function<void()> onShown;
    void didMoveToWindow() override {
        if (window() && onShown) onShown();
    }
};

}  // namespace

std::shared_ptr<NvDesktopUserGuideController> NvDesktopUserGuideController::create() {
    return std::make_shared<NvDesktopUserGuideController>();
}

void NvDesktopUserGuideController::loadView() {
    auto overlay = std::make_shared<GuideOverlayView>(Screen::mainScreen().bounds());
    std::weak_ptr<NvDesktopUserGuideController> weak = sharedAs<NvDesktopUserGuideController>();
    overlay->onShown = [weak] {
        if (auto self = weak.lock()) self->showBeginGuideView();
    };
    overlay->setBackgroundColor(Color(0, 0, 0, 0.6));
    setView(overlay);

    firstImageView_ = std::make_shared<ImageView>(Rect{10, 65, 290, 380});
    firstImageView_->setImage(ObrImagePool::defaultPool().IconImageForNameCache("DesktopContacts/firstGuideImage.png", false));
    firstImageView_->setAlpha(0.5);
    overlay->addSubview(firstImageView_);
    auto self = sharedAs<NvDesktopUserGuideController>();
    auto addButton = [&](const Rect& frame, void (NvDesktopUserGuideController::*action)()) {
        auto button = std::make_shared<Button>(frame);
        button->setBackgroundColor(Color::clearColor());
        button->addTargetActionForControlEvents(pf::Action(self, action), ControlEvent::TouchDown);
        overlay->addSubview(button);
    };
    addButton({10, 60, 40, 40}, &NvDesktopUserGuideController::didCloseGuideButtonClick);
    addButton({67, 353, 190, 40}, &NvDesktopUserGuideController::didCheckGuideButtonClick);

    scrollView_ = std::make_shared<ScrollView>(Rect{19, 70, kPageWidth, kPageHeight});
    scrollView_->setDelegate(self);
    scrollView_->setPagingEnabled(true);
    scrollView_->setScrollsToTop(false);
    scrollView_->setAlpha(0);
    scrollView_->setHidden(true);
    scrollView_->setAlwaysBounceHorizontal(false);
    scrollView_->setBackgroundColor(Color::clearColor());
    scrollView_->setContentSize({kPageWidth * kPages, kPageHeight});
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    overlay->addSubview(scrollView_);
    for (int page = 0; page < kPages; ++page) initScrollViewWithPage(page);
}

void NvDesktopUserGuideController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    showBeginGuideView();
}

void NvDesktopUserGuideController::showBeginGuideView() {
    if (begun_) return;
    begun_ = true;
    animate(kShowBegin, 0.3, [this] { firstImageView_->setAlpha(1); });
}

void NvDesktopUserGuideController::initScrollViewWithPage(int page) {
    if (page < 0 || page >= kPages || !scrollView_) return;
    auto view = std::make_shared<DesktopGuideView>(Rect{page * kPageWidth, 0, kPageWidth, kPageHeight});
    view->setBackgroundColor(Color::clearColor());
    view->setDelegate(sharedAs<NvDesktopUserGuideController>());
    view->setPageNum(page);
    scrollView_->addSubview(view);
}

void NvDesktopUserGuideController::didCloseGuideButtonClick() { stopDesktopGuide(); }

void NvDesktopUserGuideController::didCheckGuideButtonClick() {
    animate(kShowDesktop, 0.3, [this] { firstImageView_->setAlpha(0); });
}

void NvDesktopUserGuideController::stopDesktopGuide() {
    animate(kShowFinish, 0.5, [this] {
        firstImageView_->setAlpha(0);
        scrollView_->setAlpha(0);
        view()->setAlpha(0);
    });
}

void NvDesktopUserGuideController::animate(const char* name, double duration, const std::function<void()>& changes) {
    View::beginAnimationsContext(name);
    View::setAnimationDuration(duration);
    View::setAnimationCurve(ViewAnimationCurve::EaseIn);
    View::setAnimationDelegate(sharedAs<NvDesktopUserGuideController>());
    changes();
    View::commitAnimations();
}

void NvDesktopUserGuideController::animationDidStopFinishedContext(const std::string& animationID, bool,
                                                                   const pf::Value&) {
    if (animationID == kShowDesktop) {
        firstImageView_->setHidden(true);
        scrollView_->setHidden(false);
        animate(kShowGuide, 0.5, [this] { scrollView_->setAlpha(1); });
    } else if (animationID == kShowFinish) {
        firstImageView_->setHidden(true);
        scrollView_->setHidden(true);
        if (auto opener = delegate()) opener->stopDesktopUserGuildUI();
    }
}
