/*
 * Lays out a large card, fills it and runs its two-part flight. Sending starts an upward flight
 * while the layer itself is already placed below, invisible; the end of that flight tells the
 * delegate and starts the return, whose end is reported too. Both flights carry their key as "id",
 * by which the shared stop callback tells them apart. The factories add the parts that the filling
 * and marking methods need.
 */
#include "Classes/UI/Contacts/NvBumpCardView.h"

#include <cmath>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Platform/UI/AnimationGroup.h"
#include "Platform/UI/BasicAnimation.h"
#include "Platform/UI/KeyframeAnimation.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Point;
using pf::gfx::Rect;

namespace {

constexpr const char* kDefaultHeader = "VuziDuzi/vuziduzi_DefaultHeader.png";
constexpr int kCompanyType = 10;
constexpr int kJobTitleType = 12;
constexpr double kFrameSide = 83;
constexpr double kPhotoSide = 75;
constexpr double kMarkSide = 33;

std::shared_ptr<const pf::gfx::Image> icon(const char* name) {
    return ObrImagePool::defaultPool().IconImageForNameCache(name, true);
}

// Takes the first of several values; a missing list and an empty one both give an empty string.
std::string firstOf(BusinessCardDTO& card, int type) {
    const auto* values = card.getDataForType(type);
    return values && !values->empty() ? values->front() : std::string();
}

// A group that moves the layer between two positions and fades it, ease-out.
std::shared_ptr<AnimationGroup> flight(Point from, Point to, double fadeFrom, double fadeTo, double duration) {
    // The group changes only what is seen during the flight. The caller sets the layer's own
    // position and opacity to the values that hold afterwards.
    pf::gfx::Path path;
    path.moveToPoint(from);
    path.addLineToPoint(to);
    auto move = KeyframeAnimation::animationWithKeyPath("position");
    move->setPath(path);
    move->setDuration(duration);
    auto fade = BasicAnimation::animationWithKeyPath("opacity");
    fade->setFromValue(fadeFrom);
    fade->setToValue(fadeTo);
    fade->setDuration(duration);
    auto group = std::make_shared<AnimationGroup>();
    group->setAnimations({move, fade});
    group->setDuration(duration);
    group->setTimingFunction(MediaTimingFunction::named(MediaTimingFunction::Name::EaseOut));
    return group;
}

}  // namespace

NvBumpCardView::NvBumpCardView(const Rect& frame) : View(frame) {}

std::shared_ptr<NvBumpCardView> NvBumpCardView::initWithFrame(const Rect& frame) {
    auto card = std::make_shared<NvBumpCardView>(frame);
    card->addParts();
    return card;
}

std::shared_ptr<NvBumpCardView> NvBumpCardView::initWithDefaultFrame() {
    return initWithFrame({0, 0, kDefaultWidth, kDefaultHeight});
}

void NvBumpCardView::addParts() {
    const double w = bounds().size.width;
    auto background = std::make_shared<ImageView>(Rect{0, 0, kDefaultWidth, kDefaultHeight});
    background->setImage(icon("Plugs/bg_bump_card.png"));
    addSubview(background);
    auto frame = std::make_shared<ImageView>(Rect{std::floor((w - kFrameSide) / 2), 28, kFrameSide, kFrameSide});
    frame->setImage(icon("Plugs/bg_bump_photo_frame.png"));
    addSubview(frame);
    const Rect f = frame->frame();
    // Centred in the frame with 4 points to spare on each side. At the default width the frame
    // starts at floor(47.25) = 47 and the photo at 88.5 - 37.5 = 51.
    _headerImageView = std::make_shared<ImageView>(Rect{f.midX() - kPhotoSide / 2, f.midY() - kPhotoSide / 2, kPhotoSide, kPhotoSide});
    addSubview(_headerImageView);
    _nickNameLabel = std::make_shared<Label>(Rect{0, _headerImageView->frame().maxY() + 2, w, 30});
    _nickNameLabel->setTextAlignment(pf::gfx::TextAlignment::Center);
    _nickNameLabel->setFont(pf::gfx::Font::systemFontOfSize(20));
    _nickNameLabel->setTextColor(Color::colorWithRGB255(18, 18, 18));
    _nickNameLabel->setBackgroundColor(Color::clearColor());
    addSubview(_nickNameLabel);
    // The order here is the order on the card: phone at y = 194, company at 212, job title at 230.
    // Pointers to the members let one loop create and store all three.
    std::shared_ptr<Label>* lines[] = {&_phoneLabel, &_companyLabel, &_titleLabel};
    for (int i = 0; i < 3; ++i) {
        auto line = std::make_shared<Label>(Rect{15, 194 + 18.0 * i, w - 30, 18});
        line->setFont(pf::gfx::Font::systemFontOfSize(11));
        line->setTextColor(Color::colorWithRGB255(76, 76, 76));
        line->setShadowColor(Color::colorWithRGB255(245, 245, 245));
        line->setShadowOffset({0, 0.5});
        line->setBackgroundColor(Color::clearColor());
        addSubview(line);
        *lines[i] = line;
    }
}

