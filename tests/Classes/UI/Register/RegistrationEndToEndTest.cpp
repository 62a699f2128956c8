// A new user registers against the fake messaging server, from the unregistered account
// screen to its registered view: by the code the server sends (SMS down), and by the SMS the
// user sends (SMS up), whose pushed activation counts only while the screen waits for it.
#include "Classes/Kernel/ImProtocol/Plenn/SCGetTcpActiveCodeRet.h"
#include "Classes/UI/UIBase/Widget/UIOSCallManager.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/MessageComposeViewController.h"
#include "Platform/UI/NavigationItem.h"
#include "tests/Classes/UI/Register/RegistrationFixture.h"

namespace {

using namespace registration;
using namespace pf::ui;
using Third = RegisterThirdViewController;

class RegistrationEndToEndTest : public RegistrationTest {
protected:
    void SetUp() override {
        RegistrationTest::SetUp();
        MessageComposeViewController::setCanSendText(true);
        server.answer("CMD_CSGetSmsActiveCode", FakeMessagingServer::reply("CMD_SCGetSmsActiveCodeRet", codeSent()));
        server.answer("CMD_CSCheckSmsActiveCode", FakeMessagingServer::reply("CMD_SCCheckActiveCodeRet", activation(1)));
        PLENN::SCGetTcpActiveCodeRet code;
        code.activeCode = "A7K2";
        code.accessNum = "1069012345";
        server.answer("CMD_CSGetTcpActiveCode", FakeMessagingServer::reply("CMD_SCGetTcpActiveCodeRet", code));
        goOnline();
        // Pushed from the account list, the screen leads the steps itself.
        account = std::make_shared<NvRegisterViewController>();
        root->pushViewControllerAnimated(account, false);
        t::advance(1);
    }
    std::shared_ptr<ViewController> shownTop() const { return presentedTop<ViewController>(*account); }
    std::shared_ptr<MessageComposeViewController> composer() const {
        auto shown = account->navigationController()->modalViewController();
        return std::dynamic_pointer_cast<MessageComposeViewController>(shown);
    }
    // "短信注册", consent and confirmation, until the composer shows the code.
    std::shared_ptr<MessageComposeViewController> startSmsUp() {
        tap(account->upSMSActiveButton());
        answer("同意");
        EXPECT_TRUE(alert() && alert()->tag() == NvViewControllerWithSmsUpActive::kTagSMSUpConfirm);
        answer("确定");
        EXPECT_TRUE(waitFor([&] { return composer() != nullptr; }));
        return composer();
    }
    // "开始吧", consent, and the new number sent: the code step shows.
    std::shared_ptr<RegisterSecondViewController> reachCodeStep() {
        tap(account->activeButton());
        answer("同意");
        auto first = presentedTop<RegisterFirstViewController>(*account);
        if (!first) return nullptr;
        type(*first->mobileText(), kNewNumber);
        tap(first->verCodeBtn());
        waitFor([&] { return std::dynamic_pointer_cast<RegisterSecondViewController>(shownTop()) != nullptr; });
        return std::dynamic_pointer_cast<RegisterSecondViewController>(shownTop());
    }
    void pushActivation() {
        FakeMessagingServer::Frame frame = FakeMessagingServer::reply("CMD_SCCheckActiveCodeRet", activation(0));
        frame.seq = 77;
        // Before activation the server has only the default key.
        frame.encryptType = 1;
        server.push(frame);
    }
    void finishWithName(Third& name, const std::string& text) {
        name.codeTextField()->setText(text);
        t::tap(*name.navigationItem()->rightBarButtonItem()->customView());
        t::advance(2);
    }
};

TEST_F(RegistrationEndToEndTest, ByTheCodeTheServerSends) {
    EXPECT_EQ(account->title(), "通讯录注册");
    auto second = reachCodeStep();
    ASSERT_TRUE(second);
    for (char c : std::string("2468")) type(*second->codeTextField(), std::string(1, c));
    tap(second->verCodeBtn());
    ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<Third>(shownTop()) != nullptr; }));
    EXPECT_EQ(session->activeState(), 1);
    EXPECT_TRUE(session->bLoginOK());
    EXPECT_EQ(ZrDataCenter::GetInstance().mobile(), std::optional<std::string>(kNewNumber));
    EXPECT_EQ(sent("CMD_CSLogin"), 1);
    auto check = server.received("CMD_CSCheckSmsActiveCode");
    ASSERT_EQ(check.size(), 1u);

    auto name = std::dynamic_pointer_cast<Third>(shownTop());
    finishWithName(*name, "王小二");
    EXPECT_FALSE(shownTop()) << "the steps are closed";
    EXPECT_EQ(account->title(), "通讯录账号");
    EXPECT_TRUE(t::findViewByText(kNewNumber, account->view().get()));
    EXPECT_EQ(pf::UserDefaults::standard().integer("App ActiveKey"), 1);
}

