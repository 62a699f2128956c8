#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Core/Clock.h"
#include "Platform/Core/Files.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/GrowingTextView.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/MailComposeViewController.h"
#include "Platform/UI/MessageComposeViewController.h"
#include "Platform/UI/SystemOutbox.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/testing/PlatformScreenTesting.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/support/AddressBookFixture.h"
#include "tests/support/TestEnvironment.h"

using namespace pf::ui;
namespace t = pf::ui::testing;

namespace {

// The screen that presents the phone's screens and hears their outcome.
class Host : public ViewController,
             public MessageComposeViewControllerDelegate,
             public MailComposeViewControllerDelegate,
             public ImagePickerControllerDelegate {
public:
    std::vector<std::string> heard;
    std::shared_ptr<const pf::gfx::Image> picked;
    ImagePickerMediaInfo info;
    void messageComposeViewControllerDidFinishWithResult(MessageComposeViewController& c, MessageComposeResult r) override {
        heard.push_back("sms " + std::to_string(int(r)) + " " + c.body());
        dismissModalViewControllerAnimated(false);
    }
    void mailComposeControllerDidFinishWithResultError(MailComposeViewController&, MailComposeResult r,
                                                       const pf::Error* e) override {
        heard.push_back("mail " + std::to_string(int(r)) + (e ? " error" : ""));
        dismissModalViewControllerAnimated(false);
    }
    void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController& p,
                                                            const ImagePickerMediaInfo& i) override {
        info = i;
        heard.push_back("picked");
        p.dismissModalViewControllerAnimated(false);
    }
};

// Uses the older pick call and the default cancel.
class OldHost : public ViewController, public ImagePickerControllerDelegate {
public:
    std::shared_ptr<const pf::gfx::Image> picked;
    void imagePickerControllerDidFinishPickingImageEditingInfo(ImagePickerController&,
                                                               const std::shared_ptr<const pf::gfx::Image>& image,
                                                               const ImagePickerMediaInfo&) override {
        picked = image;
    }
};

class PlatformScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        window = t::makeScreen();
        host = std::make_shared<Host>();
        window->setRootViewController(host);
        t::runUntilIdle();
    }
    std::shared_ptr<Window> window;
    std::shared_ptr<Host> host;
};

TEST_F(PlatformScreensTest, TextComposerReportsItsResultAndRecordsWhatWasSent) {
    const std::string outbox = SystemOutbox::path(SystemOutbox::kSentMessagesFile);
    struct Case {
        std::string name;
        std::vector<std::string> to;
        std::function<void()> before;
        std::function<bool(MessageComposeViewController&)> act;
        std::string heard;  // empty: nothing
        size_t recorded;    // messages in the outbox afterwards
    };
    const std::vector<Case> cases = {
        {"send with an edited body", {"13800138000", "10086"}, [] {},
         [](MessageComposeViewController& c) {
             t::tap(*t::findViewByAccessibilityLabel("信息内容"));
             t::typeText("，好的");
             return t::sendComposer(c);
         },
         "sms 1 你好，好的", 1},
        {"cancel", {"10086"}, [] {}, [](MessageComposeViewController& c) { return t::cancelComposer(c); }, "sms 0 你好", 1},
        {"no recipients: send is off", {}, [] {}, [](MessageComposeViewController& c) { return !t::sendComposer(c); }, "", 1},
        {"the phone stopped sending", {"10086"}, [] { MessageComposeViewController::setCanSendText(false); },
         [](MessageComposeViewController& c) { return t::sendComposer(c); }, "sms 2 你好", 1},
        {"a damaged outbox is kept aside", {"10086"},
         [&] {
             MessageComposeViewController::setCanSendText(true);
             pf::Files::writeAtomically(outbox, pf::Data{'x', 'y'});
         },
         [](MessageComposeViewController& c) { return t::sendComposer(c); }, "sms 1 你好", 1},
        {"an outbox that cannot be written fails", {"10086"},
         [&] {
             pf::Files::remove(outbox);
             pf::Files::createDirectories(outbox);
         },
         [](MessageComposeViewController& c) { return t::sendComposer(c); }, "sms 2 你好", 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        host->heard.clear();
        c.before();
        auto composer = std::make_shared<MessageComposeViewController>();
        composer->setMessageComposeDelegate(host);
        composer->setRecipients(c.to);
        composer->setBody("你好");
        host->presentModalViewControllerAnimated(composer, false);
        t::runUntilIdle();
        EXPECT_TRUE(c.act(*composer));
        EXPECT_EQ(host->heard, c.heard.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.heard});
        EXPECT_EQ(SystemOutbox::records(SystemOutbox::kSentMessagesFile).size(), c.recorded);
        if (host->modalViewController()) host->dismissModalViewControllerAnimated(false);
    }
    EXPECT_TRUE(pf::Files::exists(outbox + ".damaged"));
}

