// The contact detail screen over a real store: its rows, the card text, the safe URLs, the
// menu and deleting, and a screenshot of a contact with two phones and a photo.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/Kernel/Contacts/NvCircleManager.h"
#include "Classes/Kernel/Contacts/NvExpressRecord.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/UI/Contacts/NvPersonViewController.h"
#include "Classes/UI/Contacts/NvPersonViewPhoneCell.h"
#include "Classes/UI/Contacts/NvTableViewCustomCell.h"
#include "Classes/UI/Contacts/NvContactSelectController.h"
#include "Classes/UI/Register/NvRegisterViewController.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/UI/Tools/NvToolViewController.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIBase/Widget/NvTabViewController.h"
#include "Classes/UI/UIMessage/VellChatViewController.h"
#include "Classes/UI/UIBase/Widget/UIOSCallManager.h"
#include "Platform/AddressBook/FaultInjection.h"
#include "Platform/AddressBook/Property.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Singletons.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/MailComposeViewController.h"
#include "Platform/UI/MessageComposeViewController.h"
#include "Platform/UI/NewPersonViewController.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/Classes/UI/Contacts/ContactScreensFixture.h"
#include "tests/support/AddressBookFixture.h"
#include "tests/support/TestEnvironment.h"

using namespace pf::ui;
namespace t = pf::ui::testing;
namespace labels = pf::ab::labels;

namespace {

// Runs the detail screen over an address book with three saved contacts: one with two phones, an
// e-mail and a photo, one with a name alone, and one with a single phone and an awkward e-mail
// address. Most tests open a contact by record ID through show(), press a button or select a row,
// answer the sheet or alert that follows and then look at what was presented, opened or stored.
// Time is manual, so delayed steps move on with `t::advance`.
class PersonScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        testsupport::PersonFields fields;
        fields.lastName = "王";
        fields.firstName = "小明";
        fields.organization = "星辰科技";
        // Stored with a space and a dash on purpose: the tests expect the screen to show and use
        // "13800138000" and "01062345678".
        fields.phones = {{labels::Mobile, "138 0013 8000"}, {labels::Home, "010-62345678"}};
        fields.emails = {{labels::Work, "wang@example.com"}};
        fields.photo = true;
        auto wang = fixture.addPerson(fields);
        testsupport::PersonFields bare;
        bare.firstName = "空";
        auto empty = fixture.addPerson(bare);
        testsupport::PersonFields li;
        li.firstName = "李雷";
        li.phones = {{labels::Mobile, "13912345678"}};
        li.emails = {{labels::Home, kOddMail}};
        auto one = fixture.addPerson(li);
        ASSERT_TRUE(fixture.save());
        // The record IDs are read after the save, when the store has settled them, and the contact
        // model starts up last so that it finds all three people.
        id = wang->recordID();
        bareId = empty->recordID();
        liId = one->recordID();
        VellABAddressBook::startup();
        screen = t::makeScreen();
    }
    void TearDown() override {
        // The handlers sit on the shared application, and some of them capture a test's local
        // variables by reference. Left in place, they would write to variables that no longer
        // exist.
        for (const char* scheme : {"tel", "mailto", "facetime"})
            Application::sharedApplication().setURLHandlerForScheme(scheme, {});
        // An injected failure that was not used up would otherwise hit a save of the next test.
        pf::ab::FaultInjection::reset();
        VellABAddressBook::cleanup();
    }
    // The space, the "?" and the second "@" show whether an address is escaped. Put raw into a
    // mail URL, the part after "?" would read as a cc field and add a recipient.
    static constexpr const char* kOddMail = "li lei@example.com?cc=boss@example.com";

    // The screen presented over the stack, as T or as the top of its own stack.
    template <class T>
    std::shared_ptr<T> presented() const {
        // Needs `nav`, so show() has to come first. The result is null when nothing is presented
        // or the type does not fit, which is why callers assert on it.
        auto modal = nav->modalViewController();
        if (auto screen = std::dynamic_pointer_cast<T>(modal)) return screen;
        auto stack = std::dynamic_pointer_cast<NavigationController>(modal);
        return stack ? std::dynamic_pointer_cast<T>(stack->topViewController()) : nullptr;
    }
    // Empty when no sheet is up, so a missing sheet fails the comparison instead of crashing.
    static std::vector<std::string> sheetButtons() {
        std::vector<std::string> titles;
        if (auto sheet = t::findViewOfClass<ActionSheet>())
            for (int i = 0; i < sheet->numberOfButtons(); ++i) titles.push_back(sheet->buttonTitleAtIndex(i));
        return titles;
    }

    // Builds a fresh stack on each call, with a plain controller at the bottom. That controller
    // gives the detail screen something to pop back to, so a test can tell leaving from staying.
    std::shared_ptr<NvPersonViewController> show(int32_t recordID) {
        auto person = NvPersonViewController::create();
        person->setExpressRecord(gVellABAddressBook->expressRecordWithRecordID(recordID));
        nav = NvNavigationController::withRootViewController(std::make_shared<NvCommonController>());
        screen->setRootViewController(nav);
        t::runUntilIdle();
        nav->pushViewControllerAnimated(person, false);
        t::runUntilIdle();
        return person;
    }

    testsupport::AddressBookFixture fixture;
    int32_t id = 0, bareId = 0, liId = 0;
    std::shared_ptr<Window> screen;
    std::shared_ptr<NvNavigationController> nav;
};

