#pragma once
// The content view of a big face (content type 127): the avatar emoticon's picture at half
// its pixel size, without a bubble picture, in an area of that size + (20, 14), at least 50
// high, less 8. The failed picture in state 0, the default picture for an unknown code.
#include <memory>

#include "Classes/UI/UIMessage/VellChatCellBaseView.h"

class VellChatCellAvatarView : public VellChatCellBaseView {
public:
    std::shared_ptr<pf::gfx::Image> getImageContent();
    double getImageScaleValue() const { return 2; }

    pf::gfx::Size getWantBackSize() override;
    pf::gfx::Size getContentSize() override;
    std::shared_ptr<pf::ui::View> getContentView() override { return imageView_; }
    bool isNeedShowState() override { return true; }
    int getType() override { return ZrMessageEntity::kTypeAvatarEmotion; }
    int shouldShowPopMenuType() const override { return isSendingOrFailed() ? 0 : kMenuDelete | kMenuForward; }
    void doTaskForEntityStateChange() override {}
    void drawAllContent() override;

    const std::shared_ptr<pf::ui::ImageView>& imageView() const { return imageView_; }

protected:
    void init() override;

private:
    std::shared_ptr<pf::ui::ImageView> imageView_;
};
