#pragma once
// The call-detail page ("通话详情"): every call of one call-log row's number (or of its group
// of the system history), under a head that tells whose number it is and where it is from,
// with buttons to call, send an SMS, chat and add the number to the contacts. The dialer sets
// the row's number, record id, call type and flag (and, for the system history, the group's
// records) before pushing it.
//
// The page empties when its records are gone; the dialer hands it fresh records when a new
// first page of the system history arrives while it is open.
#include <memory>
#include <string>

#include "Classes/Kernel/Dialup/CallRecord.h"
#include "Classes/UI/Dialup/DialupLogHeaderView.h"
#include "Classes/UI/Register/NvRegisterViewController.h"
#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableView.h"

namespace pf {
struct Notification;
}
class VellABExpressRecord;

class DialupLogController : public NvCommonController,
                            public pf::ui::TableViewDataSource,
                            public pf::ui::TableViewDelegate,
                            public pf::ui::ActionSheetDelegate,
                            public pf::ui::AlertViewDelegate,
                            public NvRegisterViewControllerDelegate {
public:
    static constexpr const char* kContactInfoEvent = "CONTACT_INFO_EVENT";
    static constexpr const char* kNoNumber = "未显示号码";
    static const pf::gfx::Color kRed;

    const std::string& telPhone() const { return telPhone_; }
    void setTelPhone(const std::string& number) { telPhone_ = number; }
    int recordId() const { return recordId_; }
    void setRecordId(int id) { recordId_ = id; }
    int callType() const { return callType_; }
    void setCallType(int type) { callType_ = type; }
    int callflag() const { return callflag_; }
    void setCallflag(int flag) { callflag_ = flag; }
    const CallRecords& callRecordArray() const { return callRecordArray_; }
    void setCallRecordArray(CallRecords records) { callRecordArray_ = std::move(records); }
    bool isJailBreak() const { return isJailBreak_; }
    void setIsJailBreak(bool on) { isJailBreak_ = on; }
    const std::shared_ptr<CallRecord>& callRecord() const { return callRecord_; }

    // Reads the records again (unless they came from the system history) and redraws.
    void refreshTableViewData();

    // The main text of a call row: the number, the duration, or what became of the call.
    static std::string callText(const CallRecord& record);
    // The icon of a call row on a page of this call type.
    static std::string callIcon(int pageCallType, const CallRecord& record);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidUnload() override;

    void clickDialLogButton(const pf::Value& sender);
    void rightButtonClick();
    void contactInfoEvent(const pf::Notification& n);

    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int) override { return int(callRecordArray_.size()); }
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView& table,
                                                                          pf::ui::IndexPath p) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath p) override {
        return p.row == 0 ? 46 : 45;
    }
    std::optional<pf::ui::IndexPath> tableViewWillSelectRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override {
        return std::nullopt;
    }
    void actionSheetClickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) override;
    void alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;
    void registerFinished() override;

    const std::shared_ptr<DialupLogHeaderView>& headerView() const { return header_; }
    const std::shared_ptr<pf::ui::TableView>& tableView() const { return table_; }
    const std::shared_ptr<pf::ui::ScrollView>& scrollView() const { return scroll_; }
    const std::shared_ptr<pf::ui::ActionSheet>& addSheet() const { return addSheet_; }
    const std::shared_ptr<pf::ui::AlertView>& registerAlert() const { return registerAlert_; }

private:
    void loadRecords();
    void layoutTable();
    void showHeader(bool appearing);
    void lookUpHeadImage();
    void showAddSheet();
    void showHiddenNumberAlert();
    std::shared_ptr<VellABExpressRecord> contact() const;

    std::string telPhone_;
    int recordId_ = 0;
    int callType_ = 0;
    int callflag_ = 0;
    CallRecords callRecordArray_;
    bool isJailBreak_ = false;
    std::shared_ptr<CallRecord> callRecord_;

    std::shared_ptr<pf::ui::ScrollView> scroll_;
    std::shared_ptr<DialupLogHeaderView> header_;
    std::shared_ptr<pf::ui::TableView> table_;
    std::shared_ptr<pf::ui::ActionSheet> addSheet_;
    std::shared_ptr<pf::ui::AlertView> registerAlert_;
};
