#pragma once
// The card screen of one person ("名片"): an address-book contact, a number in no contact
// (stranger) or a social-network friend's card. A grouped table of the person's rows under
// a header, with the action buttons over the second section and a menu in the bar.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Contacts/VellABFullRecord.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/UI/Contacts/NvChooseGroupViewControllerDelegate.h"
#include "Classes/UI/Contacts/NvPersonViewFooterView.h"
#include "Classes/UI/Contacts/NvPersonViewHeaderView.h"
#include "Classes/UI/Contacts/NvPersonViewModel.h"
#include "Classes/UI/Register/NvRegisterViewController.h"
#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Classes/UI/UIBase/Widget/NvShowHeadImageView.h"
#include "Classes/UI/UIBase/Widget/UIOSCallManagerCallback.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Timer.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/MailComposeViewController.h"
#include "Platform/UI/TableView.h"

class NvPersonViewController : public NvCommonController,
                               public pf::ui::TableViewDataSource,
                               public pf::ui::TableViewDelegate,
                               public pf::ui::ActionSheetDelegate,
                               public pf::ui::AlertViewDelegate,
                               public NvShowHeadImageViewDelegate,
                               public NvChooseGroupViewControllerDelegate,
                               public UIOSCallManagerCallback,
                               public pf::ui::MailComposeViewControllerDelegate,
                               public NvRegisterViewControllerDelegate {
public:
    using Models = std::vector<std::vector<std::shared_ptr<NvPersonViewModel>>>;

    enum Tag : int {
        kSheetChatNumber = 10001,
        kSheetFacetime = 10003,
        kSheetDelete = 10004,
        kSheetExchange = 10005,
        kSheetSaveStranger = 10006,
        kSheetMenu = 10007,
        kAlertRegister = 10008,
        kSheetSmsNumber = 10009,
        kSheetSonde = 10010,
        kSheetSaveSodal = 10011,
        kExchangeCards = 20001,
        kSaveReceivedCard = 20002,
        kAlertPoke = 30001,
    };

    static constexpr double kExchangeTimeout = 15;
    static constexpr double kBigHeadImageTimeout = 10;

    // Only create() makes the screen, so that it always hears its notifications.
    class CreateKey {
        CreateKey() = default;
        friend class NvPersonViewController;
    };
    explicit NvPersonViewController(CreateKey);
    ~NvPersonViewController() override;
    static std::shared_ptr<NvPersonViewController> create();

    // A stranger record switches to stranger mode; any other record reads its full record.
    void setExpressRecord(const std::shared_ptr<VellABExpressRecord>& record);
    // The call-detail page that opened this card; the dialer refreshes that page through it.
    void setLogController(std::weak_ptr<pf::ui::ViewController> page) { logController_ = std::move(page); }
    std::shared_ptr<pf::ui::ViewController> logController() const { return logController_.lock(); }
    const std::shared_ptr<VellABExpressRecord>& expressRecord() const { return expressRecord_; }
    bool isStranger() const { return isStranger_; }
    void setIsStranger(bool on) { isStranger_ = on; }
    const std::string& mobileAccount() const { return mobileAccount_; }
    void setMobileAccount(const std::string& number) { mobileAccount_ = number; }
    const std::shared_ptr<BusinessCardDTO>& sodalDTO() const { return sodalDTO_; }
    void setSodalDTO(const std::shared_ptr<BusinessCardDTO>& card) { sodalDTO_ = card ? card->copy() : nullptr; }
    bool isLaunchFromDesktopShortcuts() const { return isLaunchFromDesktopShortcuts_; }
    void setIsLaunchFromDesktopShortcuts(bool on) { isLaunchFromDesktopShortcuts_ = on; }
    bool willGuideGroup() const { return willGuideGroup_; }
    void setWillGuideGroup(bool on) { willGuideGroup_ = on; }
    // The add-to-circle bubble over the circles row, while it is shown.
    const std::shared_ptr<pf::ui::ImageView>& addGroupGuideImageView() const { return addGroupGuideImageView_; }
    // A footer under the phones that offers to add the person to the contacts.
    bool isVellFriend() const { return isVellFriend_; }
    void setIsVellFriend(bool on);
    const std::shared_ptr<VellABFullRecord>& fullRecord() const { return fullRecord_; }
    const Models& models() const { return models_; }
    const std::vector<std::string>& sondeNumbers() const { return sondeNumber_; }
    const std::shared_ptr<NvPersonViewHeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<NvPersonViewFooterView>& footerView() const { return footerView_; }
    const std::shared_ptr<pf::ui::TableView>& personTableView() const { return personTableView_; }
    const std::shared_ptr<pf::Timer>& exchangeTimeoutTimer() const { return exchangeTimeoutTimer_; }
    const std::shared_ptr<pf::Timer>& getBigHeadImageTimer() const { return getBigHeadImageTimer_; }
    const std::shared_ptr<NvShowHeadImageView>& showHeadView() const { return showHeadView_; }

    void reloadPersonViewDataAndReflesh() { reloadDataAndRefleshView(); }
    void reloadDataAndRefleshView();

    // The rows, the free-call numbers, the header and the shared card text.
    void updateModels();
    void updateHeaderView();
    std::string getSignature(bool load);
    std::string cardInformationShare();

    // Actions.
    void NvMessageSendButtonPressed();
    // Opens the chat with the number over the tools tab's message list (mode 0: text).
    void enterNvChatViewWithPhoneChatMode(const std::string& number, int mode);
    void SMSSendButtonPressed();
    void NvSondeButtonPressed();
    void NvFacetimeSendButtonPressed();
    void menuButtonPressed();
    void removeRecordFromAddressBook();
    void comfiredRemoveRecord();
    void cancelViewController();
    // The URLs the actions open; every value is reduced to dial characters or escaped.
    static std::string telURL(const std::string& number);
    static std::string mailURL(const std::string& address);
    static std::string facetimeURL(const std::string& account);

    // Card exchange with a stranger (NvPersonViewControllerExchange.cpp).
    void exchangeButtonPressed();
    void exchangePersonInformation();
    void responseExchangeInfoTimeOut();

    // The big head image and the poke (NvPersonViewControllerHeadImage.cpp).
    void photoButtonPressed();
    // At most 320 x 320 points, the longer side fitted to 320.
    static std::shared_ptr<const pf::gfx::Image> getSuitableImage(const std::shared_ptr<const pf::gfx::Image>& image);
    void showTipsForNotifyPeerCompleteHeadImage();
    void getBigHeadImageTimeout();
    void didShowHeadImageViewFinishCheckBigImage(NvShowHeadImageView& viewer) override;

    // Saving a stranger or a social-network card as a contact (NvPersonViewControllerSave.cpp).
    void saveSodal();
    void contactControllerDidSelectRecord(NvContactSelectController& picker, const Record& record) override;
    void addressBookControllerDidCompleteWithPerson(pf::ui::NewPersonViewController& editor,
                                                    const std::shared_ptr<pf::ab::Person>& person) override;

    void NvChooseGroupViewControllerDidSelecteCirecleIndex(NvPersonGroupViewController& chooser, int32_t index) override;
    // The registration offered by the chat button has finished.
    void registerFinished() override;
    void mailComposeControllerDidFinishWithResultError(pf::ui::MailComposeViewController& composer,
                                                       pf::ui::MailComposeResult result, const pf::Error* error) override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int numberOfSectionsInTableView(pf::ui::TableView&) override { return int(models_.size()); }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int section) override;
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView&,
                                                                          pf::ui::IndexPath) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 44; }
    // The card's rows are changed through "编辑联系人", never by a swipe.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    double tableViewHeightForHeaderInSection(pf::ui::TableView&, int section) override;
    double tableViewHeightForFooterInSection(pf::ui::TableView&, int section) override;
    std::shared_ptr<pf::ui::View> tableViewViewForHeaderInSection(pf::ui::TableView&, int section) override;
    std::shared_ptr<pf::ui::View> tableViewViewForFooterInSection(pf::ui::TableView&, int section) override;
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override;

    void actionSheetClickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) override;
    void alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;

