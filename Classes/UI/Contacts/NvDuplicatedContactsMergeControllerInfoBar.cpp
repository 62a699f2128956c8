// NvDuplicatedContactsMergeController: the sliding info bar, the blinking info icon and the
// empty state.
#include <limits>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/UI/Contacts/NvDuplicatedContactsInfoBar.h"
#include "Classes/UI/Contacts/NvDuplicatedContactsMergeController.h"
#include "Platform/UI/BasicAnimation.h"
#include "Platform/UI/MediaTimingFunction.h"

using namespace pf::ui;

namespace {

// Both the endless fade and the short fade back are added under this key, so the second takes the
// place of the first instead of running beside it.
constexpr const char* kBreathKey = "breath";
constexpr double kSlideSeconds = 0.5;

void setIcon(Button& button, const char* name) {
    button.setImageForState(ObrImagePool::defaultPool().IconImageForNameCache(name, true), ControlState::Normal);
}

void moveTo(View& view, double y) {
    auto frame = view.frame();
    frame.origin.y = y;
    view.setFrame(frame);
}

}  // namespace

// The numbers are refreshed before the bar slides in, since they are not kept up to date while it
// is hidden. A tap in either direction also ends the blinking.
void NvDuplicatedContactsMergeController::showInfoBarButtonClick() {
    if (bInfoBarHidden_) {
        updateContactsInfoBar();
        showContactsInfoBarAnimation(true);
    } else {
        showContactsInfoBarAnimation(false);
    }
    stopShowBreathTips();
}

// Slides the bar and its two buttons together in one animation block. Hidden means that the bar
// sits exactly its own height above the top edge. bInfoBarHidden_ is also what tells
// batchMergeFinished whether the numbers need a refresh.
void NvDuplicatedContactsMergeController::showContactsInfoBarAnimation(bool show) {
    if (!contactsInfoBar_) return;
    if (!show) bInfoBarHidden_ = true;
    View::beginAnimationsContext("infoBar");
    View::setAnimationDuration(kSlideSeconds);
    View::setAnimationCurve(show ? ViewAnimationCurve::EaseOut : ViewAnimationCurve::EaseIn);
    moveTo(*contactsInfoBar_, show ? 0 : -NvDuplicatedContactsInfoBar::kHeight);
    moveTo(*showInfoBarButton_, show ? 190 : -16);
    moveTo(*showInfoTipButton_, show ? 209 : 6);
    View::commitAnimations();
    if (show) bInfoBarHidden_ = false;
}

void NvDuplicatedContactsMergeController::updateContactsInfoBar() {
    if (contactsInfoBar_) contactsInfoBar_->setNumbers(totalNeedMergedCount_, currentMergedCount_);
}

// Works as a switch: a call while the icon is blinking stops it.
void NvDuplicatedContactsMergeController::startShowBreathTips() {
    if (bBreathTipsStart_) {
        stopShowBreathTips();
        return;
    }
    if (!showInfoTipButton_) return;
    bBreathTipsStart_ = true;
    setIcon(*showInfoTipButton_, "MergeDuplicatedContacts/contacts_infobar_icon_down.png");
    auto fade = BasicAnimation::animationWithKeyPath("opacity");
    fade->setFromValue(1.0);
    fade->setToValue(0.1);
    fade->setDuration(1.2);
    fade->setRepeatCount(std::numeric_limits<double>::infinity());
    showInfoTipButton_->layer().addAnimationForKey(fade, kBreathKey);
}

void NvDuplicatedContactsMergeController::stopShowBreathTips() {
    // Without a running blink there is nothing to undo, so showInfoBarButtonClick can call this
    // every time.
    if (!bBreathTipsStart_ || !showInfoTipButton_) return;
    bBreathTipsStart_ = false;
    setIcon(*showInfoTipButton_, "MergeDuplicatedContacts/contacts_infobar_icon_normal.png");
    auto back = BasicAnimation::animationWithKeyPath("opacity");
    // Starts from the faintest value of the blink and returns to full opacity within a tenth of a
    // second.
    back->setFromValue(0.1);
    back->setToValue(1.0);
    back->setDuration(0.1);
    showInfoTipButton_->layer().addAnimationForKey(back, kBreathKey);
}

void NvDuplicatedContactsMergeController::checkDidShowNoteView() {
    if (!listTableView_) return;
    const bool noneOpen = totalNeedMergedCount_ == 0;
    // Having no open group is not enough for the empty state. If one group was merged and none is
    // left, the list stays so that the result can be seen, and only the right bar button is
    // disabled. With nothing merged either, the emptied sections are dropped and the note images
    // take over.
    if (listTableData_.empty() || (noneOpen && currentMergedCount_ == 0)) {
        listTableData_.clear();
        listTableView_->reloadData();
        listTableView_->setHidden(true);
        noteImageView_->setHidden(false);
        noteImageTextView_->setHidden(false);
    } else {
        listTableView_->setHidden(false);
        noteImageView_->setHidden(true);
        noteImageTextView_->setHidden(true);
    }
    setRightBarButtonEnable(!listTableData_.empty() && !noneOpen);
}
