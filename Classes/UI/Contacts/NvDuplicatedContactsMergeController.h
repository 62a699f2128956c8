#pragma once
// The duplicate-contact tool: one table section per group the scan found, where the user
// leaves a group out, picks the contacts that take part, opens one, hands a group to manual
// merge, or merges every agreeing group at once. Leaving it after a merge posts
// "reqBackupContactsAfterMergeOperation" so that a backup can be offered.
//
// The scan runs on the main thread when the screen first appears; batch merge runs on a
// thread of its own behind the progress overlay and is then the only user of the screen's
// address-book handle; every change of the screen happens on the main thread, each merged
// group's step before the thread goes on.
//
// Files: NvDuplicatedContactsMergeController.cpp (life cycle, table), ...Actions.cpp (rows,
// merges, leaving), ...InfoBar.cpp (info bar, empty state).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/UI/Contacts/NvDuplicatedContactsCellDelegate.h"
#include "Classes/UI/Contacts/NvDuplicatedContactsRecord.h"
#include "Classes/UI/Contacts/NvManualMergeContactsControllerDelegate.h"
#include "Classes/UI/Tools/NvToolBaseController.h"
#include "Platform/AddressBook/AddressBook.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/TableView.h"

class NvDuplicatedContactsInfoBar;

class NvDuplicatedContactsMergeController : public NvToolBaseController,
                                            public pf::ui::TableViewDataSource,
                                            public pf::ui::TableViewDelegate,
                                            public pf::ui::AlertViewDelegate,
                                            public NvDuplicatedContactsCellDelegate,
                                            public NvManualMergeContactsControllerDelegate {
public:
    static constexpr const char* kBackupAfterMergeNotification = "reqBackupContactsAfterMergeOperation";
    static constexpr int kBatchAlertTag = 98;

    NvDuplicatedContactsMergeController();

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The scan over the screen's own handle.
    void calcDuplicatedContacts();
    static std::string convertToFormalPhoneNum(const std::string& number);

    void startLoadingProgressView(const std::string& text);
    void stopLoadingProgressView();

    int numberOfSectionsInTableView(pf::ui::TableView&) override;
    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int section) override;
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView&,
                                                                         pf::ui::IndexPath path) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath path) override;
    double tableViewHeightForHeaderInSection(pf::ui::TableView&, int section) override;
    double tableViewHeightForFooterInSection(pf::ui::TableView&, int) override { return 0; }
    std::shared_ptr<pf::ui::View> tableViewViewForHeaderInSection(pf::ui::TableView&, int) override;
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath path) override;

    void didCheckButtonClickWithPath(NvDuplicatedContactsCell& cell, pf::ui::IndexPath path) override;
    void didCancelMergeBtnClickWithPath(NvDuplicatedContactsCell& cell, pf::ui::IndexPath path) override;
    void didManualMergeBtnClickWithPath(NvDuplicatedContactsCell& cell, pf::ui::IndexPath path) override;
    void notifyMergedSucessMergedTypeNewRecordNewNameNewPhone(int32_t section, int32_t mergedType, int32_t recordId,
                                                             const std::string& name,
                                                             const std::string& phones) override;

    void batchMerge();
    void alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;

    void showInfoBarButtonClick();
    void showContactsInfoBarAnimation(bool show);
    void updateContactsInfoBar();
    void startShowBreathTips();
    void stopShowBreathTips();
    void checkDidShowNoteView();
    void clickReturnToolViewController();
    void postBackupContactsAfterMergeOperation();

    const std::vector<NvDuplicatedContactsGroup>& listTableData() const { return listTableData_; }
    int32_t totalNeedMergedCount() const { return totalNeedMergedCount_; }
    int32_t currentMergedCount() const { return currentMergedCount_; }
    const std::shared_ptr<pf::ui::TableView>& listTableView() const { return listTableView_; }
    const std::shared_ptr<pf::ui::ImageView>& noteImageView() const { return noteImageView_; }
    const std::shared_ptr<pf::ui::ImageView>& noteImageTextView() const { return noteImageTextView_; }
    const std::shared_ptr<NvDuplicatedContactsInfoBar>& contactsInfoBar() const { return contactsInfoBar_; }
    const std::shared_ptr<pf::ui::Button>& showInfoBarButton() const { return showInfoBarButton_; }
    const std::shared_ptr<pf::ui::Button>& showInfoTipButton() const { return showInfoTipButton_; }
    bool bInfoBarHidden() const { return bInfoBarHidden_; }
    bool bBreathTipsStart() const { return bBreathTipsStart_; }
    const std::shared_ptr<pf::ab::AddressBook>& mainAddressBook() const { return mainAddressBook_; }

private:
    // One group's chosen contacts and its section, as the batch takes them.
    using BatchItem = std::pair<int32_t, NvDuplicatedContactsGroup>;

    // On the merge thread.
    void didBatchMergeClick(const std::vector<BatchItem>& groups, int32_t mergedBefore);
    bool didSingleMergeContactSection(const NvDuplicatedContactsGroup& chosen, int32_t section);
    void batchMergeFinished(int32_t mergedBefore);
    void configureCell(NvDuplicatedContactsCell& cell, pf::ui::IndexPath path);
    std::shared_ptr<NvDuplicatedContactsMergeController> self() {
        return sharedAs<NvDuplicatedContactsMergeController>();
    }

    std::shared_ptr<pf::ui::TableView> listTableView_;
    std::vector<NvDuplicatedContactsGroup> listTableData_;
    std::shared_ptr<pf::ab::AddressBook> mainAddressBook_;
    std::shared_ptr<NvDuplicatedContactsInfoBar> contactsInfoBar_;
    std::shared_ptr<pf::ui::Button> showInfoBarButton_;
    std::shared_ptr<pf::ui::Button> showInfoTipButton_;
    bool bInfoBarHidden_ = true;
    bool bBreathTipsStart_ = false;
    int32_t totalNeedMergedCount_ = 0;
    int32_t currentMergedCount_ = 0;
    std::shared_ptr<pf::ui::ImageView> noteImageView_;
    std::shared_ptr<pf::ui::ImageView> noteImageTextView_;
    int32_t curMergingSection_ = -1;
    bool bNeedUpdateTableList_ = true;
};
