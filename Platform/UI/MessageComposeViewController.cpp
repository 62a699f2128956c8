#include "Platform/UI/MessageComposeViewController.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Settings.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/GrowingTextView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/SystemOutbox.h"
#include "Platform/UI/Keyboard.h"

namespace pf::ui {

namespace {
constexpr const char* kCanSendKey = "PhoneCanSendText";
constexpr double kRowHeight = 44;
constexpr double kGap = 6;
constexpr double kBodyMinHeight = 32;

std::string joined(const std::vector<std::string>& list) {
    std::string s;
    for (auto& r : list) s += (s.empty() ? "" : ", ") + r;
    return s;
}
}  // namespace

bool MessageComposeViewController::canSendText() { return Settings::boolean(kCanSendKey); }
void MessageComposeViewController::setCanSendText(bool on) { Settings::set(kCanSendKey, Value(on)); }

void MessageComposeViewController::setRecipients(std::vector<std::string> r) {
    recipients_ = std::move(r);
    refresh();
}

std::string MessageComposeViewController::body() const { return bodyField_ ? bodyField_->text() : body_; }

void MessageComposeViewController::setBody(const std::string& body) {
    body_ = body;
    if (bodyField_) bodyField_->setText(body);
}

void MessageComposeViewController::loadView() {
    auto screen = std::make_shared<ViewController>();
    screen->setTitle("新信息");
    screen->navigationItem()->setRightBarButtonItem(BarButtonItem::itemWithTitle(
        "取消", BarButtonItemStyle::Bordered, Action(sharedAs<MessageComposeViewController>(), &MessageComposeViewController::cancel)));
    auto v = screen->view();
    v->setBackgroundColor(gfx::Color(0.86, 0.88, 0.91, 1));

    auto to = std::make_shared<Label>(gfx::Rect(8, 0, 50, kRowHeight));
    to->setText("收件人:");
    to->setTextColor(gfx::Color(0.5, 0.5, 0.5, 1));
    to->setBackgroundColor(gfx::Color::clearColor());
    // As wide as its text, so nothing of it is cut.
    to->setFrame(gfx::Rect(8, 0, std::ceil(to->font()->widthOfString(to->text())) + 2, kRowHeight));
    const double after = to->frame().maxX() + 4;
    recipientsLabel_ = std::make_shared<Label>(gfx::Rect(after, 0, 312 - after, kRowHeight));
    recipientsLabel_->setBackgroundColor(gfx::Color::clearColor());
    auto toRow = std::make_shared<View>(gfx::Rect(0, 0, 320, 44));
    toRow->setBackgroundColor(gfx::Color::whiteColor());
    toRow->addSubview(to);
    toRow->addSubview(recipientsLabel_);
    v->addSubview(toRow);

    bodyField_ = std::make_shared<GrowingTextView>(gfx::Rect(6, v->bounds().height() - 40, 250, kBodyMinHeight));
    bodyField_->setMaxNumberOfLines(0);  // as high as the room left, see layOutBody
    bodyField_->setDelegate(sharedAs<MessageComposeViewController>());
    bodyField_->setAccessibilityLabel("信息内容");
    bodyField_->setBackgroundColor(gfx::Color::whiteColor());
    bodyField_->layer().setCornerRadius(6);
    bodyField_->layer().setBorderWidth(1);
    bodyField_->layer().setBorderColor(gfx::Color(0.6, 0.6, 0.6, 1));
    bodyField_->setText(body_);
    bodyField_->setAutoresizingMask(AutoresizingMask::FlexibleTopMargin);
    v->addSubview(bodyField_);
    sendButton_ = Button::buttonWithType(ButtonType::RoundedRect);
    sendButton_->setFrame(gfx::Rect(262, v->bounds().height() - 40, 52, 32));
    sendButton_->setTitleForState("发送", ControlState::Normal);
    sendButton_->setAutoresizingMask(AutoresizingMask::FlexibleTopMargin);
    sendButton_->addTargetActionForControlEvents(
        Action(sharedAs<MessageComposeViewController>(), &MessageComposeViewController::send), ControlEvent::TouchUpInside);
    v->addSubview(sendButton_);
    screen_ = v;

    auto self = sharedAs<MessageComposeViewController>();
    auto& nc = NotificationCenter::defaultCenter();
    nc.addObserver(self, &MessageComposeViewController::keyboardWillChange, Keyboard::kWillShowNotification);
    nc.addObserver(self, &MessageComposeViewController::keyboardWillChange, Keyboard::kWillHideNotification);
    if (Keyboard::shared().isVisible()) keyboardTop_ = Keyboard::shared().frame().y();

    initWithRootViewController(screen);
    NavigationController::loadView();
    refresh();
}

void MessageComposeViewController::viewDidAppear(bool animated) {
    NavigationController::viewDidAppear(animated);
    if (!recipients_.empty() && bodyField_) bodyField_->startEditing();
}

void MessageComposeViewController::keyboardWillChange(const pf::Notification& n) {
    if (n.name == Keyboard::kWillShowNotification) {
        keyboardTop_ = Keyboard::endFrameOfNotification(n).y();
    } else {
        keyboardTop_ = -1;
    }
    layOutBody();
}

double MessageComposeViewController::bodyBottom() const {
    double bottom = screen_->bounds().maxY();
    if (keyboardTop_ >= 0 && screen_->window())
        bottom = std::min(bottom, screen_->convertPointFromView({0, keyboardTop_}, nullptr).y);
    return bottom;
}

void MessageComposeViewController::layOutBody() {
    if (!screen_ || !bodyField_ || !sendButton_) return;
    // The body grows with its text, up to the room between the recipients and the keyboard.
    bodyField_->setMaximumHeight(std::max(kBodyMinHeight, bodyBottom() - kRowHeight - 2 * kGap));
    placeBody(bodyField_->fittedHeight());
}

void MessageComposeViewController::growingTextViewWillChangeHeight(GrowingTextView&, double height) {
    if (screen_ && sendButton_) placeBody(height);
}

void MessageComposeViewController::placeBody(double height) {
    const double bottom = bodyBottom();
    bodyField_->setFrame(gfx::Rect(6, bottom - kGap - height, 250, height));
    // Send stands beside the body's last line, never reaching above the body.
    const double send = std::min(kBodyMinHeight, height);
    sendButton_->setFrame(gfx::Rect(262, bottom - kGap - send, 52, send));
}

void MessageComposeViewController::refresh() {
    if (recipientsLabel_) recipientsLabel_->setText(joined(recipients_));
    if (sendButton_) sendButton_->setEnabled(!recipients_.empty());
}

void MessageComposeViewController::send() {
    if (finished_ || recipients_.empty()) return;
    pf::Array to;
    for (auto& r : recipients_) to.push_back(Value(r));
    const bool ok = canSendText() && SystemOutbox::append(SystemOutbox::kSentMessagesFile,
                                                          pf::Dict{{"recipients", Value(to)}, {"body", Value(body())}});
    finish(ok ? MessageComposeResult::Sent : MessageComposeResult::Failed);
}

void MessageComposeViewController::cancel() { finish(MessageComposeResult::Cancelled); }

void MessageComposeViewController::finish(MessageComposeResult result) {
    if (finished_) return;
    finished_ = true;
    if (auto d = messageComposeDelegate()) d->messageComposeViewControllerDidFinishWithResult(*this, result);
}

}  // namespace pf::ui
