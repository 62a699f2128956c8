#include "Classes/Kernel/Contacts/VellABSortedExpressRecords.h"

#include <algorithm>

#include "Classes/Common/Extension/StringStrup.h"
#include "Classes/Kernel/Contacts/NvCircleManager.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Contacts/VellABGroupedExpressRecords.h"
#include "Classes/Kernel/Contacts/VellABRecordPhone.h"
#include "Classes/Kernel/Contacts/VellABSearchIndex.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/RunLoop.h"

namespace {

// The one key under which a phone is indexed and looked up.
const std::string& phoneKey(const VellABRecordPhone& phone) { return phone.tinyPhone(); }

using Change = VellABSearchIndex::Change;
// Following a change costs about a tenth of building the index anew.
constexpr uint32_t kFollowedChanges = 8;

}  // namespace

VellABSortedExpressRecords::VellABSortedExpressRecords() : circleManager_(NvCircleManager::create()) {}

VellABSortedExpressRecords::~VellABSortedExpressRecords() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

std::shared_ptr<VellABSortedExpressRecords> VellABSortedExpressRecords::initWithExpressRecordsGroupsThread(
    RecordMap records, GroupMap groups, const CancelProbe& cancelled, std::shared_ptr<pf::ab::AddressBook> book) {
    auto set = std::make_shared<VellABSortedExpressRecords>();
    set->array_.reserve(records.size());
    for (const auto& [id, record] : records) set->array_.push_back(record);
    set->dictionary_ = std::move(records);
    set->groupsDictionary_ = std::move(groups);
    sortRecords(set->array_);
    pf::NotificationCenter::defaultCenter().addObserver(set, &VellABSortedExpressRecords::newStarMember,
                                                        "kNewPlennFriends");
    for (const auto& [id, members] : set->groupsDictionary_) set->groupIdArray_.push_back(id);
    if (cancelled && cancelled()) return nullptr;
    for (const Record& record : set->array_) {
        if (cancelled && cancelled()) return nullptr;
        (record->star() ? set->starArray_ : set->normalArray_).push_back(record);
    }
    set->osAddressBook_ = std::move(book);
    set->setDirty();
    const std::function<void()> steps[] = {
        [&] { set->generateGroupedSortedExpressRecords(); },
        [&] { set->generateStarBuffer(); },
        [&] { set->generateGroupedSortedGroupsExpressRecords(); },
        [&] { set->generateGroupedSortedExpressExcRecords(); },
    };
    for (const auto& step : steps) {
        if (cancelled && cancelled()) return nullptr;
        step();
    }
    // A reload on a worker makes the indexes here, off the main thread, so the first search and
    // look-up find them ready; a load on the main thread leaves them to the first use, or to an
    // idle moment.
    if (!pf::RunLoop::main().isLoopThread()) {
        set->searchIndex_ = std::make_shared<VellABSearchIndex>(set->array_);
        set->preparePhoneIndex();
    }
    return set;
}

