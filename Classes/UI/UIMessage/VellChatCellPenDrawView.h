#pragma once
// The content view of a pen drawing or handwriting (content type 7): its rendered picture
// from the pen-drawing folder (the default picture when missing) in a bubble of the
// picture's size + (20, 14), at least 50 high; an own drawing breathes while being sent or
// after failing. The picture view (content type 3) builds on it.
#include <memory>

#include "Classes/UI/UIMessage/VellChatCellBaseView.h"

class VellChatCellPenDrawView : public VellChatCellBaseView {
public:
    static constexpr const char* kDefaultPicture = "ChatView/Photo_Default.png";

    virtual std::shared_ptr<pf::gfx::Image> getImageContent();
    // Picture pixels per point.
    virtual double getImageScaleValue() { return screenScale(); }

    pf::gfx::Size getWantBackSize() override;
    pf::gfx::Size getContentSize() override;
    std::shared_ptr<pf::ui::View> getContentView() override { return imageView_; }
    bool isNeedShowState() override { return true; }
    int getType() override { return ZrMessageEntity::kTypePenDraw; }
    BubbleImages getBuddleNormalImages() override { return wlNormalImages(); }
    BubbleImages getBuddleHighlightImages() override { return wlHighlightImages(); }
    int shouldShowPopMenuType() const override;
    void doTaskForEntityStateChange() override;
    void drawAllContent() override;

    const std::shared_ptr<pf::ui::ImageView>& imageView() const { return imageView_; }

protected:
    void init() override;
    // The picture of a file, else the default picture.
    static std::shared_ptr<pf::gfx::Image> fileOrDefault(const std::optional<std::string>& path);

private:
    std::shared_ptr<pf::ui::ImageView> imageView_;
};
