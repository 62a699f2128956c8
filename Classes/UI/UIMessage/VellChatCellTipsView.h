#pragma once
// The content view of a notice (content types 119 to 121): a grey rounded box of white text
// centred on a 320-point row, without head or bubble. The notice that the peers have no
// messaging account yet ends with an underlined invite phrase: tapping it posts
// "VellChatCellTipsViewDidClickInviteMessage" with the message and opens nothing.
#include <memory>
#include <string>

#include "Classes/UI/UIMessage/VellChatCellBaseView.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/UI/AttributedLabel.h"
#include "Platform/UI/AttributedLabelDelegate.h"

class VellChatCellTipsView : public VellChatCellBaseView, public pf::ui::AttributedLabelDelegate {
public:
    static constexpr const char* kDidClickInviteNotification = "VellChatCellTipsViewDidClickInviteMessage";
    // The invite phrase's link: fixed, and no reachable address.
    static constexpr const char* kInviteAddress = "brevix-invite:plenn";
    static constexpr int kBoxTag = 216;
    static constexpr double kRowWidth = 320;

    static std::string getRealTipsContentMessage(const ZrMessageEntity& entity);
    // The text in white Helvetica 13, justified; the first invite phrase coloured and underlined.
    static pf::gfx::AttributedString attributedString(const std::string& text);

    pf::gfx::Size getContentSize() override;
    // The text's size in the 290 x 320 box, as the row's height needs it.
    static pf::gfx::Size contentSizeFor(const ZrMessageEntity& entity);
    pf::gfx::Size getWantBackSize() override;
    std::shared_ptr<pf::ui::View> getContentView() override { return colorBackView_; }
    bool isNeedShowState() override { return false; }
    int getType() override { return entity() ? entity()->contentType : ZrMessageEntity::kTypeGroupNotice; }
    void doTaskForEntityStateChange() override {}
    pf::gfx::Rect getVaildCotentRect() override { return colorBackView_->frame(); }
    void drawAllContent() override;

    bool attributedLabelShouldFollowLink(pf::ui::AttributedLabel& label, const pf::ui::AttributedLabel::Link& link) override;
    pf::gfx::Color attributedLabelColorForLink(pf::ui::AttributedLabel& label,
                                               const pf::ui::AttributedLabel::Link& link) override;

    const std::shared_ptr<pf::ui::AttributedLabel>& textLabel() const { return textLabel_; }
    const std::shared_ptr<pf::ui::View>& colorBackView() const { return colorBackView_; }

protected:
    void init() override;

private:
    bool isInvite() const;

    std::shared_ptr<pf::ui::AttributedLabel> textLabel_;
    std::shared_ptr<pf::ui::View> colorBackView_;
};
