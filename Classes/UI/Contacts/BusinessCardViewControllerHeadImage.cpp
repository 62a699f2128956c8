// The business card screen's head image: the sheet, camera or album, the filter screen, the
// upload with its time-out and retry, and the big head image viewer.
#include <cmath>

#include "Classes/Common/Extension/UIImageIconAdditions.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/UI/Contacts/BusinessCardViewController.h"
#include "Classes/UI/Contacts/NvMyBusinessCardHeaderView.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIBase/Widget/NvWeakTipsView.h"
#include "Classes/UI/UIBase/Widget/SMSCircularProgressView.h"
#include "Classes/UI/UIBase/Widget/UtilTools.h"
#include "Classes/UI/UIMessage/PnCameraViewController.h"
#include "Classes/UI/UIMessage/PnImageFilterViewController.h"
#include "Classes/UI/UIMessage/PnPhotoAlbumViewController.h"

using namespace pf::ui;

namespace {
// These names serve both to register and to remove an observer, and must equal the names under
// which the answers are posted.
constexpr const char* kUploadAnswer = "CONTACT_INFOU_EVENT";
constexpr const char* kBigFaceAnswer = "CONTACT_BIG_FACE";
constexpr double kSuitableSide = 320;

// An answer names its card by a mobile number in the notification's object. One without a string
// object, or with another number, is treated as not ours.
bool isAbout(const pf::Notification& n, const std::string& mobile) {
    return n.object.isString() && n.object.asString() == mobile;
}
}  // namespace

// Puts away whichever input is open before the sheet appears, so the sheet does not share the
// screen with a picker or keyboard.
void BusinessCardViewController::ImageClickMessageNotifly() {
    if (isSexPickerShow()) {
        showSexPickerAnimate(false, true);
    } else if (isDatePickerShow()) {
        showDatePickerAnimateNeedAdjustTableView(false, true, true);
    } else if (keyboardShown_) {
        doAdjutsTableWhenKeyboardShowAnimate(false, false);
        // Cleared here without waiting for keyboardDidHide, so code that runs before that
        // notification already sees the keyboard as closed.
        keyboardShown_ = false;
    }
    bool camera = ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::Camera);
    std::vector<std::string> buttons;
    // The order of these buttons fixes the indexes that actionSheetClickedButtonAtIndex decodes. A
    // new button has to be added in both places.
    if (camera) buttons.push_back("拍照");
    buttons.push_back("从相册中选择");
    buttons.push_back("查看大头像");
    auto sheet = std::make_shared<ActionSheet>("", self(), "取消", "", buttons);
    sheet->setTag(kSheetHeadImage);
    sheet->showInView(view());
}

void BusinessCardViewController::actionSheetClickedButtonAtIndex(ActionSheet& sheet, int index) {
    // Tested before the tag and before the index is shifted, so a cancel cannot be taken for one
    // of the numbered choices.
    if (index == sheet.cancelButtonIndex()) return;
    if (sheet.tag() == kSheetSendCard) {
        // The message text is built from the edited copy, so it includes edits that are not
        // committed yet.
        if (index == 0) callSelectedSendSMSInAllDisablePlenn(userInfo_->getSmsString(), false);
        return;
    }
    if (sheet.tag() != kSheetHeadImage) return;
    // Without a camera the sheet has no "拍照" and the other buttons move up by one.
    if (!ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::Camera)) ++index;
    // With a camera, 0, 1 and 2 mean camera, album and viewer. Without one, a tap on the first
    // button arrives as 0, is raised to 1 and opens the album; the second arrives as 1, becomes 2
    // and opens the viewer.
    if (index == 0) ActionCamera();
    else if (index == 1) ActionAlbum();
    else if (index == 2) showBigHeadImageView();
}

void BusinessCardViewController::ActionCamera() { UtilTools::ActionCameraUseForHeadView(self(), true); }

void BusinessCardViewController::ActionAlbum() { UtilTools::ActionAlbumUseForHeadView(self(), true); }

void BusinessCardViewController::cameraViewControllerDidFinishTakePhoto(PnCameraViewController& camera,
                                                                        const std::shared_ptr<const pf::gfx::Image>& photo) {
    openFilterForPhoto(camera, photo);
}

void BusinessCardViewController::albumViewControllerDidFinishSelectPhoto(PnPhotoAlbumViewController& album,
                                                                         const std::shared_ptr<const pf::gfx::Image>& photo) {
    openFilterForPhoto(album, photo);
}

// Common path for camera and album. The picker is closed even when it brings no photo.
void BusinessCardViewController::openFilterForPhoto(ViewController& picker,
                                                    const std::shared_ptr<const pf::gfx::Image>& photo) {
    // Closed without animation, so that its transition does not overlap with the animated opening
    // of the filter screen below.
    picker.dismissModalViewControllerAnimated(false);
    if (!photo) return;
    auto filter = std::make_shared<PnImageFilterViewController>();
    filter->setPnDelegate(self());
    filter->setOrimage(photo);
    presentModalViewControllerAnimated(NvNavigationController::withRootViewController(filter), true);
}

