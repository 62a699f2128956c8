#pragma once
// "详情": the people of a conversation as a paged head grid whose first cell adds people. For a
// group that exists it also shows the group's name (opening the rename screen), saves the
// members as a circle of the contacts model and leaves the group. The people chosen through
// the add cell are not added here: they are broadcast with
// "com.Brevix.GVCAddNewMembersStateNotifiaction" and the chat screen adds them.
//
// Leaving observes "GROUPMANAGER_EVENT" until the quit's answer or its 10 s time-out; a member
// refresh that comes meanwhile rebuilds the screen and the wait goes on.
//
//   NvGroupMemberViewController.cpp         members, building, cells, choosing people, leaving
//   NvGroupMemberViewControllerCircles.cpp  saving the members as a circle
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/UI/Contacts/NvChooseGroupViewControllerDelegate.h"
#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Classes/UI/UIMessage/NvGroupMemberCellDelegate.h"
#include "Platform/Core/Timer.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/TableView.h"

namespace pf {
struct Notification;
}
namespace pf::ui {
class Button;
}
class NvGroupMembersHeadShowView;
class VellChatViewController;

class NvGroupMemberViewController : public NvCommonController,
                                    public pf::ui::TableViewDataSource,
                                    public pf::ui::TableViewDelegate,
                                    public pf::ui::ActionSheetDelegate,
                                    public pf::ui::AlertViewDelegate,
                                    public NvGroupMemberCellDelegate,
                                    public NvChooseGroupViewControllerDelegate {
public:
    static constexpr const char* kAddMembersNotification = "com.Brevix.GVCAddNewMembersStateNotifiaction";
    static constexpr int kSheetSaveWithCircles = 100;
    static constexpr int kSheetQuit = 101;
    static constexpr int kSheetSaveNew = 102;
    static constexpr int kAlertNewCircle = 111;
    static constexpr int kNewCircleFieldTag = 110;
    static constexpr double kQuitTimeout = 10.0;

    static std::shared_ptr<NvGroupMemberViewController> initWithIdIsGroupFromChatController(
        const std::optional<std::string>& telId, bool isGroup, const std::shared_ptr<VellChatViewController>& chat);
    ~NvGroupMemberViewController() override;

    const std::optional<std::string>& telId() const { return telId_; }
    bool isGroup() const { return isGroup_; }
    const std::vector<std::string>& allMemberTels() const { return allMemberTels_; }
    // The members without the add-cell marker.
    std::vector<std::string> getRealTelNumber() const;
    const std::shared_ptr<NvGroupMembersHeadShowView>& headsShowView() const { return headsShowView_; }
    const std::shared_ptr<pf::ui::TableView>& groupNameTable() const { return groupNameTable_; }
    const std::shared_ptr<pf::ui::Button>& saveButton() const { return saveButton_; }
    const std::shared_ptr<pf::ui::Button>& quitButton() const { return quitButton_; }
    const std::shared_ptr<pf::ui::ActionSheet>& curShowSheet() const { return curShowSheet_; }
    const std::shared_ptr<pf::Timer>& selectedViewTimer() const { return selectedViewTimer_; }
    // The group's member limit, the user counted.
    int memberLimit() const;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void reloadAllUI();
    void refreshDownButtonArea();

    void didNvGroupMemberCellTouchUpInside(NvGroupMemberCell& cell) override;
    void showChoosePersonsView();
    void contactControllerDidSelectMobiles(NvContactSelectController& picker,
                                           const std::vector<std::string>& mobiles) override;
    void contactControllerDidCancel(NvContactSelectController& picker) override;

    // Saving as a circle (NvGroupMemberViewControllerCircles.cpp).
    void saveGroupToLocal();
    // A new circle of the members (ID 0 or less), or the members added to that circle, which is
    // linked to the group when it holds exactly them; false when a write failed.
    bool startCreateCircleCircleName(int32_t circleID, const std::optional<std::string>& name);
    void DidNvChooseGroupViewControllerFinishSelect(NvPersonGroupViewController& chooser,
                                                    const std::vector<int32_t>& positions) override;
    void DidNvChooseGroupViewControllerCancelSelect(NvPersonGroupViewController& chooser) override;
    void alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;

    // Leaving.
    void quitGroup();
    void onGroupManagerEvent(const pf::Notification& n);
    void quitGrpTimeOut();
    void actionSheetClickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) override;
    void actionSheetDidDismissWithButtonIndex(pf::ui::ActionSheet& sheet, int index) override;

    void updateHeadImage(const pf::Notification& n);
    void contactInfoChange(const pf::Notification& n);

    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int) override { return 1; }
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 44; }
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath p) override;

private:
    std::shared_ptr<NvGroupMemberViewController> self() { return sharedAs<NvGroupMemberViewController>(); }
    bool hasGroupId() const { return isGroup_ && telId_ && !telId_->empty(); }
    void buildMemberList();
    void showSheet(int tag, const std::string& title, const std::string& destructive,
                   const std::vector<std::string>& others);
    void startQuit();
    void stopQuitWait(bool animated);
    void leftGroup(const std::string& groupId);
    void createGroupToExist();
    void askNewCircleName();
    void createNewCircleFromAlert(pf::ui::AlertView& alert);

    std::optional<std::string> telId_;
    bool isGroup_ = false;
    std::shared_ptr<pf::Timer> selectedViewTimer_;
    std::vector<std::string> allMemberTels_;
    std::weak_ptr<VellChatViewController> chatCtlr_;
    std::shared_ptr<NvGroupMembersHeadShowView> headsShowView_;
    std::shared_ptr<pf::ui::TableView> groupNameTable_;
    std::shared_ptr<pf::ui::ActionSheet> curShowSheet_;
    std::shared_ptr<pf::ui::Button> saveButton_, quitButton_;
    bool quitting_ = false;
};
