#include "Classes/UI/Contacts/NvContactSelectController.h"

#include <cmath>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Contacts/NvCircle.h"
#include "Classes/Kernel/Contacts/NvCircleManager.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Contacts/VellABRecordPhone.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Voip/SondeUserManager.h"
#include "Platform/Core/Bundle.h"
#include "Platform/UI/NavigationController.h"

using namespace pf::ui;
using pf::gfx::Rect;

namespace {
constexpr int kToolbarBackgroundTag = 1189;
constexpr int kShowHeadImagesBit = 32;

std::string L(const char* text) {
    return pf::Bundle::localizedString(text);
}

// The numbers a free-call notification carries; anything else in it is skipped.
std::vector<std::string> numbersOf(const pf::Value& object) {
    std::vector<std::string> numbers;
    if (!object.isArray()) return numbers;
    for (auto& v : object.asArray())
        if (v.isString()) numbers.push_back(v.asString());
    return numbers;
}
}  // namespace

NvContactSelectController::NvContactSelectController() {
    setTitle(L("选择联系人"));
}

NvContactSelectController::~NvContactSelectController() {
    if (buttonbar_) buttonbar_->setDelegate({});
}

std::shared_ptr<NvContactSelectController> NvContactSelectController::make(int32_t mode, Callback callback) {
    auto picker = std::make_shared<NvContactSelectController>();
    picker->setContactSelectType(mode);
    picker->setSelectCallback(std::move(callback));
    return picker;
}

void NvContactSelectController::setTabs(std::vector<int32_t> types, int defaultIndex) {
    tabContactNumber_ = int(std::min<size_t>(types.size(), tabContactType_.size()));
    for (int i = 0; i < tabContactNumber_; ++i) tabContactType_[size_t(i)] = types[size_t(i)];
    tabDefaultIndex_ = defaultIndex;
}

void NvContactSelectController::setFilterMobilesArray(std::vector<std::string> m) {
    filterMobilesArray_ = std::move(m);
    filterMobileSet_ = {filterMobilesArray_.begin(), filterMobilesArray_.end()};
}

std::shared_ptr<NvContactSelectController> NvContactSelectController::autoNewSelectRecordInAllController(Callback callback) {
    auto p = make(0, std::move(callback));
    p->setTabs({0}, 0);
    p->setTitle(L("选择联系人"));
    return p;
}

std::shared_ptr<NvContactSelectController> NvContactSelectController::autoNewSelectRecordsControllerDelegate(
    const Records& records, Callback callback) {
    auto p = make(2, std::move(callback));
    p->setTabs({7, 8}, 0);
    p->setInitTabContactTitlesArray({L("全部联系人"), L("已选联系人")});
    p->setInitRecordsArray(records);
    return p;
}

std::shared_ptr<NvContactSelectController> NvContactSelectController::autoNewDeleteRecordsInAllController(Callback callback) {
    auto p = make(2, std::move(callback));
    p->setTabs({0, 8}, 0);
    p->setInitTabContactTitlesArray({L("全部联系人"), L("已选联系人")});
    p->setIsForDelete(true);
    p->setRightButtonTitle(L("删除"));
    return p;
}

std::shared_ptr<NvContactSelectController> NvContactSelectController::autoNewManagerRecordsInAllControllerDelegate(
    const Records& members, Callback callback) {
    auto p = make(2, std::move(callback));
    p->setTabs({0, 8}, members.empty() ? 0 : 1);
    p->setInitTabContactTitlesArray({L("可选联系人"), L("已有群组成员")});
    p->setInitSelectedRecordsArray(members);
    p->setIsForManager(true);
    p->setIsEnableSelectEmpty(true);
    p->setIsMoveSelectStyle(true);
    p->setRightButtonTitle(L("保存"));
    p->setTitle(L("群组成员管理"));
    return p;
}

std::shared_ptr<NvContactSelectController> NvContactSelectController::autoNewSelectMobilesInAllController(Callback callback) {
    auto p = make(3, std::move(callback));
    p->setTabs({5, 0, 6, 8}, 1);
    p->setInitTabContactTitlesArray({L("最近选取"), L("全部联系人"), L("群组"), L("已选")});
    p->setRightButtonTitle(L("发送"));
    return p;
}

