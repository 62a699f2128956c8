// The portrait import over the real contact store: the messaging-friends source (latest card
// with an unsaved head image), the social source through the recommendation request, the
// picker, the background writer with its progress, the one save and its failure, the closing
// message, the verification alert and the search time-out.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/Message/BusinessCardDtoSig.h"
#include "Classes/UI/Contacts/NvContactSelectController.h"
#include "Classes/UI/Contacts/NvPortraitImportController.h"
#include "Classes/UI/Sync/NvVellAccountSettingViewController.h"
#include "Classes/UI/UIBase/Widget/NvHUDView.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Platform/AddressBook/AddressBook.h"
#include "Platform/AddressBook/FaultInjection.h"
#include "Platform/AddressBook/Property.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/Classes/UI/Contacts/ContactScreensFixture.h"
#include "tests/support/MessagingFakes.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/TestEnvironment.h"

using namespace pf::ui;
namespace t = pf::ui::testing;
namespace ab = pf::ab;
using testsupport::MessagingFakes;
using Numbers = std::vector<std::string>;

namespace {

// Paired with the names below by index: `kNames[i]` has the number `kPhones[i]`.
const Numbers kPhones = {"13900000011", "13900000012", "13900000013", "13900000014"};
// Two characters each, and each character takes three bytes in UTF-8; SetUp splits the names on
// that.
const Numbers kNames = {"赵一", "钱二", "孙三", "李四"};

// Runs the import screen from its two buttons to the saved photos: a tap leads to the picker,
// chooseAll() hands the picker's records back to the screen, and the result is read from the HUD,
// the address book, the event recorder and the notifications. Two clocks are at work: timed steps
// follow `t::advance`, while the writer works in the background and is awaited in real time with
// waitFor(). The four contacts are saved before the contact model starts, so it finds them all.
class PortraitImportTest : public PersonMessagingTest {
protected:
    void SetUp() override {
        PersonMessagingTest::SetUp();
        reports = std::make_shared<ReportRecorder>();
        pf::Singletons::install<ZrReportManager>(reports);
        account = std::make_shared<ActivatedAccount>();
        pf::Singletons::install<ZrApplicationState>(account);
        pf::Array pairs;
        for (size_t i = 0; i < kPhones.size(); ++i) {
            testsupport::PersonFields person;
            // The cut is by bytes: the first three are the family name and the rest the given
            // name, so "赵一" becomes "赵" and "一".
            person.lastName = kNames[i].substr(0, 3);
            person.firstName = kNames[i].substr(3);
            person.phones = {{ab::labels::Mobile, kPhones[i]}};
            fixture.addPerson(person);
            pairs.push_back(pf::Dict{{"tel", kPhones[i]}, {"uuid", std::to_string(700 + i)}});
        }
        ASSERT_TRUE(fixture.save());
        BusinessCardDtoSig::GetInstance().addUuidAndTelPair(pairs);
        VellABAddressBook::startup();
        listener = std::make_shared<pf::Object>();
        auto& nc = pf::NotificationCenter::defaultCenter();
        // Notes the object of each recommendation request, so a test can tell whether the screen
        // asked at all and with what.
        nc.addObserver(listener, "Get_Recommend_Friend", nullptr,
                       [this](const pf::Notification& n) { asked.push_back(int(n.object.toInt())); });
        // Adds one list per notification, even an empty one. A notification without numbers thus
        // differs from none at all.
        nc.addObserver(listener, "Has_Import_Friend", nullptr, [this](const pf::Notification& n) {
            Numbers numbers;
            for (const auto& v : n.object.asArray()) numbers.push_back(v.toString());
            imported.push_back(numbers);
        });
        // The HUD shows in the application's window.
        app = std::make_shared<MainTabsDelegate>(window);
        pf::ui::Application::sharedApplication().setDelegate(app);
        screen = std::make_shared<NvPortraitImportController>();
        nav = NvNavigationController::withRootViewController(screen);
        window->setRootViewController(nav);
        t::runUntilIdle();
    }
    void TearDown() override {
        // Cleared before the base class tears down, so a leftover failure cannot reach a save made
        // there or in the next test.
        ab::FaultInjection::reset();
        PersonMessagingTest::TearDown();
    }
    // A messaging card for the number, with a head image and a big one unless told otherwise.
    std::shared_ptr<BusinessCardDTO> messagingCard(const std::string& number, bool bigHead = true) {
        auto card = std::make_shared<BusinessCardDTO>();
        card->setMobile(number);
        card->avatarImage = MessagingFakes::image(40, 40);
        contacts->AddNewContactDto(card);
        // Without the big image the card still has its small one, so its contact is offered in the
        // picker but has nothing to write.
        if (bigHead) contacts->bigHeadImages[number] = MessagingFakes::image(120, 120);
        // Hands back the card as the contact manager holds it, because the tests look for the
        // saved mark on that one.
        return contacts->getExistContact(number);
    }
    // Null while nothing is presented, or when the presented stack shows another screen; waiting
    // for the picker to come and to go both rely on this.
    std::shared_ptr<NvContactSelectController> picker() const {
        auto modal = std::dynamic_pointer_cast<NavigationController>(nav->modalViewController());
        return modal ? std::dynamic_pointer_cast<NvContactSelectController>(modal->topViewController()) : nullptr;
    }
    // Turns the loop until the condition holds or five real seconds passed.
    static bool waitFor(const std::function<bool()>& done) {
        for (int i = 0; i < 500; ++i) {
            t::runUntilIdle();
            if (done()) return true;
            // A real pause, since the manual clock cannot make a background thread go faster. At
            // most 500 rounds of 10 ms are slept.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    std::string hud() const { return NvHUDView::sharedHUD().messageLabel()->text(); }
    // Chooses the picker's records (all of them by default) and waits for the closing hint.
    void chooseAll() {
        auto p = picker();
        // A failed assertion leaves this helper, not the test that called it, so the checks after
        // the call still run.
        ASSERT_TRUE(p);
        screen->contactControllerDidSelectRecords(*p, p->initRecordsArray());
        // The picker's disappearance is the sign that the import is over, whether it succeeded or
        // not.
        ASSERT_TRUE(waitFor([this] { return !picker(); }));
    }
    bool hasPhoto(size_t i) {
        // Opens the address book afresh, so a photo counts when it was really saved and not when
        // it was merely set on a record in memory.
        auto book = ab::AddressBook::create();
        auto person = book->personWithRecordID(fixture.person(kNames[i])->recordID());
        return person && person->hasImageData();
    }

    std::shared_ptr<ReportRecorder> reports;
    std::shared_ptr<MainTabsDelegate> app;
    std::shared_ptr<ActivatedAccount> account;
    std::shared_ptr<NvPortraitImportController> screen;
    std::shared_ptr<pf::Object> listener;
    std::vector<int> asked;
    std::vector<Numbers> imported;
};

}  // namespace

TEST_F(PortraitImportTest, NothingHappensWithoutAnActivatedAccount) {
    // Switched off after the screen was built, so the check has to happen at the tap.
    account->active = false;
    messagingCard(kPhones[0]);
    t::tap(*screen->sdImpButton());
    t::tap(*screen->vellcontatsImpButton());
    // Longer than the five seconds after which a social result brings up the picker, so a late one
    // would show here.
    t::advance(6);
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(picker());
    // A tap that leads nowhere must not be counted as a started import.
    EXPECT_TRUE(reports->events.empty());
}

TEST_F(PortraitImportTest, MessagingSourceWritesTheChosenPortraitsOnceAndCountsWhatWasWritten) {
    auto first = messagingCard(kPhones[0]);
    messagingCard(kPhones[1]);
    messagingCard(kPhones[2], false);  // its big image has gone: skipped when writing
    messagingCard(kPhones[3]);
    t::tap(*screen->vellcontatsImpButton());
    ASSERT_TRUE(waitFor([this] { return bool(picker()); }));
    auto p = picker();
    EXPECT_EQ(p->title(), "Brevix头像");
    EXPECT_EQ(p->rightButtonTitle(), "导入");
    EXPECT_EQ(p->initTabContactTitlesArray(), (Numbers{"通讯录好友", "导入联系人"}));
    EXPECT_TRUE(p->isForImportPortrait());
    EXPECT_TRUE(p->isEnableAllSelect());
    // 孙三 is among the four: the missing big image comes to light at writing and not when the list
    // is made.
    ASSERT_EQ(p->initRecordsArray().size(), 4u);
    EXPECT_EQ(reports->count("EMID_PhoneBook_Click_Start_Import_Avatar_Brevix_Button"), 1u);

    // Named after the last chosen contact whose portrait was written.
    std::string last;
    for (const auto& r : p->initRecordsArray())
        if (r->startPhoneNumber() != Numbers{kPhones[2]}) last = r->name();
    chooseAll();
    // Four records give steps of 25, and the skipped one takes its step too. The closing hint
    // replaces the display, so 100 is not among the values.
    EXPECT_EQ(screen->shownProgress(), (std::vector<int>{0, 25, 50, 75}));
    // Three and not four: the message counts the portraits written, not the contacts chosen.
    EXPECT_EQ(hud(), "一共导入了" + last + "等3个联系人的头像");
    EXPECT_TRUE(hasPhoto(0));
    EXPECT_TRUE(hasPhoto(1));
    EXPECT_FALSE(hasPhoto(2));
    EXPECT_TRUE(hasPhoto(3));
    EXPECT_EQ(reports->count("EMID_PhoneBook_Save_Avatar_From_Brevix"), 3u);
    // One notification with an empty list: this source announces the import but names no numbers.
    EXPECT_EQ(imported, (std::vector<Numbers>{{}}));
    EXPECT_TRUE(first->isSaveHeadImage());

    // Marked cards are not offered again (once the closing hint has gone).
    contacts->bigHeadImages.clear();
    t::advance(2);
    t::tap(*screen->vellcontatsImpButton());
    ASSERT_TRUE(waitFor([this] { return bool(picker()); }));
    EXPECT_EQ(picker()->initRecordsArray().size(), 1u);  // 孙三, whose card was never written
}

TEST_F(PortraitImportTest, FailedSaveLeavesNoPhotoNoMarksAndNoEvents) {
    auto card = messagingCard(kPhones[0]);
    t::tap(*screen->vellcontatsImpButton());
    ASSERT_TRUE(waitFor([this] { return bool(picker()); }));
    // Armed once the picker is up, so the one failing save is the import's own.
    ab::FaultInjection::failSaves(1);
    chooseAll();
    EXPECT_EQ(hud(), "导入联系人头像失败");
    EXPECT_FALSE(hasPhoto(0));
    // The mark must stay off, or the contact would not be offered again after a failed import.
    EXPECT_FALSE(card->isSaveHeadImage());
    EXPECT_EQ(reports->count("EMID_PhoneBook_Save_Avatar_From_Brevix"), 0u);
    // No notification at all, unlike the empty list that a successful import from this source
    // posts.
    EXPECT_TRUE(imported.empty());
}

TEST_F(PortraitImportTest, SocialSourceOffersFriendsWhosePortraitArrivedAndReportsTheirNumbers) {
    t::tap(*screen->sdImpButton());
    EXPECT_EQ(asked, (std::vector<int>{2}));
    EXPECT_EQ(hud(), "正在搜索符合条件的朋友");
    pf::Array cards;
    for (size_t i = 0; i < 2; ++i) {
        auto card = std::make_shared<BusinessCardDTO>();
        card->setMobile(kPhones[i]);
        cards.push_back(pf::Value(card));
    }
    // Two friends are recommended but an image exists for one, so the picker has to end up with a
    // single record.
    contacts->recommendImages[kPhones[0]] = MessagingFakes::image(120, 120);  // the second never arrives
    pf::NotificationCenter::defaultCenter().postNotification("Get_Recommend_Friend_Result",
                                                             pf::Dict{{"result", 0}, {"recommends", cards}});
    // The picker waits five seconds for portraits: nothing at 4.9, there at 5.1.
    t::advance(4.9);
    EXPECT_FALSE(picker());
    t::advance(0.2);
    ASSERT_TRUE(picker());
    EXPECT_EQ(picker()->title(), "Sodal头像");
    EXPECT_EQ(picker()->initTabContactTitlesArray(), (Numbers{"本地Sodal联系人", "导入联系人"}));
    EXPECT_TRUE(picker()->isForImportSdPortrait());
    ASSERT_EQ(picker()->initRecordsArray().size(), 1u);
    const std::string name = picker()->initRecordsArray()[0]->name();
    chooseAll();
    // With a single contact the sentence lacks the "等" that follows the name when there are
    // several.
    EXPECT_EQ(hud(), "一共导入了" + name + "1个联系人的头像");
    EXPECT_TRUE(hasPhoto(0));
    // Unlike the messaging source, this one passes on the numbers whose portraits were written.
    EXPECT_EQ(imported, (std::vector<Numbers>{{kPhones[0]}}));
    EXPECT_EQ(reports->count("EMID_PhoneBook_Save_Avatar_From_SodalNet"), 1u);
}

TEST_F(PortraitImportTest, SocialResultsAndTheSearchTimeOut) {
    struct Case {
        int result;
        // Null where the case shows an alert and the HUD text is not checked.
        const char* hint;
        bool alert;
    } cases[] = {{1, "网络超时\n请稍后重试", false}, {2, nullptr, true}, {3, nullptr, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        t::tap(*screen->sdImpButton());
        pf::NotificationCenter::defaultCenter().postNotification("Get_Recommend_Friend_Result",
                                                                 pf::Dict{{"result", c.result}});
        t::runUntilIdle();
        if (c.hint) {
            EXPECT_EQ(hud(), c.hint);
        }
        auto alert = t::findViewOfClass<AlertView>();
        EXPECT_EQ(bool(alert), c.alert);
        if (alert) {
            EXPECT_EQ(alert->tag(), NvPortraitImportController::kAlertVerify);
            EXPECT_EQ(alert->message(), "需要验证Vell号才能导入Sodal头像\n是否验证？");
            ASSERT_TRUE(t::answerAlert("是"));
            t::advance(1);
            auto modal = std::dynamic_pointer_cast<NavigationController>(nav->modalViewController());
            ASSERT_TRUE(modal);
            EXPECT_TRUE(std::dynamic_pointer_cast<NvVellAccountSettingViewController>(modal->topViewController()));
            // The settings screen has to be gone before the next case taps the button beneath it.
            t::dismiss(*modal);
            t::runUntilIdle();
        }
        // Lets the hint of this case go before the next tap.
        t::advance(2);
    }
}

TEST_F(PortraitImportTest, SearchTimesOutAndIgnoresALaterResult) {
    // No answer within 15 s: the hint, and a later result is ignored.
    contacts->recommendImages[kPhones[0]] = MessagingFakes::image(120, 120);
    auto card = std::make_shared<BusinessCardDTO>();
    card->setMobile(kPhones[0]);
    t::tap(*screen->sdImpButton());
    // Just short of the limit the search hint still stands; the next step takes the total to 15.9
    // seconds.
    t::advance(14.9);
    EXPECT_EQ(hud(), "正在搜索符合条件的朋友");
    t::advance(1);  // and the fade
    EXPECT_EQ(hud(), "网络超时\n请稍后重试");
    pf::NotificationCenter::defaultCenter().postNotification(
        "Get_Recommend_Friend_Result", pf::Dict{{"result", 0}, {"recommends", pf::Array{pf::Value(card)}}});
    // A result that was accepted would bring up the picker after five seconds, so six are enough
    // to rule that out.
    t::advance(6);
    EXPECT_FALSE(picker());
}

TEST_F(PortraitImportTest, PictureOfTheScreen) {
    const std::string path = testsupport::homePath() + "/portrait-import.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    if (const char* keep = std::getenv("BREVIX_SCREENSHOT_DIR"))
        t::saveScreenshot(std::string(keep) + "/portrait-import.png");
    // Read at scale 2, two pixels to a point. A missing or unreadable file gives empty data, and
    // the assertion below catches it.
    auto shot = pf::gfx::Image::imageWithData(pf::Files::read(path).value_or(pf::Data{}), 2);
    ASSERT_TRUE(shot);
    const auto b = screen->sdImpButton()->frame();
    EXPECT_EQ(b.size.width, 304);
    // The same 57 separates the two sampled strips below, at 345 and 402; if the buttons move, the
    // strips have to move with them.
    EXPECT_EQ(screen->vellcontatsImpButton()->frame().origin.y - b.origin.y, 57);
    // The blue picture under the bar and the two light buttons near the bottom.
    EXPECT_GT(testsupport::pixelsNear(*shot, {60, 150, 200, 40}, 0x4A90C0), 25000);
    // 60 by 10 points are 2400 pixels, and 1500 of them are enough.
    EXPECT_GT(testsupport::pixelsNear(*shot, {40, 345, 60, 10}, 0xF4F4F4), 1500);
    EXPECT_GT(testsupport::pixelsNear(*shot, {40, 402, 60, 10}, 0xF4F4F4), 1500);
}
