// The chat's attach menu: emoticons switch to text with the face keyboard, the picture entry
// opens its sheet, the drawing screen comes up for the peer, and SMS templates either offer the
// tool's install page or make the chat hear the chosen template, once.
#include "Classes/Kernel/Tools/NvToolInstalledManager.h"
#include "Classes/UI/Tools/NvShareMessageViewController.h"
#include "Classes/UI/Tools/NvToolViewManageDetailController.h"
#include "Classes/UI/UIMessage/AttachView.h"
#include "Classes/UI/UIMessage/NvPenDrawViewController.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/UI/GrowingTextView.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/NavigationController.h"
#include "tests/Classes/UI/UIMessage/ChatScreenFixture.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/TestEnvironment.h"

namespace chatscreen {
namespace {

// Runs a logged-in chat against a simulated platform: the tests open the menu from the input bar,
// fire one of its buttons, let simulated time pass, then look at what came up on the navigation
// controller or in the table. Presented screens are found as the modal controller and pushed ones
// as the top controller, and casts to the expected class double as type checks. The stored
// "inputType" and tool settings are written ahead of opening the chat, where a test needs a given
// starting state. Each advance matters, because the checks after it read positions and screens
// once the animations have run.
class ChatAttachTest : public ChatScreenTest {
protected:
    void openMenu() {
        t::tap(*chat->inputBar()->attachButton());
        t::advance(1);
        ASSERT_TRUE(chat->attachView());
    }
    // Keeps the table's order and skips received messages and other content types, so a notice row
    // or a picture cannot upset a count of sent texts.
    std::vector<Entity> ownTexts() const {
        std::vector<Entity> out;
        for (const auto& m : chat->data())
            if (m->flag == E::kFlagSent && m->contentType == E::kTypeText) out.push_back(m);
        return out;
    }
};

TEST_F(ChatAttachTest, FacesPictureAndDrawingButtons) {
    logIn();
    openWith(kContact);
    // This test presets no "inputType", so the bar starts at 0 and the 2 seen further down must
    // come from the faces button.
    ASSERT_EQ(chat->inputBar()->curInputBarType(), 0);
    openMenu();
    // The bar's bounds are converted into the chat view's coordinates so that its top can be
    // compared with the menu's frame; the menu sits 50 points above it.
    const double barTop = chat->inputBar()->view()->convertRectToView(chat->inputBar()->view()->bounds(),
                                                                       chat->view().get()).origin.y;
    EXPECT_EQ(chat->attachView()->frame().origin.y, barTop - 50);
    chat->attachView()->button1()->sendActionsForControlEvents(pf::ui::ControlEvent::TouchUpInside);
    t::advance(1);
    EXPECT_EQ(chat->inputBar()->curInputBarType(), 2);
    EXPECT_TRUE(chat->inputBar()->isFaceKeyBoardShowed());

    // Set here rather than left to the environment, because the list of sheet buttons compared
    // below includes the camera entry.
    pf::ui::ImagePickerController::setSourceTypeAvailable(pf::ui::ImagePickerSourceType::Camera, true);
    chat->attachView()->button2()->sendActionsForControlEvents(pf::ui::ControlEvent::TouchUpInside);
    t::advance(0.5);
    EXPECT_EQ(sheetButtons(), (std::vector<std::string>{"拍照", "从相册中选择", "取消"}));
    ASSERT_TRUE(t::answerAlert("取消"));
    t::advance(0.5);
    // Cancelling the picture sheet leaves the stored type at 2, the same value the bar reported
    // after the faces button.
    EXPECT_EQ(pf::UserDefaults::standard().integer("inputType"), 2);

    chat->attachView()->button3()->sendActionsForControlEvents(pf::ui::ControlEvent::TouchUpInside);
    t::advance(1);
    // The drawing screen is presented inside a navigation controller of its own, so the modal has
    // to be unwrapped before its peer can be read.
    auto modal = std::dynamic_pointer_cast<pf::ui::NavigationController>(nav->modalViewController());
    ASSERT_TRUE(modal);
    auto drawing = std::dynamic_pointer_cast<NvPenDrawViewController>(modal->viewControllers().front());
    ASSERT_TRUE(drawing);
    EXPECT_EQ(drawing->sessionMobileAccount(), kContact);
}

TEST_F(ChatAttachTest, ThePictureSheetComesOverTheKeyboardWhichGoesFirst) {
    // Type 2 is the text state the faces button leads to in the test above; the text view tapped
    // below needs the bar to be in it.
    pf::UserDefaults::standard().set("inputType", 2);
    logIn();
    openWith(kContact);
    t::tap(*chat->inputBar()->textView());
    t::advance(1);
    ASSERT_TRUE(pf::ui::Keyboard::shared().isVisible());
    pf::ui::ImagePickerController::setSourceTypeAvailable(pf::ui::ImagePickerSourceType::Camera, true);
    openMenu();
    chat->attachView()->button2()->sendActionsForControlEvents(pf::ui::ControlEvent::TouchUpInside);
    t::advance(1);
    ASSERT_EQ(sheetButtons(), (std::vector<std::string>{"拍照", "从相册中选择", "取消"}));
    EXPECT_FALSE(pf::ui::Keyboard::shared().isVisible());

    const std::string path = testsupport::homePath() + "/chat-picture-sheet.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    // With the variable set, the picture is also kept in that folder. Overwriting is asked for
    // because copy_file otherwise reports an error when a file from an earlier run is there.
    if (const char* dir = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::string(dir) + "/chat-picture-sheet.png",
                                   std::filesystem::copy_options::overwrite_existing);
    // The sheet's lowest button, where the keyboard's bottom row was, shows white, not keys.
    auto album = t::findViewByText("从相册中选择");
    ASSERT_TRUE(album);
    // The whole screen is rendered, so whatever lies on top is what gets counted. The inset of 20
    // by 8 keeps the button's edges out of the sample, and the threshold leaves room for the
    // pixels its title covers.
    const auto shot = pf::ui::Renderer::renderScreen();
    EXPECT_GT(testsupport::pixelsNear(*shot, album->convertRectToView(album->bounds(), nullptr).insetBy(20, 8), 0xFFFFFF),
              100);

    // A finger there picks the album, typing nothing.
    t::tapOnScreen(*album);
    t::advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<pf::ui::ImagePickerController>(nav->modalViewController()));
    // The tap went to a place on the screen, not straight to the button, so a keyboard still lying
    // there would have shown up as typed text.
    EXPECT_EQ(chat->inputBar()->text(), "");
}

// The drawing and template screens take the keyboard away while the bar is not listening to it;
// back in the chat the bar sits at the foot again, the messages reaching down to it.
TEST_F(ChatAttachTest, AfterTheDrawingOrTemplateScreenTheBarIsBackAtTheFoot) {
    pf::UserDefaults::standard().set("inputType", 2);
    logIn();
    openWith(kContact);
    auto bar = chat->inputBar()->view();
    // Measured once, before any keyboard appears, so both passes of the loop are held to the same
    // resting place.
    const double foot = chat->view()->bounds().height();
    ASSERT_EQ(bar->frame().maxY(), foot);
    // Both buttons run on the same chat without reopening it: the template pass starts from
    // whatever the drawing pass left, so a bar left in the wrong place would also fail the next
    // pass.
    for (int button : {3, 4}) {
        SCOPED_TRACE(button == 3 ? "drawing" : "templates");
        t::tap(*chat->inputBar()->textView());
        t::advance(1);
        ASSERT_TRUE(pf::ui::Keyboard::shared().isVisible());
        // Shows that the bar really rose by the keyboard's height; without this, finding it at the
        // foot later would prove nothing.
        ASSERT_EQ(bar->frame().maxY(), foot - pf::ui::Keyboard::kHeight);
        openMenu();
        (button == 3 ? chat->attachView()->button3() : chat->attachView()->button4())
            ->sendActionsForControlEvents(pf::ui::ControlEvent::TouchUpInside);
        t::advance(1);
        ASSERT_TRUE(nav->modalViewController());
        EXPECT_FALSE(pf::ui::Keyboard::shared().isVisible());
        nav->dismissModalViewControllerAnimated(true);
        t::advance(1);
        EXPECT_EQ(bar->frame().maxY(), foot);
        // The table must end exactly where the bar begins, which rules out both a gap left by the
        // keyboard and rows hidden behind the bar.
        EXPECT_EQ(chat->tableView()->frame().maxY(), bar->frame().y());
    }
    const std::string path = testsupport::homePath() + "/chat-after-drawing.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    if (const char* dir = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::string(dir) + "/chat-after-drawing.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

TEST_F(ChatAttachTest, TemplatesWithoutTheToolOfferItsInstallPage) {
    // The tool's name is also its settings key. The uninstalled value stored under it is what
    // turns the fourth button from the template screen to an alert.
    pf::UserDefaults::standard().set(NvToolInstalledManager::kShareSMS, std::string(NvToolInstalledManager::kUninstallValue));
    logIn();
    openWith(kContact);
    openMenu();
    chat->attachView()->button4()->sendActionsForControlEvents(pf::ui::ControlEvent::TouchUpInside);
    t::advance(0.5);
    auto alert = t::findViewOfClass<pf::ui::AlertView>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), VellChatViewController::kAlertToolRemoved);
    EXPECT_EQ(alert->message(), "“精选短信”功能已被卸载，请重新安装后使用");
    ASSERT_TRUE(t::answerAlert("现在去安装"));
    t::advance(1);
    // The install page is pushed on the chat's own navigation stack, unlike the drawing and
    // template screens, hence topViewController here and not the modal.
    auto install = std::dynamic_pointer_cast<NvToolViewManageDetailController>(nav->topViewController());
    ASSERT_TRUE(install);
    EXPECT_EQ(install->toolName(), NvToolInstalledManager::kShareSMS);
}

