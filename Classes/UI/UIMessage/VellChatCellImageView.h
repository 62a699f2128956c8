#pragma once
// The content view of a picture (content type 3): its thumbnail with rounded corners (the
// failed picture in state 0, the default picture when the file is missing) and, while an
// own picture is sent, a dark overlay with a spinner and the upload percentage. Own
// thumbnails are stored at double size on a scale-2 screen. Every
// "ZrMessageEntityImageProgressNotification" for this own picture being sent counts one
// more packet written; the percentage shown never goes down and stops at 100.
#include <memory>

#include "Classes/UI/UIMessage/VellChatCellPenDrawView.h"
#include "Platform/UI/ActivityIndicatorView.h"

namespace pf {
struct Notification;
}

class VellChatCellImageView : public VellChatCellPenDrawView {
public:
    static constexpr const char* kFailedPicture = "ChatView/wl_images_failed.png";

    std::shared_ptr<pf::gfx::Image> getImageContent() override;
    double getImageScaleValue() override;
    void setEntity(const Entity& entity) override;
    int getType() override { return ZrMessageEntity::kTypePicture; }
    void doTaskForEntityStateChange() override;

    void imageProgressNotification(const pf::Notification& notification);
    void updateImageProgressInMainThread(int percent);

    const std::shared_ptr<pf::ui::ImageView>& maskView() const { return maskView_; }
    const std::shared_ptr<pf::ui::ActivityIndicatorView>& activityView() const { return activityView_; }
    const std::shared_ptr<pf::ui::Label>& percentLabel() const { return percentLabel_; }

protected:
    void init() override;

private:
    std::shared_ptr<pf::ui::ImageView> maskView_;
    std::shared_ptr<pf::ui::ActivityIndicatorView> activityView_;
    std::shared_ptr<pf::ui::Label> percentLabel_;
};
