// The chat's input bar: modes, following the keyboard, growing with the text, the face
// keyboard in place of the system keyboard, and the hold-to-talk button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Classes/Kernel/Chat/EmotionParse.h"
#include "Classes/UI/UIBase/Widget/LongPressButton.h"
#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Classes/UI/UIMessage/PTTTimerButton.h"
#include "Classes/UI/UIMessage/UIFaceKeyBoard.h"
#include "Classes/UI/UIMessage/VellInputBarController.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Text.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/GrowingTextView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/TextView.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/Classes/UI/UIMessage/ChatBarsTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace ut = pf::ui::testing;
using pf::gfx::Rect;
using pf::ui::Keyboard;

constexpr double kChatTop = 64;  // below the status and navigation bars

struct BarLog : VellInputBarControllerDelegate {
    std::vector<std::string> calls;
    void didVellInputBarControllerResizeFinished(VellInputBarController&) override { calls.push_back("resized"); }
    void didVellInputBarControllerClickSend(VellInputBarController& bar) override { calls.push_back("send " + bar.text()); }
    void didVellInputBarControllerShouldBeginInputText(VellInputBarController&) override { calls.push_back("begin"); }
    void didVellInputBarControllerChange(VellInputBarController&) override { calls.push_back("change"); }
    void didVellInputBarControllerEndChooseAvatar(VellInputBarController&, const std::string& code) override {
        calls.push_back("avatar " + code);
    }
    size_t count(const std::string& call) const { return size_t(std::count(calls.begin(), calls.end(), call)); }
};

class VellInputBarControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        screen = ut::makeScreen();
        screen->setBackgroundColor(pf::gfx::Color::whiteColor());
        chat = std::make_shared<pf::ui::View>(Rect{0, kChatTop, 320, 416});
        chat->setBackgroundColor(pf::gfx::Color::colorWithRGB255(223, 230, 234));
        screen->addSubview(chat);
        table = std::make_shared<pf::ui::View>(Rect{0, 0, 320, 366});
        table->setBackgroundColor(pf::gfx::Color::colorWithRGB255(223, 230, 234));
        chat->addSubview(table);
        bar = std::make_shared<VellInputBarController>();
        chat->addSubview(bar->view());
        bar->setResizeView(table);
        log = std::make_shared<BarLog>();
        bar->setInputBarDelegate(log);
        bar->addNotificationObserver();
        ut::runUntilIdle();
    }
    void TearDown() override { ut::advance(2); }
    Rect barFrame() const { return bar->view()->frame(); }
    void startTyping() {
        bar->changeInputMethod(2);
        ut::tap(*bar->textView());
        ut::advance(0.5);
        ASSERT_TRUE(bar->isFirstResponder());
    }
    // A tap on the face keyboard's grid, in its own coordinates.
    void tapFaceKeyboard(double x, double y) {
        const auto p = bar->faceKeyBoard()->convertPointToView({x, y}, nullptr);
        ut::tapAt(p);
    }
    std::shared_ptr<pf::ui::Window> screen;
    std::shared_ptr<pf::ui::View> chat, table;
    std::shared_ptr<VellInputBarController> bar;
    std::shared_ptr<BarLog> log;
};

TEST_F(VellInputBarControllerTest, ModesPlaceTheBarAndTheTableEndsAtItsTop) {
    EXPECT_EQ(bar->curInputBarType(), 0);
    EXPECT_EQ(bar->CurVoiceState(), 1);
    EXPECT_FALSE(bar->pttButton());  // built on the first switch to voice
    bar->changeInputMethod(0);
    EXPECT_EQ(barFrame(), (Rect{0, 366, 320, 50}));
    ASSERT_TRUE(bar->pttButton());
    EXPECT_EQ(bar->pttButton()->superview(), bar->view());
    EXPECT_EQ(bar->pttButton()->frame(), (Rect{44, 5, 230, 35}));
    EXPECT_EQ(bar->pttButton()->currentTitle(), "按住说话");
    EXPECT_EQ(bar->view()->viewWithTag(VellInputBarController::kBackgroundTag)->frame(), (Rect{0, 0, 320, 50}));
    EXPECT_EQ(table->frame().height(), 366);

    bar->changeInputMethod(2);
    const double h = bar->textInputBgView()->frame().height();
    EXPECT_EQ(barFrame(), (Rect{0, 416 - h, 320, h}));
    EXPECT_FALSE(bar->pttButton()->superview());
    EXPECT_EQ(bar->textInputBgView()->frame().width(), 226);
    EXPECT_EQ(bar->textView()->contentInset().top, -10);
    EXPECT_EQ(bar->textView()->placeholder(), "请输入文字");
    EXPECT_EQ(bar->actionButton()->frame(), (Rect{5, 5, 36, 36}));
    EXPECT_EQ(table->frame().maxY(), barFrame().y());

    // A view above that lives elsewhere is left alone.
    auto elsewhere = std::make_shared<pf::ui::View>(Rect{0, 0, 320, 100});
    screen->addSubview(elsewhere);
    bar->setResizeView(elsewhere);
    bar->changeInputMethod(0);
    EXPECT_EQ(elsewhere->frame().height(), 100);
}

