/*
 * Builds the editing screen for one message and passes the edited text on by posting a
 * notification. messageText_ is the copy that gets sent: setMessageText pushes it into the text
 * view, and the text view's change notification writes edits back to it. loadView creates the
 * widgets and then lets applyButtonRules decide which send buttons show and how wide they are.
 * Both button handlers first go through leaveForSending and then post the text together with the
 * cloud id.
 */
#include "Classes/UI/Tools/NvShareMessageEditViewController.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Platform/Core/Device.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

constexpr double kButtonHeight = 36;
constexpr double kHalfWidth = 141;
constexpr double kFullWidth = 296;
constexpr double kLeftX = 12;
constexpr double kRightX = 166;

// Height of the input frame, on which the rest of the layout hangs: 111 from system 5.0 on puts
// the send buttons at y = 123, while 141 on older systems puts them at y = 153.
double inputHeight() {
    return pf::Device::compareVersions(pf::Device::systemVersion(), "5.0") >= 0
               ? NvShareMessageEditViewController::kInputHeight
               : 141;
}

// The caps are the left and top parts that keep their size when the image is stretched. A missing
// image yields null, so nothing is called on it.
std::shared_ptr<const pf::gfx::Image> stretched(const char* name, int left, int top) {
    auto image = ObrImagePool::defaultPool().IconImageForNameCache(name, true);
    return image ? image->stretchableImageWithLeftCapWidthTopCapHeight(left, top) : nullptr;
}

}  // namespace

NvShareMessageEditViewController::NvShareMessageEditViewController() { setTitle("编辑"); }

std::shared_ptr<NvShareMessageEditViewController> NvShareMessageEditViewController::create() {
    return std::shared_ptr<NvShareMessageEditViewController>(new NvShareMessageEditViewController());
}

NvShareMessageEditViewController::~NvShareMessageEditViewController() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

// Works before and after the view is loaded: without a text view the text is just kept, and
// loadView fills it in later. The comparison with the view's own text avoids setting again what it
// already shows.
void NvShareMessageEditViewController::setMessageText(const std::string& text) {
    if (text == messageText_) return;
    messageText_ = text;
    if (textView_ && textView_->text() != text) textView_->setText(text);
}

// Makes a half-width button just below the input area. With x = 12 it ends at 153 and with x = 166
// at 307, which leaves a gap of 13 between the two. The y set here is kept when applyButtonRules
// widens a button.
std::shared_ptr<Button> NvShareMessageEditViewController::sendButton(const std::string& title, double x,
                                                                    void (NvShareMessageEditViewController::*action)()) {
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setFrame(Rect{x, inputHeight() + 12, kHalfWidth, kButtonHeight});
    button->setBackgroundImageForState(stretched("Contacts/sendsms_nor.png", 7, 0), ControlState::Normal);
    button->setBackgroundImageForState(stretched("Contacts/sendsms_sel.png", 7, 0), ControlState::Highlighted);
    button->setTitleForState(title, ControlState::Normal);
    const Color titleColor = Color::colorWithRGB255(87, 87, 87);
    button->setTitleColorForState(titleColor, ControlState::Normal);
    button->setTitleColorForState(titleColor, ControlState::Highlighted);
    button->titleLabel()->setFont(pf::gfx::Font::systemFontOfSize(16));
    button->setTitleShadowColorForState(Color::whiteColor(), ControlState::Normal);
    button->setTitleShadowOffset({0, 0.5});
    button->addTargetActionForControlEvents(pf::Action(self(), action), ControlEvent::TouchUpInside);
    return button;
}

