#include "Classes/UI/UIMessage/BrevixHeaderView.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Platform/Core/RunLoop.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {
constexpr double kCornerRadius = 5;
constexpr double kPressedAlpha = 0.5;
constexpr double kReleaseDelay = 0.2;
}  // namespace

std::shared_ptr<BrevixHeaderView> BrevixHeaderView::initWithFrame(const Rect& frame) {
    auto head = std::make_shared<BrevixHeaderView>(frame);
    head->bgImageView_ = std::make_shared<ImageView>(
        ObrImagePool::defaultPool().IconImageForNameCache("ChatView/chatvView_head_Bg.png", false));
    head->bgImageView_->setUserInteractionEnabled(false);
    head->bgImageView_->setTag(kFrameTag);
    head->addSubview(head->bgImageView_);

    head->headView_ = std::make_shared<ImageView>(Rect{0, 0, kHeadSide, kHeadSide});
    head->headView_->layer().setCornerRadius(kCornerRadius);
    head->headView_->setClipsToBounds(true);
    head->headView_->setBackgroundColor(Color::clearColor());
    head->headView_->setTag(kHeadTag);
    head->headView_->setCenter(head->bgImageView_->center());
    head->bgImageView_->addSubview(head->headView_);

    head->maskView_ = std::make_shared<View>(head->bgImageView_->bounds());
    head->maskView_->setBackgroundColor(Color::blackColor());
    head->maskView_->layer().setCornerRadius(kCornerRadius);
    head->maskView_->setAlpha(0);
    head->maskView_->setUserInteractionEnabled(false);
    head->bgImageView_->addSubview(head->maskView_);

    head->nameLabel_ = std::make_shared<Label>(Rect{0, 0, frame.width(), kNameHeight});
    head->nameLabel_->setTextAlignment(pf::gfx::TextAlignment::Center);
    head->nameLabel_->setFont(pf::gfx::Font::systemFontOfSize(12));
    head->nameLabel_->setTextColor(Color::colorWithRGB255(58, 58, 58));
    head->nameLabel_->setShadowColor(Color::whiteColor());
    head->nameLabel_->setShadowOffset({0, 1});
    head->nameLabel_->setHighlightedTextColor(Color::whiteColor());
    head->nameLabel_->setBackgroundColor(Color::clearColor());
    head->addSubview(head->nameLabel_);
    return head;
}

BrevixHeaderView::~BrevixHeaderView() { pf::RunLoop::main().cancelPreviousPerformRequests(this); }

void BrevixHeaderView::layoutSubviews() {
    if (headView_->image()) {
        bgImageView_->setFrame({bgImageView_->frame().origin.x, bgImageView_->frame().origin.y, kSide, kSide});
        headView_->setFrame({0, 0, kHeadSide, kHeadSide});
        headView_->layer().setCornerRadius(kCornerRadius);
        nameLabel_->setFrame(showName_ ? Rect{0, bounds().height() - kNameHeight, kSide, kNameHeight} : Rect{});
    } else {
        setFrame({});
        bgImageView_->setFrame({});
        headView_->setFrame({});
        nameLabel_->setFrame({});
    }
    maskView_->setFrame(bgImageView_->bounds());
    const auto b = bgImageView_->bounds();
    headView_->setCenter({b.midX(), b.midY()});
}

void BrevixHeaderView::setHighLight(bool on) {
    highLight_ = on;
    maskView_->setAlpha(on ? kPressedAlpha : 0);
}

void BrevixHeaderView::setNormalState() {
    if (!highLight_) return;
    pf::RunLoop::main().performAfterDelay(pf::Action(sharedAs<BrevixHeaderView>(), &BrevixHeaderView::setNormalAfterDelay),
                                          {}, kReleaseDelay);
}

void BrevixHeaderView::touchesBeganWithEvent(const TouchSet& touches, const Event& event) {
    View::touchesBeganWithEvent(touches, event);
    setHighLight(true);
}

void BrevixHeaderView::touchesEndedWithEvent(const TouchSet& touches, const Event& event) {
    View::touchesEndedWithEvent(touches, event);
    setNormalState();
}

void BrevixHeaderView::touchesCancelledWithEvent(const TouchSet& touches, const Event& event) {
    View::touchesCancelledWithEvent(touches, event);
    setNormalState();
}