TEST_F(ChatAttachTest, WithTheToolTheChatHearsTheChosenTemplateOnce) {
    pf::UserDefaults::standard().set("inputType", 2);
    logIn();
    openWith(kContact);
    auto& nc = pf::NotificationCenter::defaultCenter();
    // Posted while nothing has asked for a template yet. Its text differs from the later one, so a
    // late arrival would be told apart by content as well as by count.
    nc.postNotification("smsTempShareNotification", pf::Value("未选模板"), {{"cloudid", "1"}});
    EXPECT_TRUE(ownTexts().empty());  // not before the button
    openMenu();
    chat->attachView()->button4()->sendActionsForControlEvents(pf::ui::ControlEvent::TouchUpInside);
    t::advance(0.5);
    // The template screen comes up over the chat, its recipient already chosen.
    auto modal = std::dynamic_pointer_cast<pf::ui::NavigationController>(nav->modalViewController());
    ASSERT_TRUE(modal);
    auto templates = std::dynamic_pointer_cast<NvShareMessageViewController>(modal->topViewController());
    ASSERT_TRUE(templates);
    EXPECT_TRUE(templates->hasChoosePersons());
    // The template screen has to go before the second click, so that the click can present it
    // afresh.
    nav->dismissModalViewControllerAnimated(false);
    t::advance(0.5);
    chat->inputBarSmSTempClick();  // a second time: still one observer
    t::advance(0.5);
    nav->dismissModalViewControllerAnimated(false);
    t::advance(0.5);
    // The tool's setting is not touched in this test, and no alert means it counts as installed by
    // default.
    EXPECT_FALSE(t::findViewOfClass<pf::ui::AlertView>());
    nc.postNotification("smsTempShareNotification", pf::Value("新年快乐"), {{"cloudid", "2"}});
    // Read straight after the post with no time passed: the chat adds the message while the
    // notification is being delivered. Two observers would give two texts here.
    const auto texts = ownTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->content, "新年快乐");
}

}  // namespace
}  // namespace chatscreen
