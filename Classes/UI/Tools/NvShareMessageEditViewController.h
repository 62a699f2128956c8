#pragma once
// "编辑": the picked template in an editable text view, sent on by SMS ("发送短信" posts
// "smsTempChoosePerson") or by messaging ("发送Plenn" posts "smsTempShareNotification");
// the share flow and the chat observe them. Opened from a chat only the messaging button
// shows; without a usable messaging account only the SMS button. When both rules apply
// neither shows and the screen is left by its back button.
#include <memory>
#include <string>

#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/TextView.h"

class NvShareMessageEditViewController : public NvCommonController {
public:
    static constexpr const char* kChoosePersonNotification = "smsTempChoosePerson";
    static constexpr const char* kShareNotification = "smsTempShareNotification";
    static constexpr double kInputHeight = 111;  // 141 before system 5.0

    // Observes its text view, so only this makes the screen.
    static std::shared_ptr<NvShareMessageEditViewController> create();
    ~NvShareMessageEditViewController() override;

    const std::string& messageText() const { return messageText_; }
    void setMessageText(const std::string& text);
    int cloudId() const { return cloudsmsid_; }
    void setCloudId(int cloudId) { cloudsmsid_ = cloudId; }
    bool hasChoosePersons() const { return hasChoosePersons_; }
    void setHasChoosePersons(bool on) { hasChoosePersons_ = on; }

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void textViewTextDidChange(const pf::Notification& n);
    void smsButtonClick();
    void plennButtonClick();
    void contactControllerDidSelectMobiles(NvContactSelectController& picker,
                                           const std::vector<std::string>& mobiles) override;
    void contactControllerDidSelectRecords(NvContactSelectController& picker, const std::vector<Record>& records) override;
    void contactControllerDidCancel(NvContactSelectController& picker) override;

    const std::shared_ptr<pf::ui::TextView>& textView() const { return textView_; }
    const std::shared_ptr<pf::ui::Button>& smsSendButton() const { return smsSendButton_; }
    const std::shared_ptr<pf::ui::Button>& plennSendButton() const { return plennSendButton_; }

private:
    NvShareMessageEditViewController();
    std::shared_ptr<NvShareMessageEditViewController> self() { return sharedAs<NvShareMessageEditViewController>(); }
    std::shared_ptr<pf::ui::Button> sendButton(const std::string& title, double x, void (NvShareMessageEditViewController::*action)());
    void applyButtonRules();
    void leaveForSending();

    std::string messageText_;
    int cloudsmsid_ = 0;
    bool hasChoosePersons_ = false;
    std::shared_ptr<pf::ui::TextView> textView_;
    std::shared_ptr<pf::ui::Button> smsSendButton_, plennSendButton_;
};