// Flattens rows to "label=value", so label and value are compared in one string.
std::vector<std::string> labelsOf(const std::vector<std::shared_ptr<NvPersonViewModel>>& rows) {
    std::vector<std::string> out;
    for (auto& r : rows) out.push_back(r->label + "=" + r->value);
    return out;
}

}  // namespace

TEST_F(PersonScreenTest, ContactRowsHeaderAndScreenshot) {
    auto person = show(id);
    const auto& m = person->models();
    // Section 0 holds the phones and section 1 the e-mail followed by the circles row; the index
    // paths used in other tests rely on this layout.
    ASSERT_EQ(m.size(), 3u);
    ASSERT_EQ(m[0].size(), 2u);
    EXPECT_EQ(m[0][0]->modelType, NvPersonViewModel::kPhone);
    EXPECT_EQ(m[0][0]->value, "13800138000");
    EXPECT_EQ(labelsOf(m[1]).back(), "群组= ");  // no circle: a single space
    EXPECT_EQ(m[1][0]->value, "wang@example.com");
    // Last name first, with a space between the parts.
    EXPECT_EQ(person->headerView()->titleLabel()->text(), "王 小明");
    EXPECT_EQ(person->headerView()->companyLabel()->text(), "星辰科技");
    EXPECT_EQ(person->title(), "名片");
    EXPECT_TRUE(t::findViewByText("13800138000"));
    EXPECT_TRUE(t::findViewByText("发送短信"));

    t::runUntilIdle();
    // The first phone's separator spans the group's body, not the table's inset plus ten.
    auto first = std::dynamic_pointer_cast<NvTableViewCustomCell>(
        person->personTableView()->cellForRowAtIndexPath(IndexPath::indexPathForRowInSection(0, 0)));
    ASSERT_TRUE(first);
    // The line's x is relative to its cell, so the two offsets are added to get its place in the
    // table: it runs from 10 to 310.
    EXPECT_EQ(first->frame().x() + first->lineImageView()->frame().x(), 10);
    EXPECT_EQ(first->lineImageView()->frame().width(), 300);
    ASSERT_TRUE(t::saveScreenshot(testsupport::homePath() + "/person.png"));
    // With the variable set, a copy is kept outside the test's home directory. Its result is not
    // checked, so a bad path does not fail the test.
    if (const char* keep = std::getenv("BREVIX_SCREENSHOT_DIR")) t::saveScreenshot(std::string(keep) + "/person.png");
}

TEST_F(PersonScreenTest, ContactWithoutFieldsKeepsThreeSections) {
    auto person = show(bareId);
    const auto& m = person->models();
    // Sections without rows stay in place, so the circles row is found in section 1 for this
    // contact too.
    ASSERT_EQ(m.size(), 3u);
    EXPECT_TRUE(m[0].empty());
    ASSERT_EQ(m[1].size(), 1u);
    EXPECT_EQ(m[1][0]->modelType, NvPersonViewModel::kCircles);
    EXPECT_TRUE(m[2].empty());
    // With no number there is nobody to write to, and the screen says so instead of opening a
    // composer.
    person->SMSSendButtonPressed();
    EXPECT_TRUE(t::findViewByText("没找到电话号码"));
    EXPECT_TRUE(t::answerAlert("确定"));
}

