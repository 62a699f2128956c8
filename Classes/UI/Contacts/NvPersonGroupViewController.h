// The circle chooser ("群组"): every circle with a check mark on the chosen ones. For one
// contact each tap is reported at once so the owner changes the membership; for a list of
// numbers taps only toggle marks and the confirm button reports the chosen circles. Without
// any circle an empty view offers to create the first one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/UI/Contacts/NvChooseGroupViewControllerDelegate.h"
#include "Classes/UI/Contacts/NvChooseRowData.h"
#include "Classes/UI/Contacts/NvContactSelectControllerDelegate.h"
#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Classes/UI/UIBase/Widget/NvMemberEmptyView.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/TableView.h"

class NvPersonGroupViewController : public NvCommonController,
                                    public pf::ui::TableViewDataSource,
                                    public pf::ui::TableViewDelegate,
                                    public pf::ui::AlertViewDelegate {
public:
    static constexpr int kTagNewCircle = 10001;
    using Rows = std::vector<std::shared_ptr<NvChooseRowData>>;

    NvPersonGroupViewController();
    ~NvPersonGroupViewController() override;

    // Marks (never clears) the circles the record belongs to.
    void setExpressRecord(const std::shared_ptr<VellABExpressRecord>& record);
    const std::shared_ptr<VellABExpressRecord>& expressRecord() const { return expressRecord_; }
    // Marks the circles that hold every one of the numbers.
    void setMemberTels(std::vector<std::string> numbers);
    const std::vector<std::string>& memberTels() const { return memberTels_; }
    std::shared_ptr<NvChooseGroupViewControllerDelegate> customDelegate() const { return customDelegate_.lock(); }
    void setCustomDelegate(std::weak_ptr<NvChooseGroupViewControllerDelegate> d) { customDelegate_ = std::move(d); }
    // A confirm button with the title; "取消" on the left unless the screen already sits in a stack.
    void showRightBarButtonItem(const std::string& title);

    void loadDatasource();
    void updateGroupTotalNumber();
    void finishChoose();
    void cancelSelecte();
    void onEmptyButtonClick();

    const Rows& tableData() const { return tableData_; }
    const std::shared_ptr<pf::ui::TableView>& groupTableView() const { return groupTableView_; }
    const std::shared_ptr<NvMemberEmptyView>& emptyView() const { return emptyView_; }
    uint32_t saveGroupIndex() const { return saveGroupIndex_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int) override { return int(tableData_.size()); }
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView&,
                                                                          pf::ui::IndexPath path) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 44; }
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath path) override;

    void alertViewDidDismissWithButtonIndex(pf::ui::AlertView& alert, int index) override;
    void contactControllerDidSelectRecords(NvContactSelectController& picker, const std::vector<Record>& records) override;

private:
    std::shared_ptr<NvPersonGroupViewController> self() { return sharedAs<NvPersonGroupViewController>(); }
    void markRow(int32_t index, int32_t circleID);
    void handleCirclesChanged(const pf::Notification& n);

    std::shared_ptr<NvMemberEmptyView> emptyView_;
    uint32_t saveGroupIndex_ = 0;
    std::shared_ptr<VellABExpressRecord> expressRecord_;
    std::shared_ptr<pf::gfx::Image> checkImage_;
    std::shared_ptr<pf::ui::TableView> groupTableView_;
    std::vector<std::string> memberTels_;
    std::weak_ptr<NvChooseGroupViewControllerDelegate> customDelegate_;
    Rows tableData_;
};