TEST_F(VellInputBarControllerTest, TheBarFollowsTheKeyboardTakingNoTouchesWhileItMoves) {
    startTyping();  // the tap brought the keyboard up
    const double h = barFrame().height();
    EXPECT_TRUE(bar->keyBoardHasShow());
    EXPECT_EQ(barFrame(), (Rect{0, 416 - h - 216, 320, h}));
    EXPECT_EQ(table->frame().maxY(), barFrame().y());
    EXPECT_EQ(log->count("resized"), 1u);
    EXPECT_EQ(log->calls.front(), "begin");

    // A notice of a keyboard changing in place moves nothing and locks nothing.
    const Rect up = Keyboard::shared().frame();
    pf::NotificationCenter::defaultCenter().postNotification(
        Keyboard::kWillShowNotification, {},
        {{Keyboard::kFrameBeginUserInfoKey, Keyboard::rectValue(up)}, {Keyboard::kFrameEndUserInfoKey, Keyboard::rectValue(up)}});
    EXPECT_FALSE(pf::ui::Application::sharedApplication().isIgnoringInteractionEvents());
    ut::advance(0.5);
    EXPECT_EQ(log->count("resized"), 1u);

    // Going down: no touch lands until the 0.3 s move has ended, which is reported once.
    bar->makeResignFirstResponder();
    EXPECT_FALSE(bar->keyBoardHasShow());
    EXPECT_TRUE(pf::ui::Application::sharedApplication().isIgnoringInteractionEvents());
    ut::tap(*bar->textView());
    EXPECT_FALSE(bar->isFirstResponder());
    ut::advance(0.29);
    EXPECT_EQ(log->count("resized"), 1u);
    ut::advance(0.02);
    EXPECT_EQ(log->count("resized"), 2u);
    EXPECT_FALSE(pf::ui::Application::sharedApplication().isIgnoringInteractionEvents());
    EXPECT_EQ(barFrame(), (Rect{0, 416 - h, 320, h}));
    EXPECT_EQ(table->frame().maxY(), barFrame().y());
}

TEST_F(VellInputBarControllerTest, TheTextGrowsTheBarUpToThreeLinesAndSendTypesNoLineBreak) {
    pf::Settings::set("DeviceSystemVersion", pf::Value("5.1"));
    auto draft = std::make_shared<std::string>("old draft");
    bar->setLastInputTextString(draft);
    startTyping();
    const double oneLine = barFrame().height();
    EXPECT_EQ(oneLine, bar->textView()->frame().height() + 26);
    ut::typeText("今天下午三点在公司楼下见面，别忘了带上合同和发票");
    ut::advance(0.5);
    const double t = bar->textView()->frame().height();
    EXPECT_GT(t + 26, oneLine);
    EXPECT_EQ(barFrame(), (Rect{0, 416 - (t + 26) - 216, 320, t + 26}));
    EXPECT_EQ(bar->view()->viewWithTag(VellInputBarController::kBackgroundTag)->frame().height(), t + 26);
    EXPECT_EQ(bar->textInputBgView()->frame().height(), t + 26);
    EXPECT_EQ(table->frame().maxY(), barFrame().y());
    ut::typeText("，还有上次说的那份报价单。如果有变化请提前打电话告诉我，谢谢！再补充几句话让它更长一些。");
    ut::advance(0.5);
    const double line = bar->textView()->internalTextView()->textLayout().lineHeight();
    const double threeLines = std::ceil(3 * line + 16) - 10;
    EXPECT_EQ(bar->textView()->frame().height(), threeLines);
    EXPECT_EQ(barFrame().height(), threeLines + 26);

    const std::string typed = bar->text();
    log->calls.clear();
    ut::pressKey("Return");
    EXPECT_EQ(bar->text(), typed);
    EXPECT_EQ(log->calls, std::vector<std::string>{"send " + typed});
    bar->makeResignFirstResponder();
    EXPECT_EQ(*draft, typed);
}

