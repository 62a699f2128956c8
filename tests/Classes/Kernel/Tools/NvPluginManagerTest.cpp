// The plug-in list, the switches and their confirmation, counts, messages and the statistics entry.
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Platform/Core/KeyedUnarchiver.h"
#include "tests/Classes/Kernel/Tools/PluginFixture.h"

namespace {

using namespace plugintest;

class NvPluginManagerTest : public PluginTest {};

using Sent = std::vector<std::pair<std::string, int64_t>>;
std::pair<std::string, int64_t> sw(const char* id, int64_t state) { return {id, state}; }

TEST_F(NvPluginManagerTest, AListReplyReplacesTheNodesTakesTheServerSwitchesAndIsStored) {
    struct Delegate : NvPluginManagerDelegate, pf::Object {
        void pluginManagerNewlist(NvPluginManager&, const std::vector<std::shared_ptr<NvPluginNode>>& list) override {
            lists.push_back(list.size());
        }
        std::vector<size_t> lists;
    };
    auto delegate = std::make_shared<Delegate>();
    manager().setDelegate(delegate);
    EXPECT_FALSE(manager().hasPluginList());
    manager().refreshPluginList();
    ASSERT_EQ(engine->sent.size(), 1u);
    EXPECT_EQ(engine->sent[0].command, "CMD_CSTransLivePlugin");
    // No list yet: nothing under "plugins".
    EXPECT_EQ(engine->sent[0].arg, pf::Value(pf::Dict{{"plugincmd", "pluginList"}}));

    answer(0, pf::Dict{{"plugincmd", "pluginList"},
                       {"plugins", pf::Array{listEntry(7, "101", 1), listEntry(8, "../x", 1), listEntry(9, "102", 0)}}});
    auto list = manager().getPluginList();
    // The id that is no file name drops its node.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->pluginId(), "101");
    EXPECT_TRUE(list[0]->pluginLocalStatus());
    EXPECT_FALSE(list[1]->pluginLocalStatus());
    EXPECT_EQ(list[1]->pluginName(), "name102");
    EXPECT_EQ(delegate->lists, (std::vector<size_t>{2}));

    // The user switches 102 on; the next list says it is off and that wins.
    manager().setPluginStatus(list[1], true);
    receiveList({listEntry(7, "101", 1), listEntry(9, "102", 0)});
    EXPECT_FALSE(manager().getPluginList()[1]->pluginLocalStatus());
    EXPECT_EQ(engine->sent[2].arg["plugins"].asArray().size(), 2u);

    // An error and an empty list change nothing; the stored list reads back.
    const auto before = manager().getPluginList();
    manager().refreshPluginList();
    answer(engine->sent.size() - 1, pf::Value(), true);
    receiveList({});
    EXPECT_EQ(manager().getPluginList(), before);
    const auto stored = pf::KeyedUnarchiver::unarchiveFile(*NvFileManager::pathForPluginList());
    ASSERT_TRUE(stored.isArray());
    ASSERT_EQ(stored.asArray().size(), 2u);
    EXPECT_EQ(stored.asArray()[1].object<NvPluginNode>()->pluginUuid(), 9);

    pf::Singletons::reset();
    NvFileManager::setUinSource([] { return std::optional<std::string>("10001"); });
    ASSERT_EQ(NvPluginManager::GetInstance().getPluginList().size(), 2u);
    EXPECT_EQ(NvPluginManager::GetInstance().getPluginList()[0]->pluginInfo(), "info101");
}

TEST_F(NvPluginManagerTest, ASwitchReplyConfirmsOnlyWhatItsRequestCarried) {
    receiveList({listEntry(1, "101", 0), listEntry(2, "102", 0), listEntry(3, "103", 0)});
    auto list = manager().getPluginList();
    const size_t first = engine->sent.size();

    manager().setPluginStatus(list[0], true);   // request A: 101 on
    manager().setPluginStatus(list[0], true);   // no change, nothing sent
    manager().setPluginStatus(list[1], true);   // request B: 102 on
    manager().setPluginStatus(list[0], false);  // request C: 101 off
    ASSERT_EQ(engine->sent.size(), first + 3);
    EXPECT_EQ(carried(first), (Sent{sw("101", 1)}));
    EXPECT_EQ(carried(first + 2), (Sent{sw("101", 0)}));
    EXPECT_EQ(engine->sent[first].arg["plugins"].asArray()[0]["pluginUuid"], pf::Value(1));

    // A confirms 101 on, but the user has switched it off since: it stays unconfirmed; 102,
    // whose own request fails, too.
    answer(first, pf::Dict{{"plugincmd", "pluginSwitch"}});
    answer(first + 1, pf::Value(), true);
    EXPECT_FALSE(list[0]->pluginStatus());
    EXPECT_FALSE(list[1]->pluginStatus());

    // The next location fix resends both unconfirmed nodes in one request, then the resources.
    manager().uploadLocation();
    ASSERT_EQ(engine->sent.size(), first + 4);
    EXPECT_EQ(carried(first + 3), (Sent{sw("102", 1)}));
    // 101 wants off and was confirmed off already; C's reply confirms it anyway.
    answer(first + 2, pf::Dict{{"plugincmd", "pluginSwitch"}});
    answer(first + 3, pf::Dict{{"plugincmd", "pluginSwitch"}});
    EXPECT_TRUE(list[1]->pluginStatus());
    // While that fix runs, no second one starts and nothing is resent.
    list[2]->setPluginLocalStatus(true);
    manager().uploadLocation();
    EXPECT_EQ(engine->sent.size(), first + 4);
}

TEST_F(NvPluginManagerTest, UploadLocationWithoutPluginsDoesNothing) {
    manager().uploadLocation();
    EXPECT_TRUE(engine->sent.empty());
}

TEST_F(NvPluginManagerTest, CountsCoverSwitchedOnPluginsAndMessagesGoOnlyToThem) {
    receiveList({listEntry(1, "101", 1), listEntry(2, "102", 1), listEntry(3, "103", 1), listEntry(4, "104", 0)});
    deliver("101", "a", ZrMessageEntity::kTypeText, 10);
    deliver("101", "b", ZrMessageEntity::kTypeText, 11);
    deliver("103", "c", ZrMessageEntity::kTypeText, 12);
    deliver("104", "off", ZrMessageEntity::kTypeText, 13);  // switched off: dropped
    deliver("999", "none", ZrMessageEntity::kTypeText, 14);  // no such plug-in
    ASSERT_EQ(heard->messages.size(), 3u);
    EXPECT_EQ(heard->messages[0]->msgOwner(), "101");
    EXPECT_EQ(heard->messages[0]->msgTime(), 10);
    EXPECT_EQ(manager().getAllUnReadPluginCount(), 2);
    EXPECT_EQ(manager().getAllUnReadMsgCount(), 3);
    EXPECT_EQ(manager().getLastMessage("101"), heard->messages[1]);
    EXPECT_EQ(manager().getPreMessagePlguin(heard->messages[1], "101"), heard->messages[0]);
    EXPECT_EQ(manager().getBackMessagePlguin(heard->messages[0], "101"), heard->messages[1]);
    EXPECT_EQ(manager().getLastMessage("555"), nullptr);

    // Switching a plug-in off takes it out of the counts.
    manager().setPluginStatus(manager().getPluginList()[0], false);
    EXPECT_EQ(manager().getAllUnReadPluginCount(), 1);
    EXPECT_EQ(manager().getAllUnReadMsgCount(), 1);
}

TEST_F(NvPluginManagerTest, ClosingSwitchesEverythingOffClearsMessagesAndSendsOneRequest) {
    receiveList({listEntry(1, "101", 1), listEntry(2, "102", 0)});
    deliver("101", "a", ZrMessageEntity::kTypeText);
    const size_t first = engine->sent.size();
    manager().closePluginFunc();
    ASSERT_EQ(engine->sent.size(), first + 1);
    EXPECT_EQ(carried(first), (Sent{sw("101", 0), sw("102", 0)}));
    EXPECT_TRUE(manager().getPluginList()[0]->messages().empty());
    EXPECT_FALSE(pf::Files::exists(*NvFileManager::pathForPluginMessage("101")));
}

TEST_F(NvPluginManagerTest, TheStatisticsEntryListsSwitchedOnPositionsOrNothing) {
    EXPECT_FALSE(manager().acquireData());
    NvFileManager::initAppDir();
    ZrReportManager::initMgr();  // binds the data sources
    auto& reports = ZrReportManager::GetInstance();
    const auto entry = [&](const char* interval) {
        reports.addAcquiredData(interval);
        const auto& group = reports.reportDic().at(interval).asDict();
        return group.has(NvPluginManager::kStatisticsName) ? group[NvPluginManager::kStatisticsName] : pf::Value();
    };
    receiveList({listEntry(1, "101", 0), listEntry(2, "102", 1), listEntry(3, "103", 1)});
    EXPECT_EQ(entry("86400"),
              pf::Value(pf::Dict{{"dType", "EMID_PhoneBook_Tool_Subscribe_Info"}, {"ivalues", pf::Array{1, 2}}}));
    receiveList({listEntry(1, "101", 0)});
    EXPECT_FALSE(manager().acquireData());
    EXPECT_TRUE(entry("604800").isNull());
}

TEST_F(NvPluginManagerTest, WithoutAnAccountNothingIsReadOrWritten) {
    NvFileManager::setUinSource(nullptr);
    receiveList({listEntry(1, "101", 1)});
    deliver("101", "a", ZrMessageEntity::kTypeText);
    EXPECT_TRUE(heard->messages.empty());
    NvFileManager::setUinSource([] { return std::optional<std::string>("10001"); });
    EXPECT_FALSE(pf::Files::exists(*NvFileManager::pathForPluginList()));
}

}  // namespace
