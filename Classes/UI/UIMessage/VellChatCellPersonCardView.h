#pragma once
// The content view of a person card (content type 122): the card picture in a 198 × 104
// bubble with the card owner's messaging name and number (the user's own for an own card)
// and, right of a received card, the detail button whose action the cell attaches.
#include <memory>

#include "Classes/UI/UIMessage/VellChatCellBaseView.h"
#include "Platform/UI/Button.h"

class VellChatCellPersonCardView : public VellChatCellBaseView {
public:
    void setEntity(const Entity& entity) override;
    pf::gfx::Size getWantBackSize() override { return {198, 104}; }
    pf::gfx::Size getContentSize() override { return imagePersonCardView_->bounds().size; }
    std::shared_ptr<pf::ui::View> getContentView() override { return imagePersonCardView_; }
    bool isNeedShowState() override { return false; }
    int getType() override { return ZrMessageEntity::kTypePersonCard; }
    BubbleImages getBuddleNormalImages() override { return wlNormalImages(); }
    BubbleImages getBuddleHighlightImages() override { return wlHighlightImages(); }
    int shouldShowPopMenuType() const override { return isSendingOrFailed() ? 0 : kMenuDelete; }
    void drawAllContent() override;
    pf::gfx::Rect getVaildCotentRect() override;

    const std::shared_ptr<pf::ui::ImageView>& imagePersonCardView() const { return imagePersonCardView_; }
    const std::shared_ptr<pf::ui::Button>& detailIndicatorBtn() const { return detailIndicatorBtn_; }
    const std::shared_ptr<pf::ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<pf::ui::Label>& telLabel() const { return telLabel_; }

protected:
    void init() override;

private:
    std::shared_ptr<pf::ui::ImageView> imagePersonCardView_;
    std::shared_ptr<pf::ui::Button> detailIndicatorBtn_;
    std::shared_ptr<pf::ui::Label> nameLabel_;
    std::shared_ptr<pf::ui::Label> telLabel_;
};
