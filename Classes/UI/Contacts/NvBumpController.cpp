/*
 * Runs the shake, search and send cycle of the card-exchange screen. A known position turns the
 * accelerometer on, a strong enough jolt sends that position to the server, and the answers come
 * back as notifications to handleBumpResult, which fills the basket, marks a sent card or hands a
 * received one to the receive screen. _isBumping and _isSending are raised by the two requests and
 * lowered by the matching answers, and shakes are ignored meanwhile. loadView has to build the
 * basket and the own card before viewDidLoad goes on, because the first state change and
 * configMyCard write to them at once.
 */
#include "Classes/UI/Contacts/NvBumpController.h"

#include <cmath>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Common/Util/NvTools/TimeUtils.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/ImProtocol/NvServerEvent.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Classes/UI/Contacts/ChangeHistoryViewController.h"
#include "Classes/UI/Contacts/NvBumpBasketView.h"
#include "Classes/UI/Contacts/NvBumpCardView.h"
#include "Classes/UI/Contacts/NvBumpRecvController.h"
#include "LBSSDK/Classes/Utils/PordoLocationManager.h"
#include "Platform/Audio/SystemSounds.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/Accelerometer.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ScrollView.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

constexpr const char* kContactInfoEvent = "CONTACT_INFO_EVENT";
constexpr const char* kLocatingText = "正在刷新你当前的位置信息，请稍候...";
constexpr const char* kWaitText = "摇摇手机，交换名片";
constexpr const char* kSearchingText = "正在寻找身边的朋友，请稍候...";
constexpr const char* kTimeoutText = "网络超时，请稍候重试";
constexpr const char* kNobodyText = "很遗憾，没有找到身边的朋友，不妨再试一次";
constexpr const char* kSendingText = "名片发送中，请稍候...";
constexpr const char* kSendFailedText = "名片发送失败，不妨再试一次：（";
constexpr const char* kSentText = "名片发送成功：）";
constexpr const char* kExchangeEvent = "EMID_PhoneBook_Bump_Exchangecard";
constexpr double kLocateTimeOut = 2.0;
constexpr double kLocateAccuracy = 200.0;
// Share of the old running average kept at each accelerometer sample; the new sample gets the
// remaining 0.2.
constexpr double kFilter = 0.8;

std::string locationUnavailableText() { return std::string("交换名片需要使用定位服务功能") + "\n" + "请在设置->定位服务->Brevix中开启"; }

}  // namespace

NvBumpController::NvBumpController() : _locationManager(std::make_shared<PordoLocationManager>()) {
    _locationManager->setLocateTimeOut(kLocateTimeOut);
    _locationManager->setLocateAccuracy(kLocateAccuracy);
    setTitle("交换名片");
}

NvBumpController::~NvBumpController() {
    pf::NotificationCenter::defaultCenter().removeObserver(_observer.get());
    auto& meter = Accelerometer::sharedAccelerometer();
    // The accelerometer is shared, so its delegate is cleared only while it is still this screen;
    // one that another object has set since stays in place.
    if (meter.delegate().get() == static_cast<AccelerometerDelegate*>(this)) meter.setDelegate({});
    _locationManager->setDelegate({});
    _locationManager->stopLocate();
    if (_recvController) _recvController->setCallback({});
}