void BusinessCardViewController::imageFilterViewControllerDidFinishProcessPhoto(
    PnImageFilterViewController& filter, const std::shared_ptr<const pf::gfx::Image>& photo) {
    // Comes before the null test so the filter screen also goes away when it returns nothing; the
    // present head image then stays.
    filter.dismissModalViewControllerAnimated(true);
    if (!photo) return;
    // The upload does not wait for the card to be saved, so the manager's card shows the new
    // head image too.
    userInfo_->avatarImage = photo;
    // Both cards share the one image object; nothing is copied.
    if (liveUserInfo_) liveUserInfo_->avatarImage = photo;
    uploadHeadImage(photo);
    showProgress();
}

void BusinessCardViewController::uploadHeadImage(const std::shared_ptr<const pf::gfx::Image>& photo) {
    if (!photo) return;
    uploadedPhoto_ = photo;
    // The observer is in place before the upload starts, so an answer cannot be posted while
    // nobody listens.
    auto& nc = pf::NotificationCenter::defaultCenter();
    nc.removeObserver(this, kUploadAnswer);  // one answer per upload, also on a retry
    nc.addObserver(self(), &BusinessCardViewController::OnContactInfoUpOk, kUploadAnswer);
    ZrContactManager::GetInstance().upLoadHeadImg(photo);
}

// Starts the waiting view and its 35 second limit. The time-out and the answer both end it, and
// whichever comes first decides what the user sees.
void BusinessCardViewController::showProgress() {
    auto& progress = SMSCircularProgressView::sharedInstance();
    progress.setLabelString("正在上传.....");
    progress.setTimerTargetShowSelectorTrigerTimeShowViewAnimate(
        pf::Action(self(), &BusinessCardViewController::upHeadImageDidTimeout), kUploadTimeout, true);
    upLoadSuccess_ = false;
}

// Answers about other numbers leave the observer registered, so the wait for our own goes on.
void BusinessCardViewController::OnContactInfoUpOk(const pf::Notification& n) {
    if (!isAbout(n, userInfo_->mobile())) return;
    // Must be set before the next call, which shows the success tip for a true flag and would
    // otherwise just redraw the header.
    upLoadSuccess_ = true;
    upLoadPersonInfoResult();
    pf::NotificationCenter::defaultCenter().removeObserver(this, kUploadAnswer);
}

void BusinessCardViewController::upLoadPersonInfoResult() {
    if (upLoadSuccess_) {
        SMSCircularProgressView::sharedInstance().dismissViewAnimate(true);
        auto& tips = NvWeakTipsView::shareInstance();
        // On a screen 320 points wide this centres the tip: 110 on the left, 100 for the tip, 110
        // on the right.
        tips.setFrame({110, 208, 100, 44});
        tips.setTipsString("上传头像成功");
        tips.setDismissTime(1.0);
        tips.showWeekTips(true);
        upLoadSuccess_ = false;
    }
    // The header is redrawn whether or not the flag was set, since the card already holds the new
    // picture.
    refreshHeadView();
}

// Closes the progress view and asks whether to try again. The upload observer is not removed here,
// so an answer that comes later still reaches OnContactInfoUpOk.
void BusinessCardViewController::upHeadImageDidTimeout() {
    SMSCircularProgressView::sharedInstance().dismissViewAnimate(true);
    if (upLoadSuccess_) return;
    auto alert = std::make_shared<AlertView>("提 示", "上传头像失败，是否重新上传？", self(), "放弃",
                                             std::vector<std::string>{"重试"});
    alert->setTag(kAlertUploadFailed);
    alert->show();
}

// ---- big head image ----

std::shared_ptr<const pf::gfx::Image> BusinessCardViewController::getSuitableImage(
    const std::shared_ptr<const pf::gfx::Image>& image) {
    if (!image) return nullptr;
    const auto size = image->size();
    // Small pictures are returned as they are and never enlarged.
    if (size.width <= kSuitableSide && size.height <= kSuitableSide) return image;
    // The smaller ratio belongs to the side that limits the size. For 640 x 480 the ratios are 0.5
    // and 0.67, so the width becomes 320 and the height 480 * 320 / 640 = 240. For 600 x 1000 they
    // are 0.53 and 0.32, giving 192 x 320. Fractions are cut off, so the result does not exceed
    // the limit.
    pf::gfx::Size fitted = kSuitableSide / size.width <= kSuitableSide / size.height
                               ? pf::gfx::Size{kSuitableSide, std::trunc(size.height * kSuitableSide / size.width)}
                               : pf::gfx::Size{std::trunc(size.width * kSuitableSide / size.height), kSuitableSide};
    return UIImageIconAdditions::scaleToSize(*image, fitted);
}

