// One message of a plug-in, turned into a local page. Before a node takes it, msgContent holds
// the incoming text or the received zip's name; afterwards the path of its page. The owner is
// the plug-in id and is not archived.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Core/Coding.h"
#include "Platform/Core/Object.h"

class NvPluginMessage : public pf::Object, public pf::Coding {
public:
    static constexpr const char* kArchiveClassName = "NvPluginMessage";

    const std::string& msgContent() const { return msgContent_; }
    void setMsgContent(std::string content) { msgContent_ = std::move(content); }
    const std::optional<std::string>& msgBrief() const { return msgBrief_; }
    void setMsgBrief(std::optional<std::string> brief) { msgBrief_ = std::move(brief); }
    int32_t msgStatus() const { return msgStatus_; }
    void setMsgStatus(int32_t status) { msgStatus_ = status; }
    int32_t msgTime() const { return msgTime_; }
    void setMsgTime(int32_t time) { msgTime_ = time; }
    const std::string& msgOwner() const { return msgOwner_; }
    void setMsgOwner(std::string owner) { msgOwner_ = std::move(owner); }

    std::string archiveClassName() const override { return kArchiveClassName; }
    void encodeWithCoder(pf::KeyedArchiver& coder) const override;
    bool initWithCoder(const pf::KeyedUnarchiver& coder) override;
    static void registerArchiveClass();

private:
    std::string msgContent_;
    std::optional<std::string> msgBrief_;
    int32_t msgStatus_ = 0;  // 0 unread, 1 read
    int32_t msgTime_ = 0;
    std::string msgOwner_;
};
