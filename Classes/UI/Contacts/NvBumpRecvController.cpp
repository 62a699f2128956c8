/*
 * Shows the received cards as a pile and lets the user save or ignore the front one.
 * _receiveCardArray is the queue and _receiveCardViewArray holds the views in the same order, so
 * index 0 is the front card in both. Cards may be queued before the screen is loaded; viewDidLoad
 * then makes the views that are still lacking. Ignoring removes the front card at once, while
 * saving goes through an action sheet and the address book and removes it when that ends. When the
 * last card is gone the callback is told, so that its owner can take the screen away.
 */
#include "Classes/UI/Contacts/NvBumpRecvController.h"

#include <algorithm>
#include <cmath>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/UI/Contacts/NvBumpCardView.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

constexpr const char* kContactInfoEvent = "CONTACT_INFO_EVENT";
constexpr double kButtonWidth = 115;
constexpr double kButtonHeight = 43;
constexpr double kCardTop = 55;
constexpr double kCardStep = 4;
constexpr double kLeaveDrop = 40;

std::shared_ptr<const pf::gfx::Image> icon(const char* name) {
    return ObrImagePool::defaultPool().IconImageForNameCache(name, true);
}

// Without an address book each number counts as not saved.
bool inAddressBook(const std::string& number) {
    return gVellABAddressBook && gVellABAddressBook->expressRecordWithPhoneNumber(number) != nullptr;
}

std::shared_ptr<Button> button(const Rect& frame, const char* normal, const char* pressed, const std::string& title,
                               const Color& colour, const Color& shadow, double shadowY) {
    auto b = std::make_shared<Button>(frame);
    b->setBackgroundImageForState(icon(normal), ControlState::Normal);
    b->setBackgroundImageForState(icon(pressed), ControlState::Highlighted);
    b->setTitleForState(title, ControlState::Normal);
    b->setTitleColorForState(colour, ControlState::Normal);
    b->setTitleShadowColorForState(shadow, ControlState::Normal);
    b->setTitleShadowOffset({0, shadowY});
    return b;
}

}  // namespace

NvBumpRecvController::~NvBumpRecvController() { pf::NotificationCenter::defaultCenter().removeObserver(_observer.get()); }

void NvBumpRecvController::loadView() {
    NvCommonController::loadView();
    const double W = viewSize().width, H = viewSize().height;
    auto background = std::make_shared<ImageView>(Rect{0, 0, 320, 480});
    background->setImage(icon("Plugs/bg_wall_bump.png"));
    view()->addSubview(background);
    // Both buttons share one row that ends 23 above the bottom and lie 13.5 to either side of the
    // middle. With a width of 320 the left one covers 31 to 146 and the right one starts at 173.
    const double y = std::floor(H - kButtonHeight - 23);
    _ignoreButton = button({std::floor(W / 2 - 13.5 - kButtonWidth), y, kButtonWidth, kButtonHeight},
                           "Plugs/bg_bump_button_nor.png", "Plugs/bg_bump_button_press.png", "忽略",
                           Color::colorWithRGB255(81, 81, 81), Color::whiteColor(), 0.5);
    _ignoreButton->addTargetActionForControlEvents(pf::Action(sharedAs<NvBumpRecvController>(), &NvBumpRecvController::onIgnoreButtonClick),
                                                   ControlEvent::TouchUpInside);
    view()->addSubview(_ignoreButton);
    _saveButton = button({std::floor(W / 2 + 13.5), y, kButtonWidth, kButtonHeight}, "Plugs/bg_bump_dbutton_nor.png",
                         "Plugs/bg_bump_dbutton_press.png", "保存", Color::whiteColor(),
                         Color::colorWithRGB255(71, 126, 13), -0.5);
    _saveButton->addTargetActionForControlEvents(pf::Action(sharedAs<NvBumpRecvController>(), &NvBumpRecvController::onSaveButtonClick),
                                                 ControlEvent::TouchUpInside);
    view()->addSubview(_saveButton);
    _countBackgroundImageView = std::make_shared<ImageView>(Rect{75, 25, 70, 18});
    _countBackgroundImageView->setImage(icon("Plugs/bg_bump_recv_count.png"));
    // The position is provisional: updateBumpRecvBusinessCardNumber fits the label to its text and
    // centres it on the background.
    _countLabel = std::make_shared<Label>(Rect{0, 0, 70, 18});
    _countLabel->setTextColor(Color::whiteColor());
    _countLabel->setFont(pf::gfx::Font::systemFontOfSize(11));
    _countLabel->setBackgroundColor(Color::clearColor());
    _countBackgroundImageView->addSubview(_countLabel);
    view()->addSubview(_countBackgroundImageView);
}

