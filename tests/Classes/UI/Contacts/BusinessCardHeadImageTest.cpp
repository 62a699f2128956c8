// The business card's head image (sheet, pickers, filter, upload with time-out and retry,
// the big head image) and its other ways in and out: the add-field screen, leaving in the
// registration flow, the save question and sharing the card by SMS.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Classes/UI/Contacts/NvAddFeildViewController.h"
#include "Classes/UI/Register/NvRegisterViewController.h"
#include "Classes/UI/Register/RegisterFirstViewController.h"
#include "Classes/UI/Setting/NvSettingTableViewCell.h"
#include "Classes/UI/UIBase/Widget/NvWeakTipsView.h"
#include "Classes/UI/UIBase/Widget/SMSCircularProgressView.h"
#include "Classes/UI/UIMessage/PnCameraViewController.h"
#include "Classes/UI/UIMessage/PnFilterButton.h"
#include "Classes/UI/UIMessage/PnImageFilterViewController.h"
#include "Classes/UI/UIMessage/PnPhotoAlbumViewController.h"
#include "Platform/Core/Files.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/testing/PlatformScreenTesting.h"
#include "tests/Classes/UI/Contacts/BusinessCardFixture.h"
#include "tests/Classes/UI/Contacts/ContactScreensFixture.h"
#include "tests/support/AddressBookFixture.h"

namespace {

// Walks the card's head image through the screens a user would see: the sheet, a picker, the
// filter screen, then the upload, which lands in a list on the fixture's manager. The server's
// answer is played by posting a notification that carries a phone number, and time-outs are
// reached by advancing the test's time. The overlay, the tips view, the notification centre and
// the camera flag are shared objects, so what one step leaves in them is seen by the next. After
// an action the queue is run until idle before the next screen is looked up; where something is
// animated or delayed, time is advanced first.
std::shared_ptr<pf::gfx::Image> photo(int width, int height) {
    return pf::gfx::Image::imageWithData(testsupport::AddressBookFixture::samplePhoto(width, height));
}

// Records the SMS share instead of opening the contact picker.
class SharingCardScreen : public BusinessCardViewController {
public:
    bool callSelectedSendSMSInAllDisablePlenn(const std::optional<std::string>& text, bool disablePlenn) override {
        shared.emplace_back(text.value_or("<none>"), disablePlenn);
        return true;
    }
    // One entry per call, in call order: the text and the flag passed with it.
    std::vector<std::pair<std::string, bool>> shared;
};

// Stands in for the screen that started the registration. It counts the calls instead of setting a
// flag, so a test can tell one call from two.
class RegistrationOwner : public BusinessCardViewControllerDelegate {
public:
    void registerFinished() override { ++finished; }
    int finished = 0;
};

// Adds a photo library with one picture to the card fixture, and the steps shared by the upload
// tests. The helpers that look something up return null or false when a step fails, leaving it to
// the calling test to assert on the result.
class BusinessCardHeadImageTest : public BusinessCardScreenTest {
protected:
    void SetUp() override {
        BusinessCardScreenTest::SetUp();
        // The photo library is a plain folder here, so a file written into it is what the album
        // has to offer.
        const std::string photos = ImagePickerController::folderForSourceType(ImagePickerSourceType::PhotoLibrary);
        pf::Files::createDirectories(photos);
        // The picture is deliberately not square: cropping 120x90 to a square gives 90x90, so a
        // test can see from the size alone whether the crop took place.
        pf::Files::writeAtomically(photos + "/a.png", testsupport::AddressBookFixture::samplePhoto(120, 90));
    }

    // Through the album to the filter screen, shown over the card.
    std::shared_ptr<PnImageFilterViewController> openFilterThroughAlbum(BusinessCardViewController& card) {
        card.ImageClickMessageNotifly();
        t::runUntilIdle();
        // The action sheet is answered through the same helper as an alert, by the text of the
        // button.
        if (!t::answerAlert("从相册中选择")) return nullptr;
        t::runUntilIdle();
        auto album = std::dynamic_pointer_cast<PnPhotoAlbumViewController>(nav->modalViewController());
        // The cast fails if another screen, or none, was presented, so picking is tried on the
        // album alone.
        if (!album || !t::pickPhoto(*album)) return nullptr;
        t::advance(0.5);
        t::runUntilIdle();
        // The filter screen is not presented by itself but inside a navigation controller, so it
        // has to be unwrapped from the modal one. Its bar buttons live in that controller's bar.
        auto wrapper = std::dynamic_pointer_cast<NvNavigationController>(nav->modalViewController());
        return wrapper ? std::dynamic_pointer_cast<PnImageFilterViewController>(wrapper->topViewController()) : nullptr;
    }

