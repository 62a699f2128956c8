#pragma once
// The traffic statistics page: today's and the recorded bytes of the messaging and voice
// traffic, by mobile network and Wi-Fi, and a confirmed reset. The counters are read when the
// page is made and after a reset; the page does not follow later traffic.
#include <memory>
#include <string>
#include <vector>

#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/TableView.h"

class NvTotalFlowViewController : public NvCommonController,
                                  public pf::ui::TableViewDataSource,
                                  public pf::ui::TableViewDelegate,
                                  public pf::ui::AlertViewDelegate {
public:
    using Traffic = ZrReportManager::Traffic;

    NvTotalFlowViewController();

    // "%6.1fk", "%6.1fM" or "%6.1fG" for a number of bytes.
    static std::string flowText(int64_t bytes);
    // Mobile-network or Wi-Fi bytes, received plus sent.
    static int64_t mobileBytes(const Traffic& t);
    static int64_t wifiBytes(const Traffic& t);

    void loadView() override;
    void viewDidLoad() override;
    void reSetButton();
    void alertViewClickedButtonAtIndex(pf::ui::AlertView&, int index) override;

    int numberOfSectionsInTableView(pf::ui::TableView&) override { return 2; }
    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int) override { return 2; }
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView& table,
                                                                          pf::ui::IndexPath path) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 44; }
    double tableViewHeightForHeaderInSection(pf::ui::TableView&, int section) override {
        return section == 0 ? 46 : 36;
    }
    double tableViewHeightForFooterInSection(pf::ui::TableView&, int) override { return 0; }
    std::shared_ptr<pf::ui::View> tableViewViewForHeaderInSection(pf::ui::TableView&, int section) override;
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath path) override;

    const std::vector<std::string>& titleArray() const { return titleArray_; }
    const Traffic& today() const { return _c_today; }
    const Traffic& total() const { return _c_total; }
    const std::shared_ptr<pf::ui::TableView>& tableView() const { return _tableView; }
    const std::shared_ptr<pf::ui::Button>& resetButton() const { return resetButton_; }

private:
    void readCounters();

    std::vector<std::string> titleArray_;
    // 64-bit like the manager's counters: sums of a few GiB stay positive.
    Traffic _c_today{};
    Traffic _c_total{};
    std::shared_ptr<pf::ui::TableView> _tableView;
    std::shared_ptr<pf::ui::Button> resetButton_;
};
