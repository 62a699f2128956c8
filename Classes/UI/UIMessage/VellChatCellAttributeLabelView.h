#pragma once
// The content view of a notice that points to the user's own card editor (content type 126):
// a text bubble sized as a text message's, whose phrase "设置名片头像" shows in dark blue.
// No menu, no state icon, no breathing.
#include <memory>
#include <string>

#include "Classes/UI/UIMessage/VellChatCellLabelView.h"
#include "Platform/UI/AttributedLabel.h"

class VellChatCellAttributeLabelView : public VellChatCellLabelView {
public:
    static constexpr const char* kPhrase = "设置名片头像";

    std::shared_ptr<pf::ui::View> getContentView() override { return textLabel_; }
    int getType() override { return entity() ? entity()->contentType : ZrMessageEntity::kTypePock; }
    bool isNeedShowState() override { return false; }
    int shouldShowPopMenuType() const override { return 0; }
    void copy(const pf::Value&) override {}
    void doTaskForEntityStateChange() override {}
    void drawAllContent() override;

    // The content in Helvetica 16 with the first occurrence of the phrase in dark blue.
    static pf::gfx::AttributedString attributedContent(const std::string& content, const std::string& phrase);

    const std::shared_ptr<pf::ui::AttributedLabel>& textLabel() const { return textLabel_; }
    const std::string& attributeString() const { return attributeString_; }

protected:
    void init() override;

private:
    std::shared_ptr<pf::ui::AttributedLabel> textLabel_;
    std::string attributeString_;
};
