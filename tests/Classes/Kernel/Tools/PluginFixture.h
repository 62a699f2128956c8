/*
 * Lets a test play both the server and the message source for the plug-in manager. SetUp fixes the
 * clock and the account before it makes the user folder, then installs the engine, so that
 * requests collect in engine->sent until the test answers them. receiveList and answer run the
 * kept callback directly, while deliver brings in a message as a notification. What the manager
 * announces in return collects in heard.
 */
#pragma once
// The plug-in manager and nodes over a signed-in account folder, a recording engine (requests
// kept with their callbacks, so a test answers them) and zips made in the test.
#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/Kernel/Tools/NvPluginManager.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Singletons.h"
#include "tests/support/MessagingFakes.h"

namespace plugintest {

// Creates a new archive at path and adds the entries in the given order, with names used as they
// are. It returns void because the ASSERT macros can leave only a void function.
inline void writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_TRUE(zf);
    for (const auto& [name, content] : entries) {
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        zipWriteInFileInZip(zf, content.data(), unsigned(content.size()));
        zipCloseFileInZip(zf);
    }
    // Closing writes the archive's directory, without which the file cannot be opened as a zip.
    zipClose(zf, nullptr);
}

// A missing file and an empty one both give an empty string, so check for existence separately
// where the difference matters.
inline std::string readText(const std::string& path) {
    const auto data = pf::Files::read(path);
    return data ? std::string(data->begin(), data->end()) : std::string();
}

// One row of a plug-in list reply. Name and info are derived from the id, so "7" gives "name7" and
// "info7"; the version is fixed at 2.
inline pf::Dict listEntry(int64_t uuid, const std::string& id, int status, const std::string& url = "") {
    return pf::Dict{{"pluginUuid", uuid},          {"pluginId", id},       {"pluginName", "name" + id},
                    {"pluginInfo", "info" + id},   {"pluginVersion", 2},   {"pluginStatus", status},
                    {"pluginResUrl", url}};
}

class PluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        // The account must be known before initUserDir, which makes the folder for that account.
        NvFileManager::setUinSource([] { return std::optional<std::string>("10001"); });
        NvFileManager::initUserDir();
        engine = testsupport::MessagingFakes::installProtocolEngine();
        pf::NotificationCenter::defaultCenter().addObserver(
            heard, "kPluginView_newMessage", nullptr, [this](const pf::Notification& n) {
                heard->messages.push_back(n.object.object<NvPluginMessage>());
            });
    }
    // The source is static and would otherwise carry the account into the next test.
    void TearDown() override { NvFileManager::setUinSource(nullptr); }

    NvPluginManager& manager() { return NvPluginManager::GetInstance(); }

    // Answers the request at index with the result or an error.
    void answer(size_t index, const pf::Value& result, bool fail = false) {
        ASSERT_LT(index, engine->sent.size());
        const pf::Error error("test", -1);
        engine->sent[index].callback(result, fail ? &error : nullptr);
    }
    void receiveList(const pf::Array& entries) {
        manager().refreshPluginList();
        // Takes the newest request to be the one refreshPluginList has just made. With no request
        // at all the index wraps round to the largest size_t and the check in answer fails.
        answer(engine->sent.size() - 1, pf::Dict{{"plugincmd", "pluginList"}, {"plugins", entries}});
    }
    // The nodes a switch request carried, as (id, wanted state).
    std::vector<std::pair<std::string, int64_t>> carried(size_t index) const {
        std::vector<std::pair<std::string, int64_t>> out;
        // at() throws for an index past the last request, so a switch request that was not made
        // fails the test.
        for (const auto& p : engine->sent.at(index).arg["plugins"].asArray())
            out.emplace_back(p["pluginId"].toString(), p["pluginLocalStatus"].toInt());
        return out;
    }
    // Wraps the message in an entity and posts it under the name for new plug-in messages. Tests
    // that depend on the order of messages should pass their own time, as the default is the same
    // for each.
    void deliver(const std::string& sender, const std::string& content, int type, double time = 1000) {
        auto e = std::make_shared<ZrMessageEntity>();
        e->mobile = sender;
        e->content = content;
        e->contentType = type;
        e->time = time;
        pf::NotificationCenter::defaultCenter().postNotification("kPlugin_newMessage", pf::Value(e));
    }
    static std::string pluginFolder() { return *NvFileManager::pluginPath(); }

    struct Heard : pf::Object {
        std::vector<std::shared_ptr<NvPluginMessage>> messages;
    };
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
    std::shared_ptr<testsupport::FakeProtocolEngine> engine;
};

}  // namespace plugintest
