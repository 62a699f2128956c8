#pragma once
// The chat screen. Not built yet: it keeps the number it was opened for and the screen that
// opened it; it plays nothing and runs no timers.
#include <memory>
#include <optional>
#include <string>

#include "Classes/UI/UIBase/Widget/NvCommonController.h"

class VellChatViewController : public NvCommonController {
public:
    // A one-to-one chat with the number (its key form).
    static std::shared_ptr<VellChatViewController> initWithMobile(const std::string& mobile) {
        auto chat = std::make_shared<VellChatViewController>();
        chat->mobile_ = mobile;
        return chat;
    }
    const std::string& mobile() const { return mobile_; }
    // The input tool the chat opens with.
    void setInitChatToolSelectedIndex(int index) { initChatToolSelectedIndex_ = index; }
    int initChatToolSelectedIndex() const { return initChatToolSelectedIndex_; }
    // The screen that opened the chat.
    void setBothFormClass(std::weak_ptr<pf::ui::ViewController> from) { bothFormClass_ = std::move(from); }
    std::shared_ptr<pf::ui::ViewController> bothFormClass() const { return bothFormClass_.lock(); }
    virtual void stopPlayer() {}
    virtual void removeAllTimer() {}
    virtual std::optional<std::string> peerTelNo() const { return std::nullopt; }
    virtual std::optional<std::string> groupId() const { return std::nullopt; }
    // Switches the chat to the input mode the mode selector chose.
    virtual void changeToChatTool(int /*mode*/) {}
    virtual void doSendMessageMessageType(const pf::Value& /*content*/, int /*type*/) {}
    virtual void adjustTableViewFrameDoodleFrame(const pf::gfx::Rect& /*tableFrame*/, const pf::gfx::Rect& /*doodleFrame*/) {}

private:
    std::string mobile_;
    int initChatToolSelectedIndex_ = 2;
    std::weak_ptr<pf::ui::ViewController> bothFormClass_;
};