    // Taps the filter screen's bar button of that title.
    static bool tapFilterButton(const PnImageFilterViewController& filter, const std::string& title) {
        // The search is limited to the filter screen's own bar, so the same text elsewhere on the
        // screen cannot be hit by mistake.
        auto bar = filter.navigationController() ? filter.navigationController()->navigationBar() : nullptr;
        auto button = bar ? t::findViewByText(title, bar.get()) : nullptr;
        if (!button) return false;
        t::tap(*button);
        // Gives the closing screen its half second. After "使用" the same half second already counts
        // towards the upload's time-out.
        t::advance(0.5);
        t::runUntilIdle();
        return true;
    }

    // Through the album and the filter screen's "使用" to the upload of the album's photo.
    void uploadThroughAlbum(BusinessCardViewController& card, std::shared_ptr<const pf::gfx::Image>& uploaded) {
        auto filter = openFilterThroughAlbum(card);
        // ASSERT macros can be used only in functions that return void, which is why the photo
        // comes back through the reference parameter.
        ASSERT_TRUE(filter);
        // Taken before the button is tapped, because the filter screen is closed afterwards. Tests
        // compare this pointer with what was uploaded.
        uploaded = filter->orimage();
        ASSERT_TRUE(uploaded);
        EXPECT_EQ(uploaded->size(), (pf::gfx::Size{90, 90}));  // the album's square crop
        // The card is converted to its delegate base before comparing, because a base class part
        // may have a different address from the whole object.
        EXPECT_EQ(filter->pnDelegate().get(), static_cast<PnImageFilterViewControllerDelegate*>(&card));
        ASSERT_TRUE(tapFilterButton(*filter, "使用"));
        EXPECT_FALSE(nav->modalViewController());
    }

    // Returns an alert only if it carries the wanted tag, so a different alert on the screen
    // counts as none.
    static std::shared_ptr<AlertView> alertWithTag(int tag) {
        auto alert = t::findViewOfClass<AlertView>();
        return alert && alert->tag() == tag ? alert : nullptr;
    }
};

// Runs the sheet's buttons with and without a camera on one and the same card. Every round has to
// close what it opened, or the next one would find the old screen.
TEST_F(BusinessCardHeadImageTest, SheetOffersTheCameraOnlyWhenThePhoneHasOne) {
    ownCard("李雷");
    // The viewer opens only when there is a head image to show, so the manager holds one for the
    // "查看大头像" rounds.
    manager->bigHead = photo(80, 80);
    auto card = show();
    struct Case {
        bool camera;
        std::string button;
        std::string opens;  // "camera", "album" or "viewer"
    } cases[] = {
        {true, "拍照", "camera"},   {true, "从相册中选择", "album"},   {true, "查看大头像", "viewer"},
        {false, "从相册中选择", "album"}, {false, "查看大头像", "viewer"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.button + (c.camera ? " with camera" : " without camera"));
        // Set before the sheet opens, since the sheet's buttons depend on it. The flag belongs to
        // the class, not to a picker, so the last round's value (no camera) also holds for the
        // cancel step after the loop.
        ImagePickerController::setSourceTypeAvailable(ImagePickerSourceType::Camera, c.camera);
        card->ImageClickMessageNotifly();
        t::runUntilIdle();
        auto sheet = t::findViewOfClass<ActionSheet>();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->tag(), BusinessCardViewController::kSheetHeadImage);
        // The found view is turned into a bool, so a single line checks both that the button is
        // there with a camera and that it is missing without one.
        EXPECT_EQ(bool(t::findViewByText("拍照", sheet.get())), c.camera);
        ASSERT_TRUE(t::answerAlert(c.button));
        t::runUntilIdle();
        auto picker = std::dynamic_pointer_cast<ImagePickerController>(nav->modalViewController());
        // Viewing the head image presents no modal screen; the viewer is held by the card and
        // closed by its own call. The picker checks below do not apply, hence the continue.
        if (c.opens == "viewer") {
            EXPECT_FALSE(picker);
            ASSERT_TRUE(card->showHeadView());
            card->showHeadView()->dismissImage(false);
            t::runUntilIdle();
            continue;
        }
        ASSERT_TRUE(picker);
        // Both pickers must allow editing, because the card works with the cropped picture.
        EXPECT_TRUE(picker->allowsEditing());
        // Both screens are kinds of ImagePickerController, so the more specific type tells which
        // of the two was opened.
        if (c.opens == "camera") EXPECT_TRUE(std::dynamic_pointer_cast<PnCameraViewController>(picker));
        else EXPECT_TRUE(std::dynamic_pointer_cast<PnPhotoAlbumViewController>(picker));
        // Without this the next round would still find this picker as the modal screen.
        t::dismiss(*nav);
        t::runUntilIdle();
    }
    // Cancel does nothing.
    card->ImageClickMessageNotifly();
    t::runUntilIdle();
    ASSERT_TRUE(t::answerAlert("取消"));
    t::runUntilIdle();
    EXPECT_FALSE(nav->modalViewController());
}