TEST_F(PersonScreenTest, StrangerHasNoRowsBeforeACardIsAtHand) {
    auto person = NvPersonViewController::create();
    // A stranger has no stored record, just the number, so no rows can be built from the address
    // book.
    person->setIsStranger(true);
    person->setMobileAccount("13912345678");
    nav = NvNavigationController::withRootViewController(person);
    screen->setRootViewController(nav);
    t::runUntilIdle();
    EXPECT_TRUE(person->models().empty());
    EXPECT_EQ(person->personTableView()->tableFooterView(), person->footerView());
    // The button's tag doubles as the screen's state. With this value a reload builds rows from
    // the number given above.
    person->footerView()->exchangeButton()->setTag(NvPersonViewController::kSaveReceivedCard);
    person->reloadDataAndRefleshView();
    // One section here, against the three of a stored contact.
    ASSERT_EQ(person->models().size(), 1u);
    EXPECT_EQ(labelsOf(person->models()[0]), (std::vector<std::string>{"电话=13912345678"}));
}

TEST_F(PersonScreenTest, CardTextNumbersRepeatedLabels) {
    auto person = show(id);
    auto text = person->cardInformationShare();
    // `rfind` with position 0 matches at the very start or not at all, so this checks a prefix.
    EXPECT_EQ(text.rfind("姓名:王 小明;", 0), 0u) << text;
    EXPECT_NE(text.find(":13800138000;"), std::string::npos) << text;
    // The circles row is on the screen but must stay out of the text that is sent to others.
    EXPECT_EQ(text.find("群组"), std::string::npos);
}

TEST(NvPersonViewController, UrlsCarryOnlyDialCharactersOrEscapes) {
    // Characters that cannot be dialled are dropped, not escaped: the dash, the space and all of
    // ";x=&y" go, and the eleven digits remain.
    EXPECT_EQ(NvPersonViewController::telURL("138-0013 8000;x=&y"), "tel://13800138000");
    // "+", "#" and "*" can be dialled, so they stay, but as %2B, %23 and %2A. A raw "#" would
    // start a URL fragment and cut the number short.
    EXPECT_EQ(NvPersonViewController::telURL("+86 10#*"), "tel://%2B8610%23%2A");
    // Here nothing is dropped. The "?" turns into %3F, so "cc=e" stays part of the address and
    // cannot become a field of its own.
    EXPECT_EQ(NvPersonViewController::mailURL("a b@c.d?cc=e"), "mailto://a%20b%40c.d%3Fcc%3De");
    // The slashes are escaped and the dots are not, so the address remains one piece instead of a
    // path.
    EXPECT_EQ(NvPersonViewController::facetimeURL("x/../y"), "facetime://x%2F..%2Fy");
}

TEST_F(PersonScreenTest, DeleteFromTheMenuRemovesTheContactAndLeaves) {
    auto person = show(id);
    person->menuButtonPressed();
    EXPECT_TRUE(t::answerAlert("删除联系人"));
    // The confirmation comes up after the menu has closed, so the loop has to run before its
    // button can be found.
    t::runUntilIdle();
    EXPECT_TRUE(t::findViewByText("确定"));
    EXPECT_TRUE(t::answerAlert("确定"));
    t::runUntilIdle();
    EXPECT_FALSE(gVellABAddressBook->fullRecordWithRecordID(id));
    // The top controller is the first one again, which means the detail screen was popped.
    EXPECT_EQ(nav->topViewController().get(), nav->viewControllers().front().get());
}

TEST_F(PersonScreenTest, SmsGoesToTheOnlyNumberAtOnceOrToTheChosenOne) {
    MessageComposeViewController::setCanSendText(true);
    // The navigation stack keeps the screen alive after the temporary pointer is gone. With a
    // single number no sheet comes in between.
    show(liId)->SMSSendButtonPressed();
    t::advance(1);
    auto composer = presented<MessageComposeViewController>();
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->recipients(), (std::vector<std::string>{"13912345678"}));
    EXPECT_EQ(composer->body(), "");
    // Ends the composer through the shared call manager, which takes its result, and lets it leave
    // before the next contact is shown.
    UIOSCallManager::sharedManager().messageComposeViewControllerDidFinishWithResult(*composer,
                                                                                   MessageComposeResult::Cancelled);
    t::advance(1);

    auto wang = show(id);
    wang->SMSSendButtonPressed();
    t::runUntilIdle();
    EXPECT_EQ(t::findViewOfClass<ActionSheet>()->tag(), NvPersonViewController::kSheetSmsNumber);
    // The sheet offers the numbers in their cleaned form, and the chosen title is what the
    // composer then gets as recipient.
    EXPECT_EQ(sheetButtons(), (std::vector<std::string>{"13800138000", "01062345678", "取消"}));
    ASSERT_TRUE(t::answerAlert("01062345678"));
    t::advance(1);
    composer = presented<MessageComposeViewController>();
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->recipients(), (std::vector<std::string>{"01062345678"}));
}