void NvBumpRecvController::viewDidLoad() {
    NvCommonController::viewDidLoad();
    pf::NotificationCenter::defaultCenter().addObserver(
        _observer, kContactInfoEvent, nullptr,
        [weak = std::weak_ptr<NvBumpRecvController>(sharedAs<NvBumpRecvController>())](const pf::Notification& n) {
            if (auto self = weak.lock()) self->handleBusinessCardHeaderImageGet(n);
        });
    // Makes the views for cards queued before loading, all in place without animation. With an
    // empty queue it makes none and the count shows 0.
    appendNewBumpRecvBusinessCardViews(false);
    updateBumpRecvBusinessCardNumber(int(_receiveCardArray.size()));
}

// Redraws the card whose number is announced. Numbers are unique in the queue, so the first match
// is enough.
void NvBumpRecvController::handleBusinessCardHeaderImageGet(const pf::Notification& notification) {
    if (!notification.object.isString()) return;
    const std::string& number = notification.object.asString();
    // Bounded by both arrays, since a card may be in the queue without a view yet.
    for (size_t i = 0; i < _receiveCardArray.size() && i < _receiveCardViewArray.size(); ++i)
        if (_receiveCardArray[i]->mobile() == number)
            return _receiveCardViewArray[i]->configerForBusinessCard(_receiveCardArray[i]);
}

// Adds a card at the back of the queue. A null card, or one whose number is already waiting, is
// dropped without a sound; once a card has left the queue its number can be queued again.
void NvBumpRecvController::appendBumpRecvBusinessCard(const Card& card) {
    if (!card) return;
    const bool queued = std::any_of(_receiveCardArray.begin(), _receiveCardArray.end(),
                                    [&](const Card& c) { return c->mobile() == card->mobile(); });
    if (queued) return;
    ZrDataCenter::GetInstance().playSoundRecvCard();
    _receiveCardArray.push_back(card);
    if (!isViewLoaded()) return;  // the views are made when the screen loads
    // The size already includes the new card, so a card that arrives alone is put in place
    // directly and only later ones slide in behind the pile.
    appendNewBumpRecvBusinessCardViews(_receiveCardArray.size() > 1);
    updateBumpRecvBusinessCardNumber(int(_receiveCardArray.size()));
}

// Brings the views up to the queue: it starts at the first card without a view, so calling it
// again when nothing is lacking does nothing.
void NvBumpRecvController::appendNewBumpRecvBusinessCardViews(bool animated) {
    const double W = viewSize().width;
    for (size_t i = _receiveCardViewArray.size(); i < _receiveCardArray.size(); ++i) {
        auto card = NvBumpCardView::initWithDefaultFrame();
        // Each card lies 4 lower than the one in front of it: the first at 55, the second at 59,
        // the third at 63. removeCurrBumpRecvBusinessCardView keeps to this by moving the rest up
        // one step.
        const Rect rest{std::floor((W - card->bounds().size.width) / 2), kCardTop + kCardStep * double(_receiveCardViewArray.size()),
                        card->bounds().size.width, card->bounds().size.height};
        card->setFrame(rest);
        card->configerForBusinessCard(_receiveCardArray[i]);
        card->setCardSaved(inAddressBook(_receiveCardArray[i]->mobile()));
        if (_receiveCardViewArray.empty()) view()->addSubview(card);
        else view()->insertSubviewBelowSubview(card, _receiveCardViewArray.back());
        // Comes before the early continue, because the next pass takes its position and its
        // neighbour from this array.
        _receiveCardViewArray.push_back(card);
        if (!animated) continue;
        const pf::gfx::Point centre = card->center();
        card->setAlpha(0);
        // Starts with the card's top at 0 and slides down to its resting place, 63 for the third
        // card.
        card->setCenter({centre.x, rest.size.height / 2});
        View::beginAnimationsContext("appendCard");
        View::setAnimationDuration(kAnimationDuration);
        View::setAnimationBeginsFromCurrentState(true);
        card->setAlpha(1);
        card->setCenter(centre);
        View::commitAnimations();
    }
}

