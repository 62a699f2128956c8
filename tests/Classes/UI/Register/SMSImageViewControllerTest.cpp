// The picture verify code against the real request engine and link, with the scripted server
// on loopback sending the older protocol's picture and check answers.
#include <filesystem>

#include <gtest/gtest.h>

#include "Classes/Kernel/ImProtocol/CIMEngine.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/CheckVerifyCode.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/RespInfoRecord.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/VerifyPicture.h"
#include "Classes/Kernel/ImProtocol/ZrEngine.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/UI/Register/SMSImageViewController.h"
#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIBase/Widget/NvTabViewController.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Graphics/BitmapContext.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Window.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/Classes/Kernel/ImProtocol/Plenn/FakeResultEnvironment.h"
#include "tests/support/FakeMessagingServer.h"
#include "tests/support/FakePackEnvironment.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace t = pf::ui::testing;
using testsupport::FakeMessagingServer;
using namespace pf::ui;

// The application's tab bar, which a right answer returns to.
class TabDelegate : public NvApplicationDelegate {
public:
    explicit TabDelegate(std::shared_ptr<Window> window) : window_(std::move(window)) {
        tab_->setViewControllers({std::make_shared<ViewController>(), std::make_shared<ViewController>()});
    }
    std::shared_ptr<Window> window() const override { return window_; }
    std::shared_ptr<NvTabViewController> tab() const override { return tab_; }
    void setWindowKeyAndVisible() override { window_->makeKeyAndVisible(); }
    void showVuziDuziViewControllerExpressRecord(const std::string&,
                                                 const std::shared_ptr<VellABExpressRecord>&) override {}
    std::shared_ptr<Window> window_;
    std::shared_ptr<NvTabViewController> tab_ = std::make_shared<NvTabViewController>();
};

// The server's older frames come under the account's key.
FakeMessagingServer::Frame oldPush(const std::string& command, const marsk::KirazStructBase& body) {
    FakeMessagingServer::Frame frame = FakeMessagingServer::oldReply(command, body);
    frame.encryptType = 2;
    return frame;
}

// A picture of the given size in one colour, as PNG bytes.
pf::Data png(int width, int height, uint32_t argb) {
    auto ctx = pf::gfx::BitmapContext::create(nullptr, width, height, 8, 0, pf::gfx::ColorSpace::DeviceRGB,
                                              pf::gfx::BitmapInfo::AlphaPremultipliedLast);
    ctx->setFillColor(pf::gfx::Color::colorWithRGB255((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF));
    ctx->fillRect({0, 0, double(width), double(height)});
    return ctx->makeImage()->pngData();
}

class SMSImageViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (manualClock) pf::Clock::useManual();
        window = t::makeScreen();
        app = std::make_shared<TabDelegate>(window);
        Application::sharedApplication().setDelegate(app);
        window->setRootViewController(app->tab_);
        engine().setEnvironments(&pack, &result);
    }
    void TearDown() override {
        if (link) link->DisConnectToHost();
        server.stop();
    }
    static ZrProtocolEngine& engine() { return ZrProtocolEngine::GetInstance(); }

    // The real link to the scripted server, connected through the session as at start-up.
    void connect() {
        ASSERT_TRUE(server.startAsMessagingHost());
        link = std::make_shared<CIMEngine>();
        pf::Singletons::install<CIMEngine>(link);
        link->setDelegate(pf::Singletons::shared<ZrProtocolEngine>());
        ZrApplicationState::GetInstance().reqConnectToServer();
        ASSERT_TRUE(server.waitForConnections(1));
    }

    // The screen as the application shows it: modal over the tab bar, in a navigation stack.
    void present(const std::optional<pf::Data>& picture) {
        screen = std::make_shared<SMSImageViewController>();
        screen->initWithImageData(picture);
        app->tab_->presentModalViewControllerAnimated(NvNavigationController::withRootViewController(screen), false);
        t::runUntilIdle();
    }
    std::shared_ptr<BarButtonItem> done() const { return screen->navigationItem()->rightBarButtonItem(); }
    void tapDone() {
        t::tap(*done()->customView());
        t::runUntilIdle();
    }
    void type(const std::string& text) {
        screen->pTextField()->becomeFirstResponder();
        t::typeText(text);
        t::runUntilIdle();
    }
    void answer(int8_t result, const pf::Data& picture) {
        ImProtocol::RespInfoRecord reply(false);
        reply.result = result;
        reply.picture = picture;
        server.push(oldPush("CMD_RespCheckVerifyCode", reply));
    }

    bool manualClock = false;
    testsupport::FakePackEnvironment pack;
    FakeResultEnvironment result;
    FakeMessagingServer server;
    std::shared_ptr<CIMEngine> link;
    std::shared_ptr<Window> window;
    std::shared_ptr<TabDelegate> app;
    std::shared_ptr<SMSImageViewController> screen;
};

