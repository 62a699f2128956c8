#pragma once
// The one-time guide of the home-screen shortcut tool: a dimmed full-window overlay with a
// first picture that fades in as the overlay is shown; "look" swaps it for a three-page
// pager, and the close button (or the last page's finish button) fades everything out and
// asks the opener to remove the overlay. The opener adds the view to the key window itself.
//
//   guide_ = NvDesktopUserGuideController::create();
//   guide_->setDelegate(self);
//   window->addSubview(guide_->view());
#include <memory>
#include <string>

#include "Classes/UI/Tools/NvDesktopUserGuideControllerDelegate.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/ScrollViewDelegate.h"
#include "Platform/UI/ViewAnimationDelegate.h"
#include "Platform/UI/ViewController.h"

class NvDesktopUserGuideController : public pf::ui::ViewController,
                                     public pf::ui::ScrollViewDelegate,
                                     public pf::ui::ViewAnimationDelegate {
public:
    static constexpr int kPages = 3;
    static constexpr double kPageWidth = 281;
    static constexpr double kPageHeight = 372;
    static constexpr const char* kShowBegin = "showBeginGuideView";
    static constexpr const char* kShowDesktop = "showDesktopGuideView";
    static constexpr const char* kShowGuide = "showGuideView";
    static constexpr const char* kShowFinish = "showFinishGuideView";

    static std::shared_ptr<NvDesktopUserGuideController> create();

    void loadView() override;
    void viewWillAppear(bool animated) override;

    void initScrollViewWithPage(int page);
    void didCloseGuideButtonClick();
    void didCheckGuideButtonClick();
    void stopDesktopGuide();
    void animationDidStopFinishedContext(const std::string& animationID, bool finished, const pf::Value& context) override;

    const std::shared_ptr<pf::ui::ScrollView>& scrollView() const { return scrollView_; }
    void setScrollView(std::shared_ptr<pf::ui::ScrollView> view) { scrollView_ = std::move(view); }
    const std::shared_ptr<pf::ui::ImageView>& firstImageView() const { return firstImageView_; }
    std::shared_ptr<NvDesktopUserGuideControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<NvDesktopUserGuideControllerDelegate> d) { delegate_ = std::move(d); }

private:
    // The first picture fades in once, when the overlay first comes on screen.
    void showBeginGuideView();
    void animate(const char* name, double duration, const std::function<void()>& changes);

    std::shared_ptr<pf::ui::ImageView> firstImageView_;
    std::shared_ptr<pf::ui::ScrollView> scrollView_;
    std::weak_ptr<NvDesktopUserGuideControllerDelegate> delegate_;
    bool begun_ = false;
};
