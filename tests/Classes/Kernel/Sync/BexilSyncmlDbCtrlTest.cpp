// The datastore controller on its own: the mode of package 1, the map load rules, the local
// scan, the adapter codes of Replace and Delete, and the server's statuses for our changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Classes/Kernel/Sync/BexilRemoteSyncOberser.h"
#include "Classes/Kernel/Sync/BexilSyncObject.h"
#include "Classes/Kernel/Sync/BexilSyncmlDbCtrl.h"
#include "tests/Classes/Kernel/Sync/SyncTestFiles.h"
#include "tests/support/MemorySyncAdapter.h"

using namespace synctest;

namespace {

class FilteredAdapter : public testsupport::MemorySyncAdapter {
public:
    int AppendFilterString(BexilStr8& remote, bool& filtered) override {
        filtered = true;
        return remote.Append(";filter", 7);
    }
};

struct Messages : BexilRemoteSyncOberser {
    std::vector<int> seen;
    void HandleSyncMessage(int m, int, int) override { seen.push_back(m); }
};

const uint8_t* U(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

TEST(BexilSyncmlDbCtrl, ChoosesTheModeOfTheFirstPackage) {
    struct Case {
        int mode;
        bool map;
        int expected;
    };
    const Case cases[] = {
        {200, true, 200}, {202, true, 202}, {204, true, 204}, {205, true, 205},
        {200, false, 201}, {202, false, 203}, {204, false, 213}, {205, false, 213}, {206, false, 201},
        {201, false, 201}, {203, false, 203}, {213, false, 213}, {215, false, 215},
    };
    MapPath with("with.map"), zero("zero.map"), none("none.map");
    WriteFile(with.Utf8(), MapHeader(1234, 0) + MapEnd());
    WriteFile(zero.Utf8(), MapHeader(0, 0) + MapEnd());
    for (const Case& c : cases) {
        testsupport::MemorySyncAdapter adapter;
        BexilSyncmlDbCtrl ctrl;
        ASSERT_EQ(ctrl.Init(c.mode, &adapter, (c.map ? with : none).Des(), nullptr), 0);
        EXPECT_EQ(ctrl.ClientSyncModeInit(), c.mode == c.expected ? 0 : 2) << c.mode;
        EXPECT_EQ(ctrl.iSyncMode, c.expected) << c.mode << " " << c.map;
        if (c.map && c.mode == c.expected) {
            EXPECT_EQ(ctrl.iLastAnchor, 1234u);
        }
    }
    testsupport::MemorySyncAdapter adapter;
    BexilSyncmlDbCtrl ctrl;
    ctrl.Init(200, &adapter, zero.Des(), nullptr);
    EXPECT_EQ(ctrl.ClientSyncModeInit(), 2);
    EXPECT_EQ(ctrl.iSyncMode, 201);

    // A map left by a failed session that sent the phone's objects is no usable map; one left
    // by a failed restore still is.
    struct Failed {
        int written;  // the mode of the failed session
        int mode, expected;
    };
    const Failed failed[] = {
        {200, 200, 201}, {202, 202, 203}, {201, 200, 201}, {203, 202, 203}, {215, 202, 203},
        {200, 204, 213}, {204, 204, 204}, {205, 200, 200}, {213, 202, 202},
    };
    MapPath left("failed.map");
    for (const Failed& f : failed) {
        WriteFile(left.Utf8(), MapHeader(1234, 0, 5, uint8_t(f.written), true) + MapEnd());
        BexilSyncmlDbCtrl next;
        ASSERT_EQ(next.Init(f.mode, &adapter, left.Des(), nullptr), 0);
        next.ClientSyncModeInit();
        EXPECT_EQ(next.iSyncMode, f.expected) << f.written << " then " << f.mode;
    }
    // A map a killed session left under way is no usable map, whatever that session did: a
    // restore's objects on the phone are not in it either.
    for (const Failed& f : std::initializer_list<Failed>{{204, 204, 213}, {213, 202, 203}, {200, 200, 201}, {202, 205, 213}}) {
        std::string header = MapHeader(1234, 0, 5, uint8_t(f.written), true);
        header[8] = 2;
        WriteFile(left.Utf8(), header + MapEnd());
        BexilSyncmlDbCtrl next;
        ASSERT_EQ(next.Init(f.mode, &adapter, left.Des(), nullptr), 0);
        EXPECT_EQ(next.ClientSyncModeInit(), 2);
        EXPECT_EQ(next.iSyncMode, f.expected) << "killed " << f.written << " then " << f.mode;
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ctrl.iContentType.Ptr()), size_t(ctrl.iContentType.Length())), "text/x-vcard");
}

