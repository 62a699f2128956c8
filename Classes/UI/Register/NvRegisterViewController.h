#pragma once
// The account screen of the messaging service, the one entry to registering the own number.
// Not activated, it shows the agreement checkbox, "开始吧" (the steps with a code the server
// sends) and, on a phone, "短信注册" (an SMS the user sends); activated, the number and
// "注销". Both paths ask first for consent to upload the address book. Presented modally, the
// presenter (its delegate) closes everything on registerFinished; pushed without one, the
// screen is the steps' delegate and flips to the registered view when it reappears.
//
// Logout withdraws the free-call ability and waits for that answer (at most
// kWithdrawWait seconds) before the session disconnects, since a dropped link loses what
// it still had to send.
#include <memory>
#include <string>

#include "Classes/UI/Register/NvRegisterViewControllerDelegate.h"
#include "Classes/UI/UIMessage/NvViewControllerWithSmsUpActive.h"
#include "Platform/Core/Timer.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"

class NvRegisterViewController : public NvViewControllerWithSmsUpActive,
                                 public pf::ui::ActionSheetDelegate,
                                 public pf::ui::TableViewDataSource,
                                 public NvRegisterViewControllerDelegate {
public:
    static constexpr const char* kAgreeFirstTip = "请先阅读并同意《资费说明和隐私条例》";
    static constexpr double kAgreeFirstTipSeconds = 2;
    static constexpr int kDownPartTag = 100;
    static constexpr int kLogoutSheetTag = 1;
    static constexpr int kChangeNumberSheetTag = 4;
    static constexpr int kSmsDownConsentTag = 2;
    static constexpr int kSmsUpConsentTag = 3;
    static constexpr double kFlipDuration = 0.6;
    static constexpr double kWithdrawWait = 3;
    static constexpr double kCodeWait = 15;
    static constexpr double kActivationWait = 35;
    static constexpr const char* kLogoutNotification = "Brevix.NvRegisterViewControllerDoLogoutNoti";
    static constexpr const char* kConsentMessage =
        "注册后，系统将通过上传通讯录，帮你找到通讯录好友（同样注册了Brevix的手机联系人)。你的通讯录将以加密形式保存在"
        "服务器，绝不用作其他用途，是否同意上传？";

    NvRegisterViewController();
    ~NvRegisterViewController() override;

    std::shared_ptr<NvRegisterViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<NvRegisterViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void registerFinished() override;
    void updateRegisterdViewAnimated(bool registered, bool animated);
    void loadUnregisteredViewAnimated(bool animated);
    void loadRegisteredViewAnimated(bool animated);
    void onActiveClick();
    void clickSmsUpRegist();
    void showAllowUploadAddressBookAlert(int tag);
    void doRegisterWithSMSDown();
    void ActionFlipImage();
    void ActionShowProtocol();
    void logout();
    void doLogout();
    void changePhoneNumber();
    void doChangePhoneNumber();
    void updateLeftItem();
    void dismissSelf();
    void actionLeftButtonClick();

    void alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;
    void alertViewDidDismissWithButtonIndex(pf::ui::AlertView& alert, int index) override;
    // The SMS-up path of this screen: its own waits, and the name step presented from here.
    void reciveLongActiveSucess(const pf::Notification& notification);
    void smsControllerDidFinishWithResult(pf::ui::MessageComposeViewController* composer, int result) override;
    void actionSheetClickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) override;
    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int) override { return 1; }
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override;

    const std::shared_ptr<pf::ui::View>& downPartView() const { return downPartView_; }
    const std::shared_ptr<pf::ui::Label>& tipsRead() const { return tipsRead_; }
    const std::shared_ptr<pf::ui::Button>& activeButton() const { return activeButton_; }
    const std::shared_ptr<pf::ui::Button>& upSMSActiveButton() const { return upSMSActiveButton_; }
    const std::shared_ptr<pf::ui::Button>& checkButton() const { return checkButton_; }
    bool checked() const { return checked_; }
    bool isActivating() const { return isActivating_; }
    bool isChangeNumber() const { return isChangeNumber_; }
    bool isSMSUpActive() const { return isSMSUpActive_; }
    void setIsSMSUpActive(bool on) { isSMSUpActive_ = on; }

private:
    std::shared_ptr<NvRegisterViewController> self() { return sharedAs<NvRegisterViewController>(); }
    std::shared_ptr<pf::ui::View> newContainer(bool animated, pf::ui::ViewAnimationTransition transition);
    // The steps' delegate: the presenter's, else this screen.
    std::weak_ptr<NvRegisterViewControllerDelegate> stepsDelegate();
    void finishLogout();
    static void endSession();

    std::shared_ptr<pf::ui::View> downPartView_;
    std::shared_ptr<pf::ui::Label> tipsRead_;
    std::shared_ptr<pf::ui::Button> activeButton_;
    std::shared_ptr<pf::ui::Button> upSMSActiveButton_;
    std::shared_ptr<pf::ui::Label> upSMSLabel_;
    std::shared_ptr<pf::ui::Button> checkButton_;
    bool checked_ = true;
    bool isActivating_ = false;
    bool isChangeNumber_ = false;
    bool isSMSUpActive_ = false;
    std::weak_ptr<NvRegisterViewControllerDelegate> delegate_;
    // Set while logout waits for the withdrawn free-call ability.
    std::shared_ptr<pf::Timer> withdrawTimer_;
};
