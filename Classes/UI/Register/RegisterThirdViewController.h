#pragma once
// The name step that ends a registration: the user's name for the own messaging card. "完成"
// uploads a changed name and ends the registration ("Register_Activation_Alert" with
// "NOMatchUser", then the delegate's registerFinished, or the step dismisses itself without
// one); "继续完善个人名片" goes on to the card editor in first-use mode, which ends it in
// turn. With `Update` set it completes a missing name for an account registered earlier:
// silent, and finishing returns to the root of the stack. "CONTACT_INFO_EVENT" counts only for
// the own number, from each appearance to the next disappearance.
#include <memory>
#include <string>

#include "Classes/UI/Contacts/BusinessCardViewController.h"
#include "Classes/UI/Register/NvRegisterViewControllerDelegate.h"
#include "Classes/UI/UIMessage/NvViewControllerWithSmsUpActive.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/TextField.h"

namespace pf {
struct Notification;
}

class RegisterThirdViewController : public NvViewControllerWithSmsUpActive,
                                    public BusinessCardViewControllerDelegate {
public:
    static constexpr int kStatusCardOpened = 23;
    static constexpr int kStatusUploaded = 13;
    static constexpr const char* kActivationAlert = "Register_Activation_Alert";
    static constexpr double kToastSeconds = 0.8;

    ~RegisterThirdViewController() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void showSucessTips();
    void ActionListen();
    void ActionFinish();
    void enterPersonalInfo();
    void getContactName(const pf::Notification& notification);
    void dismissViewController();
    // The card editor's finish, handed on to this step's delegate.
    void registerFinished() override;

    bool update() const { return update_; }
    void setUpdate(bool on) { update_ = on; }
    const std::string& mobileString() const { return mobileString_; }
    void setMobileString(const std::string& mobile) { mobileString_ = mobile; }
    std::shared_ptr<NvRegisterViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<NvRegisterViewControllerDelegate> d) { delegate_ = std::move(d); }
    int respSingleContactInfoStatus() const { return respSingleContactInfoStatus_; }
    const std::shared_ptr<pf::ui::TextField>& codeTextField() const { return codeTextField_; }
    const std::shared_ptr<pf::ui::Button>& verCodeBtn() const { return verCodeBtn_; }

private:
    std::shared_ptr<RegisterThirdViewController> self() { return sharedAs<RegisterThirdViewController>(); }
    // Refuses a blank name, emptying the field.
    bool nameGiven();
    std::shared_ptr<BusinessCardViewController> newCardEditor();

    std::shared_ptr<pf::ui::TextField> codeTextField_;
    std::shared_ptr<pf::ui::Button> verCodeBtn_;
    int respSingleContactInfoStatus_ = 0;
    bool update_ = false;
    std::string mobileString_;
    std::weak_ptr<NvRegisterViewControllerDelegate> delegate_;
};
