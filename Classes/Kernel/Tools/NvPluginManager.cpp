#include "Classes/Kernel/Tools/NvPluginManager.h"

#include <cmath>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/KeyedUnarchiver.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Singletons.h"

namespace {

constexpr const char* kCommand = "CMD_CSTransLivePlugin";
constexpr const char* kNewMessage = "kPlugin_newMessage";
constexpr const char* kViewNewMessage = "kPluginView_newMessage";

}  // namespace

NvPluginManager& NvPluginManager::GetInstance() {
    auto& manager = pf::Singletons::get<NvPluginManager>();
    manager.start();
    return manager;
}

void NvPluginManager::start() {
    if (started_) return;
    started_ = true;
    NvPluginNode::registerArchiveClass();
    pf::NotificationCenter::defaultCenter().addObserver(sharedAs<NvPluginManager>(),
                                                        &NvPluginManager::addNewPluginMessage, kNewMessage);
    loadList();
}

void NvPluginManager::registerObsrs() {
    if (registered_) return;
    registered_ = true;
    pf::NotificationCenter::defaultCenter().addObserver(sharedAs<NvPluginManager>(), &NvPluginManager::sessionReconnected,
                                                        ZrApplicationState::kReconnectedNotification);
}

void NvPluginManager::sessionReconnected(const pf::Notification&) {
    start();
    refreshPluginList();
}

void NvPluginManager::loadList() {
    const auto path = NvFileManager::pathForPluginList();
    if (!path) return;
    const pf::Value stored = pf::KeyedUnarchiver::unarchiveFile(*path);
    if (!stored.isArray()) return;
    std::vector<NodeRef> nodes;
    for (const auto& v : stored.asArray())
        if (auto node = v.object<NvPluginNode>()) nodes.push_back(std::move(node));
    plugins_ = std::move(nodes);
}

void NvPluginManager::saveList() const {
    const auto path = NvFileManager::pathForPluginList();
    if (!path || !plugins_) return;
    pf::Array array;
    for (const auto& node : *plugins_) array.push_back(pf::Value(node));
    pf::KeyedArchiver::archiveRootObjectToFile(pf::Value(std::move(array)), *path);
}

void NvPluginManager::refreshPluginList() {
    pf::Dict arg{{"plugincmd", "pluginList"}};
    if (plugins_) {
        pf::Array carried;
        for (const auto& node : *plugins_) carried.push_back(node->switchDict());
        arg["plugins"] = std::move(carried);
    }
    ZrProtocolEngine::GetInstance().sendReqCmdWithArgWithCallbackWithTarget(
        kCommand, pf::Value(std::move(arg)), pf::Callback(sharedAs<NvPluginManager>(), &NvPluginManager::respGetPluginList));
}

void NvPluginManager::respGetPluginList(const pf::Value& result, const pf::Error* error) {
    if (error || !result.isDict() || result["plugincmd"].toString() != "pluginList") return;
    std::vector<NodeRef> nodes;
    if (result["plugins"].isArray())
        for (const auto& entry : result["plugins"].asArray())
            if (auto node = NvPluginNode::nodeWithDict(entry)) nodes.push_back(std::move(node));
    // A list without plug-ins keeps the one there is.
    if (!nodes.empty()) {
        for (const auto& node : nodes) {
            node->getPluginRes();
            node->setPluginLocalStatus(node->pluginStatus());
        }
        plugins_ = std::move(nodes);
    }
    if (auto delegate = delegate_.lock()) delegate->pluginManagerNewlist(*this, getPluginList());
    saveList();
}

void NvPluginManager::setPluginStatus(const NodeRef& node, bool status) {
    if (!node || node->pluginLocalStatus() == status) return;
    node->setPluginLocalStatus(status);
    sendSwitch({node});
}

void NvPluginManager::sendSwitch(const std::vector<NodeRef>& nodes) {
    pf::Array sent;
    Carried carried;
    for (const auto& node : nodes) {
        sent.push_back(node->switchDict());
        carried.emplace_back(node, node->pluginLocalStatus());
    }
    ZrProtocolEngine::GetInstance().sendReqCmdWithArgWithCallbackWithTarget(
        kCommand, pf::Value(pf::Dict{{"plugincmd", "pluginSwitch"}, {"plugins", std::move(sent)}}),
        pf::Callback::bind<NvPluginManager>(sharedAs<NvPluginManager>(),
                                            [carried](NvPluginManager& self, const pf::Value&, const pf::Error* error) {
                                                self.respGetPluginSwitch(carried, error);
                                            }));
}

