/*
 * Builds the basket's layers once and then switches between them by state. The text setters write
 * the label and pass on to setCurrState, which stops running animations and decides what is
 * visible. Received cards become cells in a strip, with _array and _varray filled and emptied
 * together so that one index serves both. Scrolling fades the cells while the strip moves and
 * updates the page indicator when it rests, and the calls about the current card read that
 * indicator.
 */
#include "Classes/UI/Contacts/NvBumpBasketView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/UI/Contacts/NvBumpBasketCardItemView.h"
#include "Platform/UI/AnimationGroup.h"
#include "Platform/UI/BasicAnimation.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

constexpr double kPhoneWidth = 46;
constexpr double kPhoneHeight = 55;
constexpr double kKnockDuration = 1.9;
constexpr double kFadeIn = 0.4;

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

std::shared_ptr<BasicAnimation> rotation(double from, double to, double begin, double end,
                                         MediaTimingFunction::Name curve) {
    auto turn = BasicAnimation::animationWithKeyPath("transform.rotation");
    turn->setFromValue(radians(from));
    turn->setToValue(radians(to));
    turn->setBeginTime(begin);
    turn->setDuration(end - begin);
    turn->setTimingFunction(MediaTimingFunction::named(curve));
    return turn;
}

// One phone's knock: s = +1 for the left phone, -1 for the right one.
std::shared_ptr<AnimationGroup> knock(double s) {
    using N = MediaTimingFunction::Name;
    auto group = std::make_shared<AnimationGroup>();
    // Each turn starts at the angle and time where the last one ended, so the phone doesn't jump.
    // The left one goes 0, 58, 28, 58, 0 degrees; the right one mirrors it with negative angles.
    group->setAnimations({rotation(0, 58 * s, 0, 0.3, N::EaseIn), rotation(58 * s, 28 * s, 0.3, 0.5, N::EaseOut),
                          rotation(28 * s, 58 * s, 0.5, 0.7, N::EaseIn), rotation(58 * s, 0, 0.7, 1.1, N::EaseOut)});
    // The last turn ends at 1.1 s, which leaves 0.8 s of rest in each round of 1.9 s.
    group->setDuration(kKnockDuration);
    // Endless, so the knock runs until stopAnimations removes it from the layer.
    group->setRepeatCount(std::numeric_limits<double>::infinity());
    group->setRemovedOnCompletion(false);
    return group;
}

// Animates the layer only; the caller sets the view's alpha to the same end value, or the view
// would jump when the fade is over.
void fadeIn(View& view, double to) {
    auto fade = BasicAnimation::animationWithKeyPath("opacity");
    fade->setFromValue(0.0);
    fade->setToValue(to);
    fade->setDuration(kFadeIn);
    view.layer().addAnimationForKey(fade, "fadeIn");
}

}  // namespace

NvBumpBasketView::NvBumpBasketView(const Rect& frame) : View(frame) {}

std::shared_ptr<NvBumpBasketView> NvBumpBasketView::initWithFrame(const Rect& frame) {
    auto basket = std::make_shared<NvBumpBasketView>(frame);
    // Has to follow make_shared: addParts hands out a shared pointer to this view as scroll
    // delegate, and no shared owner exists yet inside the constructor.
    basket->addParts();
    return basket;
}

void NvBumpBasketView::addParts() {
    const double w = bounds().size.width;
    setClipsToBounds(false);
    auto background = std::make_shared<ImageView>(Rect{0, 0, 320, 135});
    background->setImage(ObrImagePool::defaultPool().IconImageForNameCache("Plugs/bg_bump_basket.png", true));
    addSubview(background);

    // One page wide and centred: a basket 320 wide puts it at x = 80. With clipping off, the
    // neighbouring cards stay visible in the 80 points on either side.
    _scrollView = std::make_shared<ScrollView>(Rect{std::floor((w - kPageWidth) / 2), 0, kPageWidth, 135});
    _scrollView->setClipsToBounds(false);
    _scrollView->setPagingEnabled(true);
    _scrollView->setShowsHorizontalScrollIndicator(false);
    _scrollView->setShowsVerticalScrollIndicator(false);
    _scrollView->setScrollsToTop(false);
    _scrollView->setBackgroundColor(Color::clearColor());
    _scrollView->setDelegate(sharedAs<ScrollViewDelegate>());
    addSubview(_scrollView);

    _pageControl = std::make_shared<PageControl>(Rect{0, std::floor(_scrollView->frame().maxY() + 2), w, 10});
    _pageControl->setBackgroundColor(Color::clearColor());
    _pageControl->setHidesForSinglePage(true);
    addSubview(_pageControl);

    // With a strip 135 high this is floor(47.5 - 20) = 27, so the phones end at 82, where the info
    // label begins.
    const double top = std::floor((_scrollView->frame().size.height - 40) / 2 - 20);
    auto phone = ObrImagePool::defaultPool().IconImageForNameCache("Plugs/icon_bump_phone.png", true);
    // In a basket 320 wide the left phone spans 94 to 140 and the right one starts at 180, a gap
    // of 40 around the middle.
    _bumpingImageView[0] = std::make_shared<ImageView>(Rect{std::floor(w / 2 - 20 - kPhoneWidth), top, kPhoneWidth, kPhoneHeight});
    // One picture serves both phones; the left one is a mirrored copy, which needs a loaded image
    // to work from.
    if (phone)
        _bumpingImageView[0]->setImage(
            pf::gfx::Image::imageWithImageScaleOrientation(*phone, phone->scale(), pf::gfx::ImageOrientation::UpMirrored));
    _bumpingImageView[1] = std::make_shared<ImageView>(Rect{std::floor(w / 2 + 20), top, kPhoneWidth, kPhoneHeight});
    _bumpingImageView[1]->setImage(phone);
    for (auto& v : _bumpingImageView) addSubview(v);

    _infoLabel = std::make_shared<Label>(Rect{0, _bumpingImageView[0]->frame().maxY(), w, 40});
    _infoLabel->setTextAlignment(pf::gfx::TextAlignment::Center);
    _infoLabel->setTextColor(Color::colorWithRGB255(68, 39, 0));
    _infoLabel->setFont(pf::gfx::Font::systemFontOfSize(14));
    _infoLabel->setBackgroundColor(Color::clearColor());
    _infoLabel->setNumberOfLines(0);
    addSubview(_infoLabel);
}

