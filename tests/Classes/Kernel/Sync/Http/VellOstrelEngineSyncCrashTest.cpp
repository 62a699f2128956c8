// A backup or two-way sync killed (SIGKILL of a child, this binary run again as a driver of the
// sync model) at points of its session against the scripted server: the next changes-only backup
// and the next two-way sync leave the server holding what the phone holds, each contact once;
// the phone's own book never doubles; the killed session is in the history and the local count
// does not call everything backed up.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Classes/Kernel/Sync/BexilRemoteSyncMap.h"
#include "Classes/Kernel/Sync/BexilRemoteSyncMapPreCount.h"
#include "Classes/Kernel/Sync/BexilSyncmlDbCtrl.h"
#include "Classes/Kernel/Sync/BexilVCard.h"
#include "Classes/Kernel/Sync/VellOstrelEngine.h"
#include "Classes/Kernel/Sync/VellOstrelEngineBexilSyncContactDBAdapter.h"
#include "Classes/Kernel/Sync/VellOstrelEngineHelper.h"
#include "Classes/Kernel/Sync/VellOstrelEngineLogRecorder.h"
#include "tests/Classes/Kernel/Sync/Http/SyncHttpRig.h"
#include "tests/support/AddressBookFixture.h"
#include "tests/support/CrashDriver.h"
#include "tests/support/SyncSessionChild.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace ab = pf::ab;
[[maybe_unused]] const bool kDriven =
    testsupport::CrashDriver::runIfRequested(testsupport::SyncSessionChild::kEnv, testsupport::SyncSessionChild::drive);

std::string NameOf(const ab::Person& p) {
    return p.copyString(ab::Property::LastName) + " " + p.copyString(ab::Property::FirstName);
}

