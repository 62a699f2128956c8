#pragma once
// The content view of a text message (content type 1): the text with faces in a bubble
// (its laid-out size + (30, 16), at least 50 high), links and numbers that post
// "VellChatCellLabelViewDidTouchSpecailString" when tapped (unless the edit menu shows), copy
// of the raw text, and an own message that breathes while being sent or after failing.
#include <memory>

#include "Classes/UI/UIMessage/VellChatCellBaseView.h"
#include "Classes/UI/UIMessage/VellChatTextLabel.h"

class VellChatCellLabelView : public VellChatCellBaseView, public VellChatTextLabelDelegate {
public:
    static constexpr const char* kDidTouchSpecailStringNotification = "VellChatCellLabelViewDidTouchSpecailString";
    static constexpr double kLayoutWidth = 200;
    static constexpr double kFontSize = 16;

    void setEntity(const Entity& entity) override;
    pf::gfx::Size getWantBackSize() override;
    pf::gfx::Size getContentSize() override;
    std::shared_ptr<pf::ui::View> getContentView() override { return contentLabel_; }
    bool isNeedShowState() override { return true; }
    int getType() override { return ZrMessageEntity::kTypeText; }
    BubbleImages getBuddleNormalImages() override { return wlNormalImages(); }
    BubbleImages getBuddleHighlightImages() override { return wlHighlightImages(); }
    void drawAllContent() override;
    void doTaskForEntityStateChange() override;
    int shouldShowPopMenuType() const override;
    virtual void copy(const pf::Value& sender = {});
    void performActionWithSender(const std::string& action, const pf::Value& sender) override;

    void VellChatTextLabelDidTouchUpOnSpecialRange(VellChatTextLabel& label, const ParseRange& range) override;

    const std::shared_ptr<VellChatTextLabel>& contentLabel() const { return contentLabel_; }
    pf::gfx::Size cotentSize() const { return cotentSize_; }

protected:
    void init() override;
    // The attributed view drops the inherited label.
    void setContentLabel(std::shared_ptr<VellChatTextLabel> label) { contentLabel_ = std::move(label); }

private:
    std::shared_ptr<VellChatTextLabel> contentLabel_;
    pf::gfx::Size cotentSize_;
};
