#pragma once
// "添加通讯录好友": the messaging users who are not in the address book, by how they know the
// user ("TA有你的手机号", "TA和你在同一个群", each only when it has people), after two fixed rows
// (SMS invitation, social-network import). Strangers new since the tools tab showed them come
// first with a "NEW" mark, until a stranger is opened or the screen is left; the tab's list
// object is emptied then. Each row asks the stranger for a card exchange or, once they agreed
// or sent their card, saves it as a new or existing contact.
//
// Files: JGStyleMayBeKnowPersonTableViewController.cpp (life cycle, sections, table),
// JGStyleMayBeKnowPersonTableViewControllerActions.cpp (exchange, saving, notifications).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/Sync/NvVellAccountSettingViewControllerDelegate.h"
#include "Classes/UI/Tools/NvToolBaseController.h"
#include "Classes/UI/UIBase/Widget/UIOSCallManagerCallback.h"
#include "Platform/Core/Timer.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertViewDelegate.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/TableView.h"

class JGStyleMayBeKnowPersonTableViewController : public NvToolBaseController,
                                                  public pf::ui::TableViewDataSource,
                                                  public pf::ui::TableViewDelegate,
                                                  public pf::ui::ActionSheetDelegate,
                                                  public pf::ui::AlertViewDelegate,
                                                  public NvVellAccountSettingViewControllerDelegate,
                                                  public UIOSCallManagerCallback {
public:
    using Numbers = std::shared_ptr<std::vector<std::string>>;
    static constexpr const char* kPhoneTitle = "TA有你的手机号";
    static constexpr const char* kGroupTitle = "TA和你在同一个群";
    static constexpr int kSheetExchange = 10005;
    static constexpr int kSheetSave = 10006;
    static constexpr int kAlertVerify = 1024;
    static constexpr double kExchangeTimeout = 15;

    JGStyleMayBeKnowPersonTableViewController();
    ~JGStyleMayBeKnowPersonTableViewController() override;

    const Numbers& freshStrangerArray() const { return freshStrangerArray_; }
    void setFreshStrangerArray(Numbers numbers) { freshStrangerArray_ = std::move(numbers); }

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The two stranger lists from the messaging contact manager, titled.
    void initSections();
    // Fresh strangers to the front of both lists.
    void putFreshStrangersFirst();
    // Removes mobilePhone from both lists and titles them again.
    void removObjectFromArray();

    const std::vector<std::string>& mayKnowPerson() const { return *mayKnowPerson_; }
    const std::vector<std::string>& allInGroupPerson() const { return *allInGroupPerson_; }
    const std::vector<std::string>& sectionNameMutableArray() const { return sectionNameMutableArray_; }
    const std::vector<std::string>& exchangeTableArray() const { return exchangeTableArray_; }
    const std::string& mobilePhone() const { return mobilePhone_; }
    const std::shared_ptr<pf::Timer>& exchangeTimer() const { return exchangeTimer_; }
    const std::shared_ptr<pf::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<pf::ui::ImageView>& wallIconView() const { return wallIconView_; }
    // The numbers under a stranger section (1 on), empty for others.
    std::vector<std::string> numbersInSection(int section) const;

    // Table.
    int numberOfSectionsInTableView(pf::ui::TableView&) override { return 1 + int(sectionNameMutableArray_.size()); }
    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int section) override;
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView& table,
                                                                          pf::ui::IndexPath p) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 48; }
    double tableViewHeightForHeaderInSection(pf::ui::TableView&, int section) override { return section ? 18 : 0; }
    std::shared_ptr<pf::ui::View> tableViewViewForHeaderInSection(pf::ui::TableView&, int section) override;
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath p) override;

    // Actions.
    void clickAccesoryButton(const std::string& number);
    void clickAccesoryButtonIndexPath(const std::string& number, pf::ui::IndexPath p);
    void askChangeInfo();
    void actionSheetClickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) override;
    void alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;
    bool loginVellSuccess() override;
    void addressBookControllerDidCompleteWithPerson(pf::ui::NewPersonViewController& editor,
                                                    const std::shared_ptr<pf::ab::Person>& person) override;
    void responseExchangeInfoTimeOut();
    void receieveExchangeInfoBackNotificaiton(const pf::Notification& n);
    void reciveNewMessageNotification(const pf::Notification& n);
    void receiveContactInfoNotification(const pf::Notification& n);

private:
    void observe();
    void setTitledLists();
    // Whether the peer agreed to an exchange or sent a card not saved yet.
    static bool canSaveCard(const std::string& number);
    void openSocialImport();
    void stopExchangeTimer();
    void insertSendReqExchangeMessage();
    void insertSelfPersonCardMessage();
    void doAfterSaveExchangeInfoToAddressBook();
    void readFreshStrangers();
    // The action now concerns this number; a new one may ask for its information again.
    void setMobilePhone(const std::string& number);

    Numbers mayKnowPerson_ = std::make_shared<std::vector<std::string>>();
    Numbers allInGroupPerson_ = std::make_shared<std::vector<std::string>>();
    std::vector<std::string> sectionNameMutableArray_;
    std::map<std::string, Numbers> dict_;
    std::vector<std::string> exchangeTableArray_;
    Numbers freshStrangerArray_;
    std::string mobilePhone_;
    bool infoAsked_ = false;
    std::shared_ptr<pf::Timer> exchangeTimer_;
    std::optional<pf::ui::IndexPath> pCurExchangeCell_;
    std::shared_ptr<pf::ui::TableView> tableView_;
    std::shared_ptr<pf::ui::ImageView> wallIconView_;
};
