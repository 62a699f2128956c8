/*
 * Builds the call page once in loadView and afterwards changes it by looking views up by tag, so
 * the tags are what ties a view to the methods that update it. loadView ends by choosing the
 * starting call state from isActiveCall_ and isAcceptCall_. A network notification sets the level,
 * which recolours the indicators and changes icon and text, and opens a panel that a timer closes
 * again. The button above the hang-up button is a single view whose tag and title change with its
 * role. The peer's photo can be replaced once, if a larger one arrives in time. The idle timer and
 * the proximity sensor are switched for the whole device and have to be given back.
 */
#include "Classes/UI/Voip/VuziDuziViewController.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Common/Extension/UIImageAdditions.h"
#include "Classes/Common/Util/NvTools/TimerUtils.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/UI/Voip/VuziduziButton.h"
#include "Classes/UI/Voip/connectionStateView.h"
#include "Platform/Audio/TonePlayer.h"
#include "Platform/Core/ProximitySensor.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Font;
using pf::gfx::Rect;

namespace {

constexpr double kScreenWidth = 320;
constexpr double kPanelHeight = 45;
constexpr double kPanelTextHeight = 33;
// The open panel covers 262 to 307, and the two buttons, 52 high, cover 330 to 382 and 398 to 450,
// so nothing overlaps on the 480 high background.
constexpr double kPanelTop = 262;
constexpr double kHandsFreeTop = 330;
constexpr double kHangUpTop = 398;
constexpr double kFitLimit = 320;

ObrImagePool::ImageRef icon(const char* name) { return ObrImagePool::defaultPool().IconImageForNameCache(name, false); }

// Uses the same numbering as the icons and texts in showNetworkLevel; a level other than 1 or 2
// counts as good and gives green.
Color levelColor(int level) {
    if (level == 2) return Color::redColor();
    if (level == 1) return Color::colorWithRGB255(210, 188, 43);
    return Color::colorWithRGB255(116, 192, 42);
}

}  // namespace

VuziDuziViewController::VuziDuziViewController() = default;

