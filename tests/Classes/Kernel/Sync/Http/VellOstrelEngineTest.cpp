// The engine facade against the loopback servers: reporting modes, starting and ending syncs,
// the history rows they leave, one sync at a time, files and the web page address.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Kernel/Sync/VellOstrelEngine.h"
#include "Classes/Kernel/Sync/VellOstrelEngineLogRecorder.h"
#include "tests/support/OstrelEngineRig.h"
#include "tests/support/AddressBookFixture.h"

namespace {

using ostreltest::LoginReply;
using ostreltest::RunUntil;

// Writes down delegate calls in the same wording the notification log uses, so that a test can
// compare the two lists directly and see whether both reporting paths told the same story.
class EngineRecorder : public VellOstrelEngineLoginDelegate,
                       public VellOstrelEngineSyncDelegate,
                       public VellOstrelEngineQueryUtilDelegate {
public:
    // The log is kept by reference and read at each call, so it has to outlive the recorder.
    explicit EngineRecorder(const ostreltest::NotificationLog& log) : log_(log) {}
    void ostrelEngineLoginSuccess(VellOstrelEngine*) override { add("LoginSuccess"); }
    void ostrelEngineLoginFailedWithResultCode(VellOstrelEngine*, int c) override { add("LoginFailed", c); }
    void ostrelEngineLoginNeedOstrelPassword(VellOstrelEngine*) override { add("LoginNeedOstrelPassword"); }
    void ostrelEngineLoginStatusQuerySuccessWithResultCode(VellOstrelEngine*, int c) override {
        add("LoginStatusQuerySuccess", c);
    }
    void ostrelEngineLoginStatusQueryFailedWithResultCode(VellOstrelEngine*, int c) override {
        add("LoginStatusQueryFailed", c);
    }
    void ostrelEngineSyncBegin(VellOstrelEngine*) override { add("SyncBegin"); }
    // The counters are not recorded here; tests read them from the notification's info instead.
    void ostrelEngineSyncSuccessWithStatics(VellOstrelEngine*, const std::shared_ptr<VellOstrelEngineSyncStatics>&) override {
        add("SyncSuccess");
    }
    void ostrelEngineSyncFailedReason(VellOstrelEngine*, int c) override { add("SyncFailed", c); }
    void ostrelEngineSyncInterruptBecauseOfNetworkError(VellOstrelEngine*) override {
        add("SyncInterruptBecauseOfNetworkError");
    }
    void ostrelEngineQueryUtilTotalServerResultFailed(VellOstrelEngine*) override { add("QueryUtilFailed"); }

    std::vector<std::string> events;
    // Notifications already posted when each delegate call came.
    std::vector<size_t> postedBefore;

private:
    // Both lists grow together, so postedBefore[i] belongs to events[i]. A value of 0 for the
    // first event means that the delegate was called before a notification had gone out.
    void add(const std::string& e) {
        events.push_back(e);
        postedBefore.push_back(log_.entries.size());
    }
    // Appends the code to the name, as in "SyncFailed 20002", the form in which the log's entries
    // are compared.
    void add(const std::string& e, int code) { add(e + " " + std::to_string(code)); }
    const ostreltest::NotificationLog& log_;
};

// Joins an engine with the loopback servers, a notification log and a recorder. The order of the
// members matters: the recorder is built with a reference to the log, so the log has to come
// first.
struct EngineRig : ostreltest::ServerRig {
    ostreltest::NotificationLog log;
    std::shared_ptr<EngineRecorder> recorder = std::make_shared<EngineRecorder>(log);
    std::shared_ptr<VellOstrelEngine> engine = std::make_shared<VellOstrelEngine>();

