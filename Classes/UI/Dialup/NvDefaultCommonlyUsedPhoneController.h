#pragma once
// One yellow-page group: its numbers, each called with a tap; a number no contact holds has
// an add button whose sheet saves it as a new contact or into an existing one, a number a
// contact holds shows a check mark. The members are read again each time the screen shows.
#include <memory>
#include <vector>

#include "Classes/Kernel/Dialup/NvYellowPageGroupEntity.h"
#include "Classes/Kernel/Dialup/NvYellowPageMemberEntity.h"
#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/TableView.h"

class NvDefaultCommonlyUsedPhoneController : public NvCommonController,
                                             public pf::ui::TableViewDataSource,
                                             public pf::ui::TableViewDelegate,
                                             public pf::ui::ActionSheetDelegate {
public:
    explicit NvDefaultCommonlyUsedPhoneController(std::shared_ptr<NvYellowPageGroupEntity> group);

    void loadView() override;
    void viewWillAppear(bool animated) override;
    bool canPerformActionWithSender(const std::string&, const pf::Value&) const override { return false; }
    void addButtonTouched(const pf::Value& sender);

    const std::vector<std::shared_ptr<NvYellowPageMemberEntity>>& members() const { return members_; }
    const std::shared_ptr<NvYellowPageMemberEntity>& selectYellowPageMemberEntity() const { return selected_; }
    const std::shared_ptr<pf::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<pf::ui::ActionSheet>& addSheet() const { return addSheet_; }

    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int) override { return int(members_.size()); }
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath p) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 45; }
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath p) override;
    void actionSheetClickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) override;

private:
    std::shared_ptr<NvYellowPageGroupEntity> pCurrentPageGrpEntity_;
    std::vector<std::shared_ptr<NvYellowPageMemberEntity>> members_;
    std::shared_ptr<NvYellowPageMemberEntity> selected_;
    std::shared_ptr<pf::ui::TableView> tableView_;
    std::shared_ptr<pf::ui::ActionSheet> addSheet_;
};
