// The messages of a plug-in: each becomes a local page, the last three are kept.
#include <algorithm>

#include "Classes/Common/Extension/NvZipArchive.h"
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Contacts/DesktopContactManager.h"
#include "Classes/Kernel/Tools/NvPluginNode.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/KeyedUnarchiver.h"

namespace {

constexpr const char* kTextBrief = "订阅提醒";
constexpr const char* kTextPagePrefix = "msg_";
constexpr const char* kIconPlaceholder = "default_icon";

constexpr const char* kTextPageTemplate =
    "<!DOCTYPE html>\n<html><head><meta charset=\"UTF-8\">\n"
    "<style>.tips{font-family:黑体;font-size:18px;color:#CDCED5;font-weight:800;}</style></head>\n"
    "<body style=\"background-color:#FFFFFF\">\n"
    "<table width=\"300\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\" align=\"center\">\n"
    "<tr height=\"40\"><td width=\"30\"></td><td width=\"66\"></td><td width=\"128\"></td><td width=\"66\"></td>"
    "<td width=\"30\"></td></tr>\n"
    "<tr><td></td><td></td><td><img src=\"default_icon\" width=\"128\" height=\"123\"></td><td></td><td></td></tr>\n"
    "<tr height=\"23\"><td colspan=\"5\"></td></tr>\n"
    "<tr height=\"80\"><td></td><td colspan=\"3\" align=\"center\" class=\"tips\">%TEXT%</td><td></td></tr>\n"
    "</table>\n</body></html>\n";

std::string replaced(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

std::string textPage(const std::string& text) {
    const std::string icon = pf::Bundle::resourcePath() + "/resource/icon/Zl_Tool/html_sorry_icon.png";
    // The icon goes in before the text, so a text holding the placeholder stays as it was.
    return replaced(replaced(kTextPageTemplate, kIconPlaceholder, icon), "%TEXT%",
                    DesktopContactManager::htmlEscape(text));
}

// The folder a zip message's page lies in: its first visible sub-folder, else itself.
std::string pageFolder(const std::string& messageFolder) {
    for (const auto& name : pf::Files::list(messageFolder))
        if (name[0] != '.' && pf::Files::isDirectory(messageFolder + "/" + name)) return messageFolder + "/" + name;
    return messageFolder;
}

}  // namespace

void NvPluginNode::addLastMessageText(const MessageRef& message) {
    const auto folder = NvFileManager::pathForPluginContentRes(pluginId_);
    if (!message || !folder) return;
    // Every text has a page of its own, so older texts keep theirs.
    const std::string stem = *folder + "/" + kTextPagePrefix + std::to_string(message->msgTime()) + "_";
    int position = 0;
    while (pf::Files::exists(stem + std::to_string(position) + ".html")) ++position;
    const std::string page = stem + std::to_string(position) + ".html";
    const std::string html = textPage(message->msgContent());
    if (!pf::Files::writeAtomically(page, pf::Data(html.begin(), html.end()))) return;
    message->setMsgContent(page);
    message->setMsgBrief(std::string(kTextBrief));
    appendMessage(message);
}

void NvPluginNode::addLastMessageZip(const MessageRef& message) {
    const auto pluginFolder = NvFileManager::pluginPath();
    if (!message || !pluginFolder || !NvFileManager::isSafeComponent(message->msgContent())) return;
    const std::string archive = *pluginFolder + "/" + message->msgContent() + ".zip";
    const auto size = pf::Files::attributes(archive);
    if (!size || size->size > kMaxZipBytes) return;
    const auto folder = NvFileManager::pathForPluginContentMsgMsgDir(pluginId_, message->msgContent());
    if (!folder) return;
    if (!NvZipArchive::UnZipFileFromSrcPathToPath(archive, *folder, kMaxUnpackedBytes)) {
        pf::Files::remove(*folder);
        return;
    }
    const std::string page = pageFolder(*folder);
    message->setMsgContent(page + "/index.html");
    const auto info = pf::Files::read(page + "/info.txt");
    message->setMsgBrief(info ? std::optional<std::string>(std::string(info->begin(), info->end())) : std::nullopt);
    appendMessage(message);
}

void NvPluginNode::appendMessage(const MessageRef& message) {
    // The kept messages come first, or saving would put the new one over them.
    loadLastThreeMessage();
    messages_.push_back(message);
    const auto folder = NvFileManager::pathForPluginContentRes(pluginId_);
    while (messages_.size() > kKeptMessages) {
        removeTextPage(*messages_.front(), folder);
        messages_.erase(messages_.begin());
    }
    saveMessages();
}

void NvPluginNode::removeTextPage(const NvPluginMessage& message, const std::optional<std::string>& folder) {
    if (!folder) return;
    const std::string prefix = *folder + "/" + kTextPagePrefix;
    const std::string& page = message.msgContent();
    if (page.compare(0, prefix.size(), prefix) == 0 && page.find('/', prefix.size()) == std::string::npos)
        pf::Files::remove(page);
}

void NvPluginNode::saveMessages() const {
    const auto path = NvFileManager::pathForPluginMessage(pluginId_);
    if (!path || messages_.empty()) return;
    pf::Array array;
    for (const auto& m : messages_) array.push_back(pf::Value(m));
    pf::KeyedArchiver::archiveRootObjectToFile(pf::Value(std::move(array)), *path);
}

void NvPluginNode::loadLastThreeMessage() {
    if (loaded_) return;
    const auto path = NvFileManager::pathForPluginMessage(pluginId_);
    if (!path) return;
    loaded_ = true;
    const pf::Value stored = pf::KeyedUnarchiver::unarchiveFile(*path);
    if (!stored.isArray()) return;
    std::vector<MessageRef> read;
    for (const auto& v : stored.asArray())
        if (auto m = v.object<NvPluginMessage>()) {
            m->setMsgOwner(pluginId_);
            read.push_back(std::move(m));
        }
    if (read.size() > kKeptMessages) read.erase(read.begin(), read.end() - long(kKeptMessages));
    if (!read.empty()) messages_ = std::move(read);
}

int NvPluginNode::getUnReadMsgCount() {
    if (!pluginLocalStatus_) return 0;
    loadLastThreeMessage();
    return int(std::count_if(messages_.begin(), messages_.end(), [](const auto& m) { return m->msgStatus() == 0; }));
}

NvPluginNode::MessageRef NvPluginNode::getLastMessage() const {
    return messages_.empty() ? nullptr : messages_.back();
}

NvPluginNode::MessageRef NvPluginNode::getPreMessage(const MessageRef& message) const {
    const auto at = std::find(messages_.begin(), messages_.end(), message);
    return at == messages_.end() || at == messages_.begin() ? nullptr : *(at - 1);
}

NvPluginNode::MessageRef NvPluginNode::getBackMessage(const MessageRef& message) const {
    const auto at = std::find(messages_.begin(), messages_.end(), message);
    return at == messages_.end() || at + 1 == messages_.end() ? nullptr : *(at + 1);
}

void NvPluginNode::setMessageHasRead() {
    loadLastThreeMessage();
    bool changed = false;
    for (const auto& m : messages_)
        if (m->msgStatus() == 0) {
            m->setMsgStatus(1);
            changed = true;
        }
    if (changed) saveMessages();
}

void NvPluginNode::clearMessage() {
    loadLastThreeMessage();
    const auto folder = NvFileManager::pathForPluginContentRes(pluginId_);
    for (const auto& m : messages_) removeTextPage(*m, folder);
    messages_.clear();
    if (const auto path = NvFileManager::pathForPluginMessage(pluginId_)) pf::Files::remove(*path);
}