void NvBumpController::loadView() {
    NvCommonController::loadView();
    _locationManager->setDelegate(sharedAs<PordoLocationManagerDelegate>());
    const double W = viewSize().width, H = viewSize().height;
    auto wall = std::make_shared<ImageView>(Rect{0, 0, 320, 480});
    wall->setImage(ObrImagePool::defaultPool().IconImageForNameCache("Plugs/bg_wall_bump.png", true));
    view()->addSubview(wall);

    _receiveBasketView = NvBumpBasketView::initWithFrame({0, 0, W, 150});
    _myCardView = NvBumpCardView::initWithDefaultFrame();
    _myCardView->setDelegate(sharedAs<NvBumpCardViewDelegate>());
    const Rect card = _myCardView->bounds();
    // The scroll area lies 152 above the bottom edge, so only that much of the card shows at rest.
    // Dragging by the hidden remainder brings the card's lower edge just to the screen's bottom: a
    // card 352 high gives a limit of 200.
    _maxDragCardDistance = card.size.height - kDragVisibleHeight;
    _moveScrollView = std::make_shared<ScrollView>(Rect{std::floor((W - card.size.width) / 2),
                                                        std::floor(H - kDragVisibleHeight), card.size.width,
                                                        card.size.height});
    // One more than the frame's height, so that there is something to scroll; the card itself is
    // exactly as high as the frame.
    _moveScrollView->setContentSize({card.size.width, card.size.height + 1});
    // The card leaves the scroll area's frame when it is dragged up and must still be drawn there.
    _moveScrollView->setClipsToBounds(false);
    _moveScrollView->setShowsHorizontalScrollIndicator(false);
    _moveScrollView->setShowsVerticalScrollIndicator(false);
    _moveScrollView->setScrollsToTop(false);
    _moveScrollView->setBackgroundColor(Color::clearColor());
    _moveScrollView->setDelegate(sharedAs<ScrollViewDelegate>());
    _moveScrollView->addSubview(_myCardView);
    view()->addSubview(_moveScrollView);
    // The basket lies over the drag area, so a card moved up passes behind it. The status line
    // below goes under the drag area, and the card covers it instead.
    view()->insertSubviewAboveSubview(_receiveBasketView, _moveScrollView);

    _tipsLabel = std::make_shared<Label>(Rect{0, _receiveBasketView->frame().maxY() + 20, W, 25});
    _tipsLabel->setTextAlignment(pf::gfx::TextAlignment::Center);
    _tipsLabel->setTextColor(Color::colorWithRGB255(68, 39, 0));
    _tipsLabel->setFont(pf::gfx::Font::systemFontOfSize(14));
    _tipsLabel->setBackgroundColor(Color::clearColor());
    // Starts transparent to agree with _isTipsLabelVisible, which starts false;
    // setTipsLabelVisibleAnimateDuration does nothing when the two already match the request.
    _tipsLabel->layer().setOpacity(0);
    view()->insertSubviewBelowSubview(_tipsLabel, _moveScrollView);
}

void NvBumpController::viewDidLoad() {
    NvCommonController::viewDidLoad();
    setBackBarButtonItem();
    auto& center = pf::NotificationCenter::defaultCenter();
    // The observer blocks outlive this method and hold the screen weakly, so the notification
    // center does not keep it alive; the destructor takes them off through _observer.
    std::weak_ptr<NvBumpController> weak = sharedAs<NvBumpController>();
    center.addObserver(_observer, kContactInfoEvent, nullptr, [weak](const pf::Notification& n) {
        if (auto self = weak.lock()) self->handleBusinessCardHeaderImageGet(n);
    });
    center.addObserver(_observer, kBumpEvent, nullptr, [weak](const pf::Notification& n) {
        if (auto self = weak.lock()) self->handleBumpResult(n);
    });
    setImageBarButtonItem(false, ObrImagePool::defaultPool().IconImageForNameCache("Plugs/icon_bump_history.png", true),
                          pf::Action(sharedAs<NvBumpController>(), &NvBumpController::onHistoryButtonClick));
    configMyCard();
    // With location switched off no search for a position is started. The failure handler is
    // called directly, and since it asks isAppAbleLocate itself, the empty error is enough to
    // reach kLocateUnavailable.
    if (!PordoLocationManager::isAppAbleLocate()) {
        lbsLocationManagerLocateFailed(*_locationManager, pf::Error());
        return;
    }
    _locationManager->startLocateTimeOutOption(true, true);
    setBumpStateStr(kLocating, std::string(kLocatingText));
}

// Leaves the card as it is when the own number or its contact record is not there yet.
// handleBusinessCardHeaderImageGet calls this again once contact information for the own number is
// announced.
void NvBumpController::configMyCard() {
    const auto own = ZrDataCenter::GetInstance().mobile();
    if (!own) return;
    if (auto card = ZrContactManager::GetInstance().GetContactFullInfo(*own)) _myCardView->configerForBusinessCard(card);
}

void NvBumpController::viewWillAppear(bool animated) {
    NvCommonController::viewWillAppear(animated);
    _isShowing = true;
    // Without a position a shake would have nothing to send. If the position comes after the
    // screen has appeared, lbsLocationManagerLocateSuccess turns the accelerometer on instead.
    if (_currLocation) listenToAccelerometer(true);
}

void NvBumpController::viewDidAppear(bool animated) {
    NvCommonController::viewDidAppear(animated);
    // Cards that arrived while another screen covered this one.
    if (_recvController && !_recvController->receiveCardArray().empty()) presentBumpRecvViewControllerAnimated(true);
}

void NvBumpController::viewWillDisappear(bool animated) {
    NvCommonController::viewWillDisappear(animated);
    _isShowing = false;
    listenToAccelerometer(false);
}