std::shared_ptr<NvContactSelectController> NvContactSelectController::autoNewSelectMobilesControllerDelegate(
    const Records& records, Callback callback) {
    auto p = make(3, std::move(callback));
    p->setTabs({7, 8}, 0);
    p->setInitTabContactTitlesArray({L("全部联系人"), L("已选联系人")});
    p->setInitRecordsArray(records);
    p->setRightButtonTitle(L("发送"));
    return p;
}

std::shared_ptr<NvContactSelectController> NvContactSelectController::autoNewSelectMobilesInVellBuddyController(
    Callback callback) {
    auto p = make(3, std::move(callback));
    p->setTabs({1, 8}, 0);
    p->setInitTabContactTitlesArray({L("通讯录好友"), L("已选联系人")});
    p->setIsEnablePortrait(true);
    p->setIsOnlyVellPhone(true);
    p->setTitle(L("选择通讯录好友"));
    return p;
}

std::shared_ptr<NvContactSelectController> NvContactSelectController::autoNewSelectMobilesInSondeController(
    Callback callback) {
    auto p = make(1, std::move(callback));
    p->setTabs({2}, 0);
    p->setIsEnablePortrait(true);
    p->setIsOnlyVellPhone(true);
    p->setTitle(L("Sonde"));
    return p;
}

std::shared_ptr<NvContactSelectController> NvContactSelectController::autoNewConfirmMobilesControllerDelegate(
    const Records& records, Callback callback) {
    auto p = make(3, std::move(callback));
    p->setTabs({7}, 0);
    p->setIsPhoneConfirm(true);
    p->setInitRecordsArray(records);
    p->setMinCanSelectPhoneNumber(2);
    p->setTitle(L("确认号码"));
    return p;
}

std::vector<std::string> NvContactSelectController::tabTitles() const {
    if (!initTabContactTitlesArray_.empty()) return initTabContactTitlesArray_;
    if (tabContactNumber_ == 4) return {L("最近选取"), L("全部联系人"), L("群组"), L("已选")};
    return {L("全部联系人"), L("已选联系人")};
}

bool NvContactSelectController::isRootOfNavigation() const {
    auto nav = navigationController();
    return !nav || nav->viewControllers().empty() || nav->viewControllers().front().get() == this;
}

void NvContactSelectController::loadView() {
    NvContactController::loadView();
    initTabButtonBar();
}

void NvContactSelectController::initTabButtonBar() {
    if (tabContactNumber_ < 2 || buttonbar_) return;
    auto nav = navigationController();
    auto toolbar = nav ? nav->toolbar() : nullptr;
    double width = tabContactNumber_ == 4 ? 300 : 220;
    auto size = toolbar ? toolbar->bounds().size : pf::gfx::Size{320, 44};
    buttonbar_ = std::make_shared<NvTabButtonBar>(
        Rect{std::trunc((size.width - width) / 2), std::trunc((size.height - 30) / 2), width, 30});
    buttonbar_->setTabTitles(tabTitles());
    buttonbar_->setDelegate(sharedAs<NvContactSelectController>());
    if (toolbar) toolbar->addSubview(buttonbar_);
}

void NvContactSelectController::initBarButtonItems() {
    auto action = pf::Action(sharedAs<NvContactSelectController>(), &NvContactSelectController::onCancelButtonClick);
    if (isRootOfNavigation()) setTitleBarButtonItem(true, L("取消"), action);
    else setBackBarButtonItemTargetAction(L("取消"), action);
}

void NvContactSelectController::viewDidLoad() {
    currGroupType_ = tabContactType_[size_t(tabDefaultIndex_)];
    isDisableStranger_ = contactSelectType_ == 1 || contactSelectType_ == 3;
    memberTable_->setTableStyle(isPhoneConfirm_ ? 1 : 0);
    memberTable_->setExceptmobileArray(filterMobilesArray_);
    memberTable_->setEnableOnlyPlennPhone(isOnlyVellPhone_);
    memberTable_->setSourceMove(isMoveSelectStyle_);
    memberTable_->setEnableSdInfo(isForImportSdPortrait_);
    memberTable_->setEnableBindSelectPortrait(isForImportPortrait_ || isForImportSdPortrait_);
    if (buttonbar_) buttonbar_->setTabSelectedIndexWithAnimation(tabDefaultIndex_, false);
    if (contactSelectType_ == 2 || contactSelectType_ == 3) {
        // A view dropped under memory pressure and loaded again must not lose the ticks made.
        if (!isSelectionStarted_) {
            clearAllContactSelectState();
            updateAllContactSelectState();
            isSelectionStarted_ = true;
        }
        setContactSelectingAnimated(true, false);
    }
    NvContactController::viewDidLoad();
}