    // The default mode 1 reports through notifications alone. The recorder stays empty unless a
    // test asks for mode 0 or 2.
    explicit EngineRig(int mode = 1) {
        engine->setOstrelEngineCallBackMode(mode);
        engine->setLoginDelegate(recorder);
        engine->setSyncDelegate(recorder);
        engine->setQueryUtilDelegate(recorder);
        // The history is a shared instance that outlives the rig, so rows left by an earlier test
        // or loop pass would spoil the expected lists.
        VellOstrelEngineLogRecorder::sharedInstance().deleteAllRecordOnUIN("10001");
    }
    // Lets go of the engine while the log, the recorder and the servers it works with still exist.
    ~EngineRig() { engine.reset(); }
    // Puts a session in place directly from the given ids. The engine counts as logged on when
    // this returns, so tests need not wait for a login answer.
    void Weak(const std::string& account = "10001", const std::string& sid = "sid-42") {
        engine->resetWeakLoginWithAccountIsMobileAccountWithOstrelSIDWithWapSID(account, false, sid, "wap-1");
    }
    // Counts over the whole log, older entries included. To wait for a second SyncSuccess, pass 2;
    // with 1 the first one would satisfy it at once.
    bool WaitFor(const std::string& entry, size_t times = 1) {
        return RunUntil([&] { return log.count(entry) >= times; });
    }
    // An interrupted sync still counts as running, so this does not come true until that sync is
    // retried to its end or given up.
    bool SyncEnded() {
        return RunUntil([&] { return !engine->isSyncOperationRunning(); });
    }
    // Gives each row as state and added count, for example "0 150". The tests expect state 0 for a
    // finished and 1 for a failed backup, 2 for a finished and 3 for a failed restore.
    std::vector<std::string> Rows(const std::string& uin = "10001") {
        std::vector<std::string> out;
        const auto rows = VellOstrelEngineLogRecorder::sharedInstance().getAllRecordOnUIN(uin);
        for (const auto& row : *rows)
            out.push_back(std::to_string(row["LOG_STATE"].toInt()) + " " + std::to_string(row["LOG_ADD"].toInt()));
        return out;
    }
};

TEST(VellOstrelEngine, NotificationValues) {
    // Observers match on these strings, so the texts themselves are pinned. They cannot be derived
    // from the constants: the first has Login in its name but not in its value, and the step key
    // reads KSyncStep.
    const std::pair<const char*, const char*> differing[] = {
        {kNotificationOstrelEngineLoginOstrelPasswordQuerySuccess, "kNotificationOstrelEngineOstrelPasswordQuerySuccess"},
        {kNotificationOstrelEngineLoginOstrelPasswordQueryFailed, "kNotificationOstrelEngineOstrelPasswordQueryFailed"},
        {kNotificationOstrelEngineLoginSetOstrelPasswordSuccess, "kNotificationOstrelEngineSetOstrelPasswordSuccess"},
        {kNotificationOstrelEngineLoginSetOstrelPasswordFailed, "kNotificationOstrelEngineSetOstrelPasswordFailed"},
        {kNotificationOstrelEngineSyncInterruptBecauseOfNetworkError,
         "kNotificationOstrelEngineSyncInterruptBecauseOfNetworkError"},
        {kNotificationOstrelEngineStatiesKey, "kNotificationOstrelEngineStatiesKey"},
        {kOstrelEngineSyncStepKey, "KSyncStep"},
    };
    // Compares the characters, not the pointers, which may differ for equal text.
    for (auto [constant, value] : differing) EXPECT_STREQ(constant, value);

    // Each answer of the password calls under its value, with its code.
    EngineRig rig;
    rig.Weak();
    // The server's result 103 reaches the caller as code 20005, and still as a success of the
    // query, since an answer did arrive.
    rig.account.setResult("queryOstrelPwd", 103);
    ASSERT_TRUE(rig.engine->queryOstrelPasswordHasSet());
    ASSERT_TRUE(rig.WaitFor("OstrelPasswordQuerySuccess 20005"));
    ASSERT_TRUE(rig.engine->setOstrelPassword("new"));
    ASSERT_TRUE(rig.WaitFor("SetOstrelPasswordSuccess 20001"));
    // Without an answer the call fails with code 1, the same code that a sync start reports when
    // its status query is cut off.
    rig.account.setDrop("setOstrelPwd");
    ASSERT_TRUE(rig.engine->setOstrelPassword("new"));
    ASSERT_TRUE(rig.WaitFor("SetOstrelPasswordFailed 1"));
}

// Mode 0 calls the delegates, 1 posts notifications, 2 does both and 3 neither. The mode affects
// reports alone: login state, session and history row must come out the same in all four.
TEST(VellOstrelEngine, CallbackModes) {
    struct Case {
        int mode;
        bool delegates, notifications;
    } cases[] = {{0, true, false}, {1, false, true}, {2, true, true}, {3, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EngineRig rig(c.mode);
        rig.engine->loginOstrelEngineWithAccountPasswordVerifyCodeOstrelPassword("10001", "secret", std::nullopt,
                                                                               std::nullopt);
        // Waits on the engine's state instead of a log entry, because in mode 3 no entry ever
        // comes.
        ASSERT_TRUE(RunUntil([&] { return rig.engine->isLogon(); }));
        // Lets reports that are still queued arrive, so that one sent against the mode would be
        // seen.
        pf::RunLoop::main().runUntilIdle();
        EXPECT_EQ(rig.recorder->events, c.delegates ? std::vector<std::string>{"LoginSuccess"} : std::vector<std::string>{});
        EXPECT_EQ(rig.log.entries, c.notifications ? std::vector<std::string>{"LoginSuccess"} : std::vector<std::string>{});
        if (c.mode == 2) {
            // At the first delegate call the log was still empty, which proves the order in mode
            // 2.
            EXPECT_EQ(rig.recorder->postedBefore[0], 0u) << "the delegate first";
        }
        EXPECT_EQ(*rig.engine->ostrelSID(), "sid-42");
        EXPECT_EQ(*rig.engine->wapSID(), "wap-42");

        // The bookkeeping runs whatever the mode: the status answer starts the session, which
        // leaves its row.
        ASSERT_TRUE(rig.engine->startOstrelEngineWithSyncTypeWithMode(0, 203));
        ASSERT_TRUE(rig.SyncEnded());
        // State 0 with nothing added: a backup that succeeded without having a contact to send.
        EXPECT_EQ(rig.Rows(), std::vector<std::string>{"0 0"});
        if (c.notifications) {
            EXPECT_EQ(rig.log.entries.front(), "LoginSuccess");
            // The begin is announced before the status answer is in, so an observer may see
            // SyncBegin for a start that then fails without a session.
            EXPECT_EQ(rig.log.entries[1], "SyncBegin");
            EXPECT_EQ(rig.log.entries[2], "LoginStatusQuerySuccess 20001");
            EXPECT_EQ(rig.log.entries.back(), "SyncSuccess");
        }
    }
}

// The start returns true although it fails: true means it was taken on, and the outcome comes as a
// report. Here the report is already there when the call returns, so no waiting is needed.
TEST(VellOstrelEngine, StartWithoutASessionFails20002WithoutARow) {
    EngineRig rig(2);
    EXPECT_TRUE(rig.engine->startOstrelEngineWithSyncTypeWithMode(0, 203));
    EXPECT_EQ(rig.log.entries, (std::vector<std::string>{"SyncBegin", "SyncFailed 20002"}));
    EXPECT_EQ(rig.recorder->events, rig.log.entries);
    EXPECT_FALSE(rig.engine->isSyncOperationRunning());
    EXPECT_TRUE(rig.Rows("").empty());
    // Without a session the status query is not even sent.
    EXPECT_EQ(rig.account.callCount(), 0u);
}

// Runs through the status answers that stop a start before a sync session opens. Results 2, 1 and
// 102 concern the login or its password and leave no history row; the remaining cases count as a
// failed sync and leave one.
TEST(VellOstrelEngine, StatusAnswersThatEndTheStart) {
    struct Case {
        const char* name;
        bool passwordMissing;  // logged in with 1004 instead of a weak login
        int server;            // login-status result; -1 drops the connection
        int mode;
        std::string failure;
        std::vector<std::string> rows;
    } cases[] = {
        {"invalid session", false, 2, 203, "SyncFailed 20002", {}},
        {"password unverified", false, 1, 203, "SyncFailed 20003", {}},
        {"password wrong", false, 102, 213, "SyncFailed 20004", {}},
        {"other answer, no password", true, 105, 203, "SyncFailed 20006", {"1 0"}},
        {"other answer, restore", true, 105, 213, "SyncFailed 20006", {"3 0"}},
        {"transport", true, -1, 215, "SyncFailed 1", {"1 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig;
        // Login result 1004 leaves a session whose sync password is still missing. The last three
        // cases need that: with a verified password the engine can go on to sync even when the
        // status query fails.
        if (c.passwordMissing) {
            rig.server.loginReply = LoginReply(1004, "sid-42");
            rig.engine->loginOstrelEngineWithAccountPasswordVerifyCodeOstrelPassword("10001", "p", std::nullopt,
                                                                                   std::nullopt);
            ASSERT_TRUE(rig.WaitFor("LoginNeedOstrelPassword"));
        } else {
            rig.Weak();
        }
        if (c.server < 0)
            rig.account.setDrop("loginStatusQuery");
        else
            rig.account.setResult("loginStatusQuery", c.server);
        ASSERT_TRUE(rig.engine->startOstrelEngineWithSyncTypeWithMode(0, c.mode));
        ASSERT_TRUE(rig.SyncEnded());
        EXPECT_EQ(rig.log.entries.back(), c.failure);
        // One report per start, even where the failure also writes a row.
        EXPECT_EQ(rig.log.count(c.failure), 1u);
        EXPECT_EQ(rig.Rows(), c.rows);
        // The sync server must not have seen a session, since the status answer comes first and
        // ended the start.
        EXPECT_EQ(rig.server.sessions, 0);
        // An invalid session also logs the account out; the other answers are not held to that.
        if (c.server == 2) {
            EXPECT_FALSE(rig.engine->currentLogonAccount());
        }
    }
}

// Counts the entries that end a sync. An interruption is left out on purpose, since the sync can
// still go on after it.
size_t Ends(const ostreltest::NotificationLog& log) {
    size_t n = 0;
    for (const auto& e : log.entries) n += e == "SyncSuccess" || e.starts_with("SyncFailed");
    return n;
}

// Covers the two times when a sync is under way without exchanging packages: waiting after an
// interruption and waiting for the status answer. A second start must be refused in both.
TEST(VellOstrelEngine, OneSyncAtATime) {
    testsupport::AddressBookFixture fixture;
    fixture.addStandardSet();
    ASSERT_TRUE(fixture.save());
    EngineRig rig;
    rig.Weak();

    // Waiting interrupted: refused until given up, which ends it once.
    rig.server.dropBefore = {2};
    ASSERT_TRUE(rig.engine->startOstrelEngineWithSyncTypeWithMode(0, 203));
    ASSERT_TRUE(rig.WaitFor("SyncInterruptBecauseOfNetworkError"));
    // The two queries differ here: the operation is still open, while no session is moving data.
    // Code that decides whether a new start is possible has to ask the first one.
    EXPECT_TRUE(rig.engine->isSyncOperationRunning());
    EXPECT_FALSE(rig.engine->isSyncing());
    EXPECT_FALSE(rig.engine->startOstrelEngineWithSyncTypeWithMode(0, 213));
    // The refused start returns false and posts nothing, so there is still a single begin and no
    // end.
    EXPECT_EQ(rig.log.count("SyncBegin"), 1u);
    EXPECT_EQ(Ends(rig.log), 0u);
    rig.engine->giveupLastSyncOfNetworkFailed();
    ASSERT_TRUE(rig.SyncEnded());
    // Runs whatever is still queued, so that a second end report would be counted by the next
    // line.
    pf::RunLoop::main().runUntilIdle();
    EXPECT_EQ(Ends(rig.log), 1u);
    rig.server.dropBefore.clear();

    // Waiting for its status answer: a second start is refused, silently.
    rig.account.setDelay(0.3);
    ASSERT_TRUE(rig.engine->startOstrelEngineWithSyncTypeWithMode(0, 203));
    EXPECT_FALSE(rig.engine->startOstrelEngineWithSyncTypeWithMode(0, 213));
    ASSERT_TRUE(rig.SyncEnded());
    pf::RunLoop::main().runUntilIdle();
    // Two accepted starts in this test, hence two begins and two ends; the two refused ones add
    // nothing.
    EXPECT_EQ(rig.log.count("SyncBegin"), 2u);
    EXPECT_EQ(Ends(rig.log), 2u);
    EXPECT_EQ(rig.log.entries.back(), "SyncSuccess");
    // The refused start asked for 213, which must not overwrite the mode of the sync that really
    // ran.
    EXPECT_EQ(rig.engine->lastSyncMode(), 203);
}

// The pending start belongs to the session it was asked under. When a logout or a new login
// replaces that session, the start ends at once with 20002, and the late status answer must not
// revive it.
TEST(VellOstrelEngine, ALoginOrLogoutDuringTheStatusQueryEndsTheStart) {
    for (bool logout : {true, false}) {
        SCOPED_TRACE(logout);
        EngineRig rig;
        rig.Weak();
        rig.account.setDelay(0.3);
        ASSERT_TRUE(rig.engine->startOstrelEngineWithSyncTypeWithMode(0, 203));
        if (logout)
            rig.engine->logout();
        else
            rig.engine->loginOstrelEngineWithAccountPasswordVerifyCodeOstrelPassword("10001", "p", std::nullopt,
                                                                                   std::nullopt);
        EXPECT_FALSE(rig.engine->isSyncOperationRunning());
        // Checked before the run loop turns again, so the failure has to be posted from within the
        // logout or login call itself.
        EXPECT_EQ(rig.log.entries, (std::vector<std::string>{"SyncBegin", "SyncFailed 20002"}));
        // The condition never holds, so the loop runs for the full 0.6 seconds, twice the delay,
        // enough for the held-back answer to arrive if it had not been cancelled.
        pf::RunLoop::main().runUntil([] { return false; }, 0.6);
        // Counts single entries from here on, because the new login may add reports of its own to
        // the log.
        EXPECT_EQ(rig.log.count("SyncFailed 20002"), 1u);
        EXPECT_EQ(rig.log.count("LoginStatusQuerySuccess 20001"), 0u) << "the cancelled query reports nothing";
        EXPECT_EQ(rig.server.sessions, 0);
        EXPECT_TRUE(rig.Rows().empty());
    }
}

// A retry goes on with the same operation, so it ends like an undisturbed backup.
TEST(VellOstrelEngine, RetryResumesAnInterruptedSync) {
    testsupport::AddressBookFixture fixture;
    fixture.addStandardSet();
    ASSERT_TRUE(fixture.save());
    EngineRig rig;
    rig.Weak();
    rig.server.dropBefore = {2};
    ASSERT_TRUE(rig.engine->startOstrelEngineWithSyncTypeWithMode(0, 203));
    ASSERT_TRUE(rig.WaitFor("SyncInterruptBecauseOfNetworkError"));
    rig.server.dropBefore.clear();
    rig.engine->retryLastSyncOfNetworkFailed();
    ASSERT_TRUE(rig.SyncEnded());
    EXPECT_EQ(rig.log.entries.back(), "SyncSuccess");
    // One row for the whole sync: the interruption leaves none of its own, and the retry does not
    // add a second.
    EXPECT_EQ(rig.Rows().size(), 1u);
}

TEST(VellOstrelEngine, AStatusRequestThatCannotGoOutEndsTheStartOnce) {
    // With the sync password verified the session runs anyway; without, the start fails once.
    for (bool verified : {true, false}) {
        SCOPED_TRACE(verified);
        EngineRig rig;
        if (verified) {
            rig.Weak();
        } else {
            rig.server.loginReply = LoginReply(1004, "sid-42");
            rig.engine->loginOstrelEngineWithAccountPasswordVerifyCodeOstrelPassword("10001", "p", std::nullopt,
                                                                                   std::nullopt);
            ASSERT_TRUE(rig.WaitFor("LoginNeedOstrelPassword"));
            // Drops the login's entry, so that index 0 is SyncBegin in both cases and index 1
            // below means the same.
            rig.log.entries.clear();
        }
        VellOstrelEngineConfigUtil::defaultConfigUtil().setMobileLoginServerURL("");
        EXPECT_TRUE(rig.engine->startOstrelEngineWithSyncTypeWithMode(0, 203));
        ASSERT_TRUE(rig.SyncEnded());
        pf::RunLoop::main().runUntilIdle();
        // The failed query is reported in both cases, also when the session then runs and
        // succeeds.
        EXPECT_EQ(rig.log.entries[1], "LoginStatusQueryFailed 1");
        EXPECT_EQ(rig.log.entries.back(), verified ? "SyncSuccess" : "SyncFailed 1");
        // Adds up the possible endings: a start must not fail for the query and then finish a
        // second time through the session.
        EXPECT_EQ(rig.log.count("SyncSuccess") + rig.log.count("SyncFailed 1") + rig.log.count("SyncFailed 20002"), 1u);
    }
}

// With no sync running, both counts are answered. The server's total comes back in serverAll,
// carried by the statics object in the notification's info.
TEST(VellOstrelEngine, CountsWaitForTheSession) {
    EngineRig rig;
    rig.Weak();
    rig.server.serverCounts = {{1, 12}};
    rig.engine->startQueryServerTotalCount();
    ASSERT_TRUE(rig.WaitFor("QueryUtilServerResult"));
    const auto statics = rig.log.infos.back()[kNotificationOstrelEngineStatiesKey].object<VellOstrelEngineSyncStatics>();
    // Checked first, since a missing or differently typed info entry must fail here and not be
    // read through a null pointer.
    ASSERT_TRUE(statics);
    EXPECT_EQ(statics->serverAll, 12);
    rig.engine->startQueryLocalTotalCount();
    ASSERT_TRUE(rig.WaitFor("QueryUtilLocalResult"));
}

// Asks for counts in the middle of a backup. The server count has to be refused at once instead of
// being queued, and neither count may deliver a result, even after the session has ended.
TEST(VellOstrelEngine, CountsAreHeldBackWhileASessionRuns) {
    testsupport::AddressBookFixture fixture;
    // Enough people to keep the session busy while it reports progress. The numbers differ, from
    // 13800001000 for the first to 13800001149 for the last.
    for (int i = 0; i < 150; ++i) {
        testsupport::PersonFields person;
        person.firstName = "P" + std::to_string(i);
        person.phones = {{"mobile", "1380000" + std::to_string(1000 + i)}};
        fixture.addPerson(person);
    }
    ASSERT_TRUE(fixture.save());
    EngineRig rig;
    rig.Weak();
    // Asked while the session runs, from its progress reports.
    int askedWhileSyncing = 0;
    auto owner = std::make_shared<int>(0);
    pf::NotificationCenter::defaultCenter().addObserver(
        owner, kNotificationOstrelEngineSyncProgressChanged, nullptr, [&](const pf::Notification&) {
            // Progress may also be delivered when the session is no longer running, and then a
            // count would be allowed.
            if (!rig.engine->isSyncing()) return;
            ++askedWhileSyncing;
            // Each progress report adds another refusal, so the check compares with the number
            // just before the call.
            const size_t failures = rig.log.count("QueryUtilFailed");
            rig.engine->startQueryServerTotalCount();
            EXPECT_EQ(rig.log.count("QueryUtilFailed"), failures + 1) << "at once";
            rig.engine->startQueryLocalTotalCount();
        });
    ASSERT_TRUE(rig.engine->startOstrelEngineWithSyncTypeWithMode(0, 203));
    ASSERT_TRUE(rig.SyncEnded());
    pf::RunLoop::main().runUntilIdle();
    ASSERT_GT(askedWhileSyncing, 0);
    EXPECT_EQ(rig.log.count("QueryUtilLocalResult"), 0u);
    EXPECT_EQ(rig.log.count("QueryUtilServerResult"), 0u);
    // A count request would raise the number of HTTP requests without adding a sync package, so
    // the difference has to stay at one.
    EXPECT_EQ(rig.server.http().requests().size(), rig.server.received.size() + 1) << "no count request went out";
}

// A logout clears both ids and the account. A refused login differs: the account stays set while
// the session id is absent, so the account name alone does not prove that someone is logged in.
TEST(VellOstrelEngine, LoginStateAfterLogoutAndRefusal) {
    EngineRig rig;
    rig.Weak("10001", "sid-1");
    EXPECT_TRUE(rig.engine->isLogon());
    rig.engine->logout();
    EXPECT_FALSE(rig.engine->isLogon());
    EXPECT_FALSE(rig.engine->ostrelSID());
    EXPECT_FALSE(rig.engine->wapSID());
    EXPECT_FALSE(rig.engine->isMobileAccount());
    EXPECT_FALSE(rig.engine->currentLogonAccount());
    rig.server.loginReply = LoginReply(1001);
    rig.engine->loginOstrelEngineWithAccountPasswordVerifyCodeOstrelPasswordIsMobileAccount("10002", "p", std::nullopt,
                                                                                          std::nullopt, false);
    ASSERT_TRUE(rig.WaitFor("LoginFailed 1001"));
    EXPECT_EQ(rig.engine->currentLogonAccount(), "10002");
    EXPECT_FALSE(rig.engine->ostrelSID());
}

// The maps belong to several accounts and sync types, and no one is logged in, so the cleaning has
// to find the files by their kind and not by the current account.
TEST(VellOstrelEngine, CleanUserFilesRemovesOnlyIdMaps) {
    EngineRig rig;
    const std::string dir = *VellOstrelEngineConfigUtil::defaultConfigUtil().saveDirection();
    const auto& config = VellOstrelEngineConfigUtil::defaultConfigUtil();
    // The plus sign and the blank check that accounts with unusual characters also give file names
    // the cleaning recognises.
    const std::vector<std::string> maps = {config.mapPathForUINWithSyncType("10001", 0),
                                           config.mapPathForUINWithSyncType("+8613800000000", 1),
                                           config.mapPathForUINWithSyncType("a b", 0)};
    // The last name merely resembles a map file and has to stay, as do the log and the user file
    // beside it.
    const std::vector<std::string> kept = {dir + "/VellSync.log", dir + "/VellOstrel.user", dir + "/map.txt"};
    // The temporary stream closes at the end of its statement, so the file is complete on disk
    // before the cleaning starts.
    for (const auto& path : maps) std::ofstream(path) << "m";
    for (const auto& path : kept) std::ofstream(path) << "k";
    rig.engine->cleanUserFiles();
    for (const auto& path : maps) EXPECT_FALSE(std::filesystem::exists(path)) << path;
    for (const auto& path : kept) EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

TEST(VellOstrelEngine, WebPageAddressEncodesEveryComponent) {
    EngineRig rig;
    pf::Settings::set("VellOstrelWapPageURL", "https://cloud.example/index.jsp");
    // Without a login the configured address comes back unchanged, with no empty parameters
    // attached.
    EXPECT_EQ(rig.engine->wapPageURL(), "https://cloud.example/index.jsp");
    EXPECT_EQ(VellOstrelEngine().wapPageURL(), "https://cloud.example/index.jsp");
    rig.Weak("+86 1+3&x=y", "s/1=&");
    // Account and session id are encoded separately. A raw & or = would split the query into wrong
    // parts, and a raw + could be read as a space, so + becomes %2B and the space %20.
    EXPECT_EQ(rig.engine->wapPageURL(), "https://cloud.example/index.jsp?un=%2B86%201%2B3%26x%3Dy&lk=s%2F1%3D%26");
}

// Empties the address book and removes the id map along with it. A map left behind would go on
// pairing server entries with people who no longer exist.
TEST(VellOstrelEngine, CleanUpRemovesEveryPersonAndGroup) {
    testsupport::AddressBookFixture fixture;
    fixture.addStandardSet();
    ASSERT_TRUE(fixture.save());
    const std::string map = VellOstrelEngineConfigUtil::defaultConfigUtil().mapPathForUINWithSyncType("10001", 0);
    std::ofstream(map) << "m";
    // This engine never logs in, yet the map of account 10001 has to go.
    VellOstrelEngine engine;
    EXPECT_TRUE(engine.cleanUpLocalAddressBookAndMapPath());
    // Reads the book anew, so the removal must have been saved and not just made in memory.
    auto book = pf::ab::AddressBook::create();
    EXPECT_TRUE(book->copyArrayOfAllPeople().empty());
    EXPECT_TRUE(book->copyArrayOfAllGroups().empty());
    EXPECT_FALSE(std::filesystem::exists(map));
}

// Log in, back up, restore and lose the session, all seen through the notifications.
TEST(VellOstrelEngine, EndToEndInBothReportingPaths) {
    testsupport::AddressBookFixture fixture;
    fixture.addStandardSet();
    ASSERT_TRUE(fixture.save());
    // Counted up front, as the expected number for both the backup's counters and its history row.
    const size_t people = fixture.book()->copyArrayOfAllPeople().size();
    EngineRig rig(2);
    rig.engine->loginOstrelEngineWithAccountPasswordVerifyCodeOstrelPassword("10001", "secret", std::nullopt,
                                                                           std::nullopt);
    ASSERT_TRUE(rig.WaitFor("LoginSuccess"));

    ASSERT_TRUE(rig.engine->startOstrelEngineWithSyncTypeWithMode(0, 203));
    ASSERT_TRUE(rig.WaitFor("SyncSuccess"));
    EXPECT_EQ(rig.log.count("LoginStatusQuerySuccess 20001"), 1u);
    // infos runs parallel to entries, so the last info belongs to the SyncSuccess just waited for.
    const auto backup = rig.log.infos.back()[kNotificationOstrelEngineStatiesKey].object<VellOstrelEngineSyncStatics>();
    ASSERT_TRUE(backup);
    EXPECT_EQ(size_t(backup->serverAdd), people);
    EXPECT_GT(backup->networkFlux, 0);
    EXPECT_EQ(rig.Rows(), std::vector<std::string>{"0 " + std::to_string(people)});
    EXPECT_TRUE(VellOstrelEngineLogRecorder::sharedInstance().lastBackupTimeOnUIN("10001"));

    ASSERT_TRUE(rig.engine->startOstrelEngineWithSyncTypeWithMode(0, 213));
    // Asks for the second success, since the one from the backup is still in the log.
    ASSERT_TRUE(rig.WaitFor("SyncSuccess", 2));
    const auto restore = rig.log.infos.back()[kNotificationOstrelEngineStatiesKey].object<VellOstrelEngineSyncStatics>();
    ASSERT_TRUE(restore);
    const auto rows = rig.Rows();
    ASSERT_EQ(rows.size(), 2u);
    // The newest row comes first, so index 0 is the restore with state 2. Its count must match
    // what the session reported, whatever that number is.
    EXPECT_EQ(rows[0], "2 " + std::to_string(restore->clientAdd));
    // Progress carries its fraction and step.
    bool progress = false;
    for (size_t i = 0; i < rig.log.entries.size(); ++i)
        if (rig.log.entries[i] == "SyncProgressChanged") {
            progress = true;
            // Observers read the fraction as a double and the step as an integer, so the stored
            // types are checked along with the presence of the keys.
            EXPECT_TRUE(rig.log.infos[i][kNotificationOstrelEngineProgressKey].isDouble());
            EXPECT_TRUE(rig.log.infos[i]["KSyncStep"].isInt());
        }
    EXPECT_TRUE(progress);

    rig.account.setResult("loginStatusQuery", 2);
    ASSERT_TRUE(rig.engine->startOstrelEngineWithSyncTypeWithMode(0, 203));
    ASSERT_TRUE(rig.WaitFor("SyncFailed 20002"));
    // Still the backup and the restore: a start refused for its session adds no row.
    EXPECT_EQ(rig.Rows().size(), 2u);
    EXPECT_FALSE(rig.engine->currentLogonAccount());
    EXPECT_FALSE(rig.engine->isLogon());
    // The delegates heard the same, each before its notification.
    EXPECT_EQ(rig.recorder->events.back(), "SyncFailed 20002");
    // When the last delegate call came, all notifications but the final one had been posted, so
    // the delegate heard of the failure first.
    EXPECT_EQ(rig.recorder->postedBefore.back() + 1, rig.log.entries.size());
}

}  // namespace