void NvBumpCardView::configerForBusinessCard(const std::shared_ptr<BusinessCardDTO>& card) {
    auto head = card ? card->getNetBigHead() : nullptr;
    _headerImageView->setImage(head ? head : icon(kDefaultHeader));
    // Without a card only the photo is reset; the texts stay as they were.
    if (!card) return;
    _nickNameLabel->setText(card->nickname());
    const std::string company = firstOf(*card, kCompanyType), title = firstOf(*card, kJobTitleType);
    // A dash stands in for a missing company, and below for a missing job title, so the row never
    // ends at its caption.
    _companyLabel->setText("公 司 : " + (company.empty() ? std::string("-") : company));
    _titleLabel->setText("职 务 : " + (title.empty() ? std::string("-") : title));
    _phoneLabel->setText("电 话 : " + card->mobile());
}

void NvBumpCardView::setCardSaved(bool saved) {
    // Starting from false, a first call with false returns here and no mark is made.
    if (saved == _isSaved) return;
    _isSaved = saved;
    if (saved && !_savedImageView) {
        // At the default width the mark spans 142.5 to 175.5, 2 points short of the right edge.
        _savedImageView = std::make_shared<ImageView>(Rect{bounds().size.width - 35, 2, kMarkSide, kMarkSide});
        _savedImageView->setImage(icon("Plugs/icon_bump_save.png"));
        addSubview(_savedImageView);
    }
    if (_savedImageView) _savedImageView->setHidden(!saved);
}

void NvBumpCardView::startSendCardAnimationDestinationDrawBackDistanceDuration(bool, double destination,
                                                                               int drawBackDistance, double) {
    const Point at = layer().position();
    // With the layer at y = 200, a destination of 300 and a draw-back of 50, the card flies from
    // 200 to -100, waits unseen at 250 and later rises to 200.
    auto send = flight(at, {at.x, at.y - destination}, 1, 0, kSendDuration);
    send->setDelegate(sharedAs<AnimationDelegate>());
    send->setValueForKey(pf::Value(kSendCardKey), "id");
    // Set before the animation is added, so that once the flight ends the card is invisible and
    // already below its place, not back at its start.
    layer().setOpacity(0);
    layer().setPosition({at.x, at.y + drawBackDistance});
    _isSendingAnimation = true;
    // Kept for startDrawBackCardAnimation, which subtracts it to find the resting place again.
    _drawBackDistance = drawBackDistance;
    layer().addAnimationForKey(send, kSendCardKey);
}

// Belongs after a send: it moves the layer up by the distance last stored, so calling it alone
// would shift the card from its place.
void NvBumpCardView::startDrawBackCardAnimation() {
    const Point at = layer().position();
    const Point rest{at.x, at.y - _drawBackDistance};
    auto back = flight(at, rest, 0, 1, kDrawBackDuration);
    back->setDelegate(sharedAs<AnimationDelegate>());
    back->setValueForKey(pf::Value(kDrawBackCardKey), "id");
    layer().setOpacity(1);
    layer().setPosition(rest);
    _isDrawBackAnimation = true;
    layer().addAnimationForKey(back, kDrawBackCardKey);
}

// The finished flag isn't looked at, so a flight that was cut short goes on to the next step like
// a completed one.
void NvBumpCardView::animationDidStopFinished(const std::shared_ptr<Animation>& animation, bool) {
    const auto id = animation ? animation->valueForKey("id") : pf::Value();
    // The flag must be set as well as the id match, so one start is answered once.
    if (id.isString() && id.asString() == kSendCardKey && _isSendingAnimation) {
        // Cleared before the delegate is called, which therefore sees the sending as over.
        _isSendingAnimation = false;
        // The delegate hears this before the return starts, while the layer's opacity is still 0,
        // so changes it makes to the card here come before the card reappears.
        if (auto d = delegate()) d->bumpCardViewSendAnimationDidStop(*this);
        startDrawBackCardAnimation();
    } else if (id.isString() && id.asString() == kDrawBackCardKey && _isDrawBackAnimation) {
        _isDrawBackAnimation = false;
        if (auto d = delegate()) d->bumpCardViewDrawBackAnimationDidStop(*this);
    }
}