TEST_F(VellInputBarControllerTest, OlderSystemsLetTheBarGrowToFiveLines) {
    pf::Settings::set("DeviceSystemVersion", pf::Value("4.3"));
    bar->changeInputMethod(2);
    EXPECT_EQ(bar->textView()->maxNumberOfLines(), 5);
}

TEST_F(VellInputBarControllerTest, TheFaceKeyboardTakesTheKeyboardsPlaceAndAChosenFaceIsAppended) {
    startTyping();
    ut::typeText("好的");
    ut::advance(0.5);
    const Rect typing = barFrame();
    bar->faceKeyBoardClick();
    EXPECT_TRUE(bar->isFaceKeyBoardShowed());
    EXPECT_FALSE(bar->isFirstResponder());
    ut::advance(0.5);
    EXPECT_FALSE(Keyboard::shared().isVisible());
    EXPECT_EQ(barFrame(), typing);  // the bar never moved
    ASSERT_TRUE(bar->faceKeyBoard());
    EXPECT_EQ(bar->faceKeyBoard()->superview(), chat);
    EXPECT_EQ(bar->faceKeyBoard()->frame(), (Rect{0, 416 - 216, 320, 216}));
    EXPECT_EQ(table->frame().maxY(), barFrame().y());

    tapFaceKeyboard(10, 10);
    EXPECT_EQ(bar->text(), "好的" + pf::Text::fromUtf16(EmotionParse::faceCodes()[0]));
    EXPECT_FALSE(bar->isFaceKeyBoardShowed());
    EXPECT_TRUE(bar->isFirstResponder());
    ut::advance(0.5);
    EXPECT_TRUE(Keyboard::shared().isVisible());
    EXPECT_EQ(barFrame(), typing);  // the system keyboard came back in the same place
    EXPECT_FALSE(bar->faceKeyBoard()->superview());

    // An avatar goes to the chat screen; the text stays.
    bar->faceKeyBoardClick();
    ut::advance(0.5);
    ut::tap(*bar->faceKeyBoard()->avatarButton());
    const std::string before = bar->text();
    tapFaceKeyboard(10, 10);
    EXPECT_EQ(bar->text(), before);
    EXPECT_EQ(log->count("avatar " + pf::Text::fromUtf16(EmotionParse::avatarCodes()[0])), 1u);
    EXPECT_EQ(log->calls.back(), "begin");  // and the field is active again
}

TEST_F(VellInputBarControllerTest, AFaceFromAnEmptyFieldAndPuttingTheKeyboardAwayOnlyWhenRaised) {
    bar->changeInputMethod(2);
    bar->faceKeyBoardClick();
    ut::advance(0.1);
    bar->resignFaceKeyBoard();  // still sliding up: nothing happens
    EXPECT_TRUE(bar->isFaceKeyBoardShowed());
    ut::advance(0.3);
    bar->makeResignFirstResponder();  // the field is not active: the face keyboard goes
    EXPECT_FALSE(bar->isFaceKeyBoardShowed());
    ut::advance(0.5);
    const double h = barFrame().height();
    EXPECT_EQ(barFrame(), (Rect{0, 416 - h, 320, h}));
    EXPECT_EQ(table->frame().height(), 416 - h);
    EXPECT_FALSE(bar->faceKeyBoard()->superview());

    bar->faceKeyBoardClick();
    ut::advance(0.5);
    tapFaceKeyboard(39 + 10, 10);
    EXPECT_EQ(bar->text(), pf::Text::fromUtf16(EmotionParse::faceCodes()[1]));
}