void VellABSortedExpressRecords::sortRecords(Records& records) {
    // Sorting keys copied into one array avoids touching every record at each comparison.
    struct Keyed {
        NvT9SearchBaseClass::PinyinSortKey key;
        Record record;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(records.size());
    for (Record& record : records) {
        const auto key = record->pinYinSortKey();
        keyed.push_back({key, std::move(record)});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    for (size_t i = 0; i < keyed.size(); ++i) records[i] = std::move(keyed[i].record);
}

int VellABSortedExpressRecords::compareWith(const VellABExpressRecord& a, const VellABExpressRecord& b) {
    return a.pinYinCompare(b);
}

void VellABSortedExpressRecords::preparePhoneIndex() const {
    if (phoneIndexReady_.load(std::memory_order_acquire)) return;
    std::lock_guard guard(phoneIndexMutex_);
    if (phoneIndexReady_.load(std::memory_order_relaxed)) return;
    size_t phones = 0;
    for (const Record& record : array_) phones += record->phones().size();
    phoneIndex_.reserve(phones + 100);
    for (const Record& record : array_) addPhonesOf(record);
    phoneIndexReady_.store(true, std::memory_order_release);
}

void VellABSortedExpressRecords::indexPhones(const Record& record) {
    // Made first, so that the records sharing a number keep the order they came in.
    preparePhoneIndex();
    addPhonesOf(record);
}

void VellABSortedExpressRecords::addPhonesOf(const Record& record) const {
    for (const auto& phone : record->phones()) {
        const std::string& key = phoneKey(*phone);
        if (key.empty()) continue;
        Records& list = phoneIndex_[key];
        if (std::find(list.begin(), list.end(), record) == list.end()) list.push_back(record);
    }
}

void VellABSortedExpressRecords::unindexPhones(const Record& record) {
    preparePhoneIndex();
    for (const auto& phone : record->phones()) {
        auto it = phoneIndex_.find(phoneKey(*phone));
        if (it == phoneIndex_.end()) continue;
        std::erase(it->second, record);
        if (it->second.empty()) phoneIndex_.erase(it);
    }
}

VellABSortedExpressRecords::Record VellABSortedExpressRecords::expressRecordWithRecordID(int32_t id) const {
    auto it = dictionary_.find(id);
    return it == dictionary_.end() ? nullptr : it->second;
}

const VellABSortedExpressRecords::Records* VellABSortedExpressRecords::expressRecordsWithPhoneNumber(
    const std::string& number) const {
    const std::string key = StringStrup::GetTelPhoneNumberAreaString(number);
    if (key.empty()) return nullptr;
    preparePhoneIndex();
    auto it = phoneIndex_.find(key);
    return it == phoneIndex_.end() ? nullptr : &it->second;
}

VellABSortedExpressRecords::Record VellABSortedExpressRecords::expressRecordWithPhoneNumber(
    const std::string& number) const {
    const Records* list = expressRecordsWithPhoneNumber(number);
    if (!list || list->empty()) return nullptr;
    if (list->size() >= 2 && number.starts_with("+86")) {
        for (const Record& record : *list) {
            for (const auto& phone : record->phones()) {
                if (phone->phone() == number) return record;
            }
        }
    }
    return list->front();
}

int32_t VellABSortedExpressRecords::starCount() { return groupedSortedExpressStarRecords()->count(); }

const VellABSortedExpressRecords::Records& VellABSortedExpressRecords::sortedExpressRecordsByLastContactTime() {
    if (dirtyForLastContactTime_) generateLastContactTimeBuffer();
    return arraySortedByLastContactTimeBuffer_;
}

const VellABSortedExpressRecords::Records& VellABSortedExpressRecords::sortedStarExpressRecords() {
    if (!groupedExpressStarRecords_) generateGroupedSortedExpressStarRecords();
    return groupedExpressStarRecords_->sortedExpressRecords();
}

VellABSortedExpressRecords::View VellABSortedExpressRecords::groupedSortedExpressRecords() {
    if (dirtyForGroupIndex_ || !groupedExpressRecords_) generateGroupedSortedExpressRecords();
    return groupedExpressRecords_;
}

VellABSortedExpressRecords::View VellABSortedExpressRecords::groupedSortedExpressStarRecords() {
    if (dirtyForStarGroupIndex_ || !groupedExpressStarRecords_) generateGroupedSortedExpressStarRecords();
    return groupedExpressStarRecords_;
}

VellABSortedExpressRecords::View VellABSortedExpressRecords::groupedSortedExpressNormalRecords() {
    if (dirtyForNormalGroupIndex_ || !groupedExpressNormalRecords_) generateGroupedSortedExpressNormalRecords();
    return groupedExpressNormalRecords_;
}

VellABSortedExpressRecords::View VellABSortedExpressRecords::groupedSortedExpressExcGroups() {
    if (dirtyForExcGroupIndex_ || !groupedExExpressRecords_) generateGroupedSortedExpressExcRecords();
    return groupedExExpressRecords_;
}

int32_t VellABSortedExpressRecords::GetGroupIdWithIndex(int32_t index) const {
    if (index < 0 || index >= numberOfGroupCount()) return -1;
    return groupIdArray_[size_t(index)];
}

VellABSortedExpressRecords::View VellABSortedExpressRecords::expressRecordsGroupIndex(int32_t index) {
    if (index == kUngroupedKey) return groupedSortedExpressExcGroups();
    if (dirtyForGroupsIndex_) generateGroupedSortedGroupsExpressRecords();
    if (index < 0 || size_t(index) >= arrayOfGroups_.size()) return nullptr;
    return arrayOfGroups_[size_t(index)];
}

VellABSortedExpressRecords::View VellABSortedExpressRecords::GetGroupExcludInGroup(int32_t groupID) const {
    Records outside;
    for (const Record& record : array_) {
        if (!record->isHasGroupId(groupID)) outside.push_back(record);
    }
    sortRecords(outside);
    return VellABGroupedExpressRecords::initWithSortedExpressRecords(std::move(outside));
}

std::optional<std::string> VellABSortedExpressRecords::getGroupName(int32_t index) const {
    if (index == kUngroupedKey) return pf::Bundle::localizedString("未分组");
    if (index < 0 || index >= numberOfGroupCount()) return std::nullopt;
    return getGroupNameWith(groupIdArray_[size_t(index)]);
}

std::string VellABSortedExpressRecords::getGroupNameWith(int32_t groupID) const {
    auto group = osAddressBook_ ? osAddressBook_->groupWithRecordID(groupID) : nullptr;
    std::string name = group ? group->copyString(pf::ab::Property::GroupName) : std::string();
    return name.empty() ? pf::Bundle::localizedString("未分组") : name;
}

bool VellABSortedExpressRecords::isGroupExist(int32_t groupID) const {
    return osAddressBook_ && osAddressBook_->groupWithRecordID(groupID) != nullptr;
}

void VellABSortedExpressRecords::insertSorted(const Record& record) {
    auto at = std::find_if(array_.begin(), array_.end(),
                           [&](const Record& existing) { return compareWith(*existing, *record) > 0; });
    const size_t place = size_t(at - array_.begin());
    array_.insert(at, record);
    indexFollows(Change::kInsert, place, record);
}

void VellABSortedExpressRecords::indexFollows(Change change, size_t place, const Record& record) {
    if (!searchIndex_) return;
    if (++indexChangesSinceSearch_ > kFollowedChanges || !searchIndex_->canFollow(change, uint32_t(place), record)) {
        searchIndex_.reset();
        return;
    }
    searchIndex_ = std::make_shared<VellABSearchIndex>(*searchIndex_, change, uint32_t(place), record);
}

const std::shared_ptr<VellABSearchIndex>& VellABSortedExpressRecords::searchIndex() {
    indexChangesSinceSearch_ = 0;
    if (!searchIndex_) searchIndex_ = std::make_shared<VellABSearchIndex>(array_);
    return searchIndex_;
}

void VellABSortedExpressRecords::addExpressRecord(const Record& record) {
    if (!record) return;
    dictionary_[record->recordID()] = record;
    indexPhones(record);
    insertSorted(record);
    setDirty();
}

void VellABSortedExpressRecords::modifyExpressRecord(const Record& record) {
    if (!record) return;
    auto it = std::find_if(array_.begin(), array_.end(),
                           [&](const Record& existing) { return existing->recordID() == record->recordID(); });
    if (it == array_.end()) return;
    const Record old = *it;
    const size_t place = size_t(it - array_.begin());
    unindexPhones(old);
    if (compareWith(*old, *record) != 0) {
        array_.erase(it);
        indexFollows(Change::kErase, place, old);
        addExpressRecord(record);
        return;
    }
    indexPhones(record);
    *it = record;
    indexFollows(Change::kReplace, place, record);
    dictionary_[record->recordID()] = record;
}

void VellABSortedExpressRecords::removeExpressRecordWithRecordID(int32_t id) {
    dictionary_.erase(id);
    auto it = std::find_if(array_.begin(), array_.end(), [&](const Record& r) { return r->recordID() == id; });
    if (it != array_.end()) {
        const Record removed = *it;
        unindexPhones(removed);
        const size_t place = size_t(it - array_.begin());
        array_.erase(it);
        indexFollows(Change::kErase, place, removed);
    }
    setDirty();
}

void VellABSortedExpressRecords::removeAll() {
    array_.clear();
    searchIndex_.reset();
    dictionary_.clear();
    phoneIndex_.clear();
    setDirty();
}

void VellABSortedExpressRecords::setDirty() {
    dirtyForGroupIndex_ = dirtyForLastContactTime_ = dirtyForStar_ = dirtyForStarGroupIndex_ =
        dirtyForNormalGroupIndex_ = dirtyForGroupsIndex_ = dirtyForExcGroupIndex_ = true;
}

void VellABSortedExpressRecords::newStarMember(const pf::Notification&) {
    dirtyForStarGroupIndex_ = true;
    dirtyForNormalGroupIndex_ = true;
}

void VellABSortedExpressRecords::generateLastContactTimeBuffer() {
    Records buffer;
    for (const Record& record : array_) {
        if (record->lastContactTime()) buffer.push_back(record);
    }
    std::stable_sort(buffer.begin(), buffer.end(),
                     [](const Record& a, const Record& b) { return a->lastContactTimeCompare(*b) < 0; });
    arraySortedByLastContactTimeBuffer_ = std::move(buffer);
    dirtyForLastContactTime_ = false;
}

void VellABSortedExpressRecords::generateStarBuffer() {
    arrayFilteredByStarBuffer_.clear();
    for (const Record& record : array_) {
        if (record->star()) arrayFilteredByStarBuffer_.push_back(record);
    }
    dirtyForStar_ = false;
}

void VellABSortedExpressRecords::generateGroupedSortedExpressRecords() {
    groupedExpressRecords_ = VellABGroupedExpressRecords::initWithSortedExpressRecords(array_);
    dirtyForGroupIndex_ = false;
}

void VellABSortedExpressRecords::generateGroupedSortedExpressStarRecords() {
    starArray_.clear();
    for (const Record& record : array_) {
        if (record->star()) starArray_.push_back(record);
    }
    groupedExpressStarRecords_ = VellABGroupedExpressRecords::initWithSortedExpressRecords(starArray_);
    dirtyForStarGroupIndex_ = false;
}

void VellABSortedExpressRecords::generateGroupedSortedExpressNormalRecords() {
    normalArray_.clear();
    for (const Record& record : array_) {
        if (!record->star()) normalArray_.push_back(record);
    }
    groupedExpressNormalRecords_ = VellABGroupedExpressRecords::initWithSortedExpressRecords(normalArray_);
    dirtyForNormalGroupIndex_ = false;
}

void VellABSortedExpressRecords::generateGroupedSortedGroupsExpressRecords() {
    arrayOfGroups_.clear();
    for (int32_t id : groupIdArray_) {
        auto it = groupsDictionary_.find(id);
        if (it == groupsDictionary_.end()) continue;
        sortRecords(it->second);
        auto view = VellABGroupedExpressRecords::initWithSortedExpressRecords(it->second);
        view->setGroupId(id);
        arrayOfGroups_.push_back(std::move(view));
    }
    dirtyForGroupsIndex_ = false;
    circleManager_->reloadCirclesWithLocalGroups(*this);
}

void VellABSortedExpressRecords::generateGroupedSortedExpressExcRecords() {
    Records outside;
    outside.reserve(100);
    for (const Record& record : array_) {
        if (!record->isInAnyGroup()) outside.push_back(record);
    }
    groupedExExpressRecords_ = VellABGroupedExpressRecords::initWithSortedExpressRecords(std::move(outside));
    dirtyForExcGroupIndex_ = false;
}