TEST_F(PersonScreenTest, FacetimeOpensEscapedAddresses) {
    auto person = show(liId);
    // No handler for the scheme is set yet, so the screen has to explain that it cannot start the
    // call.
    person->NvFacetimeSendButtonPressed();
    EXPECT_TRUE(t::findViewByText(
        "无法启动facetime, 请检查你的设备是否支持facetime功能, 以及相应facetime设置是否正确。"));
    ASSERT_TRUE(t::answerAlert("确定"));

    std::vector<std::string> opened;
    // From here on the scheme can be opened, and each URL is kept for the comparison at the end.
    Application::sharedApplication().setURLHandlerForScheme("facetime", [&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The e-mail comes before the phones; a chosen one is opened escaped.
    person->NvFacetimeSendButtonPressed();
    t::runUntilIdle();
    EXPECT_EQ(sheetButtons(), (std::vector<std::string>{kOddMail, "13912345678", "取消"}));
    ASSERT_TRUE(t::answerAlert(kOddMail));
    // The whole address is one escaped piece: the space is %20, "?" is %3F, "=" is %3D and both
    // "@" are %40.
    EXPECT_EQ(opened, (std::vector<std::string>{"facetime://li%20lei%40example.com%3Fcc%3Dboss%40example.com"}));
}

TEST_F(PersonScreenTest, MailRowComposesToTheAddressOrSaysThereIsNoAccount) {
    auto person = show(liId);
    ASSERT_EQ(person->models()[1][0]->value, kOddMail);
    // Without anything that takes mail the row says so.
    ASSERT_TRUE(t::selectRow(*person->personTableView(), {1, 0}));
    EXPECT_TRUE(t::findViewByText("无法发送，请检查邮件功能是否可用。"));
    ASSERT_TRUE(t::answerAlert("确定"));

    int urlsOpened = 0;
    // The handler makes the scheme available and counts what is opened through it. The count has
    // to stay at 0, because the mail goes through the composer and not through a URL.
    Application::sharedApplication().setURLHandlerForScheme("mailto", [&](const std::string&) {
        ++urlsOpened;
        return true;
    });
    // The scheme can be opened now but no account is set up, which has to give a different message
    // from the one before.
    MailComposeViewController::setCanSendMail(false);
    ASSERT_TRUE(t::selectRow(*person->personTableView(), {1, 0}));
    t::runUntilIdle();
    EXPECT_TRUE(t::findViewByText("您还没有设置电子邮件账户"));
    EXPECT_TRUE(t::findViewByText("请设置好您的账户后再发送电子邮件。"));
    // The alert stands alone: no composer may have been presented behind it.
    EXPECT_FALSE(nav->modalViewController());
    ASSERT_TRUE(t::answerAlert("确定"));

    MailComposeViewController::setCanSendMail(true);
    ASSERT_TRUE(t::selectRow(*person->personTableView(), {1, 0}));
    t::advance(1);
    auto composer = std::dynamic_pointer_cast<MailComposeViewController>(nav->modalViewController());
    ASSERT_TRUE(composer);
    // The address goes in as it is, unescaped, and alone.
    EXPECT_EQ(composer->toRecipients(), (std::vector<std::string>{kOddMail}));
    EXPECT_EQ(urlsOpened, 0);
    composer->cancel();
    t::advance(1);
    EXPECT_FALSE(nav->modalViewController());
}

TEST_F(PersonScreenTest, MenuEditsTheContactOrSharesItsCardBySms) {
    auto person = show(id);
    person->menuButtonPressed();
    t::runUntilIdle();
    auto sheet = t::findViewOfClass<ActionSheet>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->tag(), NvPersonViewController::kSheetMenu);
    // A fresh installation has the home-screen shortcut tool; "删除联系人" is the destructive entry.
    EXPECT_EQ(sheetButtons(), (std::vector<std::string>{"编辑联系人", "短信分享名片", "创建桌面大头贴", "删除联系人", "取消"}));
    // The delete entry is fourth of five, just ahead of the cancel button.
    EXPECT_EQ(sheet->destructiveButtonIndex(), 3);
    ASSERT_TRUE(t::answerAlert("编辑联系人"));
    t::advance(1);
    auto editor = presented<NewPersonViewController>();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(editor->displayedPerson());
    // The editor has to work on this contact, not on a new one.
    EXPECT_EQ(editor->displayedPerson()->recordID(), id);
    // The editor is closed through the call manager, and must be gone before the menu is used
    // again on the screen below.
    UIOSCallManager::sharedManager().dismissNewPersonViewController();
    t::advance(1);

    person->menuButtonPressed();
    ASSERT_TRUE(t::answerAlert("短信分享名片"));
    t::advance(1);
    EXPECT_TRUE(presented<NvContactSelectController>());
    // While the recipients are being chosen, the screen itself holds the pending message: the flag
    // says that one is to be sent, and the text equals the card text.
    EXPECT_TRUE(person->isSendSMS());
    EXPECT_EQ(person->smsMessage(), std::optional<std::string>(person->cardInformationShare()));
}

TEST_F(PersonScreenTest, RefusedDeleteKeepsTheContactItsCirclesAndTheScreen) {
    auto wang = gVellABAddressBook->expressRecordWithRecordID(id);
    // Puts the contact into a circle first, so the test can see whether the membership survives a
    // delete that fails.
    ASSERT_TRUE(gVellABAddressBook->getNvCircleManager()->addCircleWithNameWithNvGroupIDWithMembersShouldNotification(
        "同事", std::nullopt, {wang}, false));
    auto person = show(id);
    // Armed after the circle is in place, so the one save that is refused is the delete's.
    pf::ab::FaultInjection::failSaves(1);
    // Goes straight to the step after the confirmation, without the menu and the sheet.
    person->comfiredRemoveRecord();
    t::runUntilIdle();
    EXPECT_TRUE(t::findViewByText("删除联系人失败"));
    ASSERT_TRUE(t::answerAlert("确定"));
    EXPECT_TRUE(gVellABAddressBook->fullRecordWithRecordID(id));
    // The failed save may have reloaded the model, circles included: ask the current one.
    EXPECT_TRUE(gVellABAddressBook->getNvCircleManager()->isMemberBelongToCircleAtIndex(
        gVellABAddressBook->expressRecordWithRecordID(id), 0));
    // The screen may leave after a successful delete; here it has to stay, since its contact is
    // still there.
    EXPECT_EQ(nav->topViewController(), person);
}

TEST_F(PersonScreenTest, ChatWithoutAUsableAccountOffersTheRegistration) {
    auto person = show(id);
    person->NvMessageSendButtonPressed();
    t::runUntilIdle();
    auto alert = t::findViewOfClass<AlertView>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), NvPersonViewController::kAlertRegister);
    EXPECT_EQ(alert->message(), "请注册通讯录后，再进行Plenn会话");
    // Declining just closes the alert, and the screen can ask again at the next press.
    ASSERT_TRUE(t::answerAlert("以后再说"));
    EXPECT_FALSE(nav->modalViewController());

    person->NvMessageSendButtonPressed();
    ASSERT_TRUE(t::answerAlert("现在注册"));
    t::advance(1);
    auto registration = presented<NvRegisterViewController>();
    ASSERT_TRUE(registration);
    // The screen is cast to the interface before the addresses are compared, because a base class
    // part may lie at another address than the object itself.
    EXPECT_EQ(registration->delegate().get(), static_cast<NvRegisterViewControllerDelegate*>(person.get()));
}