// Follows a successful upload to its end: the image is shown at once, the overlay runs until an
// answer for the own number comes, and no time-out fires later.
TEST_F(BusinessCardHeadImageTest, UploadedHeadImageShowsAndAnswerForAnotherNumberIsIgnored) {
    auto own = ownCard("李雷");
    auto card = show();
    std::shared_ptr<const pf::gfx::Image> chosen;
    uploadThroughAlbum(*card, chosen);
    ASSERT_EQ(manager->uploads.size(), 1u);
    // Pointers are compared, so this asks for the very same image object and not just one that
    // looks equal.
    EXPECT_EQ(manager->uploads[0], chosen);
    EXPECT_EQ(card->userInfo()->avatarImage, chosen);
    // Unlike the text fields, which stay in the screen's copy until it is left, a new head image
    // reaches the manager's card immediately, before any answer.
    EXPECT_EQ(own->avatarImage, chosen);
    auto& progress = SMSCircularProgressView::sharedInstance();
    // The overlay is a shared instance, so the reference stays good and shows the state at the
    // moment of each check.
    EXPECT_TRUE(progress.isStarted());
    EXPECT_EQ(progress.labelString(), std::optional<std::string>("正在上传....."));

    pf::NotificationCenter::defaultCenter().postNotification("CONTACT_INFOU_EVENT", std::string("10086"));
    // An event for 10086 concerns another contact, so the own upload is still waiting.
    EXPECT_TRUE(progress.isStarted());
    pf::NotificationCenter::defaultCenter().postNotification("CONTACT_INFOU_EVENT", std::string(kOwn));
    t::runUntilIdle();
    // The event with the own number ends the wait, and the tip below tells the user so.
    EXPECT_FALSE(progress.isStarted());
    EXPECT_EQ(NvWeakTipsView::shareInstance().tipsString(), "上传头像成功");
    EXPECT_EQ(NvWeakTipsView::shareInstance().dismissTime(), 1.0);
    EXPECT_EQ(card->headerView()->headImageView()->image(), chosen);
    // The time-out was cancelled with the overlay.
    t::advance(40);
    t::runUntilIdle();
    // 40 seconds is beyond the time-out of about 35 which the next test pins down, so an alert
    // here would mean that the timer was still running.
    EXPECT_FALSE(alertWithTag(BusinessCardViewController::kAlertUploadFailed));
}