void NvPluginManager::respGetPluginSwitch(const Carried& carried, const pf::Error* error) {
    if (error) return;
    // Only what this request carried is confirmed, and only while the user still wants it.
    for (const auto& [weak, state] : carried) {
        const auto node = weak.lock();
        if (node && node->pluginLocalStatus() == state) node->setPluginStatus(state);
    }
    saveList();
}

void NvPluginManager::uploadLocation() {
    if (!plugins_ || plugins_->empty()) return;
    if (!ZrApplicationState::GetInstance().startToLocate()) return;
    checkSwitch();
    checkResource();
}

void NvPluginManager::checkSwitch() {
    std::vector<NodeRef> differing;
    for (const auto& node : getPluginList())
        if (node->pluginLocalStatus() != node->pluginStatus()) differing.push_back(node);
    if (!differing.empty()) sendSwitch(differing);
}

void NvPluginManager::checkResource() {
    for (const auto& node : getPluginList()) node->reGetPluginRes();
}

void NvPluginManager::closePluginFunc() {
    const auto nodes = getPluginList();
    for (const auto& node : nodes) {
        node->setPluginLocalStatus(false);
        node->clearMessage();
    }
    sendSwitch(nodes);
}

int NvPluginManager::getAllUnReadPluginCount() const {
    int count = 0;
    for (const auto& node : getPluginList())
        if (node->pluginLocalStatus() && node->getUnReadMsgCount() > 0) ++count;
    return count;
}

int NvPluginManager::getAllUnReadMsgCount() const {
    int count = 0;
    for (const auto& node : getPluginList())
        if (node->pluginLocalStatus()) count += node->getUnReadMsgCount();
    return count;
}

NvPluginManager::NodeRef NvPluginManager::nodeWithId(const std::string& pluginId) const {
    for (const auto& node : getPluginList())
        if (node->pluginId() == pluginId) return node;
    return nullptr;
}

NvPluginNode::MessageRef NvPluginManager::getLastMessage(const std::string& pluginId) const {
    const auto node = nodeWithId(pluginId);
    return node ? node->getLastMessage() : nullptr;
}

NvPluginNode::MessageRef NvPluginManager::getPreMessagePlguin(const NvPluginNode::MessageRef& message,
                                                              const std::string& pluginId) const {
    const auto node = nodeWithId(pluginId);
    return node ? node->getPreMessage(message) : nullptr;
}

NvPluginNode::MessageRef NvPluginManager::getBackMessagePlguin(const NvPluginNode::MessageRef& message,
                                                               const std::string& pluginId) const {
    const auto node = nodeWithId(pluginId);
    return node ? node->getBackMessage(message) : nullptr;
}

std::optional<pf::Dict> NvPluginManager::acquireData() {
    pf::Array positions;
    const auto nodes = getPluginList();
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i]->pluginLocalStatus()) positions.push_back(int64_t(i));
    if (positions.empty()) return std::nullopt;
    return pf::Dict{{"dType", kStatisticsName}, {"ivalues", std::move(positions)}};
}

void NvPluginManager::addNewPluginMessage(const pf::Notification& notification) {
    const auto entity = notification.object.object<ZrMessageEntity>();
    if (!entity) return;
    NodeRef target;
    for (const auto& node : getPluginList())
        if (node->pluginLocalStatus() && node->pluginId() == entity->mobile) {
            target = node;
            break;
        }
    if (!target) return;
    auto message = std::make_shared<NvPluginMessage>();
    message->setMsgStatus(0);
    message->setMsgContent(entity->content);
    message->setMsgTime(int32_t(std::floor(entity->time)));
    message->setMsgOwner(entity->mobile);
    if (entity->contentType == ZrMessageEntity::kTypeText)
        target->addLastMessageText(message);
    else
        target->addLastMessageZip(message);
    // A message its node refused (no safe folder, unreadable zip) is announced nowhere.
    if (target->getLastMessage() != message) return;
    pf::NotificationCenter::defaultCenter().postNotification(kViewNewMessage, pf::Value(message));
}
