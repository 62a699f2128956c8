// The phone's text-message composer: recipients, a body the user may still edit, Send and
// Cancel. Sending records the message in System/SentMessages.plist; the delegate hears
// the result (it dismisses the composer). Whether the phone can send texts is a setting
// ("PhoneCanSendText") that the simulated phone or a test may change. The body and Send sit
// above the keyboard while it is up; the body grows with its text up to the space left.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/UI/GrowingTextViewDelegate.h"
#include "Platform/UI/NavigationController.h"

namespace pf {
struct Notification;
}

namespace pf::ui {

class Button;
class GrowingTextView;
class Label;
class MessageComposeViewController;

enum class MessageComposeResult { Cancelled = 0, Sent = 1, Failed = 2 };

class MessageComposeViewControllerDelegate {
public:
    virtual ~MessageComposeViewControllerDelegate() = default;
    virtual void messageComposeViewControllerDidFinishWithResult(MessageComposeViewController&, MessageComposeResult) = 0;
};

class MessageComposeViewController : public NavigationController, public GrowingTextViewDelegate {
public:
    static bool canSendText();
    static void setCanSendText(bool on);

    std::shared_ptr<MessageComposeViewControllerDelegate> messageComposeDelegate() const { return delegate_.lock(); }
    void setMessageComposeDelegate(std::weak_ptr<MessageComposeViewControllerDelegate> d) { delegate_ = std::move(d); }
    const std::vector<std::string>& recipients() const { return recipients_; }
    void setRecipients(std::vector<std::string> r);
    // The text in the composer now, with the user's edits.
    std::string body() const;
    void setBody(const std::string& body);

    // What the Send and Cancel buttons do.
    void send();
    void cancel();
    const std::shared_ptr<Button>& sendButton() const { return sendButton_; }

    void loadView() override;
    // With the recipients given, the body takes the keyboard, as on the phone.
    void viewDidAppear(bool animated) override;
    void growingTextViewWillChangeHeight(GrowingTextView& view, double height) override;

private:
    void finish(MessageComposeResult result);
    void refresh();
    void keyboardWillChange(const pf::Notification& n);
    // Places the body and Send above the keyboard's top (or the screen's foot).
    void layOutBody();
    void placeBody(double height);
    double bodyBottom() const;

    std::weak_ptr<MessageComposeViewControllerDelegate> delegate_;
    std::vector<std::string> recipients_;
    std::string body_;
    std::shared_ptr<Label> recipientsLabel_;
    std::shared_ptr<GrowingTextView> bodyField_;
    std::shared_ptr<View> screen_;
    double keyboardTop_ = -1;  // in window points; -1 while the keyboard is down
    std::shared_ptr<Button> sendButton_;
    bool finished_ = false;
};

}  // namespace pf::ui