// Lets the upload time out twice: the first time the user tries again, the second time they give
// up. It also brackets the length of the time-out from both sides.
TEST_F(BusinessCardHeadImageTest, UploadWithoutAnswerOffersRetryAndAbandonKeepsTheLocalImage) {
    ownCard("李雷");
    auto card = show();
    std::shared_ptr<const pf::gfx::Image> chosen;
    uploadThroughAlbum(*card, chosen);  // half a second of the time-out has passed
    // Together with the half second spent in the helper this makes 34.9 s, just short of the
    // time-out.
    t::advance(34.4);
    t::runUntilIdle();
    EXPECT_FALSE(alertWithTag(BusinessCardViewController::kAlertUploadFailed));
    // Now 35.9 s have passed, so the time-out lies between 34.9 and 35.9 s.
    t::advance(1);
    t::runUntilIdle();
    auto alert = alertWithTag(BusinessCardViewController::kAlertUploadFailed);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "提 示");
    EXPECT_EQ(alert->message(), "上传头像失败，是否重新上传？");
    // The overlay has to be gone before the question can be answered.
    EXPECT_FALSE(SMSCircularProgressView::sharedInstance().isStarted());

    // The retry sends the same photo again, with a new time-out.
    ASSERT_TRUE(t::answerAlert("重试"));
    t::runUntilIdle();
    ASSERT_EQ(manager->uploads.size(), 2u);
    // The retry uses the image that was kept, so the user need not pick it again.
    EXPECT_EQ(manager->uploads[1], chosen);
    EXPECT_TRUE(SMSCircularProgressView::sharedInstance().isStarted());
    // Counted from the retry, 36 s is again past the time-out. The alert can come back only if the
    // retry started a timer of its own.
    t::advance(36);
    t::runUntilIdle();
    ASSERT_TRUE(alertWithTag(BusinessCardViewController::kAlertUploadFailed));
    ASSERT_TRUE(t::answerAlert("放弃"));
    t::runUntilIdle();
    // Still two: giving up sends nothing further.
    EXPECT_EQ(manager->uploads.size(), 2u);
    // The image stays on the card although no answer ever confirmed it.
    EXPECT_EQ(card->userInfo()->avatarImage, chosen);
    EXPECT_FALSE(SMSCircularProgressView::sharedInstance().isStarted());
}

// Covers the cases of the big image: none, ready at once, arriving later and not arriving in time.
// The viewer shows something in each case but the first, and the waiting flag and the spinner go
// on and off together.
TEST_F(BusinessCardHeadImageTest, BigHeadImageOpensFittedOrWaitsForTheFullSizeOne) {
    ownCard("李雷");
    auto card = show();
    // No head image at all: nothing opens.
    card->showBigHeadImageView();
    EXPECT_FALSE(card->showHeadView());
    EXPECT_FALSE(card->isWaitingForBigHeadImage());

    card->userInfo()->avatarImage = photo(80, 80);
    // The full-size picture is already there, so the viewer opens with it directly and has nothing
    // to wait for.
    manager->originalHead = photo(640, 480);
    card->showBigHeadImageView();
    ASSERT_TRUE(card->showHeadView());
    // The request is a list holding just the own number.
    EXPECT_EQ(manager->originalAsked.back(), std::vector<std::string>{kOwn});
    // 640x480 is scaled by one half to fit 320 points: 320x240.
    EXPECT_EQ(card->showHeadView()->finialImage()->size(), (pf::gfx::Size{320, 240}));
    EXPECT_EQ(card->showHeadView()->beginPoint(), (pf::gfx::Point{17, 91}));
    EXPECT_FALSE(card->showHeadView()->showActivityIndicatorView());
    EXPECT_FALSE(card->isWaitingForBigHeadImage());
    // Closed, so that the next call opens a fresh viewer.
    card->showHeadView()->dismissImage(false);

    // Not downloaded yet: the small image stretched, a spinner, and the answer replaces it.
    manager->originalHead = nullptr;
    card->showBigHeadImageView();
    auto viewer = card->showHeadView();
    // The 80x80 head image is enlarged four times to fill the width until the real one comes.
    EXPECT_EQ(viewer->finialImage()->size(), (pf::gfx::Size{320, 320}));
    EXPECT_TRUE(viewer->showActivityIndicatorView());
    EXPECT_TRUE(card->isWaitingForBigHeadImage());
    // Placed in the manager before the event is posted: the event carries nothing but a number, so
    // the picture itself has to come from the manager.
    manager->originalHead = photo(480, 960);
    pf::NotificationCenter::defaultCenter().postNotification("CONTACT_BIG_FACE", std::string("10086"));
    // An event for someone else's number must not end the wait, even though a picture is ready by
    // now.
    EXPECT_TRUE(card->isWaitingForBigHeadImage());
    pf::NotificationCenter::defaultCenter().postNotification("CONTACT_BIG_FACE", std::string(kOwn));
    EXPECT_FALSE(card->isWaitingForBigHeadImage());
    // 480x960 is limited by its height: a factor of one third gives 160x320. The viewer that is
    // already open changes its picture; no second one is opened.
    EXPECT_EQ(viewer->finialImage()->size(), (pf::gfx::Size{160, 320}));
    EXPECT_FALSE(viewer->showActivityIndicatorView());
    viewer->dismissImage(false);

    // Not arriving within 10 s: the stretched image stays and the spinner goes.
    manager->originalHead = nullptr;
    card->showBigHeadImageView();
    viewer = card->showHeadView();
    // The checks at 9.9 s and, after another 0.2 s, at 10.1 s enclose the 10 s limit.
    t::advance(9.9);
    EXPECT_TRUE(viewer->showActivityIndicatorView());
    t::advance(0.2);
    EXPECT_FALSE(viewer->showActivityIndicatorView());
    EXPECT_FALSE(card->isWaitingForBigHeadImage());
    // Still the stretched square from the small image, so the time-out takes away the spinner and
    // not the picture.
    EXPECT_EQ(viewer->finialImage()->size(), (pf::gfx::Size{320, 320}));
    // A late answer no longer reaches the screen.
    manager->originalHead = photo(100, 100);
    pf::NotificationCenter::defaultCenter().postNotification("CONTACT_BIG_FACE", std::string(kOwn));
    EXPECT_EQ(viewer->finialImage()->size(), (pf::gfx::Size{320, 320}));
    viewer->dismissImage(false);

    // Closing the viewer while waiting stops the time-out.
    card->showBigHeadImageView();
    card->showHeadView()->dismissImage(false);
    EXPECT_FALSE(card->isWaitingForBigHeadImage());
}

