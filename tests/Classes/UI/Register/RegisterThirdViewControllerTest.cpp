// The name step: refusing a blank name, finishing with or without an upload, the completion
// of an earlier account's name, the card editor in first-use mode, and the own number's
// contact information.
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/UI/Contacts/BusinessCardViewController.h"
#include "Classes/UI/UIBase/Widget/NvWeakTipsView.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/NavigationItem.h"
#include "tests/Classes/UI/Register/RegistrationFixture.h"

namespace {

using namespace registration;
using namespace pf::ui;
using Third = RegisterThirdViewController;

class NameStepTest : public RegistrationTest {
protected:
    void SetUp() override {
        RegistrationTest::SetUp();
        ZrDataCenter::GetInstance().setMobile(std::string(kNewNumber));
        pf::NotificationCenter::defaultCenter().addObserver(listener, Third::kActivationAlert, nullptr,
                                                            [this](const pf::Notification& n) {
                                                                alerts.push_back(n.object.toString());
                                                            });
    }
    // The own card as the contacts hold it after the activation.
    void ownCard(const std::string& nickname) {
        contacts->AddSingleContact(kNewNumber);
        contacts->GetContactFullInfo(kNewNumber)->setNickname(nickname);
    }
    // The step as the code step opens it, at the top of the registration over the presenter.
    std::shared_ptr<Third> open(bool withDelegate = true, bool update = false) {
        auto step = std::make_shared<Third>();
        if (withDelegate) step->setDelegate(std::static_pointer_cast<NvRegisterViewControllerDelegate>(presenter));
        step->setMobileString(kNewNumber);
        step->setUpdate(update);
        step->navigationItem()->setHidesBackButton(true);
        if (update) {
            root->pushViewControllerAnimated(step, false);
        } else {
            presenter->presentModalViewControllerAnimated(NvNavigationController::withRootViewController(step), false);
        }
        t::advance(1);
        return step;
    }
    static void finish(Third& step) {
        t::tap(*step.navigationItem()->rightBarButtonItem()->customView());
        t::advance(1);
    }
    int uploads() const { return static_cast<int>(sessiontest::SessionTest::only({"reqSetUserInfo"}).size()); }

    std::vector<std::string> alerts;
    std::shared_ptr<pf::Object> listener = std::make_shared<pf::Object>();
};

TEST_F(NameStepTest, ABlankNameIsRefusedAndTheFieldEmptied) {
    ownCard("");
    auto step = open();
    EXPECT_EQ(step->title(), "设置个人名片");
    for (const std::string blank : {"", "   ", " \t\n "}) {
        for (bool toCard : {false, true}) {
            step->codeTextField()->setText(blank);
            if (toCard) tap(step->verCodeBtn());
            else finish(*step);
            ASSERT_TRUE(alert()) << "[" << blank << "]";
            EXPECT_EQ(alert()->message(), "请你填写个人姓名");
            answer("确定");
            EXPECT_EQ(step->codeTextField()->text(), "");
        }
    }
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(presenter->finished, 0);
    EXPECT_EQ(uploads(), 0);
    EXPECT_FALSE(presentedTop<BusinessCardViewController>(*step));
}

TEST_F(NameStepTest, AnUnchangedNameUploadsNothingAndStillEndsTheRegistration) {
    ownCard("小王");
    auto step = open();
    EXPECT_EQ(step->codeTextField()->text(), "小王") << "prefilled from the own card";
    EXPECT_EQ(NvWeakTipsView::shareInstance().tipsString(), "恭喜你，已成功注册通讯录");
    finish(*step);
    EXPECT_EQ(uploads(), 0);
    EXPECT_EQ(alerts, (std::vector<std::string>{"NOMatchUser"}));
    EXPECT_EQ(presenter->finished, 1);
    EXPECT_FALSE(presenter->modalViewController());
}

TEST_F(NameStepTest, AChangedNameIsUploadedOnTheOwnCard) {
    auto step = open();
    step->codeTextField()->setText("王小二");
    finish(*step);
    EXPECT_EQ(uploads(), 1);
    ASSERT_TRUE(contacts->GetContactFullInfo(kNewNumber));
    EXPECT_EQ(contacts->GetContactNetName(kNewNumber), std::optional<std::string>("王小二"));
    EXPECT_EQ(step->respSingleContactInfoStatus(), Third::kStatusUploaded);
    EXPECT_EQ(presenter->finished, 1);
}

TEST_F(NameStepTest, CompletingAnEarlierAccountsNameReturnsToTheRootSilently) {
    ownCard("小王");
    NvWeakTipsView::shareInstance().setTipsString("");
    auto step = open(false, true);
    EXPECT_EQ(step->codeTextField()->text(), "") << "no prefill";
    EXPECT_EQ(NvWeakTipsView::shareInstance().tipsString(), "") << "no congratulation";
    step->codeTextField()->setText("小王");
    finish(*step);
    EXPECT_EQ(root->topViewController(), presenter);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(presenter->finished, 0);
}

TEST_F(NameStepTest, WithoutADelegateTheStepClosesTheRegistrationItself) {
    ownCard("小王");
    auto step = open(false);
    finish(*step);
    EXPECT_EQ(alerts, (std::vector<std::string>{"NOMatchUser"}));
    EXPECT_EQ(presenter->finished, 0);
    EXPECT_FALSE(presenter->modalViewController());
}

TEST_F(NameStepTest, TheCardEditorOpensInFirstUseModeAndItsFinishEndsTheRegistration) {
    ownCard("小王");
    auto step = open();
    step->codeTextField()->setText("王小二");
    tap(step->verCodeBtn());
    EXPECT_EQ(step->respSingleContactInfoStatus(), Third::kStatusCardOpened);
    EXPECT_EQ(uploads(), 0) << "the own card was known; the editor uploads";
    auto editor = presentedTop<BusinessCardViewController>(*step);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isEdit());
    editor->dismissViewController();
    t::advance(1);
    EXPECT_EQ(presenter->finished, 1);
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_FALSE(presenter->modalViewController());
}

TEST_F(NameStepTest, OnlyTheOwnNumbersInformationCounts) {
    ownCard("小王");
    auto step = open();
    step->codeTextField()->setText("小王");
    tap(step->verCodeBtn());
    // Back from the editor, the step hears the contacts again.
    step->navigationController()->dismissModalViewControllerAnimated(false);
    t::advance(1);
    auto& center = pf::NotificationCenter::defaultCenter();
    center.postNotification("CONTACT_INFO_EVENT", pf::Value(std::string("13900139000")));
    t::advance(1);
    EXPECT_EQ(step->navigationController()->topViewController(), step);
    center.postNotification("CONTACT_INFO_EVENT", pf::Value(std::string(kNewNumber)));
    t::advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<BusinessCardViewController>(step->navigationController()->topViewController()));
    EXPECT_FALSE(pf::UserDefaults::standard().boolean("HaveNickName"));
}

}  // namespace
