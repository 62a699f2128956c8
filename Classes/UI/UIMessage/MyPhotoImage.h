#pragma once
// The chat's full-screen picture screen, in two modes.
// Viewer (initWithMsgEentityRect): the picture or pen drawing of a message. When only the small
// picture of a photo is on the phone it downloads the full one over the picture channel with
// a progress bar (simulated up to 0.2 until real progress arrives) and shows it once that
// message's download completes; "返回" closes the screen and cancels the download, "保存"
// writes the picture to the saved-photos album and says whether that worked. Zoom (up to 2)
// and turning to either landscape need the full picture; a tap shows or hides the bars.
// Chooser (initWithSourceImage): a picture just picked from the library, with a tool bar of
// "返回", "滤镜" (the filter screen on its centred square) and "使用"; taps on the picture do
// nothing. The chosen picture goes to the delegate, which closes the screen.
// Construction, views and buttons are in MyPhotoImage.cpp; fitting, centring, bars and
// rotation in MyPhotoImageLayout.cpp.
#include <memory>
#include <optional>

#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Classes/UI/UIMessage/MyPhotoImageDelegate.h"
#include "Classes/UI/UIMessage/PnImageFilterViewControllerDelegate.h"
#include "Platform/Graphics/Rect.h"

class MyScrollView;
class ZrMessageEntity;
namespace pf {
struct Notification;
}
namespace pf::ui {
class ImageView;
class Label;
class ProgressView;
class Toolbar;
}  // namespace pf::ui

class MyPhotoImage : public NvCommonController, public PnImageFilterViewControllerDelegate {
public:
    static constexpr const char* kProgressNotification = "ZrMessageEntityDownloadImageProgressNotification";
    static constexpr const char* kFinishNotification = "ZrMessageEntityFinishGetBigImageNotification";
    static constexpr double kBarOffset = 20;

    static std::shared_ptr<MyPhotoImage> initWithMsgEentityRect(std::shared_ptr<ZrMessageEntity> entity,
                                                                const pf::gfx::Rect& rect);
    static std::shared_ptr<MyPhotoImage> initWithSourceImage(std::shared_ptr<const pf::gfx::Image> image);
    ~MyPhotoImage() override;

    const std::shared_ptr<ZrMessageEntity>& imageMsgEntity() const { return imageMsgEntity_; }
    std::shared_ptr<MyPhotoImageDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<MyPhotoImageDelegate> d) { delegate_ = std::move(d); }
    const std::shared_ptr<const pf::gfx::Image>& sourceImage() const { return sourceImage_; }
    const std::shared_ptr<const pf::gfx::Image>& showImage() const { return showImage_; }
    const std::shared_ptr<MyScrollView>& showView() const { return showView_; }
    const std::shared_ptr<pf::ui::ImageView>& subImageView() const { return subImageView_; }
    const std::shared_ptr<pf::ui::ProgressView>& progressView() const { return progressView_; }
    const std::shared_ptr<pf::ui::Label>& processLabel() const { return processLabel_; }
    const std::shared_ptr<pf::ui::Toolbar>& toolbar() const { return toolbar_; }
    bool isDownloadFinish() const { return isDownloadFinish_; }
    bool isChooseImage() const { return isChooseImage_; }
    bool isRecvImgData() const { return isRecvImgData_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    bool shouldAutorotateToInterfaceOrientation(pf::ui::InterfaceOrientation o) override;
    void willRotateToInterfaceOrientationDuration(pf::ui::InterfaceOrientation o, double duration) override;

    // Buttons.
    void pop();
    void save();
    void mirror();
    void finish();
    void imageFilterViewControllerDidFinishProcessPhoto(PnImageFilterViewController& filter,
                                                        const std::shared_ptr<const pf::gfx::Image>& photo) override;

    // Download.
    void progressIncrease();
    void reciveGetImageProgress(const pf::Notification& n);
    void refreshInMainThread(const pf::Dict& info);
    void downloadBigImageOver(const pf::Notification& n);

    // Layout.
    void keepInCenter();
    void switchNavigationBar();
    void dismiss();
    // The picture's size fitted into `area`, never enlarged, at the origin.
    static pf::gfx::Rect getTransFormRectSize(const pf::gfx::Image& image, pf::gfx::Size area);
    // The picture redrawn at its fitted size, as decoded back from JPEG of quality 1.0.
    static std::shared_ptr<const pf::gfx::Image> transformImageWidthHeight(const pf::gfx::Image& image, double width,
                                                                           double height);

private:
    void loadEntityView();
    void loadChooseView();
    void addImageView(bool drawing);
    void stopObserving();
    void tellDelegate(const std::shared_ptr<const pf::gfx::Image>& photo);

    std::shared_ptr<const pf::gfx::Image> showImage_;
    std::shared_ptr<const pf::gfx::Image> sourceImage_;
    std::shared_ptr<pf::ui::ImageView> subImageView_;
    std::shared_ptr<MyScrollView> showView_;
    std::shared_ptr<pf::ui::ProgressView> progressView_;
    std::shared_ptr<pf::ui::Label> processLabel_;
    std::shared_ptr<pf::ui::Toolbar> toolbar_;
    std::shared_ptr<ZrMessageEntity> imageMsgEntity_;
    std::weak_ptr<MyPhotoImageDelegate> delegate_;
    pf::gfx::Rect rect_;
    bool isDownloadFinish_ = false;
    bool isChooseImage_ = false;
    bool isRecvImgData_ = false;
};