TEST_F(PersonScreenTest, ChatOpensOverTheToolsTabWithTheChosenNumber) {
    ZrDataCenter::initData();
    // An own number and an active state make the account usable. Without one, the button would
    // offer the registration instead of a chat.
    ZrDataCenter::GetInstance().setMobile(std::string("13999999999"));
    ZrApplicationState::GetInstance().setActiveState(1);
    // The chat opens in another tab, which the single stack built by show() could not reveal, so
    // this test uses the real tab controller.
    auto tab = std::make_shared<NvTabViewController>();
    tab->init();
    screen->setRootViewController(tab);
    tab->setActiveTab(1);
    t::runUntilIdle();
    const auto openFrom = [&](int32_t record) {
        auto person = NvPersonViewController::create();
        person->setExpressRecord(gVellABAddressBook->expressRecordWithRecordID(record));
        // A chat leaves the tools tab selected, so the second call has to go back to the contacts
        // tab before it pushes.
        tab->setActiveTab(1);
        tab->contactViewController()->navigationController()->pushViewControllerAnimated(person, false);
        t::advance(1);
        person->NvMessageSendButtonPressed();
        t::advance(1);
    };
    // Lets the tab switch finish, then returns the top of the tools stack, or null when that is
    // not a chat.
    const auto chat = [&] {
        t::advance(1);
        EXPECT_EQ(tab->selectedIndex(), 2);
        return std::dynamic_pointer_cast<VellChatViewController>(
            tab->toolController()->navigationController()->topViewController());
    };
    // One number: the chat at once, in text mode.
    openFrom(liId);
    auto li = chat();
    ASSERT_TRUE(li);
    EXPECT_EQ(li->peerTelNo(), "13912345678");
    EXPECT_EQ(li->initChatToolSelectedIndex(), 2);
    // Just the root is left on the contacts tab: the detail screen was removed when the chat
    // opened.
    EXPECT_EQ(tab->contactViewController()->navigationController()->viewControllers().size(), 1u);
    // Two: the sheet of their key forms picks one.
    openFrom(id);
    ASSERT_TRUE(t::answerAlert("01062345678"));
    auto wang = chat();
    ASSERT_TRUE(wang);
    EXPECT_EQ(wang->peerTelNo(), "01062345678");
}

