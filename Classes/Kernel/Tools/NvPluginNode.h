// One server plug-in of the life subscriptions: its switch states (pluginStatus as the server
// last confirmed, pluginLocalStatus as the user wants), its resources (a zip unpacked into
// "<plug-in folder>/<id>/resource", holding "head.png") and its last three messages, oldest
// first, kept in "pluginMsg_<id>.data" and read from there on first need.
//
// Every file lives in the plug-in folder of the signed-in messaging account, named by the id,
// so a node whose id is not one safe path component is never made (see nodeWithDict) and does
// nothing with files. Resources come only from the origins of the setting
// "PluginResourceOrigins" and are capped in size; nothing in them runs.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Common/Util/NvTools/NvHttpManager.h"
#include "Classes/Kernel/Tools/NvPluginMessage.h"
#include "Platform/Core/Coding.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Value.h"

namespace pf::gfx {
class Image;
}

class NvPluginNode : public pf::Object, public pf::Coding, public NvHttpManagerDelegate {
public:
    using MessageRef = std::shared_ptr<NvPluginMessage>;
    static constexpr const char* kArchiveClassName = "NvPluginNode";
    static constexpr size_t kKeptMessages = 3;
    // A resource zip or zip message bigger than this, or unpacking to more, is refused.
    static constexpr uint64_t kMaxZipBytes = 4u << 20;
    static constexpr uint64_t kMaxUnpackedBytes = 16u << 20;

    NvPluginNode();
    ~NvPluginNode() override;

    // A node from one entry of a list reply; none when the id is not a safe file name.
    static std::shared_ptr<NvPluginNode> nodeWithDict(const pf::Value& entry);
    // What the switch request carries of the node.
    pf::Dict switchDict() const;
    // Whether url lies on one of the origins of "PluginResourceOrigins" (scheme and host,
    // subdomains included).
    static bool isAllowedResourceUrl(const std::string& url);

    const std::string& pluginName() const { return pluginName_; }
    void setPluginName(std::string v) { pluginName_ = std::move(v); }
    const std::string& pluginResUrl() const { return pluginResUrl_; }
    void setPluginResUrl(std::string v) { pluginResUrl_ = std::move(v); }
    const std::string& pluginId() const { return pluginId_; }
    void setPluginId(std::string v) { pluginId_ = std::move(v); }
    const std::string& pluginInfo() const { return pluginInfo_; }
    void setPluginInfo(std::string v) { pluginInfo_ = std::move(v); }
    int32_t pluginVersion() const { return pluginVersion_; }
    void setPluginVersion(int32_t v) { pluginVersion_ = v; }
    bool pluginStatus() const { return pluginStatus_; }
    void setPluginStatus(bool v) { pluginStatus_ = v; }
    bool pluginLocalStatus() const { return pluginLocalStatus_; }
    void setPluginLocalStatus(bool v) { pluginLocalStatus_ = v; }
    int64_t pluginUuid() const { return pluginUuid_; }
    void setPluginUuid(int64_t v) { pluginUuid_ = v; }

    // Messages (NvPluginNodeMessages.cpp).
    void addLastMessageText(const MessageRef& message);
    void addLastMessageZip(const MessageRef& message);
    void loadLastThreeMessage();
    int getUnReadMsgCount();
    MessageRef getLastMessage() const;
    MessageRef getPreMessage(const MessageRef& message) const;
    MessageRef getBackMessage(const MessageRef& message) const;
    void setMessageHasRead();
    void clearMessage();
    const std::vector<MessageRef>& messages() const { return messages_; }

    // Resources.
    void getPluginRes();
    void reGetPluginRes();
    std::optional<std::string> getHeadImageUri() const;
    std::shared_ptr<pf::gfx::Image> pluginHeadImage();

    void httpManagerDidFinishWithResultWithTaskIdWithRequest(
        NvHttpManager& manager, int result, const std::string& taskId,
        const std::shared_ptr<pf::net::HttpRequest>& request) override;

    std::string archiveClassName() const override { return kArchiveClassName; }
    void encodeWithCoder(pf::KeyedArchiver& coder) const override;
    bool initWithCoder(const pf::KeyedUnarchiver& coder) override;
    static void registerArchiveClass();

private:
    void appendMessage(const MessageRef& message);
    void saveMessages() const;
    static void removeTextPage(const NvPluginMessage& message, const std::optional<std::string>& folder);
    void unpackResources(const std::string& archive) const;

    std::string pluginName_;
    std::string pluginResUrl_;
    std::string pluginId_;
    std::string pluginInfo_;
    int32_t pluginVersion_ = 0;
    bool pluginStatus_ = false;
    bool pluginLocalStatus_ = false;
    int64_t pluginUuid_ = 0;
    std::shared_ptr<pf::gfx::Image> pluginHeadImage_;
    std::vector<MessageRef> messages_;
    bool loaded_ = false;
};
