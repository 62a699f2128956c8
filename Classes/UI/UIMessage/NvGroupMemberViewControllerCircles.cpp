// Saving the members as a circle of the contacts model: into circles chosen in the circle
// chooser, or into a new one named in an alert.
#include <algorithm>
#include <set>

#include "Classes/Kernel/Contacts/NvCircle.h"
#include "Classes/Kernel/Contacts/NvCircleManager.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Message/ZrGroupManager.h"
#include "Classes/UI/Contacts/NvPersonGroupViewController.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIBase/Widget/UIHelperFunctions.h"
#include "Classes/UI/UIMessage/NvGroupMemberViewController.h"
#include "Platform/UI/TextField.h"

namespace {

// Null while there is no address book or it has no manager; callers test for that before use.
std::shared_ptr<NvCircleManager> circleManager() {
    return gVellABAddressBook ? gVellABAddressBook->getNvCircleManager() : nullptr;
}

// Every member record of the circle has one of the numbers, each number standing for one record.
bool holdsExactly(const NvCircle& circle, std::vector<std::string> numbers) {
    // The list is a copy, so numbers can be struck off as they are matched. With numbers 1 and 2,
    // records holding 1 and 2 pass, while a third record finds nothing left and fails. A null
    // record also fails. Numbers left over do not, so the caller adds the missing members first.
    for (const auto& record : circle.members()) {
        auto match = std::find_if(numbers.begin(), numbers.end(),
                                  [&](const std::string& n) { return record && record->recordHasPhones(n); });
        if (match == numbers.end()) return false;
        numbers.erase(match);
    }
    return true;
}

}  // namespace

void NvGroupMemberViewController::saveGroupToLocal() {
    auto circles = circleManager();
    // Without any circle there is nothing to add to, so the sheet offers only a new one. Its own
    // tag tells the click handler that button 0 then means "new".
    if (circles && circles->circleCount() > 0)
        showSheet(kSheetSaveWithCircles, "创建群组", {}, {"添加到已有群组", "新建一个群组"});
    else
        showSheet(kSheetSaveNew, "创建群组", {}, {"新建一个群组"});
}

void NvGroupMemberViewController::createGroupToExist() {
    auto chooser = std::make_shared<NvPersonGroupViewController>();
    // The chooser gets the members without the add marker, and its answer comes back through the
    // two DidNvChooseGroup methods below.
    chooser->setMemberTels(getRealTelNumber());
    chooser->setCustomDelegate(self());
    chooser->showRightBarButtonItem("保存");
    presentModalViewControllerAnimated(NvNavigationController::withRootViewController(chooser), true);
}

void NvGroupMemberViewController::askNewCircleName() {
    auto alert = ShowTextInputAlert("新建群组", "取消", "确定",
                                    ZrGroupManager::GetInstance().GetGroupShowName(telId_.value_or("")),
                                    kAlertNewCircle, self());
    // The field is looked up under the alert's tag plus one, 112, and given tag 110, under which
    // createNewCircleFromAlert finds it again.
    if (auto field = alert->viewWithTag(kAlertNewCircle + 1)) {
        field->setTag(kNewCircleFieldTag);
        field->setFrame({20, 45, 245, 25});
    }
}

void NvGroupMemberViewController::alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) {
    if (alert.tag() == kAlertNewCircle && index != alert.cancelButtonIndex()) createNewCircleFromAlert(alert);
}

void NvGroupMemberViewController::createNewCircleFromAlert(pf::ui::AlertView& alert) {
    auto field = std::dynamic_pointer_cast<pf::ui::TextField>(alert.viewWithTag(kNewCircleFieldTag));
    const std::string name = field ? field->text() : std::string();
    auto circles = circleManager();
    // Catches both an empty name and one of spaces only, as neither has another character to find.
    // A missing field counts as an empty name and ends here too.
    if (name.find_first_not_of(' ') == std::string::npos) {
        ShowOKAlert("提示", "群组名字不能为空或者全为空格");
    } else if (circles && circles->isCircleNameExist(name)) {
        ShowOKAlert("提示", "群组名称不能重复");
    } else if (startCreateCircleCircleName(0, name)) {
        ShowToast("新建成功");
    } else {
        ShowOKAlert("错误", "保存失败");
    }
}

bool NvGroupMemberViewController::startCreateCircleCircleName(int32_t circleID, const std::optional<std::string>& name) {
    auto circles = circleManager();
    if (!circles) return false;
    const std::vector<std::string> members = getRealTelNumber();
    // No circle yet: the new one gets all members and the group's ID at once, so the linking step
    // below is not needed.
    if (circleID <= 0)
        return circles->addCircleWithNameWithNvGroupIDWithMemberMobilesShouldNotification(name.value_or(""), telId_,
                                                                                          members, true) != nullptr;
    const int32_t index = circles->circleIndexWithCircleID(circleID);
    auto circle = circles->circleWithCircleID(circleID);
    if (!circle) return false;
    // Only members not yet in the circle are added, and with none missing no add is made at all.
    std::vector<std::string> missing;
    for (const std::string& m : members)
        if (!circle->isMemberByMobile(m)) missing.push_back(m);
    if (!missing.empty() && !circles->addMembersWithMobilesWithCircleAtIndexShouldNotification(missing, index, false))
        return false;
    const bool exact = holdsExactly(*circle, members);
    // An exact match links the circle to this group. Otherwise a link it already had is cleared,
    // since the circle now holds other people too; a circle that had none is left alone.
    if (exact || circle->NvGroupID())
        circles->modifyCircleWithNvGroupIDAtIndexShouldNotification(exact ? telId_ : std::nullopt, index, exact);
    return true;
}

void NvGroupMemberViewController::DidNvChooseGroupViewControllerFinishSelect(NvPersonGroupViewController&,
                                                                             const std::vector<int32_t>& positions) {
    auto circles = circleManager();
    bool ok = circles != nullptr;
    // Adds first: a failed one leaves every circle as it was.
    const std::vector<int32_t> ids = circles ? circles->circleIDs() : std::vector<int32_t>{};
    for (int32_t p : positions) {
        if (!ok) break;
        ok = p >= 0 && size_t(p) < ids.size() && startCreateCircleCircleName(ids[size_t(p)], std::nullopt);
    }
    if (ok) {
        // The selection is taken as the complete answer: with three circles and positions 0 and 2
        // chosen, the members are taken out of circle 1. An empty selection takes them out of
        // every circle. People in a circle who are not members here stay.
        const std::set<int32_t> chosen(positions.begin(), positions.end());
        const std::vector<std::string> members = getRealTelNumber();
        for (int32_t p = 0; p < circles->circleCount(); ++p) {
            auto circle = circles->circleAtIndex(p);
            if (chosen.count(p) || !circle) continue;
            std::vector<std::string> held;
            for (const std::string& m : members)
                if (circle->isMemberByMobile(m)) held.push_back(m);
            if (!held.empty()) circles->removeMobilesWithCircleAtIndex(held, p);
        }
    }
    dismissModalViewControllerAnimated(true);
    if (ok) ShowToast("保存成功");
    else ShowOKAlert("错误", "保存失败");
}

void NvGroupMemberViewController::DidNvChooseGroupViewControllerCancelSelect(NvPersonGroupViewController&) {
    dismissModalViewControllerAnimated(true);
}
