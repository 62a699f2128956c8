// Whole SyncML sessions against the scripted server: modes, authentication, alerts, message
// sizes, an interrupted session and the end of a session.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "Classes/Kernel/Sync/BexilRemoteSyncMap.h"
#include "Classes/Kernel/Sync/BexilSyncmlDbCtrl.h"
#include "tests/Classes/Kernel/Sync/SyncSessionRig.h"

using namespace synctest;
using testsupport::ScriptedSyncmlServer;

namespace {

std::vector<std::string> Cards(const testsupport::MemorySyncAdapter& a) {
    std::vector<std::string> out;
    for (const auto& [id, o] : a.objects) out.push_back(ScriptedSyncmlServer::Normalized(o.data));
    std::sort(out.begin(), out.end());
    return out;
}
std::vector<std::string> Cards(const ScriptedSyncmlServer& s) {
    std::vector<std::string> out;
    for (const auto& [id, card] : s.store) out.push_back(ScriptedSyncmlServer::Normalized(card));
    std::sort(out.begin(), out.end());
    return out;
}

// The Adds, Replaces and Deletes the client sent.
int ClientChanges(const ScriptedSyncmlServer& s) {
    int n = 0;
    for (const auto& p : s.packages)
        for (const auto& c : p.Find("SyncBody")->kids)
            if (c.name == "Sync")
                for (const auto& a : c.kids) n += a.name == "Add" || a.name == "Replace" || a.name == "Delete";
    return n;
}

bool NeverFalls(const std::vector<int>& p) {
    for (size_t i = 1; i < p.size(); ++i)
        if (p[i] <= p[i - 1]) return false;
    return true;
}

TEST(BexilRemoteSync, SlowSyncThenTwoWay) {
    Rig first;
    for (const char* n : {"Li;Lei", "Han;Meimei", "Wang;Wu"}) first.adapter.Put(Card(n));
    first.server.store["s900"] = "BEGIN:VCARD\nVERSION:2.1\nN:Zhao;Liu\nEND:VCARD\n";
    first.server.sendStore = true;
    // No map yet: a two-way session starts as a slow one.
    EXPECT_EQ(first.Run(ESyncTwoWay), 1);
    EXPECT_EQ(first.error, 0);
    EXPECT_TRUE(first.observer.Has(ESyncMsgModeChanged, 1, ESyncSlow));
    EXPECT_EQ(first.observer.messages.front()[0], ESyncMsgStart);
    EXPECT_EQ(first.observer.Count(ESyncMsgAuthenticated), 1);
    EXPECT_TRUE(first.observer.Has(ESyncMsgAlertAccepted, 1, 0));
    EXPECT_TRUE(first.observer.Has(ESyncMsgLocalCount, 1, 3));
    EXPECT_EQ(first.observer.Count(ESyncMsgLocalRead), 3);
    EXPECT_EQ(first.observer.Count(ESyncMsgServerAdded), 3);
    EXPECT_TRUE(first.observer.Has(ESyncMsgLocalAdded, 1, 1));
    EXPECT_EQ(first.observer.Count(ESyncMsgSendEnd), 1);
    EXPECT_TRUE(NeverFalls(first.observer.Percents()));
    EXPECT_EQ(Cards(first.adapter).size(), 4u);
    EXPECT_EQ(Cards(first.server), Cards(first.adapter));
    EXPECT_EQ(first.server.mapping.size(), 4u);  // three adds and the Map of the server's own

    // The next session is two-way: a change, a deletion, a new contact, and the server's own change.
    Rig second;
    second.map = first.map;
    second.adapter = first.adapter;
    second.server.store = first.server.store;
    second.server.mapping = first.server.mapping;
    // Every id is read before the removal invalidates the iterator.
    auto it = second.adapter.objects.begin();
    const std::string changed = it->first;
    const std::string removed = (++it)->first;
    const std::string serverChanged = (++it)->first;
    second.adapter.Change(changed, Card("Li;Lei;changed"));
    second.adapter.Remove(removed);
    second.adapter.Put(Card("Qian;Qi"));
    second.server.changes.push_back({3, serverChanged, "BEGIN:VCARD\nVERSION:2.1\nN:Wang;Wu;server\nEND:VCARD\n", ""});
    EXPECT_EQ(second.Run(ESyncTwoWay), 1);
    EXPECT_EQ(second.error, 0);
    EXPECT_FALSE(second.observer.Has(ESyncMsgModeChanged, 1, ESyncSlow));
    EXPECT_EQ(second.observer.Count(ESyncMsgServerAdded), 1);
    EXPECT_EQ(second.observer.Count(ESyncMsgServerReplaced), 1);
    EXPECT_EQ(second.observer.Count(ESyncMsgServerDeleted), 1);
    EXPECT_TRUE(second.observer.Has(ESyncMsgLocalReplaced, 1, 1));
    EXPECT_EQ(Cards(second.server), Cards(second.adapter));
    EXPECT_EQ(Cards(second.adapter).size(), 4u);
    // Percent runs from 3 to 95 for one two-way datastore.
    const std::vector<int> p = second.observer.Percents();
    EXPECT_TRUE(NeverFalls(p));
    EXPECT_EQ(p.front(), 3);
    EXPECT_EQ(p.back(), 95);
}

}  // namespace

