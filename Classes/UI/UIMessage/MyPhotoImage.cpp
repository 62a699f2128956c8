// The picture screen: construction, its two views, the download's progress and the buttons.
#include "Classes/UI/UIMessage/MyPhotoImage.h"

#include <cstdio>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Common/Extension/UIImageScale.h"
#include "Classes/Kernel/Message/CSFBigPicSocketManager.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIMessage/MyScrollView.h"
#include "Classes/UI/UIMessage/PnImageFilterViewController.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Thread.h"
#include "Platform/Core/Timer.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ProgressView.h"
#include "Platform/UI/Toolbar.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {
// The waiting bar creeps ahead of the first real bytes: one step of 0.01 after 0.01 s, then one
// each 0.05 s. Twenty steps reach kSimulatedEnd after about 0.96 s (0.01 + 19 x 0.05).
constexpr double kFirstStep = 0.01;
constexpr double kStepInterval = 0.05;
constexpr double kProgressStep = 0.01;
// Where the simulated part ends and the received share begins. refreshInMainThread scales real
// progress into the remaining 0.8, so the two numbers must add up to 1.
constexpr double kSimulatedEnd = 0.2;
constexpr const char* kPlaceholder = "ChatView/Photo_Download_Default.png";
}  // namespace

std::shared_ptr<MyPhotoImage> MyPhotoImage::initWithMsgEentityRect(std::shared_ptr<ZrMessageEntity> entity,
                                                                   const Rect& rect) {
    auto screen = std::make_shared<MyPhotoImage>();
    screen->imageMsgEntity_ = std::move(entity);
    std::shared_ptr<const pf::gfx::Image> picture;
    if (const auto& m = screen->imageMsgEntity_) {
        picture = m->getImage(m->contentType == ZrMessageEntity::kTypePicture);
        screen->isDownloadFinish_ = picture != nullptr;
        if (!picture) picture = m->getImage(false);
    }
    screen->sourceImage_ = std::move(picture);
    screen->rect_ = rect;
    screen->isChooseImage_ = false;
    return screen;
}

// Prepares the screen for choosing a picture at hand. There is no message and nothing to download,
// so it counts as finished from the start, and isChooseImage_ later selects the toolbar view.
std::shared_ptr<MyPhotoImage> MyPhotoImage::initWithSourceImage(std::shared_ptr<const pf::gfx::Image> image) {
    auto screen = std::make_shared<MyPhotoImage>();
    Application::sharedApplication().setStatusBarHidden(true);
    screen->sourceImage_ = std::move(image);
    screen->rect_ = {0, 0, 320, 480};
    screen->isDownloadFinish_ = true;
    screen->isChooseImage_ = true;
    return screen;
}

MyPhotoImage::~MyPhotoImage() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    // The view hierarchy may still hold the scroll view, so its link back to this screen is
    // cleared. showView_ is null if loadView never ran.
    if (showView_) showView_->setMyphotoImage({});
}

void MyPhotoImage::loadView() {
    NvCommonController::loadView();
    if (isChooseImage_) loadChooseView();
    else loadEntityView();
}

void MyPhotoImage::viewDidLoad() {
    NvCommonController::viewDidLoad();
    // When choosing, the same back action sits in the toolbar made by loadChooseView.
    if (isChooseImage_) return;
    auto self = sharedAs<MyPhotoImage>();
    setTitleBarButtonItem(true, "返回", pf::Action(self, &MyPhotoImage::pop));
    setTitleBarButtonItem(false, "保存", pf::Action(self, &MyPhotoImage::save));
}

// The show picture and the image view that carries it, centred in the scroll view.
void MyPhotoImage::addImageView(bool drawing) {
    // The scaled copy is what the image view is built from; the full picture then replaces its
    // contents. downloadBigImageOver keeps the same pairing: size from the copy, pixels from the
    // source. Without a source both are null.
    showImage_ = sourceImage_ ? transformImageWidthHeight(*sourceImage_, rect_.width(), rect_.height()) : nullptr;
    subImageView_ = std::make_shared<ImageView>(showImage_);
    subImageView_->setImage(sourceImage_);
    subImageView_->setUserInteractionEnabled(true);
    subImageView_->setBackgroundColor(drawing ? Color(1, 1, 1) : Color::clearColor());
    showView_->addSubview(subImageView_);
    subImageView_->setCenter({rect_.width() / 2, rect_.height() / 2});
}

