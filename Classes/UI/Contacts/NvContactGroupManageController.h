// The screen on which the user creates, renames and deletes circles: a grouped table always in
// editing mode (delete control and a "重命名" button per row), a new circle named in an alert
// and filled in the member picker, and a placeholder when there is no circle.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/Contacts/NvContactGroupEx.h"
#include "Classes/UI/Contacts/NvContactSelectControllerDelegate.h"
#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Classes/UI/UIBase/Widget/NvMemberEmptyView.h"
#include "Platform/Core/Timer.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/TableView.h"

class NvContactGroupManageController : public NvCommonController,
                                       public pf::ui::TableViewDataSource,
                                       public pf::ui::TableViewDelegate,
                                       public pf::ui::AlertViewDelegate {
public:
    using Rows = std::vector<std::shared_ptr<NvContactGroupEx>>;

    NvContactGroupManageController();
    ~NvContactGroupManageController() override;

    void loadView() override;
    void viewWillAppear(bool animated) override;

    void updateDataSource();
    void loadTableview(bool hasCircles);
    void addGroup();
    void renameGroupName(const pf::Value& sender);
    void updateEmptyView();
    void initEmptyMemberInfo();
    void onEmptyButtonClick();
    void reloadTableViewDelay();
    void showTextInputAlertViewTitleCancelButtonAnotherButtonText(int tag, const std::string& title,
                                                                  const std::string& cancel, const std::string& other,
                                                                  const std::string& text);
    void showAlertWithTitleMessage(const std::string& title, const std::string& message);
    void showGroupNameEmptyAlert();

    void alertViewDidDismissWithButtonIndex(pf::ui::AlertView& alert, int index) override;
    void contactControllerDidSelectRecords(NvContactSelectController& picker, const std::vector<Record>& records) override;
    void contactControllerDidCancel(NvContactSelectController& picker) override;

    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int section) override;
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView&,
                                                                          pf::ui::IndexPath path) override;
    void tableViewCommitEditingStyleForRowAtIndexPath(pf::ui::TableView&, pf::ui::TableViewCellEditingStyle,
                                                     pf::ui::IndexPath path) override;
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath path) override;
    bool tableViewShouldIndentWhileEditingRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    std::string tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override;

    const Rows& rows() const { return rows_; }
    const std::shared_ptr<pf::ui::TableView>& groupTable() const { return groupTable_; }
    const std::shared_ptr<NvMemberEmptyView>& emptyView() const { return emptyView_; }
    int32_t willModifyNameIndex() const { return willModifyNameIndex_; }

private:
    Rows getGroupInfoDictionary() const;
    std::shared_ptr<NvContactGroupManageController> self() { return sharedAs<NvContactGroupManageController>(); }

    std::shared_ptr<pf::ui::TableView> groupTable_;
    Rows rows_;
    std::shared_ptr<NvMemberEmptyView> emptyView_;
    int32_t willModifyNameIndex_ = -1;
    std::shared_ptr<pf::Timer> reloadTimer_;
};
