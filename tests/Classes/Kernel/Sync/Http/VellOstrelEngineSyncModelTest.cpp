/*
 * Drives the sync model through whole HTTP sessions against the rig's own server and compares the
 * phone's address book with what the server holds. A typical test fills the book, starts a run
 * through the rig, then reads the recorder for reports and counters, the model for its session
 * state and the server for cards and raw packages. Faults are planted in the server before a run
 * and decide whether the sync waits for a retry or fails at once. Store, id mapping and report
 * totals carry over between runs of one rig. Further tests check how observer messages become
 * counters and how e-mail labels survive a round trip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Kernel/Sync/BexilRemoteSync.h"
#include "Classes/Kernel/Sync/BexilSyncmlDbCtrl.h"
#include "Classes/Kernel/Sync/SyncObserver.h"
#include "Classes/Kernel/Sync/VellOstrelEngineHelper.h"
#include "Platform/AddressBook/VCardFile.h"
#include "tests/Classes/Kernel/Sync/ContactFields.h"
#include "tests/Classes/Kernel/Sync/Http/SyncHttpRig.h"
#include "tests/support/AddressBookFixture.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace ab = pf::ab;
using synchttp::SyncHttpRig;

// `count` varied people (Chinese and Latin names, labelled phones, photos) in up to three groups.
void AddPeople(testsupport::AddressBookFixture& fixture, int count) {
    const pf::Data photo = testsupport::AddressBookFixture::samplePhoto();
    const char* groupNames[] = {"家人", "同事", "Friends, old"};
    for (int i = 0; i < count; ++i) {
        testsupport::PersonFields personFields;
        // The low three bits of i choose the groups: person 5 (binary 101) joins the first and
        // third, person 7 all three, person 8 none. The comma in the third name also puts a
        // separator character into the group data.
        for (int g = 0; g < 3; ++g)
            if ((i >> g) & 1) personFields.groups.push_back(groupNames[g]);
        synctest::FillPerson(*fixture.addPerson(personFields), i, photo);
    }
    // A failed ASSERT in a helper leaves just the helper; the calling test goes on.
    ASSERT_TRUE(fixture.save());
}

// Reduces the book to its people's field lists, group names included. A multiset makes the order
// of the people irrelevant, yet two people with equal fields still count as two, so a doubled or
// lost contact shows up in a comparison.
std::multiset<std::vector<std::string>> Snapshot(const std::shared_ptr<ab::AddressBook>& book) {
    std::multiset<std::vector<std::string>> out;
    for (const auto& person : book->copyArrayOfAllPeople())
        out.insert(synctest::Fields(*person, synctest::GroupsOf(book, *person)));
    return out;
}

// The server holds each of the book's people exactly once, under the client's ids.
void ExpectEachOnce(const SyncHttpRig& rig, const std::shared_ptr<ab::AddressBook>& book) {
    std::set<std::string> ids;
    for (const auto& person : book->copyArrayOfAllPeople()) {
        BexilStr8 oid;
        // The server's mapping is keyed by this text form of the record id, so the ids have to go
        // through the same conversion before the two sets can be compared.
        VellOstrelEngineHelperOidFromRecordID(oid, person->recordID());
        ids.insert(std::string(reinterpret_cast<const char*>(oid.Ptr()), size_t(oid.Length())));
    }
    // The size alone would accept one person missing and another stored twice. The check of the
    // mapped server ids and the comparison of the local ids below close that gap.
    EXPECT_EQ(ids.size(), rig.server.store.size());
    std::set<std::string> mapped;
    for (const auto& [local, serverId] : rig.server.mapping) {
        mapped.insert(local);
        EXPECT_TRUE(rig.server.store.count(serverId)) << local;
    }
    EXPECT_EQ(ids, mapped);
}

// Adds up message bodies without HTTP headers. The tests hold networkFlux to this sum, so that
// counter must leave headers out as well.
size_t Bytes(const std::vector<std::string>& bodies) {
    size_t n = 0;
    for (const auto& b : bodies) n += b.size();
    return n;
}

// Three runs share one rig: a full backup, an incremental one and a restore. The recorder's
// successes therefore climb from 1 to 3, while its statics belong to the latest run, as the second
// run's serverAdd of 0 shows.
TEST(VellOstrelEngineSyncModel, BackupIncrementalEditAndRestoreOverHttp) {
    testsupport::AddressBookFixture fixture;
    AddPeople(fixture, 300);
    const auto before = Snapshot(fixture.book());
    SyncHttpRig rig;

    ASSERT_TRUE(rig.Run(ESyncRefreshFromClient));
    // The message prints the first failure code, or 0 when there is none, because indexing an
    // empty vector would be undefined.
    ASSERT_EQ(1, rig.recorder->successes) << (rig.recorder->failures.empty() ? 0 : rig.recorder->failures[0]);
    EXPECT_FALSE(rig.model->isSyncing());
    EXPECT_FALSE(rig.model->holdsSession());
    EXPECT_EQ(300, rig.recorder->statics.serverAdd);
    ExpectEachOnce(rig, fixture.book());
    // Every byte that crossed is counted, both ways.
    EXPECT_EQ(Bytes(rig.server.received) + Bytes(rig.server.sent), size_t(rig.recorder->statics.networkFlux));
    for (const auto& seen : rig.server.http().requests()) {
        EXPECT_EQ("POST", seen.method);
        EXPECT_EQ("/dsync", seen.path);
        EXPECT_EQ("close", seen.headers.find("Connection")->second);
        EXPECT_EQ("application/vnd.syncml+wbxml", seen.headers.find("Content-Type")->second);
    }
    // Progress comes on the main thread, as fractions, and reaches the end.
    ASSERT_FALSE(rig.recorder->progresses.empty());
    EXPECT_EQ(0, rig.recorder->offMain);
    EXPECT_TRUE(std::is_sorted(rig.recorder->progresses.begin(), rig.recorder->progresses.end()));
    EXPECT_GT(rig.recorder->progresses.back(), 0.5f);
    // Unlike progress, the end of a session is reported off the main thread, so a receiver that
    // touches main-thread state has to switch threads itself.
    EXPECT_FALSE(rig.recorder->endedOnMain[0]);

    // An edit on the phone goes out as a Replace of the next incremental backup.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // checksums are whole seconds
    auto book = ab::AddressBook::create();
    auto edited = book->copyArrayOfAllPeople().at(7);
    edited->setValue(ab::Property::Note, std::string("changed on the phone"));
    ASSERT_TRUE(book->save());
    ASSERT_TRUE(rig.Run(ESyncOneWayFromClient));
    ASSERT_EQ(2, rig.recorder->successes);
    // One modification and no addition shows that the client recognised the other 299 people as
    // already backed up and unchanged.
    EXPECT_EQ(1, rig.recorder->statics.serverMdf);
    EXPECT_EQ(0, rig.recorder->statics.serverAdd);
    BexilStr8 oid;
    VellOstrelEngineHelperOidFromRecordID(oid, edited->recordID());
    // at() throws when the person has no mapping, which fails the test here instead of looking up
    // a made-up server id.
    const std::string serverId = rig.server.mapping.at(std::string(reinterpret_cast<const char*>(oid.Ptr()), size_t(oid.Length())));
    // The note travels in quoted-printable form, in which a space is written as =20.
    EXPECT_NE(std::string::npos, rig.server.store.at(serverId).find("NOTE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:changed=20on=20the=20phone"));
    ExpectEachOnce(rig, book);
    // Taken before the book is emptied, since this is the state the restore has to bring back.
    const auto afterEdit = Snapshot(book);

    // Empty the phone, then restore everything from the server.
    for (const auto& person : book->copyArrayOfAllPeople()) book->removeRecord(person);
    for (const auto& group : book->copyArrayOfAllGroups()) book->removeRecord(group);
    ASSERT_TRUE(book->save());
    // A newly created book reads what was saved, so this proves that the removal was stored and
    // not merely made in the open object.
    ASSERT_EQ(0, ab::AddressBook::create()->personCount());
    rig.server.script.sendStore = true;
    // The removed people's local ids no longer name anyone, so the old pairs go before the restore
    // hands out new records.
    rig.server.mapping.clear();
    ASSERT_TRUE(rig.Run(ESyncRefreshFromServer));
    ASSERT_EQ(3, rig.recorder->successes) << (rig.recorder->failures.empty() ? 0 : rig.recorder->failures[0]);
    EXPECT_EQ(300, rig.recorder->statics.clientAdd);
    auto restored = ab::AddressBook::create();
    // The restored records are compared by content, so it does not matter which ids they received.
    EXPECT_EQ(afterEdit, Snapshot(restored));
    // Guards the comparison above: if the edit had not changed the snapshot, a restore of the
    // older data would pass too.
    EXPECT_NE(before, afterEdit);
}

// Enough people for a backup of several packages.
struct FaultCase {
    const char* name;
    bool before;  // the connection drops before the server handles the package, else after
};

// Loses package 3 of a backup in two ways, then retries. The client cannot tell whether the server
// handled the package, so it has to send the same bytes again, and the server has to end up with
// each person once in both cases.
TEST(VellOstrelEngineSyncModel, LostRoundInterruptsAndRetrySendsThatPackageAgain) {
    testsupport::AddressBookFixture fixture;
    AddPeople(fixture, 200);
    for (FaultCase c : {FaultCase{"reply lost", false}, FaultCase{"request lost", true}}) {
        SCOPED_TRACE(c.name);
        // Both cases back up the same book, but a new rig gives each an empty server and fresh
        // counters.
        SyncHttpRig rig;
        (c.before ? rig.server.dropBefore : rig.server.dropAfter).insert(3);
        ASSERT_TRUE(rig.Run(ESyncRefreshFromClient));
        ASSERT_EQ(1, rig.recorder->interrupts);
        EXPECT_EQ(0, rig.recorder->offMain);
        EXPECT_TRUE(rig.recorder->failures.empty());
        EXPECT_FALSE(rig.model->isSyncing());
        // Interrupted is a state of its own: the model is no longer syncing but keeps the session,
        // which is what the retry continues from.
        EXPECT_TRUE(rig.model->isNetworkInterrupt());
        EXPECT_TRUE(rig.model->holdsSession());
        // The server records a package even if it drops the connection before handling it, so the
        // count is 3 in both cases.
        ASSERT_EQ(3u, rig.server.received.size());
        const int handled = rig.server.packagesHandled;
        // Copied by value, so the counters at the interruption can still be compared after the
        // retry has moved on.
        const VellOstrelEngineSyncStatics kept = *rig.model->syncStatics();
        EXPECT_GT(kept.serverAdd, 0);
        EXPECT_GT(kept.networkFlux, 0);

        ASSERT_TRUE(rig.Retry());
        ASSERT_EQ(1, rig.recorder->successes) << (rig.recorder->failures.empty() ? 0 : rig.recorder->failures[0]);
        ASSERT_GT(rig.server.received.size(), 4u);
        EXPECT_EQ(rig.server.received[2], rig.server.received[3]);  // exactly package 3 again
        // With S packages received in all, S - 3 came after the interruption. If the reply was
        // lost, package 3 had been handled already and its repeat does not count, giving S - 4; if
        // the request was lost, the repeat is its first handling, giving S - 3. For S = 6 that is
        // 2 or 3 more.
        EXPECT_EQ(handled + int(rig.server.received.size()) - 4 + (c.before ? 1 : 0), rig.server.packagesHandled);
        // The counters run on across the retry: 200 in total, with neither a restart from zero nor
        // a second count of package 3.
        EXPECT_EQ(200, rig.recorder->statics.serverAdd);
        // The repeated package crossed the network twice, so its bytes are counted twice.
        EXPECT_GE(rig.recorder->statics.networkFlux, kept.networkFlux + int(rig.server.received[3].size()));
        EXPECT_EQ(Bytes(rig.server.received) + Bytes(rig.server.sent), size_t(rig.recorder->statics.networkFlux));
        ExpectEachOnce(rig, fixture.book());
        EXPECT_FALSE(rig.model->holdsSession());
    }
}

// Giving up turns an interruption into a reported failure and releases the session. It reports
// once; a second call does nothing.
TEST(VellOstrelEngineSyncModel, GiveUpReportsTheSessionFailureAndANewStartBacksUpEverything) {
    testsupport::AddressBookFixture fixture;
    AddPeople(fixture, 120);
    SyncHttpRig rig;
    rig.server.dropAfter.insert(2);
    ASSERT_TRUE(rig.Run(ESyncRefreshFromClient));
    ASSERT_EQ(1, rig.recorder->interrupts);
    rig.model->giveupLastSyncOfNetworkFailed();
    ASSERT_EQ(std::vector<int>{BexilRemoteSync::KErrNotEnded}, rig.recorder->failures);
    EXPECT_TRUE(rig.recorder->endedOnMain.at(0));  // on the thread that gave it up
    EXPECT_FALSE(rig.model->holdsSession());
    EXPECT_FALSE(rig.model->isNetworkInterrupt());
    rig.model->giveupLastSyncOfNetworkFailed();  // nothing left to give up
    EXPECT_EQ(1u, rig.recorder->failures.size());

    // The server had already applied package 2 of the abandoned session. The new full backup must
    // still leave each person there once.
    ASSERT_TRUE(rig.Run(ESyncRefreshFromClient));
    ASSERT_EQ(1, rig.recorder->successes);
    EXPECT_EQ(120, rig.recorder->statics.serverAdd);
    ExpectEachOnce(rig, fixture.book());
}

// Starting again is the third way out of an interruption, besides retrying and giving up. In
// contrast to giving up, it leaves no KErrNotEnded in the failures.
TEST(VellOstrelEngineSyncModel, NewStartEndsAnInterruptedSessionFirst) {
    testsupport::AddressBookFixture fixture;
    AddPeople(fixture, 120);
    SyncHttpRig rig;
    ASSERT_TRUE(rig.Run(ESyncRefreshFromClient));
    ASSERT_EQ(1, rig.recorder->successes);
    auto book = ab::AddressBook::create();
    for (int i = 0; i < 40; ++i) {
        auto person = ab::Person::create();
        person->setValue(ab::Property::LastName, "新" + std::to_string(i));
        book->addRecord(person);
    }
    ASSERT_TRUE(book->save());

    // Packages are numbered over the life of the rig, so the offset picks the second package of
    // the coming run. Had the first backup taken 5 packages, number 7 would be dropped.
    rig.server.dropAfter.insert(rig.server.packagesHandled + 2);
    ASSERT_TRUE(rig.Run(ESyncOneWayFromClient));
    ASSERT_EQ(1, rig.recorder->interrupts);
    // Started anew instead of retried: the old session ends without a report of its own.
    ASSERT_TRUE(rig.Run(ESyncRefreshFromClient));
    EXPECT_TRUE(rig.recorder->failures.empty());
    ASSERT_EQ(2, rig.recorder->successes);
    // The 120 people from the start plus the 40 new ones: a full backup sends them all again,
    // whatever the interrupted run had delivered.
    EXPECT_EQ(160, rig.recorder->statics.serverAdd);
    EXPECT_EQ(0, rig.recorder->statics.clientAdd);
    ExpectEachOnce(rig, book);
}

// A server that cannot be reached counts as an interruption, not as a failure, even before a first
// reply. A retry that fails in turn brings another interruption, and the sync stays open until it
// is given up.
TEST(VellOstrelEngineSyncModel, UnreachableServerInterruptsThenGivesUp) {
    testsupport::AddressBookFixture fixture;
    AddPeople(fixture, 3);
    SyncHttpRig rig;
    rig.server.stop();
    ASSERT_TRUE(rig.Run(ESyncRefreshFromClient));
    EXPECT_EQ(1, rig.recorder->interrupts);
    ASSERT_TRUE(rig.Retry());
    EXPECT_EQ(2, rig.recorder->interrupts);
    rig.model->giveupLastSyncOfNetworkFailed();
    EXPECT_EQ(std::vector<int>{BexilRemoteSync::KErrNotEnded}, rig.recorder->failures);
}

// An empty body is a completed exchange with a bad answer, so the sync fails at once and drops its
// session, leaving nothing to retry.
TEST(VellOstrelEngineSyncModel, EmptyReplyFailsWithTheSessionCode) {
    testsupport::AddressBookFixture fixture;
    AddPeople(fixture, 3);
    SyncHttpRig rig;
    // Only the answer to package 1 is emptied; later ones would pass unchanged.
    rig.server.script.tamper = [](int n, const std::string& wbxml) { return n == 1 ? std::string() : wbxml; };
    ASSERT_TRUE(rig.Run(ESyncRefreshFromClient));
    EXPECT_EQ(0, rig.recorder->interrupts);
    EXPECT_EQ(std::vector<int>{BexilRemoteSync::KErrShortReply}, rig.recorder->failures);
    EXPECT_FALSE(rig.recorder->endedOnMain.at(0));
    EXPECT_FALSE(rig.model->holdsSession());
}

TEST(VellOstrelEngineSyncModel, OnlyContactsAreServed) {
    SyncHttpRig rig;
    rig.model->setSyncType(1);
    // The refusal of type 1 arrives as a failure report with code 17, before a request goes out.
    ASSERT_TRUE(rig.Run(ESyncTwoWay));
    EXPECT_EQ(std::vector<int>{17}, rig.recorder->failures);
    EXPECT_FALSE(rig.model->isSyncing());
    EXPECT_EQ(0u, rig.server.http().requestCount());
}

// Messages 9 to 16 map in order to the four client and four server counters, and 21 to progress.
// Writing the calls down as text lets a single comparison check their order, arguments and
// absence.
TEST(SyncObserver, MessagesBecomeCountersAndProgress) {
    struct Handle : SyncObserverDelegate {
        void syncObserverCltAddWithCount(int n) override { calls.push_back("cltAdd " + std::to_string(n)); }
        void syncObserverCltMdfWithCount(int n) override { calls.push_back("cltMdf " + std::to_string(n)); }
        void syncObserverCltDelWithCount(int n) override { calls.push_back("cltDel " + std::to_string(n)); }
        void syncObserverCltFailWithCount(int n) override { calls.push_back("cltFail " + std::to_string(n)); }
        void syncObserverSvrAddWithCount(int n) override { calls.push_back("svrAdd " + std::to_string(n)); }
        void syncObserverSvrMdfWithCount(int n) override { calls.push_back("svrMdf " + std::to_string(n)); }
        void syncObserverSvrDelWithCount(int n) override { calls.push_back("svrDel " + std::to_string(n)); }
        void syncObserverSvrFailWithCount(int n) override { calls.push_back("svrFail " + std::to_string(n)); }
        void syncObserverNewProgressAndStep(int p, int s) override {
            calls.push_back("progress " + std::to_string(p) + " " + std::to_string(s));
        }
        std::vector<std::string> calls;
    } handle;
    SyncObserver observer;
    // Must be ignored without touching the missing handle; its 5 would otherwise turn up in the
    // list.
    observer.HandleSyncMessage(9, 1, 5);  // no handle yet
    observer.setCallBackHandle(&handle);
    // The second argument stays 1 while the third varies, so "cltAdd 90" for message 9 proves that
    // the count comes from the third.
    for (int m : {9, 10, 11, 12, 13, 14, 15, 16}) observer.HandleSyncMessage(m, 1, m * 10);
    // For progress the value is the second argument. The 7 is dropped and the step is passed on as
    // 0.
    observer.HandleSyncMessage(21, 42, 7);
    // These numbers must produce no call; 8, 17, 20 and 22 sit right beside the handled ones and
    // would reveal a range that is off by one.
    for (int m : {0, 8, 17, 19, 20, 22}) observer.HandleSyncMessage(m, 1, 1);
    EXPECT_EQ((std::vector<std::string>{"cltAdd 90", "cltMdf 100", "cltDel 110", "cltFail 120", "svrAdd 130",
                                        "svrMdf 140", "svrDel 150", "svrFail 160", "progress 42 0"}),
              handle.calls);

    VellOstrelEngineSyncStatics statics;
    // Different values in all ten fields make a mix-up visible in the text. The description leaves
    // networkFlux out.
    statics.clientAdd = 1, statics.clientMdf = 2, statics.clientDel = 3, statics.clientFail = 4;
    statics.serverAdd = 5, statics.serverMdf = 6, statics.serverDel = 7, statics.serverFail = 8;
    statics.serverAll = 9, statics.networkFlux = 10;
    EXPECT_EQ("client-- add:1, mdf:2, del:3, fail:4\nserver-- add:5, mdf:6, del:7, fail:8, all:9", statics.description());
    statics.reset();
    EXPECT_EQ(0, statics.networkFlux);
    EXPECT_EQ(0, statics.clientAdd);
}

}  // namespace

namespace {

// The e-mail lines of the book's cards as a vCard file writes them.
std::vector<std::string> EmailLines() {
    // Reads the saved book afresh and sorts the lines, so the comparison does not depend on the
    // order in which a restore creates the e-mails.
    std::vector<std::string> lines;
    std::istringstream in(ab::VCardFile::write(ab::AddressBook::create()->copyArrayOfAllPeople()));
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("EMAIL")) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

}  // namespace

// Cards brought in from a file go out and come back with each e-mail's label, "other" included,
// also from a server that writes the types its own way.
TEST(VellOstrelEngineSyncModel, ARestoreKeepsTheEmailLabels) {
    const std::string file =
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;Jane;;;\r\nEMAIL;TYPE=OTHER:jane@other.example\r\n"
        "EMAIL;TYPE=WORK:jane@work.example\r\nEMAIL;TYPE=HOME:jane@home.example\r\nEND:VCARD\r\n";
    {
        auto book = ab::AddressBook::create();
        for (const auto& person : ab::VCardFile::read(file)) book->addRecord(person);
        ASSERT_TRUE(book->save());
    }
    const std::vector<std::string> before = EmailLines();
    // Makes sure there are labels to lose: with no lines at all, the comparison at the end would
    // hold trivially.
    ASSERT_EQ(before.size(), 3u);
    // The second pass backs up the card that the first pass restored, so the labels have to
    // survive two round trips.
    for (const bool rewritten : {false, true}) {
        SCOPED_TRACE(rewritten);
        SyncHttpRig rig;
        rig.server.script.sendStore = true;
        ASSERT_TRUE(rig.Run(ESyncRefreshFromClient));
        ASSERT_EQ(rig.server.store.size(), 1u);
        if (rewritten) {
            // Types written as "TYPE=" parameters beside INTERNET, as many servers keep them.
            std::string& card = rig.server.store.begin()->second;
            for (const char* type : {"OTHER", "WORK", "HOME"}) {
                // The client writes the type as a bare parameter. The rewrite turns EMAIL;WORK:
                // into EMAIL;TYPE=INTERNET;TYPE=WORK:, and the client must take WORK as the label,
                // not INTERNET.
                const std::string from = std::string("EMAIL;") + type + ":";
                if (const size_t at = card.find(from); at != std::string::npos)
                    card.replace(at, from.size(), std::string("EMAIL;TYPE=INTERNET;TYPE=") + type + ":");
            }
        }
        auto book = ab::AddressBook::create();
        for (const auto& person : book->copyArrayOfAllPeople()) book->removeRecord(person);
        ASSERT_TRUE(book->save());
        rig.server.mapping.clear();
        ASSERT_TRUE(rig.Run(ESyncRestoreWithoutMap));
        // The backup and the restore of this pass, both counted by the same recorder.
        ASSERT_EQ(rig.recorder->successes, 2);
        EXPECT_EQ(EmailLines(), before);
    }
}