TEST_F(VellInputBarControllerTest, TwoLinesWithTheFaceKeyboardUpScreenshot) {
    startTyping();
    ut::typeText("明天下午三点见，");
    bar->putText(bar->text() + "我们在公司楼下的咖啡店等你");
    ut::advance(0.5);
    bar->faceKeyBoardClick();
    ut::advance(0.5);
    ut::runUntilIdle();
    const std::string path = testsupport::homePath() + "/input-bar-face-keyboard.png";
    ASSERT_TRUE(ut::saveScreenshot(path));
    if (const char* keep = std::getenv("BREVIX_SCREENSHOT_DIR"))
        ut::saveScreenshot(std::string(keep) + "/input-bar-face-keyboard.png");
    auto shot = pf::ui::Renderer::renderScreen();
    const Rect field = bar->inputCoverView()->convertRectToView(bar->inputCoverView()->bounds(), nullptr);
    const double line = bar->textView()->internalTextView()->textLayout().lineHeight();
    EXPECT_EQ(bar->textView()->frame().height(), std::ceil(2 * line + 16) - 10);  // two lines
    // The white field with dark text, the blue side buttons, the yellow faces below.
    EXPECT_GT(chatbars::pixelsNear(*shot, field.insetBy(4, 4), 0xFFFFFFFF), 3000);
    EXPECT_GT(chatbars::pixelsNear(*shot, field.insetBy(4, 4), 0xFF000000), 50);
    const Rect left = bar->actionButton()->convertRectToView(bar->actionButton()->bounds(), nullptr);
    EXPECT_GT(chatbars::pixelsNear(*shot, left.insetBy(4, 4), 0xFF4A90C0), 500);
    EXPECT_GT(chatbars::pixelsNear(*shot, {0, kChatTop + 200, 320, 140}, 0xFFF0C040), 1000);
}

// ---- hold-to-talk ----

class TalkLog : public PTTTimerButtonDelegate {
public:
    std::string calls;
    void didButtonTouchDownInside(PTTTimerButton&) override { calls += "D"; }
    void didButtonTouchUpInside(PTTTimerButton&) override { calls += "U"; }
};

class InactiveApp : public NvApplicationDelegate {
public:
    std::shared_ptr<pf::ui::Window> window() const override { return nullptr; }
    std::shared_ptr<NvTabViewController> tab() const override { return nullptr; }
    void setWindowKeyAndVisible() override {}
    void showVuziDuziViewControllerExpressRecord(const std::string&, const std::shared_ptr<VellABExpressRecord>&) override {}
    int appState() const override { return state; }
    int state = 1;
};

TEST_F(VellInputBarControllerTest, HoldToTalkStartsAndEndsWhereverTheFingerGoes) {
    bar->changeInputMethod(0);
    auto talk = std::make_shared<TalkLog>();
    auto& button = *bar->pttButton();
    button.setDelegete(talk);
    const auto centre = button.convertPointToView({115, 17}, nullptr);
    chatbars::Finger finger(screen);

    finger.down(centre);
    EXPECT_TRUE(button.isHighlighted());
    EXPECT_EQ(button.currentTitle(), "按住说话");  // title mode 0 keeps the title
    finger.move({centre.x, 40});                  // far off the button: still talking
    EXPECT_TRUE(button.isHighlighted());
    finger.up({centre.x, 40});
    EXPECT_EQ(talk->calls, "DU");
    EXPECT_FALSE(button.isHighlighted());

    // A system interruption ends it as a release does.
    finger.down(centre);
    finger.cancel(centre);
    EXPECT_EQ(talk->calls, "DUDU");

    // Title mode 1 shows the release hint while pressed.
    button.setBtnState(1);
    finger.down(centre);
    EXPECT_EQ(button.currentTitle(), "松开结束");
    finger.up(centre);
    EXPECT_EQ(button.currentTitle(), "按住说话");

    // An inactive application: the press only shows, the release still reports.
    auto app = std::make_shared<InactiveApp>();
    pf::ui::Application::sharedApplication().setDelegate(app);
    talk->calls.clear();
    finger.down(centre);
    EXPECT_TRUE(button.isHighlighted());
    EXPECT_EQ(talk->calls, "");
    finger.up(centre);
    EXPECT_EQ(talk->calls, "U");
    app->state = 0;
    finger.down(centre);
    finger.up(centre);
    EXPECT_EQ(talk->calls, "UDU");
    pf::ui::Application::sharedApplication().setDelegate({});
}

}  // namespace