TEST(BexilSyncmlDbCtrl, LoadsTheMapAsTheModeNeedsIt) {
    MapPath good("good.map"), bad("bad.map"), none("none.map");
    WriteFile(good.Utf8(), MapHeader(1, 1) + MapRecord("00000001", 5, 0) + MapEnd());
    WriteFile(bad.Utf8(), MapHeader(1, 1) + MapRecord("00000001", 5, 0));
    struct Case {
        int mode;
        const MapPath* path;
        bool filtered;
        int result, items;
    };
    const Case cases[] = {
        {200, &none, false, -32005, 0}, {202, &bad, false, -25, 1}, {200, &good, false, 0, 1},
        {201, &good, false, 0, 0},      {213, &good, true, 0, 1},   {204, &none, false, 0, 0},
        {205, &bad, false, 0, 1},       {203, &good, false, 0, 1},
    };
    for (const Case& c : cases) {
        testsupport::MemorySyncAdapter plain;
        FilteredAdapter filtered;
        BexilSyncmlDbCtrl ctrl;
        ctrl.Init(c.mode, c.filtered ? &filtered : &plain, c.path->Des(), nullptr);
        EXPECT_EQ(ctrl.ServerChangeClientSyncMode(c.mode), c.result) << c.mode;
        EXPECT_EQ(ctrl.Map().Count(), c.items) << c.mode;
    }
}

struct Delivered {
    int result, command;
    std::string id;
    bool operator==(const Delivered&) const = default;
};

std::vector<Delivered> Scan(BexilSyncmlDbCtrl& ctrl) {
    std::vector<Delivered> out;
    BexilSyncObject o;
    for (int guard = 0; guard < 100; ++guard) {
        o.Zero();
        const int r = ctrl.DoGetObject(o);
        out.push_back({r, r == 3 ? o.iCommand : 0, r == 3 ? std::string(reinterpret_cast<const char*>(o.iTargetId.Ptr()), size_t(o.iTargetId.Length())) : ""});
        if (r == 5 || r == 2) break;
    }
    return out;
}

TEST(BexilSyncmlDbCtrl, TheScanFindsAddsReplacesAndDeletes) {
    testsupport::MemorySyncAdapter adapter;
    const std::string same = adapter.Put("same"), changed = adapter.Put("changed"), pending = adapter.Put("pending"),
                      fresh = adapter.Put("fresh"), unreadable = adapter.Put("unreadable");
    adapter.unreadable.insert(unreadable);
    MapPath path;
    WriteFile(path.Utf8(), MapHeader(1, 5) + MapRecord(same, adapter.objects[same].checksum, 0) +
                               MapRecord(changed, 1, 0) + MapRecord(pending, adapter.objects[pending].checksum, 7) +
                               MapRecord("0000aaa1", 1, 0) + MapRecord("0000aaa2", 1, 5) + MapEnd());
    Messages seen;
    BexilSyncmlDbCtrl ctrl;
    ctrl.Init(200, &adapter, path.Des(), &seen);
    ASSERT_EQ(ctrl.ServerChangeClientSyncMode(200), 0);
    EXPECT_EQ(Scan(ctrl), (std::vector<Delivered>{{1, 0, ""}, {3, 3, changed}, {3, 3, pending}, {3, 2, fresh}, {1, 0, ""},
                                                   {3, 4, "0000aaa2"}, {3, 4, "0000aaa1"}, {5, 0, ""}}));
    EXPECT_EQ(std::count(seen.seen.begin(), seen.seen.end(), ESyncMsgLocalRead), 5);
    EXPECT_EQ(std::count(seen.seen.begin(), seen.seen.end(), ESyncMsgServerFailed), 1);

    // A filtered or a slow sync sends no Delete.
    for (int mode : {200, 201}) {
        FilteredAdapter filtered;
        filtered.Put("one");
        BexilSyncmlDbCtrl other;
        other.Init(mode, mode == 200 ? &filtered : static_cast<testsupport::MemorySyncAdapter*>(&adapter), path.Des(), nullptr);
        other.ServerChangeClientSyncMode(mode);
        for (const Delivered& d : Scan(other)) {
            EXPECT_NE(d.command, 4) << mode;
        }
    }
}

TEST(BexilSyncmlDbCtrl, ReplaceAndDeleteCodes) {
    const std::vector<std::pair<int, int>> replace = {{0, 200}, {-33006, 420}, {-33005, 400}, {-33004, 501},
                                                      {-33003, 500}, {-33002, 404}, {-1, 404}};
    const std::vector<std::pair<int, int>> remove = {{0, 200}, {-33002, 211}, {-1, 211}, {-33003, 500}, {-33006, 420}};
    for (int command : {3, 4}) {
        const auto& table = command == 3 ? replace : remove;
        testsupport::MemorySyncAdapter adapter;
        std::vector<std::string> ids;
        std::map<std::string, int> codes;
        for (const auto& [code, status] : table) {
            ids.push_back(adapter.Put("x"));
            codes[ids.back()] = code;
        }
        adapter.mdfResult = adapter.delResult = [&](const std::string& id) { return codes[id]; };
        MapPath path;
        BexilSyncmlDbCtrl ctrl;
        ctrl.Init(200, &adapter, path.Des(), nullptr);
        BexilSyncmlActionVector actions;
        for (const std::string& id : ids) {
            auto* a = new BexilSyncmlAction(command);
            a->iTargetId = BexilWxStr{U(id), int32_t(id.size())};
            actions.PushBack(a);
        }
        BexilVector<uint32_t> checksums;
        BexilVector<int> results;
        ASSERT_EQ(command == 3 ? ctrl.DoMdfObject(actions, checksums, results) : ctrl.DoDelObject(actions, results), 0);
        for (size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(results[int(i)], table[i].second) << command << " " << table[i].first;
        }
        EXPECT_EQ(ctrl.iReceived, int(table.size()));
        // An unexpected code stops the batch with that code.
        codes[ids[0]] = -12345;
        EXPECT_EQ(command == 3 ? ctrl.DoMdfObject(actions, checksums, results) : ctrl.DoDelObject(actions, results), -12345);
    }
}

