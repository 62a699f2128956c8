/*
 * Turns a picture file into a bubble of matching size. The size, the bubble and the drawn picture
 * all go through the virtual getImageContent() and getImageScaleValue(), so a subclass that
 * changes the picture or its scale gets fitting measurements without overriding the sizing. The
 * picture is asked for anew on each of these calls.
 */
#include "Classes/UI/UIMessage/VellChatCellPenDrawView.h"

#include <algorithm>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Message/ForwardHelperFunctions.h"

using pf::gfx::Size;

namespace {
constexpr double kPadWidth = 20;
constexpr double kPadHeight = 14;
constexpr double kMinHeight = 50;
}  // namespace

void VellChatCellPenDrawView::init() {
    VellChatCellBaseView::init();
    imageView_ = std::make_shared<pf::ui::ImageView>();
}

std::shared_ptr<pf::gfx::Image> VellChatCellPenDrawView::fileOrDefault(const std::optional<std::string>& path) {
    // No path and a file that yields no image end the same way, in the default picture.
    auto image = path ? ObrImagePool::defaultPool().ImageForName(*path) : nullptr;
    return image ? image : chatPicture(kDefaultPicture);
}

std::shared_ptr<pf::gfx::Image> VellChatCellPenDrawView::getImageContent() {
    return fileOrDefault(contentFile(NvFileManager::penDrawPath(), ".png"));
}

Size VellChatCellPenDrawView::getContentSize() {
    auto image = getImageContent();
    if (!image) return {};
    const double s = getImageScaleValue();
    // Pixels become points here: 300 × 120 pixels at scale 2 give 150 × 60, and so a bubble of 170
    // × 74.
    return {image->size().width / s, image->size().height / s};
}

Size VellChatCellPenDrawView::getWantBackSize() {
    // With no picture at all, the bubble is just the side padding at the minimum height.
    if (!getImageContent()) return {kPadWidth, kMinHeight};
    const Size content = getContentSize();
    return {content.width + kPadWidth, std::max(kMinHeight, content.height + kPadHeight)};
}

int VellChatCellPenDrawView::shouldShowPopMenuType() const {
    if (!entity() || isSendingOrFailed()) return 0;
    return ForwardHelperFunctions::canForward(*entity()) ? kMenuDelete | kMenuForward : kMenuDelete;
}

void VellChatCellPenDrawView::doTaskForEntityStateChange() {
    if (bIsSelf() && isSendingOrFailed()) backView()->startBreathAnimation();
    else backView()->stopBreathAnimation();
    VellChatCellBaseView::doTaskForEntityStateChange();
}

void VellChatCellPenDrawView::drawAllContent() {
    VellChatCellBaseView::drawAllContent();
    imageView_->setImage(getImageContent());
}
