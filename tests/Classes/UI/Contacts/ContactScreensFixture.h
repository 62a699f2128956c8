// The contact screens over the fixture address book: the model started on the home folder's
// store, a key window, and recorders standing in for the services the screens report to.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Kernel/Contacts/NvCircle.h"
#include "Classes/Kernel/Contacts/NvCircleManager.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Message/BusinessCardDtoSig.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrMessagingDirectory.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Classes/Kernel/Sync/VellOstrelEngine.h"
#include "Classes/Kernel/Voip/SondeUserManager.h"
#include "Classes/UI/Contacts/NvPersonViewController.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Classes/UI/UIBase/Widget/NvTabViewController.h"
#include "Platform/AddressBook/FaultInjection.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Singletons.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/support/AddressBookFixture.h"
#include "tests/support/MessagingFakes.h"

// The names of the records, in name order.
inline std::set<std::string> namesOf(const std::vector<std::shared_ptr<VellABExpressRecord>>& records) {
    // A set hides duplicates: two records of the same name give one entry, so compare sizes
    // separately where the number of records matters. The records must not be null.
    std::set<std::string> names;
    for (auto& r : records) names.insert(r->name());
    return names;
}

// Keeps reports in memory. events and intervals grow together, so entry i of both belongs to the
// same report; the report's data is dropped.
class ReportRecorder : public ZrReportManager {
public:
    void addDataToReportManagerWithDataTypeTimeInterval(const pf::Value&, const std::string& type,
                                                        double interval) override {
        events.push_back(type);
        intervals.push_back(interval);
    }
    size_t count(const std::string& type) const { return size_t(std::count(events.begin(), events.end(), type)); }
    std::vector<std::string> events;
    std::vector<double> intervals;
};

// Counts the clean-ups requested and leaves the files alone.
class BackupRecorder : public VellOstrelEngine {
public:
    void cleanUserFiles() override { ++cleaned; }
    int cleaned = 0;
};

class ContactManagerRecorder : public ZrContactManager {
public:
    // One entry per call, holding the size of the batch: a call with three records and then one
    // with a single record leave {3, 1}. An empty batch is recorded too, as 0.
    void DeleteRelateRecords(const std::vector<std::shared_ptr<VellABExpressRecord>>& records) override {
        unlinked.push_back(records.size());
    }
    // A nickname set by the test wins for every number. Without one the address book's name is
    // used, and the number itself if there is no record or no address book, as before start().
    std::string GetContactNickName(const std::string& number) override {
        if (!nickname.empty()) return nickname;
        auto r = gVellABAddressBook ? gVellABAddressBook->expressRecordWithPhoneNumber(number) : nullptr;
        return r ? r->name() : number;
    }
    bool isAdminMobile(const std::string& number) const override { return number == adminMobile; }
    std::vector<size_t> unlinked;
    std::string nickname;
    std::string adminMobile = "10010";
};

// Both answers come from the one flag at the time of the call, so a test can switch the account
// off in mid-run and they stay consistent.
class ActivatedAccount : public ZrApplicationState {
public:
    bool isactived() const override { return active; }
    int activeState() const override { return active ? 1 : 0; }
    bool active = true;
};

// Free-call users by number (key form), each online or not.
class FreeCallUsers : public SondeUserManager {
public:
    // The two sets are independent: a number listed only as online still has no free-call ability,
    // so an online user normally goes into both.
    bool hasVoipAbility(const std::string& number) const override { return able.count(number) != 0; }
    bool isSondeOnline(const std::string& number) const override { return online.count(number) != 0; }
    // Only counted; no answer arrives and online keeps what the test put there.
    void batchQueryAllSondeUserOnlineStatus() override { ++queries; }
    std::set<std::string> able, online;
    int queries = 0;
};

// The application's delegate with the main tab bar, so screens can reach the tools tab; it
// records the free calls asked for.
class MainTabsDelegate : public NvApplicationDelegate {
public:
    // The tab controller is set up in two steps, construction and then init(). It is created once,
    // so every caller of tab() gets the same object.
    explicit MainTabsDelegate(std::shared_ptr<pf::ui::Window> window) : window_(std::move(window)) {
        tab_ = std::make_shared<NvTabViewController>();
        tab_->init();
    }
    std::shared_ptr<pf::ui::Window> window() const override { return window_; }
    std::shared_ptr<NvTabViewController> tab() const override { return tab_; }
    void setWindowKeyAndVisible() override {}
    // Records the call instead of opening a call screen. The record is held here, so it outlives
    // its removal from the model and can still be compared.
    void showVuziDuziViewControllerExpressRecord(const std::string& number,
                                                 const std::shared_ptr<VellABExpressRecord>& record) override {
        freeCalls.emplace_back(number, record);
    }
    std::vector<std::pair<std::string, std::shared_ptr<VellABExpressRecord>>> freeCalls;

private:
    std::shared_ptr<pf::ui::Window> window_;
    std::shared_ptr<NvTabViewController> tab_;
};