void NvBumpBasketView::setCurrStateIsBumpWait(const std::string& text) {
    _bumpWaitStr = text;
    // Written before the state is set, because setCurrState returns early on an unchanged state
    // and a new text must show even then.
    _infoLabel->setText(text);
    setCurrState(kStateWait);
}

void NvBumpBasketView::setCurrStateIsProcessing(const std::string& text) {
    // Made on first use and before setCurrState, which starts the spinner only if it exists.
    if (!_indicatorView) {
        _indicatorView = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::White);
        _indicatorView->setCenter({std::floor(bounds().size.width / 2), std::floor(_bumpingImageView[0]->frame().midY())});
        addSubview(_indicatorView);
    }
    _infoLabel->setText(text);
    setCurrState(kStateProcessing);
}

void NvBumpBasketView::setCurrStateIsProcessFailed(const std::string& text) {
    _infoLabel->setText(text);
    setCurrState(kStateFailed);
}

void NvBumpBasketView::setCurrStateIsProcessFailedForever(const std::string& text) {
    _infoLabel->setText(text);
    setCurrState(kStateFailedForever);
}

void NvBumpBasketView::stopAnimations() {
    // Removes whatever runs on the label and both phones; the cells' fades are left alone.
    _infoLabel->layer().removeAllAnimations();
    for (auto& v : _bumpingImageView) v->layer().removeAllAnimations();
}

void NvBumpBasketView::startKnocking() {
    _bumpingImageView[0]->layer().addAnimationForKey(knock(1), kKnockKey);
    _bumpingImageView[1]->layer().addAnimationForKey(knock(-1), kKnockKey);
}

void NvBumpBasketView::setCurrState(int state) {
    // Setting the same state again leaves a running knock undisturbed instead of starting it over.
    if (state == _currState) return;
    _currState = state;
    stopAnimations();
    const bool spinning = state == kStateProcessing;
    if (_indicatorView) {
        if (spinning) _indicatorView->startAnimating();
        else _indicatorView->stopAnimating();
        _indicatorView->setHidden(!spinning);
    }
    _infoLabel->setHidden(state == kStateCards);
    // The three waiting or failed states show the phones, but in kStateFailedForever they stand
    // still.
    const bool phones = state == kStateWait || state == kStateFailed || state == kStateFailedForever;
    for (auto& v : _bumpingImageView) v->setHidden(!phones);
    if (state == kStateWait || state == kStateFailed) startKnocking();
}

// Expects a cleared basket, as page positions count from the start of the given list. An empty
// list changes nothing, not even the state.
void NvBumpBasketView::addReceivedBusinessCards(const std::vector<Card>& cards) {
    if (cards.empty()) return;
    const double height = _scrollView->bounds().size.height;
    for (size_t k = 0; k < cards.size(); ++k) {
        // Page k starts at 160 * k, and 30 more centres a card 100 wide in it, (160 - 100) / 2.
        // The third card thus lies at 350.
        auto item = NvBumpBasketCardItemView::initWithFrame({kPageWidth * double(k) + 30, 0, 100, height});
        item->configerForBusinessCard(cards[k]);
        _scrollView->addSubview(item);
        _varray.push_back(item);
        // The strip opens on the first page, so only that card rests opaque; the others start at
        // the half alpha scrolling gives to distant cards.
        const double resting = k == 0 ? 1.0 : 0.5;
        item->setAlpha(resting);
        fadeIn(*item, resting);
    }
    _scrollView->setContentOffset({0, 0});
    _scrollView->setContentSize({double(_varray.size()) * kPageWidth, height});
    _pageControl->setNumberOfPages(int(_varray.size()));
    _pageControl->setCurrentPage(0);
    _scrollHalfWidth = kPageWidth / 2;
    if (!_varray.empty()) setCurrState(kStateCards);
    _array.insert(_array.end(), cards.begin(), cards.end());
}