// Checks how the filter screen is built up and that leaving it by "返回" has no effect on the card.
TEST_F(BusinessCardHeadImageTest, FilterScreenPreviewsThePhotoAndBackLeavesTheCardAsItWas) {
    ownCard("李雷");
    auto card = show();
    auto filter = openFilterThroughAlbum(*card);
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->title(), "滤镜");
    auto root = filter->view();
    ASSERT_TRUE(root->window());
    // The root view itself is transparent; what is seen behind the preview is the image view at
    // the very back.
    EXPECT_EQ(root->backgroundColor(), pf::gfx::Color::clearColor());
    // Back to front: the screen's background, the preview, the strip's background, the strip.
    ASSERT_EQ(root->subviews().size(), 4u);
    auto background = std::dynamic_pointer_cast<ImageView>(root->subviews()[0]);
    ASSERT_TRUE(background && background->image());
    EXPECT_EQ(background->frame(), Screen::mainScreen().bounds());
    EXPECT_EQ(root->subviews()[1], filter->imageView());
    // The preview takes the points from 0 to 320 and the strip starts at 320, so the two meet
    // without overlapping.
    EXPECT_EQ(filter->imageView()->frame(), (pf::gfx::Rect{0, 0, 320, 320}));
    EXPECT_EQ(filter->imageView()->contentMode(), ContentMode::ScaleAspectFit);
    // Before a filter is chosen the preview shows the original image object itself.
    EXPECT_EQ(filter->imageView()->image(), filter->orimage());
    auto strip = std::dynamic_pointer_cast<ImageView>(root->subviews()[2]);
    ASSERT_TRUE(strip && strip->image());
    EXPECT_EQ(strip->frame(), (pf::gfx::Rect{0, 320, 320, 116}));
    EXPECT_EQ(root->subviews()[3], filter->filterScrollView());
    const auto& buttons = filter->filterScrollView()->subviews();
    // The strip is a scroll view and may hold views other than buttons, so the buttons are counted
    // by type and not by the number of subviews.
    EXPECT_EQ(std::count_if(buttons.begin(), buttons.end(),
                            [](const auto& v) { return std::dynamic_pointer_cast<PnFilterButton>(v) != nullptr; }),
              13);
    // Off when the screen opens. This is the flag that decides whether "使用" reports the filter
    // event.
    EXPECT_FALSE(filter->bUseFilter());

    // "返回" closes it and the card hears nothing: no new head image, no upload.
    ASSERT_TRUE(tapFilterButton(*filter, "返回"));
    EXPECT_FALSE(nav->modalViewController());
    EXPECT_EQ(nav->topViewController(), card);
    // The card had no head image before, so it must have none now.
    EXPECT_FALSE(card->userInfo()->avatarImage);
    EXPECT_TRUE(manager->uploads.empty());
    EXPECT_FALSE(SMSCircularProgressView::sharedInstance().isStarted());
}

