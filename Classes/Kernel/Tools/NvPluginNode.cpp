#include "Classes/Kernel/Tools/NvPluginNode.h"

#include <filesystem>

#include "Classes/Common/Extension/NvZipArchive.h"
#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/KeyedUnarchiver.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Graphics/Image.h"

namespace {

constexpr const char* kHeadImage = "head.png";
constexpr const char* kDefaultHeadImage = "Zl_Tool/subscription_default_icon.png";
constexpr const char* kPartSuffix = ".part";

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trimmed(const std::string& s) {
    const size_t from = s.find_first_not_of(' ');
    if (from == std::string::npos) return {};
    return s.substr(from, s.find_last_not_of(' ') - from + 1);
}

// "scheme://" and the authority (host and port) of a lower-case address; false when it has
// no scheme or a user part, which could make "allowed.host@elsewhere" look allowed.
bool splitOrigin(const std::string& url, std::string& scheme, std::string& authority) {
    const size_t sep = url.find("://");
    if (sep == std::string::npos || sep == 0) return false;
    scheme = url.substr(0, sep + 3);
    const size_t end = url.find_first_of("/?#", sep + 3);
    authority = url.substr(sep + 3, end == std::string::npos ? std::string::npos : end - sep - 3);
    return !authority.empty() && authority.find('@') == std::string::npos;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

NvPluginNode::NvPluginNode() { messages_.reserve(5); }

NvPluginNode::~NvPluginNode() {
    if (auto http = pf::Singletons::existing<NvHttpManager>()) http->httpTaskCancelWithDelegate(this);
}

std::shared_ptr<NvPluginNode> NvPluginNode::nodeWithDict(const pf::Value& entry) {
    if (!entry.isDict() || !NvFileManager::isSafeComponent(entry["pluginId"].toString())) return nullptr;
    auto node = std::make_shared<NvPluginNode>();
    node->pluginUuid_ = entry["pluginUuid"].toInt();
    node->pluginId_ = entry["pluginId"].toString();
    node->pluginName_ = entry["pluginName"].toString();
    node->pluginInfo_ = entry["pluginInfo"].toString();
    node->pluginVersion_ = int32_t(entry["pluginVersion"].toInt());
    node->pluginStatus_ = entry["pluginStatus"].toInt() != 0;
    node->pluginResUrl_ = entry["pluginResUrl"].toString();
    return node;
}

pf::Dict NvPluginNode::switchDict() const {
    return pf::Dict{{"pluginUuid", pluginUuid_},
                    {"pluginId", pluginId_},
                    {"pluginVersion", int64_t{pluginVersion_}},
                    {"pluginLocalStatus", int64_t{pluginLocalStatus_ ? 1 : 0}}};
}

bool NvPluginNode::isAllowedResourceUrl(const std::string& url) {
    std::string scheme, authority;
    if (!splitOrigin(lower(url), scheme, authority)) return false;
    const std::string origins = lower(pf::Settings::string("PluginResourceOrigins"));
    size_t start = 0;
    while (start <= origins.size()) {
        size_t comma = origins.find(',', start);
        if (comma == std::string::npos) comma = origins.size();
        std::string allowedScheme, allowedAuthority;
        if (splitOrigin(trimmed(origins.substr(start, comma - start)), allowedScheme, allowedAuthority) &&
            scheme == allowedScheme &&
            (authority == allowedAuthority || endsWith(authority, "." + allowedAuthority)))
            return true;
        start = comma + 1;
    }
    return false;
}

void NvPluginNode::encodeWithCoder(pf::KeyedArchiver& coder) const {
    coder.encode("pluginName", pluginName_);
    coder.encode("pluginResUrl", pluginResUrl_);
    coder.encode("pluginId", pluginId_);
    coder.encode("pluginInfo", pluginInfo_);
    coder.encode("pluginVersion", int64_t{pluginVersion_});
    coder.encode("pluginStatus", int64_t{pluginStatus_ ? 1 : 0});
    coder.encode("pluginLocalStatus", int64_t{pluginLocalStatus_ ? 1 : 0});
    coder.encode("pluginUuid", pluginUuid_);
}

bool NvPluginNode::initWithCoder(const pf::KeyedUnarchiver& coder) {
    pluginId_ = coder.decodeString("pluginId");
    // A stored id that is no safe file name decodes as nothing, like one from the server.
    if (!NvFileManager::isSafeComponent(pluginId_)) return false;
    pluginName_ = coder.decodeString("pluginName");
    pluginResUrl_ = coder.decodeString("pluginResUrl");
    pluginInfo_ = coder.decodeString("pluginInfo");
    pluginVersion_ = int32_t(coder.decodeInt("pluginVersion"));
    pluginStatus_ = coder.decodeInt("pluginStatus") != 0;
    pluginLocalStatus_ = coder.decodeInt("pluginLocalStatus") != 0;
    pluginUuid_ = coder.decodeInt("pluginUuid");
    return true;
}

void NvPluginNode::registerArchiveClass() {
    pf::KeyedUnarchiver::registerClass<NvPluginNode>(kArchiveClassName);
    NvPluginMessage::registerArchiveClass();
}

void NvPluginNode::getPluginRes() {
    const auto archive = NvFileManager::pathForPluginResTemp(pluginId_);
    if (!archive || !isAllowedResourceUrl(pluginResUrl_)) return;
    // Saved beside the archive and kept only when complete, so a failed transfer leaves nothing.
    NvHttpManager::getInstance().httpTaskGetWithSavePathWithUrlWithDelegate(
        *archive, *archive + kPartSuffix, pluginResUrl_, sharedAs<NvPluginNode>());
}

void NvPluginNode::httpManagerDidFinishWithResultWithTaskIdWithRequest(
    NvHttpManager&, int result, const std::string& taskId, const std::shared_ptr<pf::net::HttpRequest>& request) {
    const std::string part = taskId + kPartSuffix;
    const int status = request ? request->responseStatusCode() : 0;
    const auto size = pf::Files::attributes(part);
    const bool complete = result == 0 && status >= 200 && status < 300 && size && size->size <= kMaxZipBytes;
    if (!complete) {
        pf::Files::remove(part);
        return;
    }
    std::error_code ec;
    std::filesystem::rename(part, taskId, ec);
    if (ec) {
        pf::Files::remove(part);
        return;
    }
    unpackResources(taskId);
}

void NvPluginNode::unpackResources(const std::string& archive) const {
    const auto folder = NvFileManager::pathForPluginContentRes(pluginId_);
    if (!folder) return;
    // A refused archive is not kept: the next round fetches it again.
    if (!NvZipArchive::UnZipFileFromSrcPathToPath(archive, *folder, kMaxUnpackedBytes)) pf::Files::remove(archive);
}

void NvPluginNode::reGetPluginRes() {
    const auto archive = NvFileManager::pathForPluginResTemp(pluginId_);
    if (!archive) return;
    if (!pf::Files::exists(*archive)) {
        getPluginRes();
        return;
    }
    const auto head = getHeadImageUri();
    if (head && !pf::Files::exists(*head)) unpackResources(*archive);
}

std::optional<std::string> NvPluginNode::getHeadImageUri() const {
    const auto folder = NvFileManager::pathForPluginContentRes(pluginId_);
    if (!folder) return std::nullopt;
    return *folder + "/" + kHeadImage;
}

std::shared_ptr<pf::gfx::Image> NvPluginNode::pluginHeadImage() {
    if (pluginHeadImage_) return pluginHeadImage_;
    if (const auto head = getHeadImageUri()) pluginHeadImage_ = pf::gfx::Image::imageWithContentsOfFile(*head);
    if (!pluginHeadImage_) pluginHeadImage_ = ObrImagePool::defaultPool().IconImageForNameCache(kDefaultHeadImage, true);
    return pluginHeadImage_;
}