TEST_F(SMSImageViewControllerTest, TheServersPictureReachesTheScreenAndAWrongThenARightAnswerAreHandled) {
    connect();
    std::optional<pf::Data> posted;
    auto listener = std::make_shared<pf::Object>();
    pf::NotificationCenter::defaultCenter().addObserver(listener, "kVerifyCode_Verify", nullptr,
                                                        [&](const pf::Notification& n) {
                                                            if (n.object["image"].isData()) posted = n.object["image"].asData();
                                                        });
    ImProtocol::VerifyPicture ask;
    ask.picture = png(100, 40, 0xFF3060C0);
    server.push(oldPush("CMD_VerifyCode", ask));
    ASSERT_TRUE(FakeMessagingServer::waitUntil([&] { return posted.has_value(); }));
    EXPECT_EQ(*posted, ask.picture);

    present(posted);
    ASSERT_TRUE(screen->pSMSImageVIew()->pImage());
    EXPECT_EQ(screen->title(), "注册码");
    EXPECT_FALSE(done()->isEnabled());  // empty field
    type("a");
    EXPECT_TRUE(done()->isEnabled());
    t::pressKey("Backspace");
    t::runUntilIdle();
    EXPECT_FALSE(done()->isEnabled());
    type("x7k2");

    tapDone();
    EXPECT_TRUE(screen->isChecking());
    EXPECT_FALSE(done()->isEnabled());
    EXPECT_FALSE(screen->pSMSImageVIew()->image());
    EXPECT_TRUE(screen->pSMSImageVIew()->pAnimation());
    ASSERT_TRUE(server.waitForReceived("CMD_CheckVerifyCode"));
    ImProtocol::CheckVerifyCode sent;
    sent.decode(server.received("CMD_CheckVerifyCode").front().body);
    EXPECT_EQ(sent.text, "x7k2");

    // A wrong answer (result true) brings a new picture and the error; the text stays.
    const pf::Data second = png(100, 40, 0xFFC03030);
    answer(1, second);
    ASSERT_TRUE(FakeMessagingServer::waitUntil([&] { return !screen->isChecking(); }));
    EXPECT_EQ(screen->pLabel()->text(), "你输入的注册码有误，请重新输入！");
    EXPECT_EQ(screen->pTextField()->text(), "x7k2");
    EXPECT_FALSE(screen->pSMSImageVIew()->pAnimation());
    ASSERT_TRUE(screen->pSMSImageVIew()->image());
    EXPECT_EQ(screen->pSMSImageVIew()->image()->pngData(), pf::gfx::Image::imageWithData(second)->pngData());
    EXPECT_FALSE(done()->isEnabled());  // until the next edit
    type("9");
    EXPECT_TRUE(done()->isEnabled());

    // The right answer closes the screen, drops the keyboard and opens the contacts tab.
    tapDone();
    ASSERT_TRUE(server.waitForReceived("CMD_CheckVerifyCode", 2));
    answer(0, {});
    ASSERT_TRUE(FakeMessagingServer::waitUntil([&] { return !app->tab_->modalViewController(); }));
    EXPECT_EQ(app->tab_->selectedIndex(), 1);
    EXPECT_FALSE(screen->pTextField()->isFirstResponder());
}

TEST_F(SMSImageViewControllerTest, APictureThatDoesNotDecodeLeavesTheScreenUsable) {
    connect();
    present(pf::Data{1, 2, 3});
    EXPECT_FALSE(screen->pSMSImageVIew()->pImage());
    type("ab");
    tapDone();
    ASSERT_TRUE(server.waitForReceived("CMD_CheckVerifyCode"));
    answer(1, pf::Data{9, 9});  // a new picture that does not decode either
    ASSERT_TRUE(FakeMessagingServer::waitUntil([&] { return !screen->isChecking(); }));
    EXPECT_FALSE(screen->pSMSImageVIew()->image());
    type("c");
    EXPECT_TRUE(done()->isEnabled());
}

