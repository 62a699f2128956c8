#include "Classes/UI/UIMessage/PnImageFilterViewController.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Screen.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {
constexpr double kOneDay = 86400;

// The screen's backgrounds are shown once, so the pool does not keep them.
std::shared_ptr<ImageView> background(const Rect& frame, const std::string& name) {
    auto view = std::make_shared<ImageView>(frame);
    view->setImage(ObrImagePool::defaultPool().IconImageForNameCache(name, false));
    return view;
}
}  // namespace

PnImageFilterViewController::PnImageFilterViewController() { setTitle("滤镜"); }

void PnImageFilterViewController::loadView() {
    NvCommonController::loadView();
    auto root = std::make_shared<View>(Screen::mainScreen().bounds());
    root->setBackgroundColor(Color::clearColor());
    root->addSubview(background(root->bounds(), "ContactTab/contacts_bg.png"));
    imageView_ = std::make_shared<ImageView>(Rect{0, 0, 320, 320});
    imageView_->setContentMode(ContentMode::ScaleAspectFit);
    imageView_->setImage(orimage_);
    root->addSubview(imageView_);
    root->addSubview(background({0, 320, 320, 116}, "CameraAndFilter/FilterSelectionBg.png"));
    setView(root);
}

void PnImageFilterViewController::viewDidLoad() {
    NvCommonController::viewDidLoad();
    auto self = sharedAs<PnImageFilterViewController>();
    setTitleBarButtonItem(true, "返回", pf::Action(self, &PnImageFilterViewController::cancelButtonClicked));
    setTitleBarButtonItem(false, "使用", pf::Action(self, &PnImageFilterViewController::doneButtonClicked));
}

void PnImageFilterViewController::cancelButtonClicked() { dismissModalViewControllerAnimated(true); }

void PnImageFilterViewController::doneButtonClicked() {
    // Read before the delegate runs: it dismisses the screen.
    const bool filtered = bUseFilter_;
    auto preview = imageView_ ? imageView_->image() : orimage_;
    if (auto d = pnDelegate()) d->imageFilterViewControllerDidFinishProcessPhoto(*this, preview);
    if (filtered)
        ZrReportManager::GetInstance().addDataToReportManagerWithDataTypeTimeInterval(
            {}, "EMID_PhoneBook_Use_ImageFilter", kOneDay);
}
