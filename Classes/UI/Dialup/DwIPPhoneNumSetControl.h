#pragma once
// "添加号码": a name and a number never dialled with the IP prefix. "确定" posts
// kNotUseIpNumPhone ("name", "phone"), and kNotUseIpNumPhoneOther too when opened from the
// excluded list (page type 1), then goes back; blank fields alert instead.
#include <memory>

#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TextField.h"

class DwIPPhoneNumSetControl : public NvCommonController,
                               public pf::ui::TableViewDataSource,
                               public pf::ui::TableViewDelegate {
public:
    static constexpr const char* kNotUseIpNumPhone = "kNotUseIpNumPhone";
    static constexpr const char* kNotUseIpNumPhoneOther = "kNotUseIpNumPhoneOther";

    // 0 from the settings screen, 1 from the excluded list.
    explicit DwIPPhoneNumSetControl(int pageType);
    int pageType() const { return pageType_; }

    void loadView() override;
    void viewDidLoad() override;
    void clickOK();

    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int) override { return 2; }
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath p) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 44; }

    const std::shared_ptr<pf::ui::TextField>& nameField() const { return nameField_; }
    const std::shared_ptr<pf::ui::TextField>& phoneField() const { return phoneField_; }

private:
    int pageType_;
    std::shared_ptr<pf::ui::TableView> tableView_;
    std::shared_ptr<pf::ui::TextField> nameField_;
    std::shared_ptr<pf::ui::TextField> phoneField_;
};