void NvBumpController::listenToAccelerometer(bool on) {
    auto& meter = Accelerometer::sharedAccelerometer();
    if (on) {
        meter.setUpdateInterval(kUpdateInterval);
        meter.setDelegate(sharedAs<AccelerometerDelegate>());
    } else if (meter.delegate().get() == static_cast<AccelerometerDelegate*>(this)) {
        meter.setDelegate({});
    }
}

// The notification carries a phone number: the own one refreshes the card in the drag area,
// another one is passed to the basket. Objects that are not strings are ignored.
void NvBumpController::handleBusinessCardHeaderImageGet(const pf::Notification& notification) {
    if (!notification.object.isString()) return;
    const std::string& number = notification.object.asString();
    const auto own = ZrDataCenter::GetInstance().mobile();
    if (own && *own == number) configMyCard();
    else _receiveBasketView->updateReceivedBusinessCard(number);
}

void NvBumpController::lbsLocationManagerLocateSuccess(PordoLocationManager&, const pf::loc::Location& location) {
    _currLocation = location;
    // Located while another screen covers this one: shakes wait until it shows again.
    if (_isShowing) listenToAccelerometer(true);
    // Only the first wait moves on to kWaitBump. A position that arrives later, say during
    // kSearching, replaces the stored one but leaves the state and its text alone.
    if (_bumpState == kLocating) setBumpStateStr(kWaitBump, std::string(kWaitText));
}

// The best position found before the time ran out counts as a full success; without one nothing
// changes here.
void NvBumpController::lbsLocationManagerLocateTimeOut(PordoLocationManager& manager,
                                                       const std::optional<pf::loc::Location>& best) {
    if (best) lbsLocationManagerLocateSuccess(manager, *best);
}

// Each failure stops the shakes, but the status text changes only when location is switched off or
// was denied to the app.
void NvBumpController::lbsLocationManagerLocateFailed(PordoLocationManager&, const pf::Error& error) {
    listenToAccelerometer(false);
    if (!PordoLocationManager::isAppAbleLocate() || error.code == pf::loc::LocationManager::kErrorDenied)
        setBumpStateStr(kLocateUnavailable, locationUnavailableText());
}

// Detects a shake as a jump away from a running average, which follows the steady pull of gravity
// and so cancels it out. The average is updated for each sample, before any early return, or it
// would lag behind the phone's position.
void NvBumpController::accelerometerDidAccelerate(Accelerometer&, const Acceleration& a) {
    const double sample[3] = {a.x, a.y, a.z};
    double length = 0;
    for (int i = 0; i < 3; ++i) {
        _myAccelerometer[i] = (1 - kFilter) * sample[i] + kFilter * _myAccelerometer[i];
        // The average already contains a fifth of the new sample, so d is 0.8 times the distance
        // from the old average. With an old value of 0 and a sample of 3.5 the average becomes 0.7
        // and d 2.8, over the threshold of 2.4; a sample of 2.5 gives only 2.0.
        const double d = sample[i] - _myAccelerometer[i];
        length += d * d;
    }
    if (std::sqrt(length) < kShakeThreshold) return;
    const double now = pf::Clock::monotonic();
    if (now - _lastTime <= kShakeWindow) return;
    // Set before the busy check, so a shake made during a search or a send also starts the
    // one-second pause. One shake gives many samples above the threshold, and the pause makes them
    // count once.
    _lastTime = now;
    if (_isBumping || _isSending || _isDealingRecvedCards) return;
    if (requestUploadCurrLocation()) pf::audio::SystemSounds::instance().play(pf::audio::SystemSounds::kVibrate);
}

// Starts a search and returns true only if it got under way, which the caller confirms with a
// vibration. Needs a position and no search still waiting for its answer.
bool NvBumpController::requestUploadCurrLocation() {
    if (_isBumping || !_currLocation) return false;
    try {
        _isBumping = true;
        // Sent as whole millionths of a degree; the cast cuts towards zero, so 22.5431239 becomes
        // 22543123.
        const auto lat = static_cast<int64_t>(_currLocation->latitude * 1000000);
        const auto lon = static_cast<int64_t>(_currLocation->longitude * 1000000);
        ZrContactManager::GetInstance().reqBumpFriends(pf::Dict{{"GPSlat", lat}, {"GPSlon", lon}});
        ZrReportManager::GetInstance().addDataToReportManagerWithDataTypeTimeInterval({}, kExchangeEvent, 86400);
        _receiveBasketView->clearAllReceivedBusinessCard();
        setBumpStateStr(kSearching, std::string(kSearchingText));
        return true;
    } catch (const std::exception& e) {
        pf::log::warn("card exchange: the search could not start: {}", e.what());
        return false;
    }
}

