#pragma once
// The jailbreak edition's two switches: the number's location on the call screen and a
// vibration when an outgoing call connects. They live in "breakVersionConfig.cfg", a property
// list in the documents folder that the edition's companion service reads; both default to
// "YES", and any other stored value counts as off.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Platform/UI/Switch.h"
#include "Platform/UI/TableView.h"

class NvBreakVersionSettingViewController : public NvCommonController,
                                            public pf::ui::TableViewDataSource,
                                            public pf::ui::TableViewDelegate {
public:
    static constexpr const char* kConfigFileName = "breakVersionConfig.cfg";
    static constexpr const char* kShowLocationKey = "IsShowLocationView";
    static constexpr const char* kDialVibrateKey = "IsOpenDialVibrate";
    static constexpr int kShowLocationSwitch = 1;
    static constexpr int kDialVibrateSwitch = 2;

    NvBreakVersionSettingViewController();

    void loadView() override;
    void initTableCellArray();
    void locationSwitchValueChange(const pf::Value& sender);
    void dialVibrateSwitchValueChange(const pf::Value& sender);

    static std::optional<std::string> applicationDocumentsDirectory();
    // Unknown switch numbers and a missing documents folder read as on and write nothing.
    static bool getSwitchValue(int number);
    static void setSwitchValueForSwitch(bool on, int number);

    int numberOfSectionsInTableView(pf::ui::TableView&) override { return int(_listTableData.size()); }
    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int) override { return 1; }
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView&,
                                                                          pf::ui::IndexPath path) override {
        return _listTableData.at(size_t(path.section));
    }
    double tableViewHeightForFooterInSection(pf::ui::TableView&, int) override { return 64; }
    std::shared_ptr<pf::ui::View> tableViewViewForFooterInSection(pf::ui::TableView&, int section) override;

    const std::shared_ptr<pf::ui::TableView>& listTableView() const { return _listTableView; }
    const std::vector<std::shared_ptr<pf::ui::TableViewCell>>& listTableData() const { return _listTableData; }
    // The switch of the cell of that section.
    std::shared_ptr<pf::ui::Switch> switchInSection(int section) const;

private:
    std::shared_ptr<pf::ui::TableView> _listTableView;
    std::vector<std::shared_ptr<pf::ui::TableViewCell>> _listTableData;
};