void NvBumpRecvController::updateBumpRecvBusinessCardNumber(int count) {
    // The label is made in loadView, so a count set before that is skipped; viewDidLoad sets it.
    if (!_countLabel) return;
    _countLabel->setText("共" + std::to_string(count) + "张名片");
    _countLabel->sizeToFit();
    const Rect box = _countBackgroundImageView->bounds();
    _countLabel->setCenter({box.midX(), box.midY()});
}

// Takes the front card off both arrays. The callback comes last, when queue, views and count agree
// again, because it leads to the screen being dismissed.
void NvBumpRecvController::removeCurrBumpRecvBusinessCard() {
    if (_receiveCardArray.empty()) return;
    // The size still includes the card that is leaving, so more than 1 means others remain and
    // have to move up. The last card goes without animation.
    if (isViewLoaded()) removeCurrBumpRecvBusinessCardView(_receiveCardArray.size() > 1);
    _receiveCardArray.erase(_receiveCardArray.begin());
    updateBumpRecvBusinessCardNumber(int(_receiveCardArray.size()));
    if (_receiveCardArray.empty())
        if (auto cb = callback()) cb->bumpRecvControllerDidClearAllRecvBusinessCards(*this);
}

void NvBumpRecvController::removeCurrBumpRecvBusinessCardView(bool animated) {
    if (_receiveCardViewArray.empty()) return;
    auto front = _receiveCardViewArray.front();
    // Taken out before the animation, so that the loop below moves only the cards that stay.
    _receiveCardViewArray.erase(_receiveCardViewArray.begin());
    if (!animated) {
        front->removeFromSuperview();
        return;
    }
    // The completion runs after this method has returned, so it captures its own weak reference
    // and none of the locals; the superview keeps the card alive until then.
    std::weak_ptr<View> leaving = front;
    View::animateWithDurationAnimationsCompletion(
        kAnimationDuration,
        [&] {
            View::setAnimationBeginsFromCurrentState(true);
            front->setAlpha(0);
            front->setCenter({front->center().x, front->center().y + kLeaveDrop});
            // Each remaining card moves up one step: from 59 and 63 to 55 and 59.
            for (auto& v : _receiveCardViewArray) v->setCenter({v->center().x, v->center().y - kCardStep});
        },
        [leaving](bool) {
            if (auto v = leaving.lock()) v->removeFromSuperview();
        });
}

void NvBumpRecvController::onIgnoreButtonClick() { removeCurrBumpRecvBusinessCard(); }

void NvBumpRecvController::onSaveButtonClick() {
    if (_receiveCardArray.empty()) return;
    dealAskSaveCurrBumpRecvBusinessCard();
}

// The order of the two choices fixes the indices that actionSheetClickedButtonAtIndex tests: 0 for
// a new contact, 1 for an existing one.
void NvBumpRecvController::dealAskSaveCurrBumpRecvBusinessCard() {
    auto sheet = std::make_shared<ActionSheet>("", sharedAs<ActionSheetDelegate>(), "取消", "",
                                               std::vector<std::string>{"保存为新联系人", "保存到现有联系人"});
    sheet->setActionSheetStyle(ActionSheetStyle::Default);
    showActionSheet(sheet);
}

// Starts the chosen address book step for the front card. Cards that arrive while the sheet is
// open join at the back, so the front one is still the card the user was asked about. With another
// index, such as that of cancel, the card stays.
void NvBumpRecvController::actionSheetClickedButtonAtIndex(ActionSheet&, int index) {
    if (_receiveCardArray.empty()) return;
    const Card& card = _receiveCardArray.front();
    // The card is not removed yet: it leaves when the address book reports a finished edit or a
    // cancelled one.
    if (index == 0) callAddABRecordMobileWillEditDetail(card->nickname(), card->mobile(), false);
    else if (index == 1) callSelectedMdfABRecordInAll(card->mobile());
}

bool NvBumpRecvController::addressBookControllerWillAnimatedDisappear(NewPersonViewController* editor) {
    // The editor's cancel button ends it without a completion; the card leaves all the same.
    if (!editor) removeCurrBumpRecvBusinessCard();
    return false;
}

void NvBumpRecvController::addressBookControllerDidCompleteWithPerson(NewPersonViewController&,
                                                                      const std::shared_ptr<pf::ab::Person>&) {
    // Both ways of saving end here, and the next card comes to the front.
    removeCurrBumpRecvBusinessCard();
}
