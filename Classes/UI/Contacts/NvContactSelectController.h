// The contact picker: one contact, one mobile number, several contacts or several numbers,
// from tabs of lists (all contacts, the selection, recent picks, circles, messaging friends,
// free-call users, a caller's list). Built by its factories; the result goes to the callback
// object, which dismisses the picker.
//
// Files: NvContactSelectController.cpp (factories, building, lists, tabs, toolbar),
// NvContactSelectControllerSelection.cpp (taps, ticks, count, confirm and cancel).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "Classes/UI/Contacts/NvContactController.h"
#include "Classes/UI/Contacts/NvContactSelectControllerDelegate.h"
#include "Classes/UI/UIBase/Widget/NvTabButtonBar.h"
#include "Classes/UI/UIMessage/NvForwardPeerChooseController.h"

class NvContactSelectController : public NvContactController,
                                  public NvTabButtonBarDelegate,
                                  public NvForwardPeerChooseControllerDelegate {
public:
    using Callback = std::weak_ptr<NvContactSelectControllerDelegate>;
    using Phone = std::shared_ptr<VellABRecordPhone>;

    NvContactSelectController();
    ~NvContactSelectController() override;

    // ---- factories ----
    static std::shared_ptr<NvContactSelectController> autoNewSelectRecordInAllController(Callback callback);
    static std::shared_ptr<NvContactSelectController> autoNewSelectRecordsControllerDelegate(const Records& records,
                                                                                             Callback callback);
    static std::shared_ptr<NvContactSelectController> autoNewDeleteRecordsInAllController(Callback callback);
    static std::shared_ptr<NvContactSelectController> autoNewManagerRecordsInAllControllerDelegate(const Records& members,
                                                                                                   Callback callback);
    static std::shared_ptr<NvContactSelectController> autoNewSelectMobilesInAllController(Callback callback);
    static std::shared_ptr<NvContactSelectController> autoNewSelectMobilesControllerDelegate(const Records& records,
                                                                                             Callback callback);
    static std::shared_ptr<NvContactSelectController> autoNewSelectMobilesInVellBuddyController(Callback callback);
    static std::shared_ptr<NvContactSelectController> autoNewSelectMobilesInSondeController(Callback callback);
    static std::shared_ptr<NvContactSelectController> autoNewConfirmMobilesControllerDelegate(const Records& records,
                                                                                              Callback callback);

    // ---- overrides of the contacts tab ----
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidUnload() override;
    void initGroupMenu() override {}
    void updateEmptyMemberView() override {}
    void initBarButtonItems() override;
    void registerServicesCallback() override;
    bool isUnSeePhone(const VellABRecordPhone& phone) override;
    bool isUnSeeRecord(const VellABExpressRecord& record) override;
    void updateMemberInfo() override;
    void setToolBarHiddenWithAnimation(bool hidden, bool animated) override;

    void contactMemberTableDidSelectRecord(NvContactMemberTableView& table, const Record& record) override;
    void contactMemberTableDidSelectRecordSubRecordPhone(NvContactMemberTableView& table, const Record& record,
                                                         const Phone& phone) override;
    void contactMemberTableDidSelectRecords(NvContactMemberTableView& table, const Records& records) override;
    void contactMemberTableDidMoveRecord(NvContactMemberTableView& table, const Record& record) override;
    void contactMemberTableDidSelectSessionList(NvContactMemberTableView& table) override;
    void tabButtonBarDidSelectedDeSelected(NvTabButtonBar& bar, unsigned selected, unsigned deselected) override;
    void peerChooseControllerDidChoosePeer(NvForwardPeerChooseController& chooser,
                                           const std::shared_ptr<ZrMessageEntity>& peer) override;
    void actionSheetClickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) override;
    void alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;

    // ---- the picker's own ----
    void onSelectButtonClick(const pf::Value& sender);
    void onCancelButtonClick(const pf::Value& sender);
    void updateSelectContactNumber();
    void setContactSelectingAnimated(bool selecting, bool animated);
    void clearAllContactSelectState();
    void updateAllContactSelectState();
    void dealSondeUsersChangedWillRemoved(const std::vector<std::string>& numbers, bool removed);
    void handleNewSondeUsersUpdated(const pf::Notification& notification);
    void handleSondeUserRemoved(const pf::Notification& notification);
    void handleCardInfoChanged(const pf::Notification& notification);

    // ---- properties ----
    int32_t contactSelectType() const { return contactSelectType_; }
    void setContactSelectType(int32_t t) { contactSelectType_ = t; }
    std::shared_ptr<NvContactSelectControllerDelegate> selectCallback() const { return selectCallback_.lock(); }
    void setSelectCallback(Callback c) { selectCallback_ = std::move(c); }
    uint32_t maxSelectNumber() const { return maxSelectNumber_; }
    void setMaxSelectNumber(uint32_t n) { maxSelectNumber_ = n; }
    uint32_t maxLimitNumber() const { return maxLimitNumber_; }
    void setMaxLimitNumber(uint32_t n) { maxLimitNumber_ = n; }
    uint32_t minCanSelectPhoneNumber() const { return minCanSelectPhoneNumber_; }
    void setMinCanSelectPhoneNumber(uint32_t n) { minCanSelectPhoneNumber_ = n; }
    bool isMoveSelectStyle() const { return isMoveSelectStyle_; }
    void setIsMoveSelectStyle(bool on) { isMoveSelectStyle_ = on; }
    bool isForSMS() const { return isForSMS_; }
    void setIsForSMS(bool on) { isForSMS_ = on; }
    bool isForManager() const { return isForManager_; }
    void setIsForManager(bool on) { isForManager_ = on; }
    bool isForDelete() const { return isForDelete_; }
    void setIsForDelete(bool on) { isForDelete_ = on; }
    bool isForImportPortrait() const { return isForImportPortrait_; }
    void setIsForImportPortrait(bool on) { isForImportPortrait_ = on; }
    bool isForImportSdPortrait() const { return isForImportSdPortrait_; }
    void setIsForImportSdPortrait(bool on) { isForImportSdPortrait_ = on; }
    bool isOnlyVellPhone() const { return isOnlyVellPhone_; }
    void setIsOnlyVellPhone(bool on) { isOnlyVellPhone_ = on; }
    bool isDisableStranger() const { return isDisableStranger_; }
    void setIsDisableStranger(bool on) { isDisableStranger_ = on; }
    bool isDisableVellBuddy() const { return isDisableVellBuddy_; }
    void setIsDisableVellBuddy(bool on) { isDisableVellBuddy_ = on; }
    bool isEnableAllSelect() const { return isEnableAllSelect_; }
    void setIsEnableAllSelect(bool on) { isEnableAllSelect_ = on; }
    bool isEnablePortrait() const { return isEnablePortrait_; }
    void setIsEnablePortrait(bool on) { isEnablePortrait_ = on; }
    bool isEnableVellSession() const { return isEnableVellSession_; }
    void setIsEnableVellSession(bool on) { isEnableVellSession_ = on; }
    bool isEnableSelectEmpty() const { return isEnableSelectEmpty_; }
    void setIsEnableSelectEmpty(bool on) { isEnableSelectEmpty_ = on; }
    bool isPhoneConfirm() const { return isPhoneConfirm_; }
    void setIsPhoneConfirm(bool on) { isPhoneConfirm_ = on; }
    const std::vector<std::string>& filterMobilesArray() const { return filterMobilesArray_; }
    void setFilterMobilesArray(std::vector<std::string> m);
    const Records& initRecordsArray() const { return initRecordsArray_; }
    void setInitRecordsArray(Records r) { initRecordsArray_ = std::move(r); }
    const Records& initSelectedRecordsArray() const { return initSelectedRecordsArray_; }
    void setInitSelectedRecordsArray(Records r) { initSelectedRecordsArray_ = std::move(r); }
    const std::vector<std::string>& initTabContactTitlesArray() const { return initTabContactTitlesArray_; }
    void setInitTabContactTitlesArray(std::vector<std::string> t) { initTabContactTitlesArray_ = std::move(t); }
    std::string rightButtonTitle() const { return rightButtonTitle_.value_or("确定"); }
    void setRightButtonTitle(std::optional<std::string> t) { rightButtonTitle_ = std::move(t); }
    int tabContactNumber() const { return tabContactNumber_; }
    void setTabs(std::vector<int32_t> types, int defaultIndex);
    int tabDefaultIndex() const { return tabDefaultIndex_; }
    int32_t tabContactType(int index) const { return tabContactType_[size_t(index)]; }
    const std::shared_ptr<NvTabButtonBar>& buttonbar() const { return buttonbar_; }
    bool isManagerDirty() const { return isManagerDirty_; }
    const std::unordered_set<Record>& selectedRecordSet() const { return selectedRecordSet_; }
    const std::unordered_set<Phone>& selectedTelephoneSet() const { return selectedTelephoneSet_; }
    size_t selectedCount() const;

