#pragma once
// "IP拨号", the settings screen of the IP-dial tool: the switch, the prefix (four carriers'
// codes or a custom one), the own number's location picked by province and city, long
// distance only, and the numbers never prefixed. Changes go into the settings as read when
// the view was built and are written to "ipconfig" on leaving (only when something changed),
// then announced with kUpdateIpSetNotify ("IPFlag"). Without a prefix IP dialling is saved off.
//
// Files: NvIPdailSetViewControl.cpp (building, table), NvIPdailSetViewControlActions.cpp
// (user actions, the picker, notifications, saving).
#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/Dialup/NvMultSelPickerView.h"
#include "Classes/UI/Tools/NvToolBaseController.h"
#include "Platform/Core/Value.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/PickerViewDataSource.h"
#include "Platform/UI/PickerViewDelegate.h"
#include "Platform/UI/Switch.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"

class NvIPdailSetViewControl : public NvToolBaseController,
                               public pf::ui::TableViewDataSource,
                               public pf::ui::TableViewDelegate,
                               public pf::ui::PickerViewDataSource,
                               public pf::ui::PickerViewDelegate,
                               public pf::ui::AlertViewDelegate,
                               public pf::ui::ActionSheetDelegate,
                               public NvMultSelPickerViewDelegate {
public:
    // Prefix choices; 2 and 5 are not used.
    enum Choice { k17951 = 0, k12593 = 1, k17911 = 3, k17909 = 4, kCustom = 6, kNone = 7 };
    static constexpr int kTagLocationAlert = 108;
    static constexpr int kTagChooseSheet = 103;
    static constexpr double kPickerHeight = 416;

    NvIPdailSetViewControl();

    // Saves IP dialling on or off over the stored settings, without showing the screen.
    void setIsUseAutoIpDail(bool on);
    void saveIPCfgInfo();

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void clickBack();
    void backToToolViewTab() override;

    // Actions.
    void autoIpSwitchChanged();
    void longDistanceSwitchChanged();
    void openLocationPicker();
    void closeLocationPicker();

    // What the screen shows and keeps.
    const pf::Dict& settings() const { return settings_; }
    int prefixChoice() const { return choice_; }
    bool isChanged() const { return changed_; }
    bool isAutoIp() const { return autoIp_; }
    const std::vector<std::string>& provinces() const { return provinces_; }
    const std::vector<std::string>& cities() const { return cities_; }
    const std::shared_ptr<NvMultSelPickerView>& locationPicker() const { return picker_; }
    const std::shared_ptr<pf::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<pf::ui::Switch>& autoIpSwitch() const { return autoSwitch_; }
    const std::shared_ptr<pf::ui::Switch>& longDistanceSwitch() const { return longSwitch_; }
    const std::shared_ptr<pf::ui::Label>& customLabel() const { return customLabel_; }
    const std::shared_ptr<pf::ui::Label>& locationLabel() const { return locationLabel_; }
    const std::shared_ptr<pf::ui::Label>& excludedLabel() const { return excludedLabel_; }

    int numberOfSectionsInTableView(pf::ui::TableView&) override { return autoIp_ ? 5 : 1; }
    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int section) override { return section == 1 ? 5 : 1; }
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath p) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 44; }
    double tableViewHeightForHeaderInSection(pf::ui::TableView&, int section) override;
    std::string tableViewTitleForHeaderInSection(pf::ui::TableView&, int section) override;
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath p) override;

    int numberOfComponentsInPickerView(pf::ui::PickerView&) override { return 2; }
    int pickerViewNumberOfRowsInComponent(pf::ui::PickerView&, int component) override;
    double pickerViewWidthForComponent(pf::ui::PickerView&, int component) override { return component == 0 ? 120 : 200; }
    std::optional<std::string> pickerViewTitleForRowForComponent(pf::ui::PickerView&, int row, int component) override;
    void pickerViewDidSelectRowInComponent(pf::ui::PickerView& picker, int row, int component) override;
    void changepickerViewState(NvMultSelPickerView& view, int state) override;

    void alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;
    void actionSheetClickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) override;
    void contactControllerDidSelectMobiles(NvContactSelectController& picker,
                                           const std::vector<std::string>& mobiles) override;

private:
    void readSettings();
    void buildCells();
    void buildLocations();
    std::vector<std::string> citiesOf(size_t province) const;
    void setValue(const char* key, const std::string& value);
    bool isOn(const char* key) const;
    void checkPrefixRows();
    void observe();
    void onUserSetIpDailNum(const pf::Notification& n);
    void onNotUseIpNumPhone(const pf::Notification& n);
    void onHasSetIpPhone(const pf::Notification& n);
    void onDeletAllIpPhone(const pf::Notification& n);

    pf::Dict settings_;
    bool autoIp_ = false;
    bool longDistance_ = false;
    int choice_ = kNone;
    bool changed_ = false;
    int32_t countryCode_ = -1;
    std::vector<std::string> provinces_, cities_;
    size_t province_ = 0;
    bool provinceJustChosen_ = false;

    std::vector<std::shared_ptr<pf::ui::TableViewCell>> cells_;
    std::shared_ptr<pf::ui::TableView> tableView_;
    std::shared_ptr<pf::ui::Switch> autoSwitch_, longSwitch_;
    std::shared_ptr<pf::ui::Label> customLabel_, locationLabel_, excludedLabel_;
    std::shared_ptr<NvMultSelPickerView> picker_;
    std::shared_ptr<pf::ui::AlertView> locationAlert_;
    std::shared_ptr<pf::ui::ActionSheet> chooseSheet_;
};
