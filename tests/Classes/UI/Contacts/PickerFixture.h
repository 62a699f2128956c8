// The contact picker shown as the root of its own navigation stack, with a caller that records
// every answer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/Contacts/NvContactSelectController.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Platform/UI/BarButtonItem.h"
#include "tests/Classes/UI/Contacts/ContactScreensFixture.h"

class PickerCaller : public pf::Object, public NvContactSelectControllerDelegate {
public:
    void contactControllerDidSelectRecord(NvContactSelectController&, const Record& r) override { record = r; }
    void contactControllerDidSelectMobile(NvContactSelectController&, const std::string& m) override {
        mobiles.push_back(m);
    }
    void contactControllerDidSelectRecords(NvContactSelectController&, const std::vector<Record>& rs) override {
        records = rs;
        ++recordReports;
    }
    void contactControllerDidSelectMobiles(NvContactSelectController&, const std::vector<std::string>& ms) override {
        mobiles = ms;
        ++mobileReports;
    }
    void contactControllerDidSelectSession(NvContactSelectController&, const std::shared_ptr<ZrMessageEntity>& s) override {
        sessions.push_back(s);
    }
    void contactControllerDidCancel(NvContactSelectController&) override { ++cancels; }
    Record record;
    std::vector<Record> records;
    std::vector<std::string> mobiles;
    std::vector<std::shared_ptr<ZrMessageEntity>> sessions;
    int recordReports = 0, mobileReports = 0, cancels = 0;
};

class PickerTest : public ContactScreensTest {
protected:
    using Picker = NvContactSelectController;
    using Records = Picker::Records;

    void SetUp() override {
        ContactScreensTest::SetUp();
        caller = std::make_shared<PickerCaller>();
    }
    std::shared_ptr<NvNavigationController> show(const std::shared_ptr<Picker>& picker) {
        auto nav = NvNavigationController::withRootViewController(picker);
        window->setRootViewController(nav);
        pf::ui::testing::runUntilIdle();
        return nav;
    }
    // The table section of the first contact section.
    static int firstContactSection(NvContactMemberTableView& table) {
        return table.vall() || table.enablePlennSession() ? 1 : 0;
    }
    // Ticks (or taps) the row of the record in the shown list.
    bool tick(Picker& picker, const std::shared_ptr<VellABExpressRecord>& r) {
        auto& table = *picker.memberTable();
        int top = firstContactSection(table);
        auto& sections = table.memberGroupArray();
        for (size_t k = 0; k < sections.size(); ++k)
            for (size_t row = 0; row < sections[k].size(); ++row)
                if (sections[k][row] == r) return pf::ui::testing::selectRow(table, {int(k) + top, int(row)});
        return false;
    }
    // Taps the picker's tab at the index.
    void switchTab(Picker& picker, int index) {
        pf::ui::testing::tap(*picker.buttonbar()->tabButtonsArray()[size_t(index)]);
        pf::ui::testing::runUntilIdle();
    }
    bool confirmEnabled(Picker& picker) {
        auto item = picker.navigationItem()->rightBarButtonItem();
        return item && item->isEnabled();
    }
    std::shared_ptr<PickerCaller> caller;
};
