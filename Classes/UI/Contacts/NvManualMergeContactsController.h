#pragma once
// Manual merge: the chosen contacts of one duplicate group, field by field; single-valued
// fields keep one chosen value, multi-valued fields any number. "合并" writes the merged
// contact on a thread of its own behind the progress overlay, replacing every contact handed
// over, then tells the duplicate screen and goes back to it; on failure nothing changes.
#include <cstdint>
#include <memory>
#include <optional>

#include "Classes/UI/Contacts/NvManualMergeContactsCellDelegate.h"
#include "Classes/UI/Contacts/NvManualMergeContactsControllerDelegate.h"
#include "Classes/UI/Contacts/NvManualMergeFields.h"
#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Platform/AddressBook/AddressBook.h"
#include "Platform/Core/Value.h"
#include "Platform/UI/TableView.h"

class NvManualMergeContactsController : public NvCommonController,
                                        public pf::ui::TableViewDataSource,
                                        public pf::ui::TableViewDelegate,
                                        public NvManualMergeContactsCellDelegate {
public:
    static constexpr double kRowHeight = 40;
    static constexpr double kHeaderHeight = 45;

    NvManualMergeContactsController();

    void setDuplicatedArray(NvDuplicatedContactsGroup contacts) { duplicatedArray_ = std::move(contacts); }
    const NvDuplicatedContactsGroup& duplicatedArray() const { return duplicatedArray_; }
    void setMergedSection(int32_t section) { mergedSection_ = section; }
    int32_t mergedSection() const { return mergedSection_; }
    void setDelegate(std::weak_ptr<NvManualMergeContactsControllerDelegate> d) { delegate_ = std::move(d); }
    // Builds the sections from the handed-over contacts and the model's circles.
    bool calcDuplicatedField();

    void loadView() override;
    void viewDidAppear(bool animated) override;

    int numberOfSectionsInTableView(pf::ui::TableView&) override;
    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int section) override;
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView&,
                                                                         pf::ui::IndexPath path) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return kRowHeight; }
    double tableViewHeightForHeaderInSection(pf::ui::TableView&, int section) override;
    double tableViewHeightForFooterInSection(pf::ui::TableView&, int) override { return 0; }
    std::shared_ptr<pf::ui::View> tableViewViewForHeaderInSection(pf::ui::TableView&, int section) override;
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath path) override;
    void didFieldCheckButtonClickWithPath(NvManualMergeContactsCell& cell, pf::ui::IndexPath path) override;
    void changeMergeCellCheckBox(pf::ui::IndexPath path);

    void mergeContactsClick();
    // On the main thread after the merge: "recordPhones", "recordName", "recordId".
    void didMergeSuccess(const pf::Dict& result);
    void didMergeFailed();

    const std::vector<NvManualMergeFields::Section>& listTableData() const;
    const std::shared_ptr<pf::ui::TableView>& listTableView() const { return listTableView_; }

private:
    void didMergeContactsClick();
    std::shared_ptr<NvManualMergeContactsController> self() { return sharedAs<NvManualMergeContactsController>(); }

    std::shared_ptr<pf::ui::TableView> listTableView_;
    NvDuplicatedContactsGroup duplicatedArray_;
    std::shared_ptr<pf::ab::AddressBook> mainAddressBook_;
    std::optional<NvManualMergeFields> fields_;
    std::weak_ptr<NvManualMergeContactsControllerDelegate> delegate_;
    int32_t mergedSection_ = 0;
};