// Both rounds end with "使用" and set the image; they differ in the filter flag alone, so the
// reported event can depend on nothing else.
TEST_F(BusinessCardHeadImageTest, UseCountsTheFilterEventOnlyWhenAFilterWasChosen) {
    auto reports = std::make_shared<ReportRecorder>();
    // Put in place of the report manager before the card is shown, so that whatever the screens
    // report ends up in the recorder.
    pf::Singletons::install<ZrReportManager>(reports);
    ownCard("李雷");
    auto card = show();
    for (bool useFilter : {false, true}) {
        SCOPED_TRACE(useFilter ? "filter chosen" : "no filter");
        // Emptied in every round, so the lists hold what this round reported and nothing older.
        reports->events.clear();
        reports->intervals.clear();
        auto filter = openFilterThroughAlbum(*card);
        ASSERT_TRUE(filter);
        // Set directly instead of tapping a filter button. The image stays unfiltered this way,
        // which is why the card's new image can be compared with the original below.
        filter->setBUseFilter(useFilter);
        auto chosen = filter->orimage();
        ASSERT_TRUE(tapFilterButton(*filter, "使用"));
        EXPECT_FALSE(nav->modalViewController());
        EXPECT_EQ(card->userInfo()->avatarImage, chosen);
        if (useFilter) {
            EXPECT_EQ(reports->events, std::vector<std::string>{"EMID_PhoneBook_Use_ImageFilter"});
            EXPECT_EQ(reports->intervals, std::vector<double>{86400});
        } else {
            EXPECT_TRUE(reports->events.empty());
        }
        // No answer is posted for these uploads, so the shared overlay would still be up in the
        // next round. It is taken down by hand.
        SMSCircularProgressView::sharedInstance().dismissViewAnimate(false);
        t::runUntilIdle();
    }
}

// The longer side is brought to 320 and the other follows in proportion; an image that already
// fits is left alone.
TEST_F(BusinessCardHeadImageTest, SuitableImagesAreAtMost320PointsEachWay) {
    auto small = std::shared_ptr<const pf::gfx::Image>(photo(100, 50));
    // The same object comes back, so a fitting image is not redrawn.
    EXPECT_EQ(BusinessCardViewController::getSuitableImage(small), small);
    struct Case {
        int w, h;
        // Fractions are cut off, not rounded: 1000x333 is scaled by 0.32, and 106.56 becomes 106.
        // For 321x320 the height of about 319.003 becomes 319, so a single point too many already
        // causes scaling.
        pf::gfx::Size fitted;
    } cases[] = {{640, 480, {320, 240}}, {480, 640, {240, 320}}, {1000, 333, {320, 106}}, {321, 320, {320, 319}}};
    for (auto& c : cases) {
        auto fitted = BusinessCardViewController::getSuitableImage(photo(c.w, c.h));
        ASSERT_TRUE(fitted);
        EXPECT_EQ(fitted->size(), c.fitted) << c.w << "x" << c.h;
    }
}