void NvShareMessageEditViewController::loadView() {
    NvCommonController::loadView();
    const double h = inputHeight();
    auto background = std::make_shared<ImageView>(
        ObrImagePool::defaultPool().IconImageForNameCache("ContactTab/contacts_bg.png", true));
    background->setFrame(Screen::mainScreen().bounds());
    view()->addSubview(background);
    auto frame = std::make_shared<ImageView>(stretched("doodle/doodle_input.png", 11, 15));
    frame->setFrame(Rect{12, 6, 296, h});
    view()->addSubview(frame);
    textView_ = std::make_shared<TextView>(Rect{12, 8, 296, h - 9});
    textView_->setText(messageText_);
    textView_->setTextColor(Color::blackColor());
    textView_->setBackgroundColor(Color::clearColor());
    textView_->setFont(pf::gfx::Font::fontWithNameSize("Arial", 14));
    textView_->setKeyboardType(KeyboardType::Default);
    textView_->setScrollEnabled(true);
    textView_->setAlwaysBounceVertical(true);
    view()->addSubview(textView_);
    // Registered for this text view alone, so edits in other text views do not reach the handler.
    // The initial text is set earlier and needs no report, since it came from messageText_.
    pf::NotificationCenter::defaultCenter().addObserver(self(), &NvShareMessageEditViewController::textViewTextDidChange,
                                                        TextView::kTextDidChangeNotification, textView_);

    smsSendButton_ = sendButton("发送短信", kLeftX, &NvShareMessageEditViewController::smsButtonClick);
    plennSendButton_ = sendButton("发送Plenn", kRightX, &NvShareMessageEditViewController::plennButtonClick);
    view()->addSubview(smsSendButton_);
    view()->addSubview(plennSendButton_);
    // Needs both buttons to exist, as it changes their frames and hidden flags.
    applyButtonRules();
    setBackBarButtonItem();
    textView_->becomeFirstResponder();
}

// Applies two independent rules, each hiding one button and widening the other to 296 from x = 12.
// Nothing here shows or narrows a button again, so it relies on the fresh buttons that loadView
// has just made.
void NvShareMessageEditViewController::applyButtonRules() {
    const auto app = NvApplicationDelegate::current();
    if (!(app && app->isShowCloudSMSByShare())) {
        // Opened from a chat: the conversation is the recipient.
        smsSendButton_->setHidden(true);
        plennSendButton_->setFrame(Rect{kLeftX, plennSendButton_->frame().y(), kFullWidth, kButtonHeight});
    }
    auto& account = ZrDataCenter::GetInstance();
    const auto mobile = account.mobile();
    // A number counts from three UTF-16 units up: "12" hides the button, "123" passes on to the
    // account check. The null test must stay first because mobile is dereferenced next.
    if (!mobile || pf::Text::utf16Length(*mobile) < 3 || !account.isTesvarCanUse()) {
        plennSendButton_->setHidden(true);
        smsSendButton_->setFrame(Rect{kLeftX, smsSendButton_->frame().y(), kFullWidth, kButtonHeight});
    }
}

// Takes the focus again when the screen returns, since leaveForSending gives it up. textView_ must
// already have been built by loadView.
void NvShareMessageEditViewController::viewWillAppear(bool animated) {
    NvCommonController::viewWillAppear(animated);
    textView_->becomeFirstResponder();
}

void NvShareMessageEditViewController::textViewTextDidChange(const pf::Notification&) {
    messageText_ = textView_->text();
}

// Called before the post, so the keyboard is told to go and the dismissal is requested before
// observers react. Without a navigation controller the dismissal is skipped, but the handlers
// still post.
void NvShareMessageEditViewController::leaveForSending() {
    textView_->resignFirstResponder();
    if (auto nav = navigationController()) nav->dismissModalViewControllerAnimated(false);
}

void NvShareMessageEditViewController::smsButtonClick() {
    leaveForSending();
    pf::NotificationCenter::defaultCenter().postNotification(kChoosePersonNotification, pf::Value(messageText_),
                                                             {{"cloudid", std::to_string(cloudsmsid_)}});
}

// Unlike the SMS post, this one also tells observers through "isChoosed" whether recipients were
// already picked. The id travels as decimal text, so an unset id arrives as "0".
void NvShareMessageEditViewController::plennButtonClick() {
    leaveForSending();
    pf::NotificationCenter::defaultCenter().postNotification(
        kShareNotification, pf::Value(messageText_),
        {{"isChoosed", hasChoosePersons_ ? "choosed" : "choose"}, {"cloudid", std::to_string(cloudsmsid_)}});
}

// The picked numbers are not used here; like the two callbacks below, this just closes a modal
// screen if one is up.
void NvShareMessageEditViewController::contactControllerDidSelectMobiles(NvContactSelectController&,
                                                                         const std::vector<std::string>&) {
    if (modalViewController()) dismissModalViewControllerAnimated(false);
}

void NvShareMessageEditViewController::contactControllerDidSelectRecords(NvContactSelectController&,
                                                                         const std::vector<Record>&) {
    if (modalViewController()) dismissModalViewControllerAnimated(false);
}

void NvShareMessageEditViewController::contactControllerDidCancel(NvContactSelectController&) {
    if (modalViewController()) dismissModalViewControllerAnimated(false);
}
