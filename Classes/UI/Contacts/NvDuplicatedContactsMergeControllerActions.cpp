// NvDuplicatedContactsMergeController: the rows' actions, both merges and leaving.
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/UI/Contacts/NvBatchMergeWriter.h"
#include "Classes/UI/Contacts/NvDuplicatedContactsCell.h"
#include "Classes/UI/Contacts/NvDuplicatedContactsInfoBar.h"
#include "Classes/UI/Contacts/NvDuplicatedContactsMergeController.h"
#include "Classes/UI/Contacts/NvManualMergeContactsController.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/StringFormat.h"
#include "Platform/Core/Thread.h"
#include "Platform/UI/NavigationController.h"

using namespace pf::ui;

namespace {

// The delegate is an empty weak pointer, so a tap on these alerts is not reported back to
// alertViewClickedButtonAtIndex.
void showAlert(const std::string& title, const std::string& message, const std::string& button) {
    std::make_shared<AlertView>(title, message, std::weak_ptr<AlertViewDelegate>(), button, std::vector<std::string>{})
        ->show();
}

// The result shares its records with the table model rather than copying them. The closing row is
// left out even if it is marked. A group that has already been merged gives an empty result,
// because its single new record starts with bIsChoosed false.
NvDuplicatedContactsGroup chosenOf(const NvDuplicatedContactsGroup& group) {
    NvDuplicatedContactsGroup chosen;
    for (const auto& entry : group)
        if (entry->bIsChoosed && !entry->isClosingRow()) chosen.push_back(entry);
    return chosen;
}

std::shared_ptr<pf::ab::Person> newPerson() {
    return gVellABAddressBook ? gVellABAddressBook->createPersonRef() : pf::ab::Person::create();
}

}  // namespace

// The cell is toggled first and the record then takes over its state, so the two agree afterwards.
// chosenOf reads only the record's flag, which is what decides who takes part in either merge.
void NvDuplicatedContactsMergeController::didCheckButtonClickWithPath(NvDuplicatedContactsCell& cell, IndexPath path) {
    if (path.section >= int(listTableData_.size())) return;
    const auto& group = listTableData_[size_t(path.section)];
    if (path.row >= int(group.size())) return;
    cell.setChecked(!cell.bIsChecked());
    group[size_t(path.row)]->bIsChoosed = cell.bIsChecked();
}

void NvDuplicatedContactsMergeController::didCancelMergeBtnClickWithPath(NvDuplicatedContactsCell&, IndexPath path) {
    if (path.section >= int(listTableData_.size())) return;
    // The section is emptied but not erased, because sections are addressed by index. With groups
    // 0, 1 and 2, leaving out 1 keeps the last one at 2, where a merge result would be written.
    listTableData_[size_t(path.section)].clear();
    listTableView_->reloadData();
    if (totalNeedMergedCount_ > 0) --totalNeedMergedCount_;
    // This has to follow the decrement: when the last open group is left out and nothing was
    // merged, the count is now 0 and the empty state appears.
    checkDidShowNoteView();
}

void NvDuplicatedContactsMergeController::didManualMergeBtnClickWithPath(NvDuplicatedContactsCell&, IndexPath path) {
    if (path.section >= int(listTableData_.size())) return;
    auto chosen = chosenOf(listTableData_[size_t(path.section)]);
    // One contact has nothing to merge with, so the manual screen opens only from two chosen
    // contacts on.
    if (chosen.size() < 2) {
        showAlert("手动合并", "请至少选择两个联系人进行合并", "OK");
        return;
    }
    auto manual = std::make_shared<NvManualMergeContactsController>();
    manual->setDuplicatedArray(std::move(chosen));
    manual->setMergedSection(path.section);
    manual->setDelegate(self());
    manual->calcDuplicatedField();
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(manual, true);
}

// Both merges end here. The whole group is replaced by one record holding the result, and the
// counters move together: 5 open and 0 merged become 4 and 1. The list is not reloaded here; the
// batch does that once at its end. Only merged type 1 is remembered in curMergingSection_, and the
// batch passes 0.
void NvDuplicatedContactsMergeController::notifyMergedSucessMergedTypeNewRecordNewNameNewPhone(
    int32_t section, int32_t mergedType, int32_t recordId, const std::string& name, const std::string& phones) {
    if (section < 0 || section >= int32_t(listTableData_.size())) return;
    auto merged = std::make_shared<NvDuplicatedContactsRecord>();
    merged->recordId = recordId;
    merged->strPersonName = name;
    merged->strPhoneMobile = phones;
    listTableData_[size_t(section)] = {merged};
    --totalNeedMergedCount_;
    ++currentMergedCount_;
    if (mergedType == 1) curMergingSection_ = section;
}

