#pragma once
// The personal status page: writes the own status text (at most 20 UTF-16 units) or picks
// one saved earlier. Setting a status hands it to the signature manager, which sends it and
// keeps it as the current one, and leaves the page at once without waiting for the server;
// a non-blank new text is also saved as selectable while the check box is ticked.
#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/Setting/NvFirstResponderTableView.h"
#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/TextField.h"

class SignatureItem;

class NvCurrentStateViewController : public NvCommonController,
                                     public pf::ui::TableViewDataSource,
                                     public pf::ui::TableViewDelegate,
                                     public pf::ui::TextFieldDelegate,
                                     public pf::ui::AlertViewDelegate {
public:
    static constexpr size_t kMaxLength = 20;
    static constexpr int kCheckLabelTag = 112;
    static constexpr int kCheckboxTag = 113;
    static constexpr int kCounterTag = 115;
    static constexpr const char* kSaveSigToDefaultKey = "kSaveSigToDefault";
    static constexpr const char* kDefaultSig = "Hi,我正在使用Plenn和朋友们联系";

    NvCurrentStateViewController();
    ~NvCurrentStateViewController() override;

    void loadView() override;
    void viewWillAppear(bool animated) override;

    void addStateInfoToDB(const std::string& text);
    void deleteStateInfoFromDBByIndex(int index);
    void uplaodStateInfoToServer(const std::string& text);

    void finishSetState();
    void updateStateSuc(const pf::Notification&);
    void updateStateFail(const pf::Notification& notification);
    void tableviewTouched(const pf::Notification&);
    void textDidChange(const pf::Notification&);
    void ActionFlipImage();
    void activeEditeEnable(bool on);
    void changeNumber(int number);
    void setCheckboxEnable(bool on);
    void setSyncToList(bool on);

    int numberOfSectionsInTableView(pf::ui::TableView&) override { return 2; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int section) override;
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView& table,
                                                                          pf::ui::IndexPath path) override {
        return stateTableCellForRowAtIndexPath(table, path);
    }
    std::shared_ptr<pf::ui::TableViewCell> stateTableCellForRowAtIndexPath(pf::ui::TableView& table,
                                                                           pf::ui::IndexPath path);
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath path) override {
        return path.section == 1;
    }
    void tableViewCommitEditingStyleForRowAtIndexPath(pf::ui::TableView& table, pf::ui::TableViewCellEditingStyle style,
                                                      pf::ui::IndexPath path) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 44; }
    double tableViewHeightForHeaderInSection(pf::ui::TableView&, int) override { return 25; }
    double tableViewHeightForFooterInSection(pf::ui::TableView&, int section) override { return section == 0 ? 30 : 0; }
    std::shared_ptr<pf::ui::View> tableViewViewForHeaderInSection(pf::ui::TableView&, int section) override;
    std::shared_ptr<pf::ui::View> tableViewViewForFooterInSection(pf::ui::TableView&, int section) override;
    pf::ui::TableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(pf::ui::TableView&,
                                                                             pf::ui::IndexPath path) override;
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath path) override;

    bool textFieldShouldChangeCharactersInRangeReplacementString(pf::ui::TextField& field, pf::gfx::Range range,
                                                                 const std::string& text) override;
    bool textFieldShouldClear(pf::ui::TextField&) override;
    bool textFieldShouldReturn(pf::ui::TextField& field) override;
    void textFieldDidBeginEditing(pf::ui::TextField&) override { activeEditeEnable(true); }
    void alertViewClickedButtonAtIndex(pf::ui::AlertView&, int index) override;

    const std::vector<std::shared_ptr<SignatureItem>>& stateArray() const { return stateArray_; }
    const std::shared_ptr<pf::ui::TextField>& textField() const { return textField_; }
    const std::shared_ptr<pf::ui::View>& footerView() const { return footerView_; }
    const std::shared_ptr<NvFirstResponderTableView>& tableView() const { return _tableView; }
    bool checked() const { return checked_; }

private:
    std::shared_ptr<NvCurrentStateViewController> self() { return sharedAs<NvCurrentStateViewController>(); }
    void buildFooter();
    void makeTextField();
    // The counter for the field as it is, the check box for the text it is about to hold.
    void refreshEditingControls(const std::string& newText);

    std::vector<std::shared_ptr<SignatureItem>> stateArray_;
    std::shared_ptr<pf::ui::View> footerView_;
    std::shared_ptr<pf::ui::TextField> textField_;
    std::shared_ptr<NvFirstResponderTableView> _tableView;
    bool checked_ = false;
};
