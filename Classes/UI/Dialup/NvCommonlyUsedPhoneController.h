#pragma once
// "常用号码", the commonly used numbers tool: the user's own list ("自定义号码") and the
// yellow-page groups, each opening its screen. A number chosen on these screens is announced
// with "ComUsedPhonePreparCallNotifiaction" (object: an array holding the number), so the
// dialer records the call, then dialled. The screens offer no edit menu.
#include <memory>
#include <string>
#include <vector>

#include "Classes/Kernel/Dialup/NvYellowPageGroupEntity.h"
#include "Classes/UI/Tools/NvToolBaseController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"

class NvCommonlyUsedPhoneController : public NvToolBaseController,
                                      public pf::ui::TableViewDataSource,
                                      public pf::ui::TableViewDelegate {
public:
    static constexpr const char* kPrepareCall = "ComUsedPhonePreparCallNotifiaction";
    static constexpr double kRowHeight = 45;

    NvCommonlyUsedPhoneController();
    // On a phone and for a number: announces the call, then places it.
    static void callNumber(const std::string& number);
    // The picture of a group's or member's mark, "" for none.
    static std::string markImage(int32_t style);
    // A row of a name (bold 17) over a number (15, grey).
    static std::shared_ptr<pf::ui::TableViewCell> numberCell(pf::ui::TableView& table);
    static void addBackground(pf::ui::View& view);

    void loadView() override;
    void viewWillAppear(bool animated) override;
    bool canPerformActionWithSender(const std::string&, const pf::Value&) const override { return false; }
    const std::vector<std::shared_ptr<NvYellowPageGroupEntity>>& groups() const { return groups_; }
    const std::shared_ptr<pf::ui::TableView>& tableView() const { return tableView_; }

    int numberOfSectionsInTableView(pf::ui::TableView&) override { return 2; }
    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int section) override {
        return section == 0 ? 1 : int(groups_.size());
    }
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath p) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return kRowHeight; }
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath p) override;

private:
    std::vector<std::shared_ptr<NvYellowPageGroupEntity>> groups_;
    std::shared_ptr<pf::ui::TableView> tableView_;
};
