// Saving a stranger or a social-network friend's card into the address book, as a new
// contact or into an existing one, and the friend's head image as it arrives.
#include "Classes/Common/Extension/UIImageIconAdditions.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/UI/Contacts/NvPersonViewController.h"
#include "Classes/UI/UIBase/Widget/UIOSCallManager.h"

void NvPersonViewController::saveSodal() {
    showSheet("", {"保存为新联系人", "保存到已有联系人"}, -1, kSheetSaveSodal);
}

void NvPersonViewController::saveStrangerAsNew() {
    callAddABRecordMobileWillEditDetail(ZrContactManager::GetInstance().GetContactNickName(mobileAccount_),
                                        mobileAccount_, false);
}

void NvPersonViewController::saveSodalAsNew() {
    auto head = ZrContactManager::GetInstance().acquireRecommendSmallHeadImage(sodalDTO_->mobile());
    UIOSCallManager::sharedManager().callAddressBookAddControllerWithDTOHeadImageWillEditDetailCallback(
        sodalDTO_, head, true, sharedAs<NvPersonViewController>());
}

void NvPersonViewController::contactControllerDidSelectRecord(NvContactSelectController& picker, const Record& record) {
    // A stranger's number is added by the base screen; a card is merged here.
    if (!sodalDTO_) return NvCommonController::contactControllerDidSelectRecord(picker, record);
    dismissModalViewControllerAnimated(false);
    if (!isMdfABRecord() || !record) return;
    setIsMdfABRecord(false);
    auto head = sodalDTO_->facedownurl ? ZrContactManager::GetInstance().acquireRecommendHeadImage(sodalDTO_->mobile())
                                       : nullptr;
    UIOSCallManager::sharedManager().callAddressBookMdfControllerDTOHeadImageCallback(
        record->recordID(), sodalDTO_, head, sharedAs<NvPersonViewController>());
}

void NvPersonViewController::addressBookControllerDidCompleteWithPerson(pf::ui::NewPersonViewController&,
                                                                        const std::shared_ptr<pf::ab::Person>& person) {
    if (!person || !gVellABAddressBook) return;
    auto record = gVellABAddressBook->expressRecordWithRecordID(person->recordID());
    if (!record) return;
    isStranger_ = false;
    setExpressRecord(record);
    reloadDataAndRefleshView();
}

void NvPersonViewController::processGetRecommendFriendHead(const pf::Notification& n) {
    if (!sodalDTO_ || !headerView_ || !n.object.isString() || n.object.asString() != sodalDTO_->mobile()) return;
    auto head = ZrContactManager::GetInstance().acquireRecommendSmallHeadImage(sodalDTO_->mobile());
    if (!head) return;
    headerView_->photoImageView()->setImage(UIImageIconAdditions::iconImageWithWidthCornerRadius(*head, 80, 5));
}