TEST(BexilSyncmlDbCtrl, TheServersStatusesUpdateTheMap) {
    struct Case {
        int kind;  // 2 Add, 3 Replace, 4 Delete
        int mode, code;
        int message;  // -1 for none
        bool present;
        int status;
        uint32_t checksum;
    };
    const Case cases[] = {
        {2, 200, 201, ESyncMsgServerAdded, true, 10, 9},   {2, 200, 251, ESyncMsgServerReplaced, true, 10, 9},
        {2, 200, 250, -1, false, 0, 0},                    {2, 200, 418, -1, true, 10, 9},
        {2, 200, 213, -1, true, 7, 9},                     {2, 200, 420, ESyncMsgServerFailed, false, 0, 0},
        {2, 200, 300, ESyncMsgServerFailed, true, 7, 9},   {3, 200, 200, ESyncMsgServerReplaced, true, 11, 9},
        {3, 203, 200, -1, true, 11, 9},                    {3, 215, 251, ESyncMsgServerReplaced, true, 11, 9},
        {3, 200, 201, ESyncMsgServerAdded, true, 11, 9},   {3, 200, 500, ESyncMsgServerFailed, true, 5, 0},
        {4, 200, 200, ESyncMsgServerDeleted, true, 12, 9}, {4, 200, 211, -1, true, 12, 9},
        {4, 200, 404, ESyncMsgServerFailed, true, 7, 9},
    };
    for (const Case& c : cases) {
        testsupport::MemorySyncAdapter adapter;
        Messages seen;
        MapPath path;
        BexilSyncmlDbCtrl ctrl;
        ctrl.Init(c.mode, &adapter, path.Des(), &seen);
        const std::string id = "0000000a";
        ctrl.Map().AppendItem(U(id), 8, 9, 7);
        const BexilPtrC8 des(id.data(), 8);
        if (c.kind == 2) ctrl.HandleStatusAdd(des, c.code);
        else if (c.kind == 3) ctrl.HandleStatusMdf(des, c.code);
        else ctrl.HandleStatusDel(des, c.code);
        const BexilRemoteSyncMapItem* item = ctrl.Map().FindById(U(id), 8);
        const std::string label = std::to_string(c.kind) + " " + std::to_string(c.mode) + " " + std::to_string(c.code);
        EXPECT_EQ(seen.seen, c.message < 0 ? std::vector<int>{} : std::vector<int>{c.message}) << label;
        ASSERT_EQ(item != nullptr, c.present) << label;
        if (!item) continue;
        EXPECT_EQ(item->iStatus, c.status) << label;
        EXPECT_EQ(item->iChecksum, c.checksum) << label;
    }
}

TEST(BexilSyncmlDbCtrl, ProgressShares) {
    testsupport::MemorySyncAdapter adapter;
    MapPath path;
    BexilSyncmlDbCtrl ctrl;
    ctrl.Init(200, &adapter, path.Des(), nullptr);
    ctrl.SetTotlePercent(1);
    EXPECT_EQ(ctrl.GetPercent(), 0);
    ctrl.iLocalCount = 10;
    ctrl.iLocalRead = 5;
    ctrl.iAnnounced = 4;
    ctrl.iReceived = 1;
    // Read into a package the server has not answered yet: not done.
    EXPECT_EQ(ctrl.GetPercent(), 11);
    ctrl.PackageAnswered();
    EXPECT_EQ(ctrl.GetPercent(), 22 + 11);
    ctrl.iLocalRead = 10;
    ctrl.iReceived = 4;
    ctrl.PackageAnswered();
    EXPECT_EQ(ctrl.GetPercent(), 90);
    for (const auto& [mode, client, server] : std::vector<std::tuple<int, int, int>>{{202, 45, 0}, {205, 0, 45}, {207, 0, 0}}) {
        ctrl.iSyncMode = mode;
        ctrl.SetTotlePercent(2);
        EXPECT_EQ(ctrl.iClientShare, client) << mode;
        EXPECT_EQ(ctrl.iServerShare, server) << mode;
    }
}

}  // namespace
