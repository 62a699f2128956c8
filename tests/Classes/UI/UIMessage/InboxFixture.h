// The message inbox of the tools tab inside the application's own delegate and tab bar, over
// the chat screen's fixture: the real session logged in to the fake messaging server, the
// real message manager and store, contacts 王小明 (kContact) and 张三 (kZhang) in the phone's
// store; the name step already done.
#pragma once

#include "Classes/App/BrevixAppDelegate.h"
#include "Classes/App/BrevixKernelScreens.h"
#include "Classes/Kernel/Contacts/VellABSystem.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCPushMsg.h"
#include "Classes/UI/Tools/NvToolViewController.h"
#include "Classes/UI/UIBase/Widget/HighlightLabel.h"
#include "Classes/UI/UIBase/Widget/NvStatusBar.h"
#include "Classes/UI/UIBase/Widget/NvStatusManager.h"
#include "Classes/UI/UIBase/Widget/NvTabViewController.h"
#include "Classes/UI/UIMessage/JKTesvarViewController.h"
#include "Classes/UI/UIMessage/SSGroupCell.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableView.h"
#include "tests/Classes/UI/UIMessage/ChatScreenFixture.h"

namespace chatscreen {

constexpr const char* kZhang = "13600136000";

class InboxTest : public ChatScreenTest {
protected:
    void SetUp() override {
        testsupport::PersonFields zhang;
        zhang.lastName = "张三";
        zhang.phones = {{pf::ab::labels::Mobile, kZhang}};
        book.addPerson(zhang);
        ChatScreenTest::SetUp();
        pf::UserDefaults::standard().set("HaveNickName", true);
    }
    void TearDown() override {
        if (tabNav()) tabNav()->popToRootViewControllerAnimated(false);
        inbox.reset();
        t::advance(1);
        NvStatusManager::sharedManager().popAllMessageStatus();
        pf::ui::Application::sharedApplication().setDelegate({});
        app.reset();
        VellABSystem::closeSystem();
        ChatScreenTest::TearDown();
    }

    // Logged in, the application's tab bar up; the inbox made but not shown.
    void startApp() {
        logIn();
        auto& application = pf::ui::Application::sharedApplication();
        app = std::make_shared<BrevixAppDelegate>();
        application.setDelegate(app);
        app->registerObservers(application);
        app->loadNormalView();
        pf::Singletons::install<ZrKernelScreens>(std::make_shared<BrevixKernelScreens>());
        tools = app->tab()->toolController();
        inbox = tools->getPlennMessageListObject();
        t::advance(1);
    }
    // The inbox on the tools tab's stack, appeared.
    void showInbox() {
        app->tab()->setActiveTab(NvToolViewController::kToolsTab);
        t::advance(0.5);
        tools->showPlennMessageList(false);
        t::advance(1);
    }
    std::shared_ptr<pf::ui::NavigationController> tabNav() const {
        return tools ? tools->navigationController() : nullptr;
    }
    // A text of the peer, pushed by the server (a one-to-one message), and its arrival.
    void pushText(const std::string& from, int64_t svrid, const std::string& text) {
        PLENN::SCPushMsg msg;
        msg.head.msgType = 1;
        msg.head.svrId = svrid;
        msg.head.time = int64_t(kStart) + svrid;
        msg.head.from.tel = std::string("86") + from;
        msg.head.from.type = 1;
        msg.payload = pf::Data(text.begin(), text.end());
        auto frame = FakeMessagingServer::reply("CMD_SCPushMsg", msg);
        frame.encryptType = 2;
        server.push(frame);
        ASSERT_TRUE(waitFor([&] {
            return !inbox->contentData().empty() && inbox->contentData()[0]->svrid == svrid;
        })) << text;
    }
    // The texts of the inbox rows as they are drawn, from the top.
    std::vector<std::string> rowNames() {
        std::vector<std::string> out;
        auto table = inbox->listTableView();
        for (int i = 0; i < table->numberOfRowsInSection(0); ++i)
            if (auto cell = std::dynamic_pointer_cast<SSGroupCell>(table->cellForRowAtIndexPath({0, i})))
                out.push_back(cell->nameLabel()->text());
        return out;
    }
    std::shared_ptr<SSGroupCell> row(int i) {
        inbox->listTableView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<SSGroupCell>(inbox->listTableView()->cellForRowAtIndexPath({0, i}));
    }
    // A contact's name as the address book composes it.
    static std::string nameOf(const std::string& number) { return ZrContactManager::GetInstance().GetContactNickName(number); }
    static std::string notice(const std::string& key) {
        auto bar = NvStatusManager::sharedManager().findStatusBarInAnyStack(key);
        return bar ? bar->alertTitle() : "";
    }
    // A stored group with its name and members' messages.
    static void makeGroup(const std::string& id, const std::string& name) {
        ZrGroupManager::GetInstance().InsetGroup(id);
        ZrGroupManager::GetInstance().ReqGroupModifyNameName(id, name);
    }
    static Entity storeGroupMessage(const std::string& group, const std::string& from, int64_t svrid, double time,
                                    int state = 2, const std::string& text = "大家好") {
        auto m = storetest::entity(from, svrid, E::kFlagReceived, state, time, E::kTypeText, text);
        m->groupid = group;
        EXPECT_TRUE(ZrDataCenter::GetInstance().insertMessage(m));
        return m;
    }

    std::shared_ptr<BrevixAppDelegate> app;
    std::shared_ptr<NvToolViewController> tools;
    std::shared_ptr<JKTesvarViewController> inbox;
};

}  // namespace chatscreen