TEST_F(PersonScreenTest, PhoneTapIsCountedAndSaysWhenThePhoneCannotDial) {
    // Installed before the screen is shown, so that what it reports goes to the recorder.
    auto reports = std::make_shared<ReportRecorder>();
    pf::Singletons::install<ZrReportManager>(reports);
    auto person = show(liId);
    // No handler for calls is set, so the tap ends in an alert, yet it still counts as a click.
    ASSERT_TRUE(t::selectRow(*person->personTableView(), {0, 0}));
    EXPECT_TRUE(t::findViewByText("无法拨打号码，请检查电话功能是否可用。"));
    ASSERT_TRUE(t::answerAlert("确定"));

    Application::sharedApplication().setURLHandlerForScheme("tel", [](const std::string&) { return true; });
    ASSERT_TRUE(t::selectRow(*person->personTableView(), {0, 0}));
    t::runUntilIdle();
    EXPECT_FALSE(t::findViewOfClass<AlertView>());
    // Both taps count as clicks, but one of them reached the dialer.
    EXPECT_EQ(reports->count("EMID_PHONEBOOK_CONTACT_CLICK_PHONENUMBER_CALL"), 2u);
    EXPECT_EQ(reports->count("EMID_PhoneBook_Call_Out"), 1u);  // the dialer placed the call
    // One interval per report: two clicks and one placed call make three.
    EXPECT_EQ(reports->intervals, (std::vector<double>{86400, 86400, 86400}));
}

TEST_F(PersonScreenTest, ASwipeOnACardRowOffersNoDelete) {
    auto person = show(id);
    t::runUntilIdle();
    auto mail = person->personTableView()->cellForRowAtIndexPath(IndexPath::indexPathForRowInSection(0, 1));
    ASSERT_TRUE(mail);
    // Swipes the e-mail row, a row type other than the phones, in the direction that would reveal
    // a delete button.
    t::swipe(*mail, unsigned(pf::ui::SwipeDirection::Left));
    t::runUntilIdle();
    // The search is limited to this cell, so the same text elsewhere on the screen cannot affect
    // it.
    EXPECT_FALSE(t::findViewByText("删除", mail.get()));
}

TEST(NvPersonViewPhoneCellTest, AFourteenCharacterNumberShowsWholeBesideItsLocation) {
    auto cell = NvPersonViewPhoneCell::create(pf::ui::TableViewCellStyle::Value2, "phoneCellIdentifier");
    const auto fits = [](const pf::ui::Label& label) {
        // The half point absorbs rounding between the measured text and the label's width.
        return label.bounds().width() + 0.5 >= label.font()->widthOfString(label.text());
    };
    // A plus sign and thirteen digits make the fourteen characters.
    cell->phoneLabel()->setText("+8613910002000");
    cell->locationLabel()->setText("北京 移动");
    cell->adjustPhoneAddressLabelPosition();
    EXPECT_TRUE(fits(*cell->phoneLabel()));
    EXPECT_TRUE(fits(*cell->locationLabel()));
    // The labels may touch but not overlap, so the number cannot gain its room by running under
    // the location.
    EXPECT_LE(cell->phoneLabel()->frame().maxX(), cell->locationLabel()->frame().x());
    // A short number keeps the place its rule gives it.
    cell->phoneLabel()->setText("10086");
    cell->locationLabel()->setText("");
    cell->adjustPhoneAddressLabelPosition();
    EXPECT_TRUE(fits(*cell->phoneLabel()));
}