// Uses the platform's plain picker with the card as its delegate, not the card's own album. On
// this way the image is set on the card and no upload follows.
TEST_F(BusinessCardHeadImageTest, PhonesOwnPickerSetsTheEditedImageWithoutUpload) {
    ownCard("李雷");
    auto card = show();
    auto picker = std::make_shared<ImagePickerController>();
    // With editing on, the pick yields a cropped image as well as the original one.
    picker->setAllowsEditing(true);
    picker->setDelegate(card);
    card->presentModalViewControllerAnimated(picker, false);
    t::runUntilIdle();
    ASSERT_TRUE(t::pickPhoto(*picker));
    t::advance(0.5);
    t::runUntilIdle();
    EXPECT_FALSE(nav->modalViewController());
    ASSERT_TRUE(card->userInfo()->avatarImage);
    // 90x90 shows that the edited image was taken; the original would be 120x90.
    EXPECT_EQ(card->userInfo()->avatarImage->size(), (pf::gfx::Size{90, 90}));
    EXPECT_TRUE(manager->uploads.empty());
}

// Opens the add-field screen twice from the button below the table: once to cancel, once to add a
// second phone.
TEST_F(BusinessCardHeadImageTest, FootButtonOpensTheAddFieldScreen) {
    ownCard("李雷")->setValueForType({"13800138000"}, 11);
    auto card = show();
    auto& table = *card->tableView();
    // The button sits below the last row. Content height minus visible height is the offset that
    // scrolls to the very end, so the tap can reach it.
    table.setContentOffset({0, table.contentSize().height - table.frame().size.height});
    t::runUntilIdle();
    t::tap(*card->footButton());
    t::advance(0.5);
    t::runUntilIdle();
    // Like the filter screen, this one comes wrapped in a navigation controller of its own.
    auto wrapper = std::dynamic_pointer_cast<NvNavigationController>(nav->modalViewController());
    ASSERT_TRUE(wrapper);
    auto add = std::dynamic_pointer_cast<NvAddFeildViewController>(wrapper->topViewController());
    ASSERT_TRUE(add);
    EXPECT_EQ(add->title(), "添加字段");
    std::vector<std::string> rows;
    for (int row = 0; row < 5; ++row) {
        auto cell = std::dynamic_pointer_cast<NvSettingTableViewCell>(
            add->tableView()->cellForRowAtIndexPath(IndexPath::indexPathForRowInSection(row, 0)));
        ASSERT_TRUE(cell);
        rows.push_back(cell->nickNameLabel()->text());
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"电话", "邮箱", "学校", "公司", "职务"}));
    // The loop above reads five rows; this makes sure there is no sixth.
    EXPECT_EQ(add->tableView()->numberOfRowsInSection(0), 5);

    // "取消" closes it and adds nothing.
    auto cancel = add->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(cancel && cancel->customView());
    // A bar button item is not a view, so the tap has to go to the custom view it carries.
    t::tap(*cancel->customView());
    t::advance(0.5);
    t::runUntilIdle();
    EXPECT_FALSE(nav->modalViewController());
    const size_t rowsBefore = card->dataSource().size();

    // Choosing "电话" closes it and adds the numbered row.
    t::tap(*card->footButton());
    t::advance(0.5);
    t::runUntilIdle();
    wrapper = std::dynamic_pointer_cast<NvNavigationController>(nav->modalViewController());
    ASSERT_TRUE(wrapper);
    add = std::dynamic_pointer_cast<NvAddFeildViewController>(wrapper->topViewController());
    // Row 0 is "电话", as the list read above shows.
    ASSERT_TRUE(t::selectRow(*add->tableView(), IndexPath::indexPathForRowInSection(0, 0)));
    t::advance(0.5);
    t::runUntilIdle();
    EXPECT_FALSE(nav->modalViewController());
    ASSERT_EQ(card->dataSource().size(), rowsBefore + 1);
    // Sex and birthday take rows 0 and 1 and the existing phone row 2, so the new phone comes to
    // stand at 3, right behind the others of its type.
    EXPECT_EQ(card->dataSource()[3]->dataTitle, "电话2");
}

