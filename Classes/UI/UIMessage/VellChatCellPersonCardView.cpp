/*
 * Builds the card once in init() and refills only its two changing labels when a message is bound.
 * The captions and values are children of the card picture, while the detail button is a child of
 * this view and is placed from the bubble's frame at drawing time. The touchable area depends on
 * that button, so it is right only after drawAllContent() has run.
 */
#include "Classes/UI/UIMessage/VellChatCellPersonCardView.h"

#include <cmath>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {
std::shared_ptr<Label> cardLabel(const Rect& frame, const std::string& text, bool shadow) {
    auto l = std::make_shared<Label>(frame);
    l->setText(text);
    l->setFont(pf::gfx::Font::systemFontOfSize(13));
    l->setTextAlignment(pf::gfx::TextAlignment::Left);
    l->setBackgroundColor(Color::clearColor());
    l->setUserInteractionEnabled(false);
    if (shadow) {
        l->setShadowColor(Color::whiteColor());
        l->setShadowOffset({0, 1});
    }
    return l;
}
}  // namespace

void VellChatCellPersonCardView::init() {
    VellChatCellBaseView::init();
    auto& pool = ObrImagePool::defaultPool();
    imagePersonCardView_ = std::make_shared<ImageView>(pool.IconImageForNameCache("ChatView/person_card_bg.png", true));
    detailIndicatorBtn_ = std::make_shared<Button>(Rect{0, 0, 30, 30});
    detailIndicatorBtn_->setImageForState(pool.IconImageForNameCache("Dial/dial_list_more.png", true), ControlState::Normal);
    detailIndicatorBtn_->setBackgroundColor(Color::clearColor());
    // The button stands outside the bubble, so it cannot be a child of the card picture like the
    // labels.
    addSubview(detailIndicatorBtn_);
    nameLabel_ = cardLabel({85, 28, 90, 20}, "", true);
    telLabel_ = cardLabel({85, 48, 100, 20}, "", true);
    imagePersonCardView_->addSubview(cardLabel({50, 28, 35, 20}, "姓名:", false));
    imagePersonCardView_->addSubview(nameLabel_);
    imagePersonCardView_->addSubview(cardLabel({50, 48, 35, 20}, "电话:", false));
    imagePersonCardView_->addSubview(telLabel_);
}

void VellChatCellPersonCardView::setEntity(const Entity& entity) {
    VellChatCellBaseView::setEntity(entity);
    if (!entity) return;
    const std::string number =
        bIsSelf() ? ZrDataCenter::GetInstance().mobile().value_or("") : entity->mobile;
    // An unknown name still writes an empty text, so a reused view does not go on showing the
    // previous card's name.
    nameLabel_->setText(ZrContactManager::GetInstance().GetContactNetName(number).value_or(""));
    telLabel_->setText(number);
}

void VellChatCellPersonCardView::drawAllContent() {
    VellChatCellBaseView::drawAllContent();
    const auto b = backView()->frame();
    // The button starts 5 points past the bubble, rounded down to a whole point, and taking off
    // 10, half its side, centres it vertically.
    detailIndicatorBtn_->setFrame({std::floor(b.x() + b.width() + 5), b.y() + b.height() / 2 - 10, 20, 20});
    detailIndicatorBtn_->setHidden(bIsSelf());
}

Rect VellChatCellPersonCardView::getVaildCotentRect() {
    Rect r = VellChatCellBaseView::getVaildCotentRect();
    // Stretches the area to the button's right edge, so that it takes in the gap and the button.
    if (!bIsSelf() && !detailIndicatorBtn_->isHidden()) r.size.width = detailIndicatorBtn_->frame().maxX() - r.x();
    return r;
}