// Opens the viewer with the small head image and lets it grow to the original if one is stored.
// Otherwise it grows to a scaled small image, which getBigHeadImageBack may replace later.
void BusinessCardViewController::showBigHeadImageView() {
    const std::string mobile = userInfo_->mobile();
    auto original = ZrContactManager::GetInstance().GetLastTimeOriginalHeadImage({mobile});
    std::shared_ptr<const pf::gfx::Image> small = userInfo_->getSelfHead();
    if (!small) small = userInfo_->avatarImage;  // the head image shown in the header
    // Without a small picture there is nothing to start from, so no viewer, observer or timer is
    // created.
    if (!small) return;
    std::shared_ptr<const pf::gfx::Image> finial;
    if (original) {
        finial = getSuitableImage(original);
    } else {
        auto& nc = pf::NotificationCenter::defaultCenter();
        // Removing first keeps a second opening from registering twice and handling one answer two
        // times.
        nc.removeObserver(this, kBigFaceAnswer);
        nc.addObserver(self(), &BusinessCardViewController::getBigHeadImageBack, kBigFaceAnswer);
        // Fills the viewer at 320 x 320 until the original arrives, and remains there if it does
        // not.
        finial = UIImageIconAdditions::scaleToSize(*small, {kSuitableSide, kSuitableSide});
        // A timer left from an earlier opening would otherwise end the wait of this one too early.
        dropBigHeadImageTimer();
        getBigHeadImageTimer_ = pf::Timer::scheduled(
            kBigHeadImageTimeout, pf::Action(self(), &BusinessCardViewController::getBigHeadImageTimeout));
    }
    showHeadView_ = std::make_shared<NvShowHeadImageView>();
    showHeadView_->setCustomDelegate(self());
    showHeadView_->setBeginImage(small);
    showHeadView_->setFinialImage(finial);
    showHeadView_->setBeginPoint({17, 91});
    showHeadView_->startShowImage(true);
    // The indicator runs just when an original is still awaited.
    showHeadView_->setShowActivityIndicatorView(!original);
}

// Invalidates before letting go, because dropping the pointer alone need not stop a scheduled
// timer. Does nothing when there is none.
void BusinessCardViewController::dropBigHeadImageTimer() {
    if (getBigHeadImageTimer_) getBigHeadImageTimer_->invalidate();
    getBigHeadImageTimer_.reset();
}

void BusinessCardViewController::getBigHeadImageBack(const pf::Notification& n) {
    if (!isAbout(n, userInfo_->mobile())) return;
    dropBigHeadImageTimer();
    pf::NotificationCenter::defaultCenter().removeObserver(this, kBigFaceAnswer);
    // The notification carries just the number, so the picture is looked up again. If it is still
    // not stored, the scaled small one stays in the viewer.
    auto original = ZrContactManager::GetInstance().GetLastTimeOriginalHeadImage({userInfo_->mobile()});
    if (original && showHeadView_) showHeadView_->replaceImage(getSuitableImage(original));
}

void BusinessCardViewController::getBigHeadImageTimeout() {
    dropBigHeadImageTimer();
    // Ends the wait completely: an answer after this point no longer changes the viewer.
    pf::NotificationCenter::defaultCenter().removeObserver(this, kBigFaceAnswer);
    if (showHeadView_) showHeadView_->setShowActivityIndicatorView(false);
}

void BusinessCardViewController::didShowHeadImageViewFinishCheckBigImage(NvShowHeadImageView&) {
    // Keeps the time-out from firing for a viewer that the user has already finished with.
    dropBigHeadImageTimer();
}

// ---- the phone's own picker ----

void BusinessCardViewController::imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController& picker,
                                                                                   const ImagePickerMediaInfo& info) {
    picker.dismissModalViewControllerAnimated(true);
    if (!info.editedImage) return;
    // This route changes the edited copy and redraws. It starts no upload and leaves the manager's
    // card alone, unlike the filter route.
    userInfo_->avatarImage = info.editedImage;
    refresh();
}

void BusinessCardViewController::imagePickerControllerDidFinishPickingImageEditingInfo(
    ImagePickerController& picker, const std::shared_ptr<const pf::gfx::Image>&, const ImagePickerMediaInfo&) {
    // Just closes the picker; the image passed here is not used.
    picker.dismissModalViewControllerAnimated(true);
}

void BusinessCardViewController::imagePickerControllerDidCancel(ImagePickerController& picker) {
    picker.dismissModalViewControllerAnimated(true);
}

void BusinessCardViewController::cancelCompleteHeadImage() { dismissModalViewControllerAnimated(true); }