namespace {

// The phone's new contacts reach a standard server, which stores each Add as it arrives, but
// the reply is lost: the next session matches by content (two-way) or replaces the server's set
// (backup) instead of sending them again as changes, and each contact ends on each side once.
TEST(BexilRemoteSync, AnInterruptedSessionIsFinishedByTheNextWithNothingDoubled) {
    for (int mode : {ESyncTwoWay, ESyncOneWayFromClient}) {
        const bool twoWay = mode == ESyncTwoWay;
        Rig first;
        for (int i = 0; i < 5; ++i) first.adapter.Put(Card("Known;" + std::to_string(i)));
        Seed(first);
        for (int i = 0; i < 40; ++i) first.adapter.Put(Card("New;" + std::to_string(i)));
        for (const char* own : {"s900", "s901"}) first.server.store[own] = ScriptedSyncmlServer::Normalized(Card(own));
        first.server.standard = true;
        first.server.sendStore = true;
        first.server.lostReply = 2;  // the answer to the package with the 40 Adds
        EXPECT_EQ(first.Run(mode), 2) << mode;
        EXPECT_EQ(first.error, BexilRemoteSync::KErrShortReply) << mode;
        EXPECT_EQ(first.server.store.size(), 47u) << mode;
        EXPECT_EQ(first.server.mapping.size(), 5u) << mode << ": the session's ids never held";

        // The next session on the same phone and server.
        auto follow = [](const Rig& from, Rig& to) {
            to.map = from.map;
            to.adapter = from.adapter;
            to.server.store = from.server.store;
            to.server.mapping = from.server.mapping;
            to.server.standard = true;
            to.server.sendStore = true;
        };
        Rig second;
        follow(first, second);
        EXPECT_EQ(second.Run(mode), 1) << mode;
        EXPECT_EQ(second.error, 0) << mode;
        const int fallback = twoWay ? ESyncSlow : ESyncRefreshFromClient;
        EXPECT_TRUE(second.observer.Has(ESyncMsgModeChanged, 1, fallback)) << mode;
        EXPECT_EQ(second.server.clientMode, fallback) << mode;
        const std::vector<std::string> phone = Cards(second.adapter);
        EXPECT_EQ(phone.size(), twoWay ? 47u : 45u) << mode;
        EXPECT_EQ(std::set<std::string>(phone.begin(), phone.end()).size(), phone.size()) << mode;
        EXPECT_EQ(Cards(second.server), phone) << mode;
        EXPECT_EQ(second.server.mapping.size(), phone.size()) << mode;
        // What was announced is what happened: the server matched the phone's 45 (or took them
        // anew after dropping its set) and sent its own 2.
        EXPECT_EQ(second.observer.Count(ESyncMsgServerAdded), twoWay ? 0 : 45) << mode;
        EXPECT_EQ(second.observer.Sum(ESyncMsgLocalAdded), twoWay ? 2 : 0) << mode;
        EXPECT_EQ(second.observer.Sum(ESyncMsgServerChanges), twoWay ? 2 : 0) << mode;

        // The session after that is incremental again, with nothing to send either way.
        Rig third;
        follow(second, third);
        EXPECT_EQ(third.Run(mode), 1) << mode;
        EXPECT_EQ(third.observer.Count(ESyncMsgModeChanged), 0) << mode;
        EXPECT_EQ(ClientChanges(third.server), 0) << mode;
        EXPECT_EQ(third.observer.Sum(ESyncMsgLocalAdded), 0) << mode;
        EXPECT_EQ(Cards(third.adapter), phone) << mode;
        EXPECT_EQ(Cards(third.server), phone) << mode;
    }
}

// The map says a session is under way from before its first package until it closes, so a kill
// at any point leaves a map the next session does not trust; a session the server never opened
// leaves the map as it was.
TEST(BexilRemoteSync, TheMapIsMarkedUnderWayUntilTheSessionCloses) {
    auto info = [](const Rig& r) {
        BexilSyncMapInfo i;
        EXPECT_EQ(BexilRemoteSyncMap::GetInfo(r.map.Des(), i), 0);
        return i;
    };
    Rig r;
    for (int i = 0; i < 3; ++i) r.adapter.Put(Card("Mark;" + std::to_string(i)));
    Seed(r);
    r.server.tamper = [&](int, const std::string& wbxml) {
        const BexilSyncMapInfo during = info(r);
        EXPECT_TRUE(during.iInterrupted);
        EXPECT_EQ(during.iSyncMode, ESyncOneWayFromClient);
        EXPECT_EQ(during.iAnchor, 1600000000u);  // the items and anchor stay
        return wbxml;
    };
    EXPECT_EQ(r.Run(ESyncOneWayFromClient), 1);
    EXPECT_FALSE(info(r).iInterrupted);
    EXPECT_FALSE(info(r).iFailed);

    // Killed under way: the next session runs as without a map and the count sends all anew.
    Rig next;
    next.map = r.map;
    next.adapter = r.adapter;
    BexilStr8 before;
    ASSERT_EQ(BexilRemoteSyncMap::MarkInProgress(next.map.Des(), 1, ESyncOneWayFromClient, before), 0);
    EXPECT_EQ(next.Run(ESyncOneWayFromClient), 1);
    EXPECT_TRUE(next.observer.Has(ESyncMsgModeChanged, 1, ESyncRefreshFromClient));

    // A refused header closes nothing: the map comes back byte for byte, or stays absent.
    Rig refused;
    refused.map = r.map;
    refused.adapter = r.adapter;
    const std::string kept = ReadFile(refused.map.Utf8());
    refused.server.headerStatus = 403;
    EXPECT_EQ(refused.Run(ESyncOneWayFromClient), 2);
    EXPECT_EQ(ReadFile(refused.map.Utf8()), kept);
    Rig none;
    none.server.headerStatus = 403;
    EXPECT_EQ(none.Run(ESyncRefreshFromClient), 2);
    EXPECT_FALSE(std::filesystem::exists(none.map.Utf8()));
}

// Progress counts the contacts of packages the server has answered, not those read into the
// package still on its way.
TEST(BexilRemoteSync, ProgressFollowsWhatTheServerTook) {
    Rig r;
    for (int i = 0; i < 200; ++i) r.adapter.Put(Card("Progress;" + std::to_string(i)));
    r.server.maxMsgSize = 5000;
    std::vector<int> shown;  // the percent last reported while each package is at the server
    r.server.tamper = [&](int, const std::string& wbxml) {
        const auto p = r.observer.Percents();
        shown.push_back(p.empty() ? 0 : p.back());
        return wbxml;
    };
    EXPECT_EQ(r.Run(ESyncRefreshFromClient), 1);
    ASSERT_GT(r.server.packages.size(), 3u);
    int answered = 0;
    for (size_t n = 0; n < r.server.packages.size(); ++n) {
        EXPECT_LE(shown[n], 5 + 90 * answered / 200) << "package " << n + 1;
        for (const auto& c : r.server.packages[n].Find("SyncBody")->kids)
            if (c.name == "Sync")
                for (const auto& a : c.kids) answered += a.name == "Add";
    }
    EXPECT_EQ(answered, 200);
    EXPECT_EQ(r.observer.Percents().back(), 95);
    EXPECT_TRUE(NeverFalls(r.observer.Percents()));
}

TEST(BexilRemoteSync, BackupsSendAndEndWithTheServersFinal) {
    for (int mode : {ESyncRefreshFromClient, ESyncBackupAll}) {
        Rig r;
        r.adapter.Put(Card("Li;Lei"));
        r.adapter.Put(Card("Han;Meimei"));
        r.server.store["s77"] = "BEGIN:VCARD\nN:Server;Only\nEND:VCARD\n";
        EXPECT_EQ(r.Run(mode), 1) << mode;
        EXPECT_EQ(r.error, 0) << mode;
        EXPECT_EQ(r.server.store.size(), 3u) << mode;
        EXPECT_EQ(r.adapter.objects.size(), 2u) << mode;
        EXPECT_EQ(r.observer.Count(ESyncMsgServerAdded), 2) << mode;
        EXPECT_EQ(r.exchanges, 2) << mode;
    }
    // One-way from the client: the changes since the last session, deletions included.
    Rig r;
    const std::string kept = r.adapter.Put(Card("Li;Lei"));
    const std::string changed = r.adapter.Put(Card("Han;Meimei"));
    const std::string removed = r.adapter.Put(Card("Wang;Wu"));
    Seed(r);
    r.adapter.Change(changed, Card("Han;Meimei;new"));
    r.adapter.Remove(removed);
    EXPECT_EQ(r.Run(ESyncOneWayFromClient), 1);
    EXPECT_FALSE(r.observer.Has(ESyncMsgModeChanged, 1, ESyncRefreshFromClient));
    EXPECT_EQ(r.StatusesOf("Replace").size(), 0u);
    EXPECT_EQ(r.server.store.count("m" + removed), 0u);
    EXPECT_EQ(r.server.store["m" + changed], ScriptedSyncmlServer::Normalized(Card("Han;Meimei;new")));
    EXPECT_EQ(r.observer.Count(ESyncMsgServerReplaced), 1);
    EXPECT_EQ(r.observer.Count(ESyncMsgServerDeleted), 1);
    EXPECT_EQ(r.observer.Count(ESyncMsgServerAdded), 0);
    // Without a map the same mode falls back to a refresh from the client.
    Rig bare;
    bare.adapter.Put(Card("Li;Lei"));
    EXPECT_EQ(bare.Run(ESyncOneWayFromClient), 1);
    EXPECT_TRUE(bare.observer.Has(ESyncMsgModeChanged, 1, ESyncRefreshFromClient));
}

TEST(BexilRemoteSync, RestoresTakeTheServersContacts) {
    for (int mode : {ESyncOneWayFromServer, ESyncRefreshFromServer}) {
        Rig r;
        r.adapter.Put(Card("Li;Lei"));
        Seed(r);
        r.server.store["s1"] = "BEGIN:VCARD\r\nN:Zhao;Liu\r\nEND:VCARD\r\n";
        r.server.store["s2"] = "BEGIN:VCARD\r\nN:Qian;Qi\r\nEND:VCARD\r\n";
        r.server.sendStore = true;
        EXPECT_EQ(r.Run(mode), 1) << mode;
        EXPECT_EQ(r.error, 0) << mode;
        EXPECT_FALSE(r.observer.Has(ESyncMsgModeChanged, 1, ESyncRestoreWithoutMap)) << mode;
        EXPECT_EQ(r.adapter.objects.size(), 3u) << mode;
        EXPECT_TRUE(r.observer.Has(ESyncMsgLocalAdded, 1, 2)) << mode;
        EXPECT_TRUE(r.observer.Has(ESyncMsgServerChanges, 1, 2)) << mode;
        EXPECT_EQ(r.observer.Count(ESyncMsgLocalRead), 0) << mode;  // nothing local is read or sent
        EXPECT_EQ(r.server.mapping.size(), 3u) << mode;
    }
    // No usable map: the restore sends the local contacts too.
    Rig r;
    r.adapter.Put(Card("Li;Lei"));
    r.server.store["s1"] = "BEGIN:VCARD\r\nN:Zhao;Liu\r\nEND:VCARD\r\n";
    r.server.sendStore = true;
    EXPECT_EQ(r.Run(ESyncRefreshFromServer), 1);
    EXPECT_TRUE(r.observer.Has(ESyncMsgModeChanged, 1, ESyncRestoreWithoutMap));
    EXPECT_EQ(r.server.clientMode, ESyncRestoreWithoutMap);
    EXPECT_EQ(r.adapter.objects.size(), 2u);
    EXPECT_EQ(r.server.store.size(), 2u);
}

TEST(BexilRemoteSync, AnMd5ChallengeIsAnsweredOnce) {
    struct Case {
        const char* name;
        uint32_t flags;
        bool always;
        int result, error;
    };
    const Case cases[] = {
        {"MD5 credentials", 0x1, false, 1, 0},
        {"basic credentials switch to MD5", 0x0, false, 1, 0},
        {"a second 401", 0x1, true, 2, BexilRemoteSync::KErrRefused},
        {"the product's credentials are not switched", 0x2, false, 2, BexilRemoteSync::KErrRefused},
    };
    for (const Case& c : cases) {
        Rig r;
        r.flags = c.flags;
        r.server.requireMd5 = true;
        r.server.alwaysChallenge = c.always;
        r.adapter.Put(Card("Li;Lei"));
        EXPECT_EQ(r.Run(ESyncRefreshFromClient), c.result) << c.name;
        EXPECT_EQ(r.error, c.error) << c.name;
        if (c.result != 1) continue;
        ASSERT_GE(r.server.packages.size(), 2u);
        const auto& first = r.server.packages[0];
        const auto& second = r.server.packages[1];
        if (c.flags == 0x1) {
            EXPECT_EQ(first.Text("SyncHdr/Cred/Data"), "VmVsbE9zdHJlbA==") << c.name;
        }
        EXPECT_EQ(second.Text("SyncHdr/Cred/Meta/Type"), "syncml:auth-md5") << c.name;
        // The answer to the challenge repeats the first package: the device information and the Alert.
        EXPECT_TRUE(second.Has("SyncBody/Put")) << c.name;
        EXPECT_EQ(second.Text("SyncBody/Alert/Data"), "203") << c.name;
        EXPECT_EQ(second.Text("SyncBody/Status/Cmd"), "SyncHdr") << c.name;
        EXPECT_EQ(r.server.store.size(), 1u) << c.name;
    }
    Rig refused;
    refused.server.headerStatus = 403;
    EXPECT_EQ(refused.Run(ESyncRefreshFromClient), 2);
    EXPECT_EQ(refused.error, BexilRemoteSync::KErrRefused);
}

TEST(BexilRemoteSync, TheServersAlerts) {
    // An Alert after authentication gets no Status and changes nothing.
    Rig late;
    late.adapter.Put(Card("Li;Lei"));
    late.server.inject[2] = "<Alert><CmdID>77</CmdID><Data>201</Data><Item><Target><LocURI>cont</LocURI></Target></Item></Alert>";
    EXPECT_EQ(late.Run(ESyncRefreshFromClient), 1);
    for (const auto& s : late.server.statuses) {
        EXPECT_FALSE(s.cmd == "Alert" && s.cmdRef == "77");
    }

    Rig unknown;
    unknown.server.alertTarget = "nope";
    EXPECT_EQ(unknown.Run(ESyncRefreshFromClient), 2);
    EXPECT_EQ(unknown.error, BexilRemoteSync::KErrNoDatastore);
    EXPECT_EQ(unknown.exchanges, 1);

    Rig refused;
    refused.server.alertStatus = 500;
    EXPECT_EQ(refused.Run(ESyncRefreshFromClient), 2);
    EXPECT_EQ(refused.error, BexilRemoteSync::KErrAlertRefused);

    // The server asks for a slow sync instead of the two-way one.
    Rig slow;
    slow.adapter.Put(Card("Li;Lei"));
    Seed(slow);
    slow.server.serverMode = ESyncSlow;
    EXPECT_EQ(slow.Run(ESyncTwoWay), 1);
    EXPECT_TRUE(slow.observer.Has(ESyncMsgServerMode, 1, ESyncSlow));
}

TEST(BexilRemoteSync, NoRespEndsASessionOnlyAfterTheClientsFinal) {
    Rig early;
    early.server.noResp = {1};
    EXPECT_EQ(early.Run(ESyncRefreshFromClient), 2);
    EXPECT_EQ(early.error, BexilRemoteSync::KErrRefused);

    Rig late;
    late.adapter.Put(Card("Li;Lei"));
    late.server.noResp = {2};
    EXPECT_EQ(late.Run(ESyncTwoWay), 1);
    EXPECT_EQ(late.error, 0);
    EXPECT_EQ(late.exchanges, 2);
}

TEST(BexilRemoteSync, TheServersMessageSizeIsBounded) {
    Rig tiny;
    tiny.server.maxMsgSize = 2000;
    EXPECT_EQ(tiny.Run(ESyncRefreshFromClient), 2);
    EXPECT_EQ(tiny.error, BexilRemoteSync::KErrMessageTooSmall);

    Rig small;
    for (int i = 0; i < 40; ++i) small.adapter.Put(Card("Name;" + std::to_string(i), 200));
    small.server.maxMsgSize = 4096;
    EXPECT_EQ(small.Run(ESyncRefreshFromClient), 1);
    EXPECT_EQ(small.server.store.size(), 40u);
    EXPECT_GT(small.exchanges, 3);
    for (const auto& p : small.server.packages) {
        EXPECT_NE(p.Text("SyncHdr/MsgID"), "");
    }
}

// A server that fills its messages with small cards gets more answers back than fit into one
// package of its size: they go out over the next packages, each once and in order.
TEST(BexilRemoteSync, AnswersToALargeRestoreStayWithinTheServersSize) {
    Rig r;
    Seed(r);
    for (int i = 0; i < 2000; ++i) {
        char id[8];
        std::snprintf(id, sizeof id, "%04d", i);
        r.server.store[std::string("s") + id] = "BEGIN:VCARD\nN:" + std::string(id) + "\nEND:VCARD\n";
    }
    r.server.sendStore = true;
    r.server.maxMsgSize = 8000;
    r.server.commandRoom = 40;
    EXPECT_EQ(r.Run(ESyncRefreshFromServer, 1000), 1);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.adapter.objects.size(), 2000u);
    EXPECT_EQ(r.observer.Sum(ESyncMsgLocalAdded), 2000);
    for (size_t i = 1; i < r.server.sizes.size(); ++i) EXPECT_LE(r.server.sizes[i], 8000u) << "package " << i + 1;
    // Every Add answered once, in the order of the server's commands.
    const auto adds = r.StatusesOf("Add");
    ASSERT_EQ(adds.size(), 2000u);
    for (size_t i = 1; i < adds.size(); ++i) EXPECT_LT(std::stoi(adds[i - 1].cmdRef), std::stoi(adds[i].cmdRef)) << i;
    std::multiset<std::string> mapped;
    for (const auto& p : r.server.packages)
        for (const auto& c : p.Find("SyncBody")->kids)
            if (c.name == "Map")
                for (const auto& item : c.kids)
                    if (item.name == "MapItem") mapped.insert(item.Text("Target/LocURI"));
    EXPECT_EQ(mapped.size(), 2000u);
    EXPECT_EQ(std::set<std::string>(mapped.begin(), mapped.end()).size(), 2000u);
    EXPECT_EQ(r.server.mapping.size(), 2000u);
}

TEST(BexilRemoteSync, ALargeObjectGoesOutOverSeveralPackages) {
    Rig r;
    const std::string big = Card("Big;One", 70000);
    r.adapter.Put(Card("Small;One"));
    r.adapter.Put(big);
    EXPECT_EQ(r.Run(ESyncRefreshFromClient), 1);
    EXPECT_EQ(r.error, 0);
    std::vector<std::string> stored;
    for (const auto& [id, card] : r.server.store) stored.push_back(card);
    EXPECT_EQ(stored.size(), 2u);
    EXPECT_NE(std::find(stored.begin(), stored.end(), ScriptedSyncmlServer::Normalized(big)), stored.end());
    EXPECT_GE(r.server.packages.size(), 4u);
    EXPECT_EQ(r.observer.Count(ESyncMsgServerAdded), 2);
}

}  // namespace