VuziDuziViewController::~VuziDuziViewController() {
    // Repeated from reset, so monitoring does not stay on if the controller goes away without it.
    pf::ProximitySensor::current().setMonitoringEnabled(false);
    stopAllTimer();
    if (networkStateTimer_) networkStateTimer_->invalidate();
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

void VuziDuziViewController::loadView() {
    NvCommonController::loadView();
    observeCall();
    auto& root = *view();
    root.setBackgroundColor(Color::clearColor());
    // Keeps the screen from locking during the call; viewWillDisappear and reset both turn this
    // back.
    Application::sharedApplication().setIdleTimerDisabled(true);
    auto background = std::make_shared<ImageView>(Rect{0, 0, kScreenWidth, 480});
    background->setImage(icon("VuziDuzi/vuziduzi_backgound.png"));
    root.addSubview(background);

    auto title = std::make_shared<Label>(Rect{10, 28, 300, 40});
    // Falls back to the number when the caller has no contact record.
    title->setText(expressRecord_ ? expressRecord_->name() : customerPhone_);
    title->setFont(Font::boldSystemFontOfSize(32));
    title->setTextColor(Color::whiteColor());
    title->setBackgroundColor(Color::clearColor());
    title->setTextAlignment(pf::gfx::TextAlignment::Center);
    root.addSubview(title);
    auto status = std::make_shared<Label>(Rect{10, 70, 300, 24});
    status->setTag(kTagStatus);
    status->setFont(Font::systemFontOfSize(17));
    status->setTextColor(Color::grayColor());
    status->setBackgroundColor(Color::clearColor());
    status->setTextAlignment(pf::gfx::TextAlignment::Center);
    status->setText("网络连接中,请稍候...");
    root.addSubview(status);

    // The peer's photo on the left, the own on the right, the indicators between.
    auto bigFrame = std::make_shared<ImageView>(Rect{20, 108, 140, 140});
    bigFrame->setImage(icon("VuziDuzi/vuziduzi_photo_big.png"));
    root.addSubview(bigFrame);
    // Inset by 10 points on each side of its frame; the own photo below is inset by 5.
    auto peer = std::make_shared<ImageView>(Rect{30, 118, 120, 120});
    peer->setTag(kTagPeerImage);
    peer->setImage(icon("VuziDuzi/vuziduzi_DefaultHeader.png"));
    root.addSubview(peer);
    auto smallFrame = std::make_shared<ImageView>(Rect{232, 148, 70, 70});
    smallFrame->setImage(icon("VuziDuzi/vuziduzi_photo_small.png"));
    root.addSubview(smallFrame);
    auto own = std::make_shared<ImageView>(Rect{237, 153, 60, 60});
    // The placeholder stays unless the own number is known and has a photo.
    own->setImage(icon("VuziDuzi/vuziduzi_DefaultHeader_small.png"));
    if (auto mobile = ZrDataCenter::GetInstance().mobile())
        if (auto image = ZrContactManager::GetInstance().GetBigHeadImage(*mobile)) own->setImage(image);
    root.addSubview(own);
    // Finds the peer's view by tag, so it has to run after that view was added.
    getBigHeaderImage();

    const Color fair = levelColor(1);
    // The two indicators fill the gap between the photo frames exactly: the big frame ends at 20 +
    // 140 = 160, and two widths of 36 reach 232, where the small one begins.
    auto left = connectionStateView::initWithFrameColorTimeIntervalAnimationFromLeft(Rect{160, 174, 36, 18}, fair,
                                                                                     0.4, true);
    left->setTag(kTagLeftIndicator);
    root.addSubview(left);
    auto right = connectionStateView::initWithFrameColorTimeIntervalAnimationFromLeft(Rect{196, 174, 36, 18}, fair,
                                                                                      0.3, false);
    right->setTag(kTagRightIndicator);
    root.addSubview(right);

    // The panel and its text start closed, with no height and alpha 0; showStateNetwork gives them
    // their size.
    auto panel = std::make_shared<ImageView>(Rect{10, kPanelTop, 300, 0});
    panel->setTag(kTagNetworkPanel);
    panel->setImage(icon("VuziDuzi/vuziduzi_textbackgound.png"));
    panel->setAlpha(0);
    root.addSubview(panel);
    auto panelText = std::make_shared<Label>(Rect{20, kPanelTop + 6, 280, 0});
    panelText->setTag(kTagNetworkText);
    // The messages in showNetworkLevel contain a line break and need both lines.
    panelText->setNumberOfLines(2);
    panelText->setFont(Font::systemFontOfSize(13));
    panelText->setTextColor(Color::whiteColor());
    panelText->setBackgroundColor(Color::clearColor());
    panelText->setTextAlignment(pf::gfx::TextAlignment::Center);
    panelText->setAlpha(0);
    root.addSubview(panelText);
    auto network = std::make_shared<VuziduziButton>(Rect{280, 6, 34, 34});
    network->setTag(kTagNetworkButton);
    // sharedAs needs a controller already owned by a shared pointer, which is true when the view
    // loads but not in the constructor.
    network->addTargetActionForControlEvents(
        pf::Action(sharedAs<VuziDuziViewController>(), &VuziDuziViewController::showOrDismissNetworkState),
        ControlEvent::TouchUpInside);
    root.addSubview(network);
    // Level 1 stands until a notification brings another. The button, the indicators and the text
    // must exist by now, because showNetworkLevel passes over a tag it does not find.
    showNetworkLevel(1);
    showOrDismissNetworkState();

    // The speaker button can be used at once only if the call was already accepted.
    placeHandsFreeButton(isAcceptCall_);
    placeHangUpButton(true);

    // The state stays 0 when isActiveCall_ is set. Otherwise an accepted call goes to 9, and a
    // call still to be answered goes to 3 and gets the answer button.
    callState_ = 0;
    if (!isActiveCall_) {
        if (isAcceptCall_) {
            // Set before the call below, so a state set in there is not overwritten.
            callState_ = 9;
            acceptCallFromPush();
        } else {
            changeUIForActiveCall();
            callState_ = 3;
        }
    }
    pf::ProximitySensor::current().setMonitoringEnabled(true);
}

void VuziDuziViewController::viewWillDisappear(bool animated) {
    NvCommonController::viewWillDisappear(animated);
    Application::sharedApplication().setIdleTimerDisabled(false);
}

void VuziDuziViewController::reset() {
    // Gives back what loadView switched on and leaves the views in place. The timer pointer is
    // cleared too, so a second call finds nothing to stop.
    removeObservers();
    pf::ProximitySensor::current().setMonitoringEnabled(false);
    stopAllTimer();
    if (networkStateTimer_) networkStateTimer_->invalidate();
    networkStateTimer_.reset();
    Application::sharedApplication().setIdleTimerDisabled(false);
}

std::shared_ptr<VuziduziButton> VuziDuziViewController::makeButton(int tag, const std::string& title,
                                                                  const char* background, const char* image,
                                                                  bool enabled, double y) {
    // 20 points of margin on either side of the 320 wide page.
    auto button = std::make_shared<VuziduziButton>(Rect{20, y, 280, 52});
    button->setTag(tag);
    button->setBackgroundImageForState(icon(background), ControlState::Normal);
    if (image) button->setImageForState(icon(image), ControlState::Normal);
    button->setTitleForState(title, ControlState::Normal);
    button->setTitleColorForState(Color::whiteColor(), ControlState::Normal);
    button->titleLabel()->setFont(Font::systemFontOfSize(22));
    button->setEnabled(enabled);
    view()->addSubview(button);
    return button;
}

void VuziDuziViewController::placeHandsFreeButton(bool enabled) {
    // The old button goes first, so a lookup by this tag cannot find a stale one.
    if (auto old = view()->viewWithTag(kTagHandsFree)) old->removeFromSuperview();
    // Building the button anew is also what brings its icon in line with isHandsFreeCall_.
    auto button = makeButton(kTagHandsFree, "免提", "VuziDuzi/vuziduzi_button_black_nor.png",
                             isHandsFreeCall_ ? "VuziDuzi/vuziduzi_button_icon_voice_light.png"
                                              : "VuziDuzi/vuziduzi_button_icon_voice.png",
                             enabled, kHandsFreeTop);
    button->addTargetActionForControlEvents(
        pf::Action(sharedAs<VuziDuziViewController>(), &VuziDuziViewController::handsFreeCall),
        ControlEvent::TouchUpInside);
}

void VuziDuziViewController::placeHangUpButton(bool enabled) {
    if (auto old = view()->viewWithTag(kTagHangUp)) old->removeFromSuperview();
    auto button = makeButton(kTagHangUp, "挂断", "VuziDuzi/vuziduzi_button_red_nor.png",
                             "VuziDuzi/vuziduzi_button_icon_endcall.png", enabled, kHangUpTop);
    button->addTargetActionForControlEvents(
        pf::Action(sharedAs<VuziDuziViewController>(), &VuziDuziViewController::cancelCall),
        ControlEvent::TouchUpInside);
}

void VuziDuziViewController::changeUIForActiveCall() {
    // Makes sure there is a button to convert, so the pointer below needs no test.
    if (!view()->viewWithTag(kTagHandsFree)) placeHandsFreeButton(true);
    auto button = std::static_pointer_cast<VuziduziButton>(view()->viewWithTag(kTagHandsFree));
    // The target added in placeHandsFreeButton stays attached, so touches still go to
    // handsFreeCall. A lookup by kTagHandsFree no longer finds this button.
    button->setTag(kTagAnswer);
    button->setTitleForState("接听", ControlState::Normal);
    button->setImageForState(nullptr, ControlState::Normal);
    button->setEnabled(true);
    setStatus("一个新来电");
}

void VuziDuziViewController::setCallButton(int tag) {
    // Converts the button only while it carries the speaker tag; after changeUIForActiveCall has
    // given it the answer tag, this returns without a change.
    auto found = view()->viewWithTag(kTagHandsFree);
    if (!found) return;
    auto button = std::static_pointer_cast<VuziduziButton>(found);
    button->setTag(tag);
    button->setEnabled(true);
    button->setTitleForState("给TA语音留言", ControlState::Normal);
    button->setImageForState(nullptr, ControlState::Normal);
    // The title now stands without an icon, so no insets are needed to make room for one.
    button->setTitleEdgeInsets({});
    button->setImageEdgeInsets({});
}

void VuziDuziViewController::setStatus(const std::string& text, bool bold) {
    auto status = std::static_pointer_cast<Label>(view()->viewWithTag(kTagStatus));
    if (!status) return;
    // The font is set each time, so a bold status does not carry over to the next one.
    status->setFont(bold ? Font::boldSystemFontOfSize(17) : Font::systemFontOfSize(17));
    status->setText(text);
}

std::string VuziDuziViewController::durationText(int minutes, int seconds) {
    // Pads numbers below 10: 5 and 7 give 05:07. Minutes are not split into hours, so 75 stays 75.
    const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return two(minutes) + ":" + two(seconds);
}

std::shared_ptr<pf::gfx::Image> VuziDuziViewController::getSuitableImage(const std::shared_ptr<pf::gfx::Image>& image) {
    if (!image) return nullptr;
    // The limit is 640 on a screen of scale 2 and 320 otherwise. At 640, a 500 x 700 image becomes
    // 320 x 320 because one side is too short, 1280 x 960 becomes 640 x 480, and 640 x 800 is
    // returned as it is.
    const double limit = Screen::mainScreen().scale() == 2.0 ? 640 : kFitLimit;
    const auto size = image->size();
    if (size.width < limit || size.height < limit)
        return UIImageAdditions::resizeImageWithNewSize(image, {kFitLimit, kFitLimit});
    if (size.width > limit)
        return UIImageAdditions::resizeImageWithNewSize(image, {limit, size.height * limit / size.width});
    return image;
}

void VuziDuziViewController::showPeerImage(const std::shared_ptr<pf::gfx::Image>& image) {
    auto fitted = getSuitableImage(image);
    // Without an image the picture already on the page stays.
    if (!fitted) return;
    if (auto peer = std::static_pointer_cast<ImageView>(view()->viewWithTag(kTagPeerImage))) peer->setImage(fitted);
}

void VuziDuziViewController::getBigHeaderImage() {
    auto& contacts = ZrContactManager::GetInstance();
    auto original = contacts.GetLastTimeOriginalHeadImage({customerPhone_});
    bigHeadImage_ = contacts.GetBigHeadImage(customerPhone_);
    // No photo at all: the default picture stays and no larger one is waited for.
    if (!bigHeadImage_) return;
    if (original) {
        showPeerImage(original);
        return;
    }
    // Only the smaller photo is there, so it is scaled up as a stopgap while the page listens for
    // the larger one for kBigImageWait.
    showPeerImage(UIImageAdditions::resizeImageWithNewSize(bigHeadImage_, {kFitLimit, kFitLimit}));
    pf::NotificationCenter::defaultCenter().addObserver(sharedAs<VuziDuziViewController>(),
                                                        &VuziDuziViewController::didGetBigFace, "CONTACT_BIG_FACE");
    // The callback locks a weak reference, so waiting for the photo does not keep the page alive.
    TimerUtils::SetTimerToOldTimer(pf::Timer::scheduled(kBigImageWait, [weak = weak_from_this()](pf::Timer&) {
                            if (auto self = std::static_pointer_cast<VuziDuziViewController>(weak.lock()))
                                self->bigImageTimerFired();
                        }), &bigImageTimer_);
}

void VuziDuziViewController::didGetBigFace(const pf::Notification& n) {
    // The notification can be about another contact; the wait then goes on.
    if (n.object.toString() != customerPhone_) return;
    if (bigImageTimer_) bigImageTimer_->invalidate();
    bigImageTimer_.reset();
    // One photo is enough, so both the timer and the observer are dropped after the first match.
    pf::NotificationCenter::defaultCenter().removeObserver(this, "CONTACT_BIG_FACE");
    if (auto original = ZrContactManager::GetInstance().GetLastTimeOriginalHeadImage({customerPhone_}))
        showPeerImage(original);
}

void VuziDuziViewController::bigImageTimerFired() {
    bigImageTimer_.reset();
    // The wait is over: a photo that arrives later no longer changes the page.
    pf::NotificationCenter::defaultCenter().removeObserver(this, "CONTACT_BIG_FACE");
}

void VuziDuziViewController::changeTheNetworkState(const pf::Notification& n) {
    showNetworkLevel(static_cast<int>(n.object.toInt(0)));
    // If the panel is already open this returns at once, so the new text appears but the closing
    // time does not move.
    showStateNetwork();
}

void VuziDuziViewController::showNetworkLevel(int level) {
    // Keeps the index inside the three-entry tables below: 5 and -1 both become 0.
    if (level != 1 && level != 2) level = 0;
    static constexpr const char* kIcons[] = {"VuziDuzi/vuziduzi_conect_green.png", "VuziDuzi/vuziduzi_conect_yellow.png",
                                             "VuziDuzi/vuziduzi_conect_red.png"};
    static constexpr const char* kTexts[] = {"不错的网络\n好好享受您的通话 : )", "网络一般\n我们努力保证您的通话质量...",
                                             "这种网络质量\n能通话我只能说是个奇迹 : ("};
    if (auto button = std::static_pointer_cast<VuziduziButton>(view()->viewWithTag(kTagNetworkButton)))
        button->setImageForState(icon(kIcons[level]), ControlState::Normal);
    for (int tag : {kTagLeftIndicator, kTagRightIndicator})
        if (auto indicator = std::static_pointer_cast<connectionStateView>(view()->viewWithTag(tag)))
            indicator->setSubViewBackColor(levelColor(level));
    if (auto text = std::static_pointer_cast<Label>(view()->viewWithTag(kTagNetworkText))) text->setText(kTexts[level]);
}

void VuziDuziViewController::showOrDismissNetworkState() {
    // The old timer must go before the panel is toggled, or it could close a panel that was just
    // opened again.
    if (networkStateTimer_) networkStateTimer_->invalidate();
    networkStateTimer_.reset();
    if (isShow_) dismissStateNetwork();
    else showStateNetwork();
}

void VuziDuziViewController::showStateNetwork() {
    // Keeps an open panel from being animated again and from getting a second timer.
    if (isShow_) return;
    isShow_ = true;
    auto panel = view()->viewWithTag(kTagNetworkPanel);
    auto text = view()->viewWithTag(kTagNetworkText);
    // The animation block holds both views by shared pointer, so they outlive the call. It uses
    // them untested, so loadView must have added them.
    View::animateWithDurationDelayCurveAnimationsCompletion(
        0.3, 0, ViewAnimationCurve::EaseOut,
        [panel, text] {
            // Only height and alpha change, so the panel unfolds downwards from a fixed top. The
            // text is 33 high and starts 6 below it, which leaves 45 - 33 - 6 = 6 points
            // underneath.
            panel->setFrame({10, kPanelTop, 300, kPanelHeight});
            panel->setAlpha(1);
            text->setFrame({20, kPanelTop + 6, 280, kPanelTextHeight});
            text->setAlpha(1);
        },
        {});
    // Closes the panel after kPanelOpenTime unless a touch on the network button does so earlier.
    TimerUtils::SetTimerToOldTimer(pf::Timer::scheduled(kPanelOpenTime, [weak = weak_from_this()](pf::Timer&) {
                            if (auto self = std::static_pointer_cast<VuziDuziViewController>(weak.lock()))
                                self->dismissStateNetwork();
                        }), &networkStateTimer_);
}

void VuziDuziViewController::dismissStateNetwork() {
    // Reached from the timer as well as from the button. The timer is cleared before the isShow_
    // test, so none is left pending even if the panel is already closed.
    if (networkStateTimer_) networkStateTimer_->invalidate();
    networkStateTimer_.reset();
    if (!isShow_) return;
    // Changed before the animation starts, so a touch while the panel is still folding opens it
    // again.
    isShow_ = false;
    auto panel = view()->viewWithTag(kTagNetworkPanel);
    auto text = view()->viewWithTag(kTagNetworkText);
    View::animateWithDurationDelayCurveAnimationsCompletion(
        0.3, 0, ViewAnimationCurve::EaseOut,
        [panel, text] {
            // Back to the closed frames from loadView, so the next opening starts from the same
            // place.
            panel->setFrame({10, kPanelTop, 300, 0});
            panel->setAlpha(0);
            text->setFrame({20, kPanelTop + 6, 280, 0});
            text->setAlpha(0);
        },
        {});
}
