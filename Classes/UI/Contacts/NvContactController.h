// The contacts tab: the contacts of one group at a time (all, messaging friends, one circle or
// the contacts in no group) with a group menu as the title, letter and keypad search above the
// list, and a menu for group SMS, a new contact, batch delete and circle member management.
// The contact picker derives from it and overrides the visibility hooks and the list's
// callbacks.
//
// Files: NvContactController.cpp (life cycle, list, placeholder), NvContactControllerActions.cpp
// (menus, SMS, delete, member management), NvContactControllerUpdate.cpp (list builders),
// NvContactControllerSearch.cpp (search display and its result rows).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "Classes/UI/Contacts/NvContactGroupMenuView.h"
#include "Classes/UI/Contacts/NvContactMemberTableView.h"
#include "Classes/UI/Contacts/NvContactSelectControllerDelegate.h"
#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Classes/UI/UIBase/Widget/NvIndexView.h"
#include "Classes/UI/UIBase/Widget/NvMemberEmptyView.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Timer.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertView.h"
#include "Classes/UI/UIBase/Widget/NvSearchBar.h"
#include "Platform/UI/SearchDisplayController.h"
#include "Platform/UI/TableView.h"

class NvCircle;
class NvT9SearchBaseClass;
class NvContactSelectController;
class NvToolViewController;
class VellABRecordPhone;

class NvContactController : public NvCommonController,
                            public NvContactMemberTableViewDelegate,
                            public NvContactMemberCellDelegate,
                            public NvContactGroupTableDelegate,
                            public pf::ui::SearchDisplayDelegate,
                            public pf::ui::TableViewDataSource,
                            public pf::ui::TableViewDelegate,
                            public pf::ui::ActionSheetDelegate,
                            public pf::ui::AlertViewDelegate {
public:
    using Record = std::shared_ptr<VellABExpressRecord>;
    using Records = std::vector<Record>;
    using Sections = std::vector<Records>;
    using Titles = std::vector<std::string>;

    NvContactController();
    ~NvContactController() override;

    // ---- life cycle ----
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidUnload() override;
    virtual void initGroupMenu();
    virtual void initBarButtonItems();
    void initEmptyMemberView();
    virtual void registerServicesCallback();

    // ---- the shown list ----
    void updateGroupInfo();
    virtual void updateMemberInfo();
    void updateMemberTotalNumber();
    virtual void updateEmptyMemberView();
    bool updateEmptyViewWithNoneRecord();
    bool updateEmptyViewWithSomeRecords();
    void setContactEditingAnimated(bool editing, bool animated);
    virtual void setToolBarHiddenWithAnimation(bool hidden, bool animated);
    virtual bool isUnSeeRecord(const VellABExpressRecord& record);
    virtual bool isUnSeePhone(const VellABRecordPhone& phone);

    // ---- list builders (Update) ----
    Sections getAllContactArray(Titles* titles);
    Sections getPlennContactArray(Titles* titles);
    Sections getSondeContactArray(Titles& titles);
    Sections getGroupContactArraySortedGroupArrayPtr(int32_t circleID, Titles* titles);
    Sections getFrequentContactArray(Titles* titles);
    Sections getAllGroupContactArray(Titles* titles);
    Sections getOptionContactArraySortedGroupArrayPtrSorted(const Records& records, Titles* titles, bool sorted);
    Sections getSelectContactArraySortedGroupArrayPtr(const Records& records, Titles* titles);
    Sections getUnGroupContactArray(Titles* titles);
    // The records the visibility filter keeps; empty when none remain.
    Records _filterRecordsArray(const Records& records);

    // ---- search (Search) ----
    void searchDisplayControllerWillBeginSearch(pf::ui::SearchDisplayController& controller) override;
    void searchDisplayControllerWillEndSearch(pf::ui::SearchDisplayController& controller) override;
    bool searchDisplayControllerShouldReloadTableForSearchString(pf::ui::SearchDisplayController& controller,
                                                                 const std::string& text) override;
    void updateSearchMemberInfo(const std::string& query);
    void dealSearchResult(const Records& records);
    void handleSearchTimer(const pf::Value& query);
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int section) override;
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView&,
                                                                          pf::ui::IndexPath path) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath path) override;
    // Result rows carry their own selection marks, as the list's rows do, and are never deleted.
    pf::ui::TableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(pf::ui::TableView&,
                                                                            pf::ui::IndexPath) override {
        return pf::ui::TableViewCellEditingStyle::None;
    }
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath path) override;
    void contactMemberCellDidSelectRecordPhone(NvContactMemberCell& cell,
                                               const std::shared_ptr<VellABRecordPhone>& phone) override;
    void contactMemberCellDidMove(NvContactMemberCell& cell) override;

    // ---- actions ----
    void onGroupButtonClick();
    void onMenuButtonClick();
    void actionSheetClickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) override;
    void alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;
    void onEmptyButtonClick();
    void onSMSGuideButtonClick(const pf::Value& sender);
    void dealContact(const Record& record);
    void dealManagerGroup(const std::shared_ptr<NvCircle>& circle);
    void dealDeleteContact(const Records& records);
    void dealSendSMSForRecords(const Records& records);
    bool dealAskShowSMSGuide(size_t count);
    bool isMutiMobileRecordsAllOutMobilesSmsOutMobiles(const Records& records, std::vector<std::string>* allOut,
                                                       std::vector<std::string>* smsOut);
    std::shared_ptr<NvToolViewController> changeToToolViewController();

    // ---- callbacks ----
    void contactMemberTableWillShowIndexTitle(NvContactMemberTableView& table, const std::string& title) override;
    void contactMemberTableDidSelectRecord(NvContactMemberTableView& table, const Record& record) override;
    void contactGroupTableDidSelectGroupTypeGroupID(NvContactGroupTableView& table, int32_t groupType,
                                                     int32_t groupID) override;
    void contactControllerDidSelectMobiles(NvContactSelectController& picker,
                                           const std::vector<std::string>& mobiles) override;
    void contactControllerDidSelectRecords(NvContactSelectController& picker, const Records& records) override;

    // ---- notifications ----
    void handleContactUpdated(const pf::Notification& notification);
    void handleUserGuideFinished(const pf::Notification& notification);
    void handleNormalUpdated(const pf::Notification& notification);
    void handleNewGroupAdded(const pf::Notification& notification);

    // ---- state, for the picker and tests ----
    int32_t currGroupType() const { return currGroupType_; }
    int32_t currGroupID() const { return currGroupID_; }
    bool isSearching() const { return isSearching_; }
    bool isT9Search() const { return isT9Search_; }
    const Records& searchRstArray() const { return searchRstArray_; }
    const std::shared_ptr<NvContactMemberTableView>& memberTable() const { return memberTable_; }
    const std::shared_ptr<NvContactGroupMenuView>& groupMenu() const { return groupMenu_; }
    const std::shared_ptr<NvMemberEmptyView>& emptyView() const { return emptyView_; }
    const std::shared_ptr<NvSearchBar>& searchBar() const { return searchBar_; }
    const std::shared_ptr<pf::ui::SearchDisplayController>& searchController() const { return searchController_; }

