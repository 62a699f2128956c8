/*
 * Lays out one card cell, fills it from a card and toggles its mark. The factory constructs the
 * view and then adds its parts, and the later calls dereference those parts, so a cell made with
 * the constructor alone can't be filled. Filling may be repeated: it replaces photo and nickname
 * and leaves the mark as it was.
 */
#include "Classes/UI/Contacts/NvBumpBasketCardItemView.h"

#include <cmath>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Font;
using pf::gfx::Rect;

namespace {

constexpr const char* kDefaultHeader = "VuziDuzi/vuziduzi_DefaultHeader.png";
constexpr double kFrameSide = 98;
constexpr double kPhotoSide = 90;
constexpr double kMarkSide = 40;

std::shared_ptr<const pf::gfx::Image> icon(const char* name) {
    return ObrImagePool::defaultPool().IconImageForNameCache(name, true);
}

}  // namespace

NvBumpBasketCardItemView::NvBumpBasketCardItemView(const Rect& frame) : View(frame) {}

std::shared_ptr<NvBumpBasketCardItemView> NvBumpBasketCardItemView::initWithFrame(const Rect& frame) {
    auto item = std::make_shared<NvBumpBasketCardItemView>(frame);
    item->addParts();
    return item;
}

void NvBumpBasketCardItemView::addParts() {
    const double w = bounds().size.width;
    // Rounding down keeps the left edge on a whole point: a cell 100 wide gives floor((100 - 98) /
    // 2) = 1.
    _headerBackgroundImageView = std::make_shared<ImageView>(Rect{std::floor((w - kFrameSide) / 2), 8, kFrameSide, kFrameSide});
    _headerBackgroundImageView->setImage(icon("Plugs/bg_bump_photo_frame.png"));
    addSubview(_headerBackgroundImageView);
    const Rect frame = _headerBackgroundImageView->frame();
    // Sharing the frame's centre leaves a border of (98 - 90) / 2 = 4 points on each side; the
    // photo is added after the frame so that it lies above it.
    _headerImageView = std::make_shared<ImageView>(Rect{frame.midX() - kPhotoSide / 2, frame.midY() - kPhotoSide / 2,
                                                        kPhotoSide, kPhotoSide});
    addSubview(_headerImageView);
    _nicknameLabel = std::make_shared<Label>(Rect{0, _headerImageView->frame().maxY() + 2, w, 25});
    _nicknameLabel->setBackgroundColor(Color::clearColor());
    _nicknameLabel->setTextAlignment(pf::gfx::TextAlignment::Center);
    _nicknameLabel->setTextColor(Color::colorWithRGB255(18, 18, 18));
    _nicknameLabel->setFont(Font::systemFontOfSize(15));
    addSubview(_nicknameLabel);
}

void NvBumpBasketCardItemView::configerForBusinessCard(const std::shared_ptr<BusinessCardDTO>& card) {
    _dto = card;
    auto head = card ? card->getNetBigHead() : nullptr;
    // A missing card and a card without a photo both end at the default picture.
    _headerImageView->setImage(head ? head : icon(kDefaultHeader));
    _nicknameLabel->setText(card ? card->nickname() : std::string());
}

void NvBumpBasketCardItemView::setItemSended(bool sended) {
    // The flag starts false, so a first call with false stops here and creates no mark.
    if (sended == _isSended) return;
    _isSended = sended;
    if (sended && !_sendedImageView) {
        const Rect frame = _headerBackgroundImageView->frame();
        // Sits in the frame's top right corner: a frame from 1 to 99 puts the mark at 99 - 40 =
        // 59.
        _sendedImageView = std::make_shared<ImageView>(Rect{std::floor(frame.maxX() - kMarkSide), frame.minY(), kMarkSide, kMarkSide});
        _sendedImageView->setImage(icon("Plugs/icon_bump_send.png"));
        addSubview(_sendedImageView);
    }
    if (_sendedImageView) _sendedImageView->setHidden(!sended);
}