void MyPhotoImage::loadEntityView() {
    auto self = sharedAs<MyPhotoImage>();
    showView_ = MyScrollView::initWithFrame(rect_);
    showView_->setCenter({rect_.width() / 2, rect_.height() / 2 - kBarOffset});
    showView_->setMyphotoImage(self);
    addImageView(imageMsgEntity_ && imageMsgEntity_->contentType == ZrMessageEntity::kTypePenDraw);
    view()->addSubview(showView_);
    // A finished picture needs no observers, bar or label. progressView_ and processLabel_ then
    // stay null, which is why the progress methods test them.
    if (isDownloadFinish_) {
        showView_->setCanZoom(true);
        return;
    }
    auto& center = pf::NotificationCenter::defaultCenter();
    // Registered before downloadBigImage is called below, so that a notification sent during that
    // call is not missed.
    center.addObserver(self, &MyPhotoImage::reciveGetImageProgress, kProgressNotification);
    center.addObserver(self, &MyPhotoImage::downloadBigImageOver, kFinishNotification);
    // Below where the download placeholder would sit, centred in the image view.
    const auto placeholder = ObrImagePool::defaultPool().IconImageForNameCache(kPlaceholder, true);
    // The placeholder is only measured here, not shown; a missing one counts as height 0. With an
    // image view from 0 to 480 and a placeholder 100 high, y0 is 190 + 100 = 290, the bar starts
    // at 300 and the label at 320.
    const double ph = placeholder ? placeholder->size().height : 0;
    const Rect iv = subImageView_->frame();
    const double y0 = iv.minY() + (iv.height() - ph) / 2 + ph;
    const double width = showView_->frame().width();
    progressView_ = std::make_shared<ProgressView>(ProgressViewStyle::Default);
    progressView_->setFrame({width / 2 - 100, y0 + 10, 200, 10});
    progressView_->setProgress(0);
    showView_->addSubview(progressView_);
    processLabel_ = std::make_shared<Label>(Rect{(width - 200) / 2, y0 + 30, 200, 15});
    processLabel_->setTextAlignment(pf::gfx::TextAlignment::Center);
    processLabel_->setTextColor(Color(1, 1, 1));
    processLabel_->setBackgroundColor(Color::clearColor());
    showView_->addSubview(processLabel_);
    if (ZrApplicationState::GetInstance().IsNetConnectOk()) {
        imageMsgEntity_->downloadBigImage();
        showView_->setCanZoom(false);
        // progressIncrease gives up as soon as this is true, so it is cleared before the first
        // timer is set.
        isRecvImgData_ = false;
        pf::Timer::scheduled(kFirstStep, pf::Action(self, &MyPhotoImage::progressIncrease));
    } else {
        processLabel_->setText("网络未连接");
    }
}

void MyPhotoImage::loadChooseView() {
    showView_ = MyScrollView::initWithFrame(rect_);
    showView_->setCenter({rect_.width() / 2, rect_.height() / 2});
    showView_->setMyphotoImage(sharedAs<MyPhotoImage>());
    addImageView(false);
    view()->addSubview(showView_);
    auto self = sharedAs<MyPhotoImage>();
    toolbar_ = std::make_shared<Toolbar>();
    // 436 + 44 = 480: the bar fills the bottom of the 320 x 480 rectangle set in
    // initWithSourceImage.
    toolbar_->setFrame({0, 436, 320, 44});
    toolbar_->setBarStyle(BarStyle::Black);
    toolbar_->setTintColor(Color(0, 0, 0));
    auto flexible = [] { return BarButtonItem::itemWithSystemItem(BarButtonSystemItem::FlexibleSpace, {}); };
    // The flexible spaces share the free width, which pushes the first and last buttons to the
    // edges.
    toolbar_->setItems({BarButtonItem::itemWithTitle("返回", BarButtonItemStyle::Bordered, pf::Action(self, &MyPhotoImage::pop)),
                        flexible(),
                        BarButtonItem::itemWithTitle("滤镜", BarButtonItemStyle::Bordered, pf::Action(self, &MyPhotoImage::mirror)),
                        flexible(),
                        BarButtonItem::itemWithTitle("使用", BarButtonItemStyle::Bordered, pf::Action(self, &MyPhotoImage::finish))});
    view()->addSubview(toolbar_);
}

// ---- download ----

void MyPhotoImage::progressIncrease() {
    // Each call schedules the next, so returning here ends the chain: when real data has come,
    // when the bar is gone after the download, or at the simulated end. The 1e-9 allows for
    // rounding in the repeated additions of 0.01.
    if (isRecvImgData_ || !progressView_ || progressView_->progress() >= kSimulatedEnd - 1e-9) return;
    progressView_->setProgress(progressView_->progress() + kProgressStep);
    pf::Timer::scheduled(kStepInterval, pf::Action(sharedAs<MyPhotoImage>(), &MyPhotoImage::progressIncrease));
}

void MyPhotoImage::reciveGetImageProgress(const pf::Notification& n) {
    const auto entity = n.userInfo["entity"].object<ZrMessageEntity>();
    // Progress is matched by svrid, whereas downloadBigImageOver matches by content.
    if (!entity || !imageMsgEntity_ || entity->svrid != imageMsgEntity_->svrid) return;
    if (pf::Thread::isMainThread()) {
        refreshInMainThread(n.userInfo);
        return;
    }
    // The views are changed on the main thread. The block holds a weak reference, so it does
    // nothing if the screen has gone by the time it runs.
    std::weak_ptr<MyPhotoImage> weak = sharedAs<MyPhotoImage>();
    pf::RunLoop::main().postAndWait([weak, info = n.userInfo] {
        if (auto screen = weak.lock()) screen->refreshInMainThread(info);
    });
}