private:
    static std::shared_ptr<NvContactSelectController> make(int32_t mode, Callback callback);
    void initTabButtonBar();
    std::vector<std::string> tabTitles() const;
    bool isRootOfNavigation() const;
    void reportMobile(const std::string& mobile);
    void confirmMobiles();
    std::vector<std::string> visibleTinyPhones(const VellABExpressRecord& record);

    int32_t contactSelectType_ = 0;
    Callback selectCallback_;
    uint32_t maxSelectNumber_ = 0;
    uint32_t maxLimitNumber_ = 0;
    uint32_t minCanSelectPhoneNumber_ = 1;
    bool isMoveSelectStyle_ = false;
    bool isForSMS_ = false;
    bool isForManager_ = false;
    bool isForDelete_ = false;
    bool isForImportPortrait_ = false;
    bool isForImportSdPortrait_ = false;
    bool isOnlyVellPhone_ = false;
    bool isDisableStranger_ = false;
    bool isDisableVellBuddy_ = false;
    bool isEnableAllSelect_ = false;
    bool isEnablePortrait_ = false;
    bool isEnableVellSession_ = false;
    bool isEnableSelectEmpty_ = false;
    std::vector<std::string> filterMobilesArray_;
    std::unordered_set<std::string> filterMobileSet_;
    Records initRecordsArray_;
    Records initSelectedRecordsArray_;
    std::vector<std::string> initTabContactTitlesArray_;
    std::optional<std::string> rightButtonTitle_;
    int tabContactNumber_ = 1;
    std::array<int32_t, 8> tabContactType_{};
    int tabDefaultIndex_ = 0;
    std::array<pf::gfx::Point, 8> tabPosition_{};
    std::shared_ptr<NvTabButtonBar> buttonbar_;
    bool isManagerDirty_ = false;
    // The selection was reset and marked at the first load; a view loaded again keeps it.
    bool isSelectionStarted_ = false;
    std::unordered_set<Record> selectedRecordSet_;
    std::unordered_set<Phone> selectedTelephoneSet_;
    std::unordered_set<Record> needSaveRecordSet_;
    std::vector<std::string> numberSheetNumbers_;
};