TEST_F(RegistrationEndToEndTest, ByAnSmsTheUserSends) {
    auto sms = startSmsUp();
    ASSERT_TRUE(sms);
    EXPECT_EQ(sms->recipients(), (std::vector<std::string>{"1069012345"}));
    EXPECT_EQ(sms->body(), "请直接点击发送键进行短信注册，注册申请码A7K2");
    EXPECT_FALSE(session->upRegisterExpired()) << "the window for the pushed activation is open";
    sms->send();
    t::advance(1);
    EXPECT_EQ(SMSCircularProgressView::sharedInstance().labelString(), std::optional<std::string>("正在注册"));
    EXPECT_TRUE(SMSCircularProgressView::sharedInstance().isStarted());
    t::advance(NvRegisterViewController::kActivationWait - 5);
    EXPECT_FALSE(alert()) << "still waiting";

    pushActivation();
    ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<Third>(shownTop()) != nullptr; }));
    EXPECT_EQ(session->activeState(), 1);
    auto name = std::dynamic_pointer_cast<Third>(shownTop());
    EXPECT_EQ(name->mobileString(), kNewNumber);
    EXPECT_EQ(name->delegate().get(), static_cast<NvRegisterViewControllerDelegate*>(account.get()));
    ASSERT_TRUE(waitFor([&] { return session->bLoginOK(); }));
    finishWithName(*name, "小王");
    EXPECT_FALSE(shownTop());
    EXPECT_EQ(account->title(), "通讯录账号");
}

TEST_F(RegistrationEndToEndTest, AnActivationPushedAfterTheWaitEndedChangesNothing) {
    auto sms = startSmsUp();
    ASSERT_TRUE(sms);
    sms->send();
    t::advance(NvRegisterViewController::kActivationWait + 1);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message().rfind("短信注册超时", 0), 0u);
    answer("确定");
    EXPECT_TRUE(session->upRegisterExpired());

    pushActivation();
    t::advance(0.5);
    waitFor([] { return false; }, 1);
    EXPECT_EQ(session->activeState(), 0);
    EXPECT_FALSE(shownTop());
    EXPECT_EQ(sent("CMD_CSLogin"), 0);
    EXPECT_EQ(account->title(), "通讯录注册");
    EXPECT_EQ(pf::UserDefaults::standard().integer("App ActiveKey"), 0);
}

TEST_F(RegistrationEndToEndTest, NoCodeInTimeEndsTheWaitWithItsAlert) {
    server.answerWith("CMD_CSGetTcpActiveCode", [](const FakeMessagingServer::Received&) {
        return std::vector<FakeMessagingServer::Frame>{};
    });
    tap(account->upSMSActiveButton());
    answer("同意");
    answer("确定");
    ASSERT_TRUE(waitFor([&] { return sent("CMD_CSGetTcpActiveCode") == 1; }));
    EXPECT_EQ(SMSCircularProgressView::sharedInstance().labelString(), std::optional<std::string>("正在获取信息..."));
    t::advance(NvRegisterViewController::kCodeWait + 0.5);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message(), "获取信息失败，请检查网络设置后重试");
    EXPECT_FALSE(composer());
}



TEST_F(RegistrationEndToEndTest, BySmsUpFromTheCodeStepItsLoginIsLeftToTheNameStep) {
    auto second = reachCodeStep();
    ASSERT_TRUE(second);
    ASSERT_TRUE(second->upSMSActiveButton());
    tap(second->upSMSActiveButton());
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message(), "短信注册需要发送一条普通短信");
    answer("确定");
    EXPECT_TRUE(second->isSMSUpActive());
    auto composerOf = [&] {
        return std::dynamic_pointer_cast<MessageComposeViewController>(second->navigationController()->modalViewController());
    };
    ASSERT_TRUE(waitFor([&] { return composerOf() != nullptr; }));
    composerOf()->send();
    t::advance(1);
    EXPECT_TRUE(SMSCircularProgressView::sharedInstance().isStarted());
    pushActivation();
    ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<Third>(shownTop()) != nullptr; }));
    auto name = std::dynamic_pointer_cast<Third>(shownTop());
    EXPECT_FALSE(name->delegate()) << "the base screen's name step closes the registration itself";
    // The login that follows the activation is swallowed by the code step, once.
    ASSERT_TRUE(waitFor([&] { return session->bLoginOK(); }));
    t::advance(1);
    EXPECT_FALSE(second->isSMSUpActive());
    EXPECT_EQ(shownTop(), name);
    finishWithName(*name, "小王");
    EXPECT_FALSE(shownTop());
    EXPECT_EQ(account->title(), "通讯录账号");
}

TEST_F(RegistrationEndToEndTest, AnSmsNotSentFromTheCodeStepEndsItsSmsUpRun) {
    auto second = std::make_shared<RegisterSecondViewController>();
    second->setMobileString(kNewNumber);
    presenter->presentModalViewControllerAnimated(NvNavigationController::withRootViewController(second), false);
    t::advance(1);
    second->upSMSActiveButtonClick();
    answer("确定");
    EXPECT_EQ(SMSCircularProgressView::sharedInstance().labelString(), std::optional<std::string>("正在获取信息..."));
    EXPECT_TRUE(second->isSMSUpActive());
    second->smsControllerDidFinishWithResult(nullptr, 0);
    EXPECT_FALSE(second->isSMSUpActive());
}

}  // namespace