TEST_F(PlatformScreensTest, TextComposerKeepsItsBodyAndSendAboveTheKeyboard) {
    auto composer = std::make_shared<MessageComposeViewController>();
    composer->setMessageComposeDelegate(host);
    composer->setRecipients({"13800138000"});
    host->presentModalViewControllerAnimated(composer, false);
    t::runUntilIdle();
    // The recipients' caption is shown whole.
    auto to = std::dynamic_pointer_cast<Label>(t::findViewByText("收件人:"));
    ASSERT_TRUE(to);
    EXPECT_GE(to->bounds().width(), to->font()->widthOfString("收件人:"));

    // With its recipients given, the body takes the keyboard at once.
    auto body = t::findViewByAccessibilityLabel("信息内容");
    ASSERT_TRUE(body);
    auto grow = std::dynamic_pointer_cast<GrowingTextView>(body);
    ASSERT_TRUE(grow);
    EXPECT_TRUE(grow->isEditing());
    t::advance(0.5);
    ASSERT_TRUE(Keyboard::shared().isVisible());
    const double keyboardTop = Keyboard::shared().frame().y();
    auto inWindow = [](View& v) { return v.convertRectToView(v.bounds(), nullptr); };
    const double oneLine = inWindow(*body).height();
    EXPECT_LE(inWindow(*body).maxY(), keyboardTop);
    EXPECT_LE(inWindow(*composer->sendButton()).maxY(), keyboardTop);
    EXPECT_GE(inWindow(*composer->sendButton()).y(), inWindow(*body).y());

    // A long message grows the body upwards, never past the recipients' row.
    t::typeText(std::string(40, 'x') + " 今天下午三点在公司楼下见面，别忘了带上合同和发票，还有上次说的那份报价单。" +
                "如果有变化请提前打电话告诉我，谢谢！再补充几句话让它更长一些，看看会怎样。");
    t::runUntilIdle();
    EXPECT_GT(inWindow(*body).height(), oneLine);
    EXPECT_LE(inWindow(*body).maxY(), keyboardTop);
    EXPECT_GE(inWindow(*body).y(), inWindow(*to).maxY());
    EXPECT_TRUE(t::saveScreenshot(testsupport::homePath() + "/composer-keyboard.png"));
    EXPECT_TRUE(t::cancelComposer(*composer));
}

