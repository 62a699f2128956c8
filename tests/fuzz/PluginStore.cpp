// Arbitrary bytes as what the plug-ins keep and receive. The first byte picks the way in: 0 the
// rest is the stored plug-in list, 1 the stored messages of a plug-in, 2 a received zip
// message with its pages. What reads must write back and read the same; a zip message's page
// lies inside the plug-in's folder, and nothing is written outside the plug-in folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Tools/NvPluginMessage.h"
#include "Classes/Kernel/Tools/NvPluginNode.h"
#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/KeyedUnarchiver.h"
#include "tests/fuzz/support/FuzzHome.h"

namespace {

namespace fs = std::filesystem;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

const std::string& pluginFolder() {
    static const std::string folder = [] {
        useTemporaryHome();
        NvFileManager::setUinSource([] { return std::optional<std::string>("10001"); });
        NvFileManager::initUserDir();
        NvPluginNode::registerArchiveClass();
        return NvFileManager::pluginPath().value_or(std::string());
    }();
    return folder;
}

void write(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

// The files of the home that are not the plug-ins'.
std::set<std::string> filesOutside(const std::string& folder) {
    std::set<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(std::getenv("BREVIX_HOME"))) {
        const std::string p = entry.path().string();
        if (entry.is_regular_file() && p.compare(0, folder.size() + 1, folder + "/") != 0) out.insert(p);
    }
    return out;
}

// A switched-on plug-in, as the manager makes one from the list.
std::shared_ptr<NvPluginNode> freshNode() {
    auto node = NvPluginNode::nodeWithDict(pf::Value(pf::Dict{
        {"pluginUuid", 1}, {"pluginId", "101"}, {"pluginName", "n"}, {"pluginStatus", 1}, {"pluginVersion", 1}}));
    node->setPluginLocalStatus(true);
    return node;
}

void storedList(const uint8_t* data, size_t size) {
    const std::string path = *NvFileManager::pathForPluginList();
    write(path, data, size);
    const pf::Value stored = pf::KeyedUnarchiver::unarchiveFile(path);
    if (!stored.isArray()) return;
    pf::Array nodes;
    for (const auto& v : stored.asArray())
        if (auto node = v.object<NvPluginNode>()) {
            check(NvFileManager::isSafeComponent(node->pluginId()));
            nodes.push_back(pf::Value(node));
        }
    check(pf::KeyedArchiver::archiveRootObjectToFile(pf::Value(nodes), path));
    const pf::Value again = pf::KeyedUnarchiver::unarchiveFile(path);
    check(again.isArray() && again.asArray().size() == nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const auto a = nodes[i].object<NvPluginNode>();
        const auto b = again.asArray()[i].object<NvPluginNode>();
        check(b && a->switchDict() == b->switchDict() && a->pluginName() == b->pluginName() &&
              a->pluginResUrl() == b->pluginResUrl() && a->pluginInfo() == b->pluginInfo());
    }
}

void storedMessages(const uint8_t* data, size_t size) {
    write(*NvFileManager::pathForPluginMessage("101"), data, size);
    const auto node = freshNode();
    node->loadLastThreeMessage();
    check(node->messages().size() <= NvPluginNode::kKeptMessages);
    for (const auto& m : node->messages()) check(m && m->msgOwner() == "101");
    const size_t read = node->messages().size();
    node->setMessageHasRead();
    const auto later = freshNode();
    check(later->getUnReadMsgCount() == 0);
    check(later->messages().size() == read);
}

void zipMessage(const uint8_t* data, size_t size) {
    write(pluginFolder() + "/m.zip", data, size);
    const auto node = freshNode();
    auto message = std::make_shared<NvPluginMessage>();
    message->setMsgContent("m");
    node->addLastMessageZip(message);
    const auto& kept = node->messages();
    check(kept.size() <= 1);
    const std::string own = pluginFolder() + "/101/m/";
    if (!kept.empty()) check(kept[0]->msgContent().compare(0, own.size(), own) == 0);
    else check(!fs::exists(pluginFolder() + "/101/m"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 16)) return 0;
    const std::string& folder = pluginFolder();
    if (folder.empty()) return 0;
    static const std::set<std::string> baseline = filesOutside(folder);
    fs::remove_all(folder);
    fs::create_directories(folder);
    switch (data[0] % 3) {
        case 0: storedList(data + 1, size - 1); break;
        case 1: storedMessages(data + 1, size - 1); break;
        default: zipMessage(data + 1, size - 1); break;
    }
    // Nothing lands outside the plug-in folder.
    check(filesOutside(folder) == baseline);
    return 0;
}
