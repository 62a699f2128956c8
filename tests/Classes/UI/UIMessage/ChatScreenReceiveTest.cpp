// A message of the open conversation, pushed by the fake server, end to end: the message manager
// asks the application's delegate whether its chat is open, which answers from the chat screen
// on the selected tab; the message is stored as seen, receipted once and shown.
#include "Classes/App/BrevixAppDelegate.h"
#include "Classes/App/BrevixKernelScreens.h"
#include "Classes/Kernel/Contacts/VellABSystem.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCPushMsg.h"
#include "Classes/UI/UIBase/Widget/NvTabViewController.h"
#include "Platform/UI/NavigationController.h"
#include "tests/Classes/UI/UIMessage/ChatScreenFixture.h"

namespace chatscreen {
namespace {

TEST_F(ChatScreenTest, AMessageOfTheOpenChatIsStoredSeenReceiptedOnceAndShown) {
    logIn();
    auto& application = pf::ui::Application::sharedApplication();
    auto app = std::make_shared<BrevixAppDelegate>();
    application.setDelegate(app);
    app->registerObservers(application);
    app->loadNormalView();
    pf::Singletons::install<ZrKernelScreens>(std::make_shared<BrevixKernelScreens>());
    auto tabNav = std::dynamic_pointer_cast<pf::ui::NavigationController>(app->tab()->selectedViewController());
    ASSERT_TRUE(tabNav);
    chat = VellChatViewController::initWithMobile(kContact);
    tabNav->pushViewControllerAnimated(chat, false);
    t::advance(1);
    const size_t receiptsBefore = server.received("CMD_CSMsgReaded").size();

    PLENN::SCPushMsg msg;
    msg.head.msgType = 1;
    msg.head.svrId = 4242;
    msg.head.time = int64_t(kStart);
    msg.head.from.tel = std::string("86") + kContact;
    msg.head.from.type = 1;
    const std::string text = "你在吗";
    msg.payload = pf::Data(text.begin(), text.end());
    auto frame = FakeMessagingServer::reply("CMD_SCPushMsg", msg);
    frame.encryptType = 2;
    server.push(frame);

    ASSERT_TRUE(waitFor([&] { return !chat->data().empty() && chat->data().back()->svrid == 4242; }));
    EXPECT_EQ(chat->data().back()->content, text);
    ASSERT_TRUE(waitFor([&] { return server.received("CMD_CSMsgReaded").size() == receiptsBefore + 1; }));
    t::advance(2);
    EXPECT_EQ(server.received("CMD_CSMsgReaded").size(), receiptsBefore + 1);
    auto stored = ZrDataCenter::GetInstance().getMessagesWithMobilePageIsGroup(std::string(kContact), 1, false);
    ASSERT_EQ(stored.size(), 1u);  // the invitation tip went: the peer writes, so has an account
    EXPECT_EQ(stored[0]->svrid, 4242);
    EXPECT_EQ(stored[0]->state, 11);
    EXPECT_EQ(ZrDataCenter::GetInstance().getAllUnreadMessagesFromTelephoneNumberIsGroup(kContact, false), 0);

    tabNav->popViewControllerAnimated(false);
    chat.reset();
    t::advance(1);
    application.setDelegate({});
    VellABSystem::closeSystem();
}

}  // namespace
}  // namespace chatscreen