void NvContactSelectController::viewDidUnload() {
    if (buttonbar_) {
        buttonbar_->setDelegate({});
        buttonbar_->removeFromSuperview();
        buttonbar_.reset();
    }
    NvContactController::viewDidUnload();
}

void NvContactSelectController::registerServicesCallback() {
    auto self = sharedAs<NvContactSelectController>();
    auto& nc = pf::NotificationCenter::defaultCenter();
    if (tabContactType_[size_t(tabDefaultIndex_)] == 2) {
        nc.addObserver(self, &NvContactController::handleNormalUpdated, "kNotifyKey_SondeUserOnlineStatusUpdated");
        nc.addObserver(self, &NvContactSelectController::handleNewSondeUsersUpdated, "kNotifyKey_SondeUserAbilityUpdated");
        nc.addObserver(self, &NvContactSelectController::handleSondeUserRemoved, "kNotifyKey_SondeUserAbilityRemoved");
    }
    if (isForImportSdPortrait_) nc.addObserver(self, &NvContactSelectController::handleCardInfoChanged, "CONTACT_INFO_EVENT");
}

void NvContactSelectController::viewWillAppear(bool animated) {
    NvContactController::viewWillAppear(animated);
    setToolBarHiddenWithAnimation(false, animated);
}

void NvContactSelectController::viewDidDisappear(bool animated) {
    NvContactController::viewDidDisappear(animated);
    setToolBarHiddenWithAnimation(true, animated);
}

bool NvContactSelectController::isUnSeePhone(const VellABRecordPhone& phone) {
    if (filterMobileSet_.count(phone.tinyPhone())) return true;
    if (isOnlyVellPhone_) {
        if (!phone.star()) return true;
        if (currGroupType_ == 2 && !SondeUserManager::sharedInstance().hasVoipAbility(phone.tinyPhone())) return true;
    }
    return false;
}

bool NvContactSelectController::isUnSeeRecord(const VellABExpressRecord& record) {
    if (isDisableStranger_ && record.isStranger()) return true;
    if (isDisableVellBuddy_ && record.star()) return true;
    if (contactSelectType_ == 1 || contactSelectType_ == 3) {
        uint32_t visible = 0;
        for (auto& phone : record.phones())
            if (!isUnSeePhone(*phone)) ++visible;
        return visible < minCanSelectPhoneNumber_;
    }
    if (isMoveSelectStyle_ && currGroupType_ != 8) {
        // An owner-less alias: the set hashes and compares by address.
        Record key(Record{}, const_cast<VellABExpressRecord*>(&record));
        return selectedRecordSet_.count(key) != 0;
    }
    return false;
}