std::vector<std::string> PhoneNames() {
    std::vector<std::string> names;
    for (const auto& person : ab::AddressBook::create()->copyArrayOfAllPeople()) names.push_back(NameOf(*person));
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ServerNames(const testsupport::HttpSyncmlServer& server) {
    std::vector<std::string> names;
    for (const auto& [id, card] : server.store) {
        BexilVCard vcard;
        vcard.Decode(card.data(), int(card.size()));
        auto text = [](const BexilStr8& s) { return std::string(reinterpret_cast<const char*>(s.Ptr()), size_t(s.Length())); };
        names.push_back(text(vcard.familyName) + " " + text(vcard.givenName));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A card as the phone writes it, for the server's own contacts.
std::string CardOf(const std::string& last, const std::string& first) {
    auto person = ab::Person::create();
    person->setValue(ab::Property::LastName, last);
    person->setValue(ab::Property::FirstName, first);
    const auto bytes = VellOstrelEngineHelperBexilVCardWithABRecord(person, {});
    return testsupport::ScriptedSyncmlServer::Normalized(std::string(bytes->begin(), bytes->end()));
}

void AddPeople(const std::string& last, int count) {
    testsupport::AddressBookFixture fixture;
    for (int i = 0; i < count; ++i) {
        testsupport::PersonFields fields;
        fields.lastName = last;
        fields.firstName = std::to_string(i);
        fields.phones = {{ab::labels::Mobile, "1390000" + std::to_string(1000 + i)}};
        fixture.addPerson(fields);
    }
    ASSERT_TRUE(fixture.save());
}

BexilStr16 MapPath() {
    const std::string map = VellOstrelEngineConfigUtil::defaultConfigUtil().mapPathForUINWithSyncType("10001", 0);
    BexilStr16 path;
    path.FromUtf8(reinterpret_cast<const uint8_t*>(map.data()), int(map.size()));
    return path;
}

enum Point { KFirstPackage, KAfterFirstAnswer, KLastPackage };

struct Case {
    int killed;  // the mode of the session killed
    Point point;
    int next;    // the mode of the session after it
};

// A first backup of 40, then 12 more contacts on the phone and 3 of the server's own; the session
// that would take them is killed at its point; the next one finishes the work.
void RunCase(const Case& c) {
    synchttp::SyncHttpRig rig;
    rig.server.script.standard = true;
    rig.server.script.sendStore = true;
    rig.server.script.maxMsgSize = 5000;  // a few contacts a package
    AddPeople("Early", 40);
    ASSERT_TRUE(rig.Run(ESyncRefreshFromClient));
    ASSERT_EQ(rig.recorder->successes, 1) << (rig.recorder->failures.empty() ? 0 : rig.recorder->failures[0]);
    AddPeople("Later", 12);
    {
        std::lock_guard lock(rig.server.lock());
        for (int i = 0; i < 3; ++i) rig.server.store["own" + std::to_string(i)] = CardOf("Server", std::to_string(i));
        const int handled = rig.server.packagesHandled;
        if (c.point == KFirstPackage) rig.server.holdAfter = {handled + 1};
        else if (c.point == KAfterFirstAnswer) rig.server.holdAfter = {handled + 2};
        else rig.server.holdLast = true;
    }
    ASSERT_TRUE(testsupport::SyncSessionChild::runAndKillAtHold(rig.server, c.killed));
    std::vector<std::string> phoneAfterKill = PhoneNames();
    const size_t phoneCount = phoneAfterKill.size();
    EXPECT_EQ(std::set<std::string>(phoneAfterKill.begin(), phoneAfterKill.end()).size(), phoneCount);

    // The killed session is told of once; the local count does not call the book backed up.
    auto& engine = VellOstrelEngine::defaultOstrelEngine();
    for (int i = 0; i < 2; ++i) engine.resetWeakLoginWithAccountIsMobileAccountWithOstrelSIDWithWapSID("10001", false, "sid-42", std::nullopt);
    const auto rows = VellOstrelEngineLogRecorder::sharedInstance().getAllRecordOnUIN("10001").value_or(std::vector<pf::Dict>());
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.empty() ? -1 : rows[0]["LOG_STATE"].toInt(), VellOstrelEngineLogRecorder::KBackupFailed);
    {
        VellOstrelEngineBexilSyncContactDBAdapter adapter;
        BexilRemoteSyncMapPreCount count;
        count.CountL(adapter, MapPath());
        adapter.SyncFreeze();
        EXPECT_EQ(size_t(count.iAdditions), phoneCount);
        EXPECT_EQ(count.iDeletions, 0);
    }

    ASSERT_TRUE(rig.Run(c.next));
    ASSERT_EQ(rig.recorder->successes, 2) << (rig.recorder->failures.empty() ? 0 : rig.recorder->failures.back());
    const std::vector<std::string> phone = PhoneNames();
    EXPECT_EQ(std::set<std::string>(phone.begin(), phone.end()).size(), phone.size()) << "the phone doubled";
    // A two-way sync brings the server's own three, unless the killed refresh dropped them first.
    if (c.next == ESyncOneWayFromClient) {
        EXPECT_EQ(phone, phoneAfterKill);
        // Run as a refresh, every contact goes as an Add and the server's 201 for each is one
        // added on the server, however many of them it held before.
        EXPECT_EQ(size_t(rig.recorder->statics.serverAdd), phoneCount);
        EXPECT_EQ(rig.recorder->statics.serverMdf + rig.recorder->statics.clientAdd, 0);
    } else {
        EXPECT_EQ(phone.size(), c.killed == ESyncRefreshFromClient ? 52u : 55u);
    }
    EXPECT_EQ(ServerNames(rig.server), phone);

    // Incremental again, with nothing left to do.
    ASSERT_TRUE(rig.Run(c.next));
    ASSERT_EQ(rig.recorder->successes, 3);
    EXPECT_EQ(rig.recorder->statics.serverAdd + rig.recorder->statics.clientAdd, 0);
    EXPECT_EQ(ServerNames(rig.server), PhoneNames());
}

class VellOstrelEngineSyncCrash : public testing::TestWithParam<Case> {};

TEST_P(VellOstrelEngineSyncCrash, AKilledSessionIsFinishedByTheNextWithNothingMissingOrDoubled) {
    const Case& c = GetParam();
    SCOPED_TRACE(testing::Message() << "killed " << c.killed << " at " << int(c.point) << ", then " << c.next);
    RunCase(c);
}

INSTANTIATE_TEST_SUITE_P(
    Points, VellOstrelEngineSyncCrash,
    testing::Values(Case{ESyncRefreshFromClient, KFirstPackage, ESyncOneWayFromClient},
                    Case{ESyncRefreshFromClient, KAfterFirstAnswer, ESyncOneWayFromClient},
                    Case{ESyncRefreshFromClient, KLastPackage, ESyncOneWayFromClient},
                    Case{ESyncRefreshFromClient, KAfterFirstAnswer, ESyncTwoWay},
                    Case{ESyncRefreshFromClient, KLastPackage, ESyncTwoWay},
                    Case{ESyncTwoWay, KFirstPackage, ESyncTwoWay}, Case{ESyncTwoWay, KAfterFirstAnswer, ESyncTwoWay},
                    Case{ESyncTwoWay, KLastPackage, ESyncTwoWay},
                    Case{ESyncTwoWay, KAfterFirstAnswer, ESyncOneWayFromClient},
                    Case{ESyncTwoWay, KLastPackage, ESyncOneWayFromClient}));

}  // namespace