TEST_F(PlatformScreensTest, MailComposerSendsWithAttachmentsOrCancels) {
    struct Case {
        std::string name;
        bool canSend;
        bool send;
        std::string heard;
    };
    const std::vector<Case> cases = {
        {"send", true, true, "mail 2"},
        {"cancel", true, false, "mail 0"},
        {"no mail account", false, true, "mail 3 error"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        host->heard.clear();
        MailComposeViewController::setCanSendMail(c.canSend);
        auto mail = std::make_shared<MailComposeViewController>();
        mail->setMailComposeDelegate(host);
        mail->setToRecipients({"liming@example.com"});
        mail->setSubject("名片");
        mail->setMessageBodyIsHTML("<b>李明</b>", true);
        mail->addAttachmentDataMimeTypeFileName(pf::Data{1, 2, 3}, "text/x-vcard", "liming.vcf");
        host->presentModalViewControllerAnimated(mail, false);
        t::runUntilIdle();
        EXPECT_TRUE(c.send ? t::sendComposer(*mail) : t::cancelComposer(*mail));
        EXPECT_EQ(host->heard, std::vector<std::string>{c.heard});
    }
    const auto sent = SystemOutbox::records(SystemOutbox::kSentMailFile);
    ASSERT_EQ(sent.size(), 1u);
    const auto& rec = sent[0].asDict();
    EXPECT_EQ(rec.at("subject").asString(), "名片");
    EXPECT_EQ(rec.at("to").asArray().at(0).asString(), "liming@example.com");
    EXPECT_EQ(rec.at("attachments").asArray().at(0).asDict().at("fileName").asString(), "liming.vcf");
}

TEST_F(PlatformScreensTest, PickerDeliversPicturesOfItsSource) {
    const std::string photos = ImagePickerController::folderForSourceType(ImagePickerSourceType::PhotoLibrary);
    const std::string camera = ImagePickerController::folderForSourceType(ImagePickerSourceType::Camera);
    pf::Files::createDirectories(photos);
    pf::Files::writeAtomically(photos + "/a.png", testsupport::AddressBookFixture::samplePhoto(40, 30));
    pf::Files::writeAtomically(photos + "/b.png", testsupport::AddressBookFixture::samplePhoto(120, 90));
    pf::Files::writeAtomically(photos + "/c.jpg", pf::Data{'n', 'o', 't'});
    pf::Files::writeAtomically(photos + "/notes.txt", pf::Data{'x'});

    struct Case {
        std::string name;
        ImagePickerSourceType source;
        bool editing;
        std::function<bool(ImagePickerController&)> act;
        bool picked;
        pf::gfx::Size size;  // of the image the delegate works with
    };
    const std::vector<Case> cases = {
        {"library", ImagePickerSourceType::PhotoLibrary, false, [](auto& p) { return t::pickPhoto(p, 1); }, true, {120, 90}},
        {"library, square crop", ImagePickerSourceType::PhotoLibrary, true, [](auto& p) { return t::pickPhoto(p, 1); }, true,
         {90, 90}},
        {"a file that is no picture", ImagePickerSourceType::PhotoLibrary, false, [](auto& p) { return !p.pickPhotoAtIndex(2); },
         false, {}},
        {"camera with nothing in front", ImagePickerSourceType::Camera, false, [](auto& p) { return t::pickPhoto(p); }, true,
         {640, 480}},
        {"cancel", ImagePickerSourceType::PhotoLibrary, false, [](auto& p) { return t::cancelPicker(p); }, false, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        host->heard.clear();
        host->info = {};
        auto picker = std::make_shared<ImagePickerController>();
        picker->setSourceType(c.source);
        picker->setAllowsEditing(c.editing);
        picker->setDelegate(host);
        host->presentModalViewControllerAnimated(picker, false);
        t::runUntilIdle();
        EXPECT_EQ(picker->photoFiles().size(), c.source == ImagePickerSourceType::Camera ? 0u : 3u);
        EXPECT_TRUE(c.act(*picker));
        EXPECT_EQ(host->heard.size(), c.picked ? 1u : 0u);
        if (c.picked) {
            auto image = c.editing ? host->info.editedImage : host->info.originalImage;
            ASSERT_TRUE(image);
            EXPECT_EQ(image->size(), c.size);
        }
        if (c.editing) {
            EXPECT_EQ(host->info.cropRect, pf::gfx::Rect(15, 0, 90, 90));
        }
        EXPECT_EQ(bool(host->modalViewController()), !c.picked && c.name != "cancel");  // a pick or cancel ends it
        if (host->modalViewController()) host->dismissModalViewControllerAnimated(false);
    }

    // Sources the phone lacks are refused; the older pick call still hears of a pick.
    ImagePickerController::setSourceTypeAvailable(ImagePickerSourceType::Camera, false);
    EXPECT_TRUE(ImagePickerController::availableMediaTypesForSourceType(ImagePickerSourceType::Camera).empty());
    auto picker = std::make_shared<ImagePickerController>();
    picker->setSourceType(ImagePickerSourceType::Camera);
    EXPECT_EQ(picker->sourceType(), ImagePickerSourceType::PhotoLibrary);
    auto old = std::make_shared<OldHost>();
    picker->setDelegate(old);
    host->presentModalViewControllerAnimated(picker, false);
    t::runUntilIdle();
    EXPECT_TRUE(t::pickPhoto(*picker, 0));
    ASSERT_TRUE(old->picked);
    EXPECT_EQ(old->picked->size(), (pf::gfx::Size{40, 30}));
    EXPECT_TRUE(t::cancelPicker(*picker));  // the default cancel dismisses
    EXPECT_FALSE(host->modalViewController());

    // A picture saved to the album shows in the library; camera pictures are taken in turn.
    ASSERT_TRUE(ImagePickerController::writeImageToSavedPhotosAlbum(*old->picked));
    EXPECT_EQ(picker->photoFiles().size(), 4u);
    ImagePickerController::setSourceTypeAvailable(ImagePickerSourceType::Camera, true);
    pf::Files::createDirectories(camera);
    pf::Files::writeAtomically(camera + "/1.png", testsupport::AddressBookFixture::samplePhoto(10, 10));
    pf::Files::writeAtomically(camera + "/2.png", testsupport::AddressBookFixture::samplePhoto(20, 20));
    auto cam = std::make_shared<ImagePickerController>();
    cam->setSourceType(ImagePickerSourceType::Camera);
    cam->setDelegate(old);
    ASSERT_TRUE(cam->takePicture());
    EXPECT_EQ(old->picked->size(), (pf::gfx::Size{10, 10}));
    ASSERT_TRUE(cam->takePicture());
    EXPECT_EQ(old->picked->size(), (pf::gfx::Size{20, 20}));
}

}  // namespace