private:
    void receievedUpdateContactListNotification(const pf::Notification& n);
    void updateSignature(const pf::Notification& n);
    void handleNewSondeUsersUpdated(const pf::Notification& n);
    void updateFooterView();
    void addGroupGuide(pf::ui::View& header, double tableRowHeight);
    void removeGroupGuide();
    void wireActionView(NvPersonViewActionView& view);
    void showSheet(const std::string& title, const std::vector<std::string>& buttons, int destructive, int tag);
    std::vector<std::string> rowValues(size_t section) const;
    // The card merged into the rows, chosen by mode.
    std::shared_ptr<BusinessCardDTO> chooseCard();
    void leaveScreen(bool popSelf);
    void popSelectedTabScreenOfDeletedContact();
    // A contact screen whose contact is no longer in the contacts model.
    bool isContactGone() const;
    void startFreeCall(const std::string& number);
    void receieveExchangeInfoBackNotificaiton(const pf::Notification& n);
    void reciveNewMessageNotification(const pf::Notification& n);
    void getBigHeadImageBack(const pf::Notification& n);
    void stopExchangeTimer();
    void stopBigHeadImageWait();
    // The messaging numbers the head image and the poke are about.
    std::vector<std::string> headImageNumbers() const;
    void openHeadImageViewer(const std::shared_ptr<const pf::gfx::Image>& begin,
                             const std::shared_ptr<const pf::gfx::Image>& final);
    void pokeNumbers();
    void pushCircleChooser();
    void composeMail(const std::string& address);
    void showRegistration();
    void saveStrangerAsNew();
    void saveSodalAsNew();
    void processGetRecommendFriendHead(const pf::Notification& n);

    std::string firstCompany_, firstTitle_;
    std::vector<std::string> sondeNumber_;
    bool willGuideGroup_ = false;
    std::shared_ptr<pf::ui::ImageView> addGroupGuideImageView_;
    std::shared_ptr<VellABExpressRecord> expressRecord_;
    bool isStranger_ = false;
    std::string mobileAccount_;
    std::shared_ptr<BusinessCardDTO> sodalDTO_;
    std::shared_ptr<VellABFullRecord> fullRecord_;
    Models models_;
    std::shared_ptr<NvPersonViewHeaderView> headerView_;
    std::shared_ptr<NvPersonViewFooterView> footerView_;
    std::shared_ptr<pf::ui::TableView> personTableView_;
    std::shared_ptr<pf::Timer> exchangeTimeoutTimer_;
    std::shared_ptr<NvShowHeadImageView> showHeadView_;
    std::shared_ptr<pf::Timer> getBigHeadImageTimer_;
    bool isVellFriend_ = false;
    std::shared_ptr<NvPersonViewFooterView> vellFriendFooterView_;
    bool isLaunchFromDesktopShortcuts_ = false;
    std::weak_ptr<pf::ui::ViewController> logController_;
};