protected:
    void removeObservers();
    void releaseViews();
    void countEvent(const std::string& name) const;
    std::shared_ptr<NvContactController> self() { return sharedAs<NvContactController>(); }
    void presentInNavigation(const std::shared_ptr<pf::ui::ViewController>& screen, bool animated);
    // Letter sections of records already in section order, filtered and without empty sections.
    Sections lettersOf(const Records& sortedRecords, Titles* titles);

    // The search display's result table, once it has one.
    std::shared_ptr<pf::ui::TableView> resultsTable() const;

    std::shared_ptr<pf::ui::SearchDisplayController> searchController_;
    std::shared_ptr<NvSearchBar> searchBar_;
    std::shared_ptr<pf::ui::View> headerView_;
    std::shared_ptr<NvContactMemberTableView> memberTable_;
    std::shared_ptr<NvContactGroupMenuView> groupMenu_;
    std::shared_ptr<NvMemberEmptyView> emptyView_;
    std::shared_ptr<NvIndexView> indexlistView_;
    std::shared_ptr<pf::ui::ImageView> iconView_;
    int32_t currGroupType_ = 0;
    int32_t currGroupID_ = -1;
    bool isSearching_ = false;
    bool isEditing_ = false;
    bool isPhoneConfirm_ = false;
    bool isAlreadySearch_ = false;
    bool didScrollByIndex_ = false;
    bool isT9Search_ = false;
    bool isSearchEmpty_ = false;
    Records searchRstArray_;
    Records searchOriArray_;
    // The same records as the model's search takes them.
    std::vector<std::shared_ptr<NvT9SearchBaseClass>> searchOriEntries_;
    std::shared_ptr<pf::Timer> searchTimer_;
};