TEST_F(SMSImageViewControllerTest, AGarbledAnswerChangesNothingAndTheGoneScreenHearsNoMore) {
    connect();
    present(png(100, 40, 0xFF3060C0));
    type("ab");
    tapDone();
    ASSERT_TRUE(server.waitForReceived("CMD_CheckVerifyCode"));
    // Bytes that are no check answer: dropped by the engine, the check goes on.
    FakeMessagingServer::Frame garbled = oldPush("CMD_RespCheckVerifyCode", ImProtocol::VerifyPicture{});
    garbled.body = pf::Data{0x7F, 0x01};
    server.push(garbled);
    ImProtocol::VerifyPicture probe;  // a frame after it, to know the garbled one was read
    probe.picture = png(10, 10, 0xFF000000);
    bool probed = false;
    auto listener = std::make_shared<pf::Object>();
    pf::NotificationCenter::defaultCenter().addObserver(listener, "kVerifyCode_Verify", nullptr,
                                                        [&](const pf::Notification&) { probed = true; });
    server.push(oldPush("CMD_VerifyCode", probe));
    ASSERT_TRUE(FakeMessagingServer::waitUntil([&] { return probed; }));
    EXPECT_TRUE(screen->isChecking());
    EXPECT_TRUE(screen->pSMSImageVIew()->pAnimation());

    // Once the screen is gone its registration goes with it.
    app->tab_->dismissModalViewControllerAnimated(false);
    t::runUntilIdle();
    std::weak_ptr<SMSImageViewController> gone = screen;
    screen.reset();
    t::runUntilIdle();
    EXPECT_TRUE(gone.expired());
    EXPECT_FALSE(ZrEngine::GetInstance().hasFunctionForKey("CheckVerifyCode"));
}

class SMSImageViewControllerTimeoutTest : public SMSImageViewControllerTest {
protected:
    void SetUp() override {
        manualClock = true;
        SMSImageViewControllerTest::SetUp();
        // No link: frames go nowhere, so no answer ever comes.
        engine().setFrameSink([this](const pf::Data&, const std::string&, int32_t, int32_t) { ++sentFrames; });
    }
    int sentFrames = 0;
};

TEST_F(SMSImageViewControllerTimeoutTest, ACheckWithoutAnswerEndsAfterThirtySecondsWithARetry) {
    present(png(100, 40, 0xFF3060C0));
    type("ab");
    tapDone();
    EXPECT_EQ(sentFrames, 1);
    t::advance(SMSImageViewController::kCheckTimeout - 1);
    EXPECT_TRUE(screen->isChecking());
    t::advance(1.5);
    EXPECT_FALSE(screen->isChecking());
    EXPECT_FALSE(screen->pSMSImageVIew()->pAnimation());
    EXPECT_TRUE(screen->pSMSImageVIew()->image());  // the picture is back to read again
    ASSERT_TRUE(t::answerAlert("重试"));
    t::runUntilIdle();
    EXPECT_TRUE(screen->isChecking());
    EXPECT_EQ(sentFrames, 2);
    t::advance(SMSImageViewController::kCheckTimeout + 1);
    ASSERT_TRUE(t::answerAlert("取消"));
    t::runUntilIdle();
    EXPECT_FALSE(screen->isChecking());
    EXPECT_TRUE(done()->isEnabled());  // the text is still there to send
}

TEST_F(SMSImageViewControllerTimeoutTest, Screenshot) {
    present(png(100, 40, 0xFF3060C0));
    type("x7k2");
    t::advance(1);
    const std::string path = testsupport::homePath() + "/verify-code.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    if (const char* dir = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::string(dir) + "/verify-code.png",
                                   std::filesystem::copy_options::overwrite_existing);
    auto image = pf::gfx::Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(image);
    const double scale = image->pixelWidth() / 320.0;
    // The picture's blue at its place below the bar (20 + 44 points), the field white.
    const uint32_t picture = image->pixelARGB(int(160 * scale), int((64 + 165) * scale));
    EXPECT_EQ(picture & 0xFFFFFF, 0x3060C0u);
    const uint32_t field = image->pixelARGB(int(40 * scale), int((64 + 107) * scale));
    EXPECT_EQ(field & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