// The order in a test is: SetUp(), then activate() and the install helpers as needed, then
// start(), and only then circles(), circle() and record(), which go through the running model.
class ContactScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first, so that nothing set up below starts on real time. From here on time moves
        // only when a test advances it.
        pf::Clock::useManual();
        reports = std::make_shared<ReportRecorder>();
        backup = std::make_shared<BackupRecorder>();
        contacts = std::make_shared<ContactManagerRecorder>();
        // The recorders are in place before start() brings up the model, so calls made during its
        // startup are caught as well.
        pf::Singletons::install<ZrReportManager>(reports);
        pf::Singletons::install<VellOstrelEngine>(backup);
        pf::Singletons::install<ZrContactManager>(contacts);
        ZrMessagingDirectory::install();
        window = pf::ui::testing::makeScreen();
        observer = std::make_shared<pf::Object>();
        // Each post adds one to updates, the counter that waitForUpdate() compares against.
        pf::NotificationCenter::defaultCenter().addObserver(observer, "Notification_UpdateContactList", nullptr,
                                                            [this](const pf::Notification&) { ++updates; });
    }
    void TearDown() override {
        VellABAddressBook::cleanup();
        // Injected faults are global state; left in place, they would reach the next test.
        pf::ab::FaultInjection::reset();
    }
    // The messaging account activated, with these numbers (key form) as its friends; before start().
    std::shared_ptr<ActivatedAccount> activate(const std::vector<std::string>& friends) {
        auto account = std::make_shared<ActivatedAccount>();
        pf::Singletons::install<ZrApplicationState>(account);
        pf::Array pairs;
        // The ids count up in list order: the first friend gets 1000, the second 1001. A number
        // given twice gets two pairs with different ids.
        int uuid = 1000;
        for (auto& number : friends) pairs.push_back(pf::Dict{{"tel", number}, {"uuid", std::to_string(uuid++)}});
        BusinessCardDtoSig::GetInstance().addUuidAndTelPair(pairs);
        return account;
    }
    // Starts with no users. The test fills able and online through the returned pointer, before or
    // after start(), as both are read on each call.
    std::shared_ptr<FreeCallUsers> installFreeCallUsers() {
        auto users = std::make_shared<FreeCallUsers>();
        pf::Singletons::install<SondeUserManager>(users);
        return users;
    }
    std::shared_ptr<MainTabsDelegate> installMainTabs() {
        auto app = std::make_shared<MainTabsDelegate>(window);
        pf::ui::Application::sharedApplication().setDelegate(app);
        return app;
    }
    // The people must be saved before startup() so that the model finds them. If saving fails, the
    // helper returns with the model not started while the test itself continues. A numbered of 0
    // adds nobody beyond the standard set.
    void start(bool standard = true, int numbered = 0) {
        if (standard) fixture.addStandardSet();
        if (numbered) fixture.addNumbered(numbered, 1);
        ASSERT_TRUE(fixture.save());
        VellABAddressBook::startup();
    }
    NvCircleManager& circles() { return *gVellABAddressBook->getNvCircleManager(); }
    std::shared_ptr<NvCircle> circle(const std::string& name) { return circles().hasCircleWithName(name); }
    // Goes from the fixture's person to its record ID and from there to the model's record, so the
    // result is the model's object and can be compared by pointer with what the screens list. The
    // name must exist in the fixture.
    std::shared_ptr<VellABExpressRecord> record(const std::string& name) {
        return gVellABAddressBook->expressRecordWithRecordID(fixture.person(name)->recordID());
    }
    // Runs the loop until the model posted another update (a reload swapped in).
    bool waitForUpdate(int already) {
        // Take the value of updates before the action and pass it in: with 2 passed, the wait ends
        // at 3. Read after the action, it could already include the post, and the wait would run
        // its 10 seconds and return false.
        bool ok = pf::RunLoop::main().runUntil([&] { return updates > already; }, 10.0);
        pf::ui::testing::runUntilIdle();
        return ok;
    }

    testsupport::AddressBookFixture fixture;
    std::shared_ptr<ReportRecorder> reports;
    std::shared_ptr<BackupRecorder> backup;
    std::shared_ptr<ContactManagerRecorder> contacts;
    std::shared_ptr<pf::ui::Window> window;
    std::shared_ptr<pf::Object> observer;
    // Runs on through the whole test and is never reset, so compare it with an earlier value
    // instead of expecting a fixed count.
    int updates = 0;
};

// The contact detail screen over the messaging fakes, in a key window under a manual clock.
class PersonMessagingTest : public ::testing::Test {
protected:
    static constexpr const char* kPeer = "13912345678";

    // Uses the messaging fakes and starts no model; a test that wants an address book has to start
    // it itself, and TearDown() cleans up in either case.
    void SetUp() override {
        pf::Clock::useManual();
        contacts = testsupport::MessagingFakes::installContactManager();
        store = testsupport::MessagingFakes::installDataCenter();
        contacts->nicknames[kPeer] = "小王";
        window = pf::ui::testing::makeScreen();
    }
    void TearDown() override { VellABAddressBook::cleanup(); }

    // The screen as the root of a new navigation stack.
    std::shared_ptr<NvPersonViewController> showAsRoot(const std::shared_ptr<NvPersonViewController>& person) {
        // Every call builds a new stack and replaces the window's root, so nav refers to the
        // latest screen only. The person is handed back to allow creating and showing it in one
        // expression.
        nav = NvNavigationController::withRootViewController(person);
        window->setRootViewController(nav);
        pf::ui::testing::runUntilIdle();
        return person;
    }
    // Flag and number are set before the screen is shown, so its view is built for a stranger from
    // the start. Pass the result to showAsRoot().
    static std::shared_ptr<NvPersonViewController> stranger(const std::string& number = kPeer) {
        auto person = NvPersonViewController::create();
        person->setIsStranger(true);
        person->setMobileAccount(number);
        return person;
    }

    testsupport::AddressBookFixture fixture;
    std::shared_ptr<testsupport::FakeContactManager> contacts;
    std::shared_ptr<testsupport::FakeDataCenter> store;
    std::shared_ptr<pf::ui::Window> window;
    std::shared_ptr<NvNavigationController> nav;
};