// Empties both lists together to keep their indexes matched. The state stays as it is, so a caller
// who wants text or phones back sets another one.
void NvBumpBasketView::clearAllReceivedBusinessCard() {
    for (auto& item : _varray) {
        item->layer().removeAllAnimations();
        item->removeFromSuperview();
    }
    _scrollView->setContentOffset({0, 0});
    _scrollView->setContentSize({0, 0});
    _pageControl->setNumberOfPages(0);
    _varray.clear();
    _array.clear();
}

NvBumpBasketView::Card NvBumpBasketView::currReceivedBusinessCard() const {
    const int page = _pageControl->currentPage();
    // Null when the indicator's page has no card, as in an empty basket.
    return page >= 0 && size_t(page) < _array.size() ? _array[size_t(page)] : nullptr;
}

void NvBumpBasketView::setCurrReceivedBusinessCardSended(bool sended) {
    const int page = _pageControl->currentPage();
    if (page >= 0 && size_t(page) < _varray.size()) _varray[size_t(page)]->setItemSended(sended);
}

// Reads the stored card object again, so a change made in that object reaches its cell. Only the
// first card with this number is refreshed.
void NvBumpBasketView::updateReceivedBusinessCard(const std::string& mobile) {
    for (size_t i = 0; i < _array.size() && i < _varray.size(); ++i)
        if (_array[i] && _array[i]->mobile() == mobile) return _varray[i]->configerForBusinessCard(_array[i]);
}

// Cards count as the same when their mobile numbers are equal; null entries are passed by, and -1
// means not found.
int NvBumpBasketView::getIndexInBasketForBusinessCard(const BusinessCardDTO& card) const {
    for (size_t i = 0; i < _array.size(); ++i)
        if (_array[i] && _array[i]->mobile() == card.mobile()) return int(i);
    return -1;
}

// Switches dragging of the strip, which keeps the current card in place while disabled.
void NvBumpBasketView::setEnableCardItemSelected(bool enabled) { _scrollView->setScrollEnabled(enabled); }

std::shared_ptr<View> NvBumpBasketView::hitTestWithEvent(pf::gfx::Point p, const Event* event) {
    if (isHidden() || !isUserInteractionEnabled() || !pointInsideWithEvent(p, event)) return nullptr;
    // The whole basket answers for the strip, so a drag that begins on a neighbour outside the
    // strip's own 160 points still turns the page. No cell or label receives touches itself.
    return _scrollView;
}

void NvBumpBasketView::scrollViewDidScroll(ScrollView& scrollView) {
    if (_varray.empty()) return;
    // The middle of the visible page in content coordinates: offset 160 gives 240, the centre of
    // the second card.
    const double centre = scrollView.contentOffset().x + _scrollHalfWidth;
    const int page = _pageControl->currentPage();
    const int last = int(_varray.size()) - 1;
    // The indicator moves only once scrolling ends, so during a drag this covers the starting page
    // and its neighbours, cut to the cells that exist.
    for (int i = std::max(page - 1, 0); i <= std::min(page + 1, last); ++i) {
        auto& item = _varray[size_t(i)];
        const double d = std::min(std::floor(std::fabs(item->frame().midX() - centre)), kPageWidth);
        // Falls from 1 at the centre to 0.5 a full page away. At offset 80 the first two cards are
        // both 80 off and get 0.5 + 0.5 * 80 / 160 = 0.75.
        item->setAlpha(0.5 + 0.5 * (kPageWidth - d) / kPageWidth);
    }
}

void NvBumpBasketView::scrollViewDidEndDraggingWillDecelerate(ScrollView& scrollView, bool decelerate) {
    // The strip is still gliding; scrollViewDidEndDecelerating sets the page when it stops.
    if (decelerate) return;
    _pageControl->setCurrentPage(int(scrollView.contentOffset().x / scrollView.bounds().size.width));
}

void NvBumpBasketView::scrollViewDidEndDecelerating(ScrollView& scrollView) {
    const int old = _pageControl->currentPage();
    // The old page is dimmed before the new one is lit, so a strip that falls back to the same
    // page ends opaque.
    if (old >= 0 && size_t(old) < _varray.size()) _varray[size_t(old)]->setAlpha(0.5);
    const int page = int(scrollView.contentOffset().x / scrollView.bounds().size.width);
    _pageControl->setCurrentPage(page);
    if (page >= 0 && size_t(page) < _varray.size()) _varray[size_t(page)]->setAlpha(1);
}
