#pragma once
// "添加号码" / "编辑号码": the name and number of one of the user's commonly used numbers.
// "完成" is enabled after a change that leaves both fields filled; the number field keeps
// digits only, at most 17, and offers no edit menu.
#include <memory>
#include <string>

#include "Classes/Kernel/Dialup/NvCommonlyUsedPhoneEntity.h"
#include "Classes/UI/Dialup/ClsTextField.h"
#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TextFieldDelegate.h"

class NvUserDefCommonlyUsedPhoneDetailController : public NvCommonController,
                                                   public pf::ui::TableViewDataSource,
                                                   public pf::ui::TableViewDelegate,
                                                   public pf::ui::TextFieldDelegate {
public:
    static constexpr size_t kMaxDigits = 17;

    NvUserDefCommonlyUsedPhoneDetailController();
    // Edits the stored entry of that id.
    void setEditMode(int32_t entryId);
    bool bEdit() const { return bEdit_; }

    void loadView() override;
    void viewDidLoad() override;
    void fieldChanged(const pf::Value& sender);
    void clickDone();

    const std::shared_ptr<ClsTextField>& nameField() const { return nameField_; }
    const std::shared_ptr<ClsTextField>& phoneField() const { return phoneField_; }

    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int) override { return 2; }
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath p) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 44; }
    bool textFieldShouldChangeCharactersInRangeReplacementString(pf::ui::TextField& field, pf::gfx::Range range,
                                                                 const std::string&) override;

private:
    bool bEdit_ = false;
    std::shared_ptr<NvCommonlyUsedPhoneEntity> editEntity_;
    std::string strName_, strPhone_;
    std::shared_ptr<pf::ui::TableView> tableView_;
    std::shared_ptr<ClsTextField> nameField_, phoneField_;
};