void NvContactSelectController::updateMemberInfo() {
    if (!memberTable_) return;
    int32_t t = currGroupType_;
    bool active = ZrApplicationState::GetInstance().isactived();
    bool plennMarks = active && (t == 1 || t == 2);
    memberTable_->setContactType(t);
    memberTable_->setEnablePlenn(plennMarks);
    memberTable_->setEnableSonde(t == 2);
    memberTable_->setEnableSondeStat(t == 2);
    memberTable_->setEnableHeaderImage(isEnablePortrait_ || ZrDataCenter::GetInstance().getValueForSwitch(kShowHeadImagesBit));
    memberTable_->setEnableExpand(t == 6);
    memberTable_->setSourceMoveIn(t == 0);
    memberTable_->setDisableAllSelect(t == 8 ? true : (t == 6 || t == 7) ? !isEnableAllSelect_ : false);
    memberTable_->setEnableSubGroupDetail(isForManager_);
    memberTable_->setEnablePlennSession(plennMarks && isEnableVellSession_);

    Sections sections;
    Titles titles;
    switch (t) {
        case 0: sections = getAllContactArray(&titles); break;
        case 1:
            if (active) sections = getPlennContactArray(&titles);
            break;
        case 2:
            if (active) sections = getSondeContactArray(titles);
            break;
        case 4: sections = getGroupContactArraySortedGroupArrayPtr(currGroupID_, &titles); break;
        case 5: sections = getFrequentContactArray(&titles); break;
        case 6: sections = getAllGroupContactArray(&titles); break;
        case 7: sections = getOptionContactArraySortedGroupArrayPtrSorted(initRecordsArray_, &titles, !isPhoneConfirm_); break;
        case 8:
            sections = getSelectContactArraySortedGroupArrayPtr(Records(selectedRecordSet_.begin(), selectedRecordSet_.end()),
                                                                &titles);
            break;
        case 9: sections = getUnGroupContactArray(&titles); break;
        default: break;
    }
    memberTable_->setMemberGroupArraySortedGroupArray(std::move(sections), std::move(titles));
    memberTable_->reloadData();
    updateMemberTotalNumber();
    updateSelectContactNumber();
    if (searchBar_) {
        auto f = searchBar_->frame();
        f.size.width = memberTable_->frame().size.width - (!isAlreadySearch_ && memberTable_->isHasSortIndex() ? 32 : 0);
        searchBar_->setFrame(f);
    }
}

void NvContactSelectController::tabButtonBarDidSelectedDeSelected(NvTabButtonBar&, unsigned selected,
                                                                  unsigned deselected) {
    if (deselected < tabPosition_.size()) tabPosition_[deselected] = memberTable_->contentOffset();
    if (int(selected) >= tabContactNumber_) return;
    currGroupType_ = tabContactType_[size_t(selected)];
    updateMemberInfo();
    auto saved = tabPosition_[size_t(selected)];
    if (memberTable_->contentSize().height >= saved.y + memberTable_->frame().size.height)
        memberTable_->setContentOffsetAnimated(saved, false);
}

void NvContactSelectController::setToolBarHiddenWithAnimation(bool hidden, bool animated) {
    if (!buttonbar_) return;
    auto nav = navigationController();
    if (!nav || nav->isToolbarHidden() == hidden) return;
    auto toolbar = nav->toolbar();
    if (toolbar && !toolbar->viewWithTag(kToolbarBackgroundTag)) {
        auto background = std::make_shared<ImageView>(Rect{0, 0, 320, 49});
        background->setImage(ObrImagePool::defaultPool().IconImageForNameCache("Contacts/bg_toolbar.png", true));
        background->setTag(kToolbarBackgroundTag);
        toolbar->insertSubviewBelowSubview(background, buttonbar_);
    }
    double h = toolbar ? toolbar->frame().size.height : 0;
    auto f = memberTable_->frame();
    f.size.height += hidden ? h : -h;
    memberTable_->setFrame(f);
    nav->setToolbarHiddenAnimated(hidden, animated);
}

void NvContactSelectController::dealSondeUsersChangedWillRemoved(const std::vector<std::string>& numbers, bool removed) {
    if (!gVellABAddressBook || !memberTable_) return;
    for (auto& number : numbers) {
        for (auto& record : gVellABAddressBook->expressRecords()) {
            auto mine = record->startPhoneNumber();
            if (std::find(mine.begin(), mine.end(), number) == mine.end()) continue;
            if (removed) memberTable_->removeRecordWithRowAnimation(record, TableViewRowAnimation::Top);
            else memberTable_->addNewRecordWithRowAnimation(record, TableViewRowAnimation::Top);
            break;
        }
    }
}

void NvContactSelectController::handleNewSondeUsersUpdated(const pf::Notification& n) {
    dealSondeUsersChangedWillRemoved(numbersOf(n.object), false);
}

void NvContactSelectController::handleSondeUserRemoved(const pf::Notification& n) {
    dealSondeUsersChangedWillRemoved(numbersOf(n.object), true);
}

void NvContactSelectController::handleCardInfoChanged(const pf::Notification&) {
    if (memberTable_) memberTable_->updateVisibleCellsWithoutReload();
}