// The card is pushed on a different root in each case, which gives a stack of two. What remains
// after completing depends on the kind of root and on the update flag.
TEST_F(BusinessCardHeadImageTest, ClosingInTheRegistrationFlowKeepsTheRegistrationRoot) {
    struct Case {
        std::string name;
        // A function and not a ready object, so that the root is built when its case runs.
        std::function<std::shared_ptr<ViewController>()> root;
        bool bUpdate;
        // 1 means the card was popped and the root is left; 2 means the stack is as deep as
        // before.
        size_t stackAfter;
        int finished;
    };
    const std::vector<Case> cases = {
        {"plain root", [] { return std::make_shared<NvCommonController>(); }, false, 1, 1},
        {"registration root", [] { return std::make_shared<NvRegisterViewController>(); }, false, 2, 1},
        {"first registration screen", [] { return std::make_shared<RegisterFirstViewController>(); }, false, 2, 1},
        {"update: only back to the root", [] { return std::make_shared<NvRegisterViewController>(); }, true, 1, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ownCard("李雷");
        auto owner = std::make_shared<RegistrationOwner>();
        auto screenUnderTest = BusinessCardViewController::create();
        // The flags and the delegate are set before the screen is shown, so they are in place from
        // the moment it loads.
        screenUnderTest->setIsfirstUsed(true);
        screenUnderTest->setIsShowRightNavigationItem(true);
        screenUnderTest->setBUpdate(c.bUpdate);
        screenUnderTest->setDelegate(owner);
        auto card = show(screenUnderTest, c.root());
        int alerts = 0;
        // Serves only as the identity under which the observer is registered, and by which it is
        // removed again.
        auto watcher = std::make_shared<pf::Object>();
        pf::NotificationCenter::defaultCenter().addObserver(
            watcher, "Register_Activation_Alert", nullptr, [&](const pf::Notification&) { ++alerts; });
        card->completeEdite();
        t::advance(0.5);
        t::runUntilIdle();
        EXPECT_EQ(nav->viewControllers().size(), c.stackAfter);
        EXPECT_EQ(owner->finished, c.finished);
        // In the update case both the delegate call and this notification are left out; in the
        // other cases both come exactly once.
        EXPECT_EQ(alerts, c.bUpdate ? 0 : 1);
        // The observer's function refers to the local counter, which ends with this round. Left
        // registered, it would write to a dead variable in the next one.
        pf::NotificationCenter::defaultCenter().removeObserver(watcher.get());
    }
}

// Leaving by popTask asks first in edit mode and goes straight back otherwise. In between, the
// share sheet is used once for real and once cancelled.
TEST_F(BusinessCardHeadImageTest, PopTaskAsksInEditModeAndShareSendsTheCardText) {
    auto own = ownCard("李雷");
    own->setValueForType({"13800138000"}, 11);
    auto sharing = std::make_shared<SharingCardScreen>();
    // The subclass is made with make_shared and not through create(), so init() is called here.
    sharing->init();
    auto card = show(sharing);
    card->popTask();
    t::runUntilIdle();
    auto alert = alertWithTag(BusinessCardViewController::kAlertSaveChanges);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "是否保存当前修改信息？");
    ASSERT_TRUE(t::answerAlert("是"));
    t::runUntilIdle();
    // Nothing was changed, so "是" sends nothing, and the card is still on the stack.
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_TRUE(manager->sent.empty());

    card->pushSendCardController();
    t::runUntilIdle();
    auto sheet = t::findViewOfClass<ActionSheet>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->tag(), BusinessCardViewController::kSheetSendCard);
    ASSERT_TRUE(t::answerAlert("短信分享名片"));
    t::runUntilIdle();
    ASSERT_EQ(sharing->shared.size(), 1u);
    // The text that is shared comes from the screen's own copy of the card, not from the
    // manager's.
    EXPECT_EQ(sharing->shared[0].first, card->userInfo()->getSmsString());
    EXPECT_FALSE(sharing->shared[0].second);
    card->pushSendCardController();
    t::runUntilIdle();
    ASSERT_TRUE(t::answerAlert("取消"));
    // Still the one entry from before, so the cancelled sheet shared nothing.
    EXPECT_EQ(sharing->shared.size(), 1u);

    // With edit mode off there is no question to answer, and the same call takes the card off the
    // stack.
    card->setIsEdit(false);
    card->popTask();
    t::advance(0.5);
    t::runUntilIdle();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

}  // namespace