// Sends the own card to the user whose card is current in the basket. Returns false, with nothing
// changed, when there is no such card or a send is still waiting for its answer; the drag handler
// starts the card's flight only on true.
bool NvBumpController::requestSendMyCard() {
    auto card = _receiveBasketView->currReceivedBusinessCard();
    if (!card || _isSending) return false;
    _isSending = true;
    ZrContactManager::GetInstance().reqSendMyCardToBumpFriends(pf::Array{pf::Value(card->mobile())});
    ZrDataCenter::GetInstance().playSoundPttSendOver();
    setBumpStateStr(kSending, std::string(kSendingText));
    return true;
}

void NvBumpController::handleBumpResult(const pf::Notification& notification) {
    auto event = notification.object.object<NvServerEvent>();
    if (!event) return;
    if (event->event == "BUMP_EVNET_NEARBYFRIEND") {
        std::vector<std::shared_ptr<BusinessCardDTO>> cards;
        // Entries that are not cards are dropped, so three entries with one of another type give
        // two cards. A param that is not an array counts as an empty result.
        if (event->code == 0 && event->param.isArray())
            for (const auto& v : event->param.asArray())
                if (auto card = v.object<BusinessCardDTO>()) cards.push_back(card);
        if (event->code != 0) {
            setBumpStateStr(kSearchFailed, std::string(kTimeoutText));
        } else if (!cards.empty()) {
            // The cards go in before the state changes, because kCardsArrived brings up the arrows
            // that invite the user to send.
            _receiveBasketView->addReceivedBusinessCards(cards);
            setBumpStateStr(kCardsArrived, std::nullopt);
        } else {
            setBumpStateStr(kSearchFailed, std::string(kNobodyText));
        }
        // A failed or empty search ends the wait too, so that the next shake can start a new one.
        _isBumping = false;
    } else if (event->event == "BUMP_EVNET_SENDCARD") {
        const bool sent = event->code == 0;
        // The result is applied to the basket's current card and not to a number from the answer.
        // This relies on that card staying current during the send, which is why selection is
        // switched off in kSending and shakes are ignored.
        _receiveBasketView->setCurrReceivedBusinessCardSended(sent);
        if (sent) setBumpStateStr(kSent, std::string(kSentText));
        else setBumpStateStr(kSendFailed, std::string(kSendFailedText));
        _isSending = false;
    } else if (event->event == "BUMP_EVNET_RECVCARD" && event->code == 0) {
        if (auto card = event->param.object<BusinessCardDTO>()) receiveCard(card);
    }
}

// The receive screen is made for the first card and then kept for later ones. Presenting it first
// loads its views, so the append that follows can add the card's view directly.
void NvBumpController::receiveCard(const std::shared_ptr<BusinessCardDTO>& card) {
    if (!_recvController) {
        _recvController = std::make_shared<NvBumpRecvController>();
        _recvController->setCallback(sharedAs<NvBumpRecvControllerDelegate>());
    }
    // Covered by another screen: queued now, shown when this screen is on top again.
    if (_isShowing && navigationController() && navigationController()->topViewController().get() == this)
        presentBumpRecvViewControllerAnimated(true);
    _recvController->appendBumpRecvBusinessCard(card);
    // Runs even if the append dropped the card because its number was already queued, so each
    // received card is offered to the history.
    saveBumpHistoryRecord(card);
}

bool NvBumpController::saveBumpHistoryRecord(const std::shared_ptr<BusinessCardDTO>& card) {
    const auto t = static_cast<int64_t>(TimeUtils::GetServerTime());
    // The time is in whole seconds: time 1000 and number "123" give "1000_123".
    const std::string historyID = std::to_string(t) + "_" + card->mobile();
    // Without an address book the number counts as unknown, and the entry gets state 1.
    const bool known = gVellABAddressBook && gVellABAddressBook->expressRecordWithPhoneNumber(card->mobile()) != nullptr;
    // A second card of the same number within one second repeats the id and is refused by the store.
    ZrDataCenter::GetInstance().insertHistoryInfoMobileHistoryIDState(t, card->mobile(), historyID, known ? 0 : 1);
    ZrContactManager::GetInstance().AddNewContactDto(card);
    return true;
}

void NvBumpController::onHistoryButtonClick() {
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(std::make_shared<ChangeHistoryViewController>(), true);
}