void MyPhotoImage::refreshInMainThread(const pf::Dict& info) {
    const double total = double(info["total"].toInt()), received = double(info["recived"].toInt());
    // A total of 0 says nothing about progress.
    if (total <= 0) return;
    // Stops the simulated steps, which would otherwise add to the real value. It is set after the
    // total is checked, so a notification without a total leaves them running.
    isRecvImgData_ = true;
    // Maps 0 to 0.2 and the full total to 1. For 50,000 of 200,000 bytes the bar shows 0.25 x 0.8
    // + 0.2 = 0.4 and the label "50.00K / 200.00K", a K being 1000.
    if (progressView_) progressView_->setProgress(received * 0.8 / total + kSimulatedEnd);
    char text[64];
    std::snprintf(text, sizeof text, "%.2fK / %.2fK", received / 1000, total / 1000);
    if (processLabel_) processLabel_->setText(text);
}

// Drops just the two download observers; the destructor removes whatever is left.
void MyPhotoImage::stopObserving() {
    auto& center = pf::NotificationCenter::defaultCenter();
    center.removeObserver(this, kProgressNotification);
    center.removeObserver(this, kFinishNotification);
}

void MyPhotoImage::downloadBigImageOver(const pf::Notification& n) {
    const auto entity = n.object.object<ZrMessageEntity>();
    // Another message's picture: this screen keeps waiting for its own.
    if (!entity || !imageMsgEntity_ || entity->content != imageMsgEntity_->content) return;
    stopObserving();
    auto picture = entity->getImage(true);
    if (!picture) return;
    sourceImage_ = picture;
    showImage_ = transformImageWidthHeight(*picture, rect_.width(), rect_.height());
    if (progressView_) progressView_->removeFromSuperview();
    if (processLabel_) processLabel_->removeFromSuperview();
    // With these null, a timer step still pending returns at once and a late progress update
    // touches no view.
    progressView_.reset();
    processLabel_.reset();
    subImageView_->setImage(sourceImage_);
    // The new size grows from the old origin and so moves the middle; the centre must be set after
    // it.
    subImageView_->setFrame({subImageView_->frame().origin, showImage_ ? showImage_->size() : pf::gfx::Size{}});
    subImageView_->setCenter({160, 240});
    isDownloadFinish_ = true;
    showView_->setCanZoom(true);
}

// ---- buttons ----

void MyPhotoImage::pop() {
    // Serves both views. When choosing there is no message, hence the test before its observer for
    // received data is removed.
    dismissModalViewControllerAnimated(true);
    CSFBigPicSocketManager::sharedInstance().cancelGetPic();
    if (imageMsgEntity_)
        pf::NotificationCenter::defaultCenter().removeObserver(imageMsgEntity_.get(),
                                                               CSFBigPicSocketManager::kDidRecvDataNotification);
}

// A missing picture is reported like a failed write, and the test order keeps a null picture from
// being dereferenced.
void MyPhotoImage::save() {
    // The message says what the album write did.
    const bool saved = sourceImage_ && ImagePickerController::writeImageToSavedPhotosAlbum(*sourceImage_);
    auto alert = std::make_shared<AlertView>("保存图片", saved ? "保存图片成功！" : "保存图片失败！",
                                             std::weak_ptr<AlertViewDelegate>{}, "确定", std::vector<std::string>{});
    alert->show();
}

// Opens the filter screen on a cropped copy. sourceImage_ stays as it was, so finish still hands
// over the uncropped picture if the filter yields nothing. The result comes back through
// imageFilterViewControllerDidFinishProcessPhoto.
void MyPhotoImage::mirror() {
    if (!sourceImage_) return;
    auto square = UIImageScale::cropAndResizeImage(*sourceImage_);
    if (!square) return;
    auto filter = std::make_shared<PnImageFilterViewController>();
    filter->setPnDelegate(sharedAs<MyPhotoImage>());
    // The filter screen previews and cuts its working square from orimage.
    filter->setOrimage(square);
    filter->setImage(square);
    presentModalViewControllerAnimated(NvNavigationController::withRootViewController(filter), true);
}

// The filtered photo goes straight to the delegate and is not kept in sourceImage_. The filter
// screen is dismissed first, without animation, before the delegate acts.
void MyPhotoImage::imageFilterViewControllerDidFinishProcessPhoto(PnImageFilterViewController& filter,
                                                                  const std::shared_ptr<const pf::gfx::Image>& photo) {
    filter.dismissModalViewControllerAnimated(false);
    tellDelegate(photo);
}

void MyPhotoImage::finish() { tellDelegate(sourceImage_); }

// Both ways of choosing end here. The picture is passed on as it is, null included; without a
// delegate nothing happens. This screen does not close itself here.
void MyPhotoImage::tellDelegate(const std::shared_ptr<const pf::gfx::Image>& photo) {
    if (auto d = delegate()) d->didPhotoImaeChooseImage(*this, photo);
}