void NvDuplicatedContactsMergeController::batchMerge() {
    if (!listTableData_.empty() && totalNeedMergedCount_ != 0) {
        auto alert = std::make_shared<AlertView>("", "批量合并会帮你自动合并完全重复的联系人，确认合并吗？", self(), "取消",
                                                 std::vector<std::string>{"确认合并"});
        alert->setTag(kBatchAlertTag);
        alert->show();
        return;
    }
    showAlert("", "对不起，你没有需要合并的重复联系人组了", "确定");
}

void NvDuplicatedContactsMergeController::alertViewClickedButtonAtIndex(AlertView& alert, int index) {
    // Index 1 is the confirm button, which follows the cancel button at 0.
    if (alert.tag() != kBatchAlertTag || index != 1) return;
    startLoadingProgressView("正在批量合并...");
    // The groups as they stand now: the overlay keeps the user from changing them meanwhile.
    std::vector<BatchItem> groups;
    for (size_t i = 0; i < listTableData_.size(); ++i) {
        auto chosen = chosenOf(listTableData_[i]);
        // Groups with fewer than two chosen contacts are skipped, which also covers emptied and
        // already merged sections. The index is stored with the group because skipped sections
        // make the position in this list differ from the one in the table.
        if (chosen.size() >= 2) groups.emplace_back(int32_t(i), std::move(chosen));
    }
    // The captured shared pointer keeps the controller alive until the thread has finished. The
    // count taken here lets the end report only this run's merges.
    auto me = self();
    const int32_t before = currentMergedCount_;
    pf::Thread::detach([me, groups = std::move(groups), before] { me->didBatchMergeClick(groups, before); },
                       "merge");
}

void NvDuplicatedContactsMergeController::didBatchMergeClick(const std::vector<BatchItem>& groups, int32_t mergedBefore) {
    // The returned flag is not used, so a group that fails does not stop the ones after it.
    for (const auto& [section, chosen] : groups) didSingleMergeContactSection(chosen, section);
    auto me = self();
    pf::RunLoop::main().post([me, mergedBefore] { me->batchMergeFinished(mergedBefore); });
}

bool NvDuplicatedContactsMergeController::didSingleMergeContactSection(const NvDuplicatedContactsGroup& chosen,
                                                                      int32_t section) {
    auto outcome = NvBatchMergeWriter::mergeGroup(mainAddressBook_, newPerson(), chosen);
    if (outcome.result == NvMergedContactWriter::Outcome::kFailed) {
        // The alert is posted without waiting, so the thread goes straight on to the next group.
        pf::RunLoop::main().post([] { showAlert("批量合并", "批量合并失败！", "OK"); });
        return false;
    }
    if (outcome.result != NvMergedContactWriter::Outcome::kMerged) return false;
    // The model and the list change on the main thread, before the next group.
    auto me = self();
    // The block captures local variables by reference, which stay valid only because the thread
    // waits here until the block has run. A plain post would let this method return first.
    pf::RunLoop::main().postAndWait([&] {
        if (gVellABAddressBook) gVellABAddressBook->updateExpressRecordWithRecordID(outcome.recordId);
        me->notifyMergedSucessMergedTypeNewRecordNewNameNewPhone(section, 0, outcome.recordId, outcome.name,
                                                                 NvDuplicatedContactsRecord::joinedNumbers(outcome.phones));
    });
    return true;
}

void NvDuplicatedContactsMergeController::batchMergeFinished(int32_t mergedBefore) {
    stopLoadingProgressView();
    // The counter runs for the life of the screen, so this run's share is the difference: 2 before
    // and 5 now means 3 groups, and equal values mean that no row changed.
    if (currentMergedCount_ > mergedBefore) listTableView_->reloadData();
    if (!bInfoBarHidden_) updateContactsInfoBar();
    showAlert("批量合并结果",
              pf::stringWithFormat("本次批量合并的重复联系人组数：%d", int64_t(currentMergedCount_ - mergedBefore)), "OK");
}

void NvDuplicatedContactsMergeController::clickReturnToolViewController() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    auto me = self();
    // The notification goes out in a later main-loop step, after the pop has been started. The
    // captured pointer keeps the controller alive until then, even if the navigation stack has let
    // go of it.
    pf::RunLoop::main().post([me] { me->postBackupContactsAfterMergeOperation(); });
}

void NvDuplicatedContactsMergeController::postBackupContactsAfterMergeOperation() {
    if (currentMergedCount_ > 0) pf::NotificationCenter::defaultCenter().postNotification(kBackupAfterMergeNotification);
}
