/*
 * Keeps the in-memory contact set in step with the contact store. A load builds a complete new set
 * aside and swaps it in on the main thread, so a load that fails leaves the current set in place.
 * Writes are staged on the model's handle and marked by dirty_; an immediate write is saved and
 * then patched into the set, while a deferred one waits for the next save, which queues a reload.
 * The load flags under loadMutex_ fold reload requests together, and closing_ lets a running load
 * give up at shutdown.
 */
#include "Classes/Kernel/Contacts/VellABAddressBook.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <future>
#include <new>
#include <thread>

#include "Classes/Common/Util/NvTools/NvOperationQueue.h"
#include "Classes/Kernel/Contacts/NvCircleManager.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Contacts/VellABFullRecord.h"
#include "Classes/Kernel/Contacts/VellABRecordPhone.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"

std::shared_ptr<VellABAddressBook> gVellABAddressBook;

namespace {

// The least room reserved for a load's people: 120 people reserve 500 places, 3,000 reserve 3,000.
constexpr size_t kPeopleCapacity = 500;
// What a person's record and three phones take in the load's arena.
constexpr size_t kArenaBytesPerPerson = sizeof(VellABExpressRecord) + 3 * sizeof(VellABRecordPhone) + 4 * 64;
// Long enough for the first frame and the list to be on screen first.
constexpr double kSearchIndexDelay = 1.0;
// First room for the members of one group, not a limit; the vector grows past it.
constexpr size_t kGroupsCapacity = 50;

void postNow(const char* name) { pf::NotificationCenter::defaultCenter().postNotification(name); }

}  // namespace

// Starts with an empty set, so that reads before the first load finish have one to work on. When
// the store cannot be opened the handle stays null, and the methods that use it test for that.
VellABAddressBook::VellABAddressBook()
    : osAddressBook_(pf::ab::AddressBook::create(&errorRef_)),
      sortedExpressRecords_(std::make_shared<VellABSortedExpressRecords>()),
      lock_(std::make_shared<pf::Lock>()) {
    if (!osAddressBook_) pf::log::error("contact store could not be opened: {}", errorRef_.localizedDescription());
    sortedExpressRecords_->setOSAddress(osAddressBook_);
}

VellABAddressBook::~VellABAddressBook() {
    closing_ = true;
    turnOffABExternalCallBack();
}

void VellABAddressBook::startup() {
    if (gVellABAddressBook) return;
    VellABExpressRecord::registerArchiveClasses();
    // The global is set before the first load, because that load posts its notifications on the
    // way and their observers may read the model through it. Loading also needs sharedAs, so it is
    // not done in the constructor.
    gVellABAddressBook = std::make_shared<VellABAddressBook>();
    gVellABAddressBook->turnOnABExternalCallBackWhenCreate();
}

void VellABAddressBook::cleanup() {
    // Raised before the reference is dropped: a worker waiting in handOver sees it at its next
    // wake-up, and a hand-over still in the main queue then does nothing.
    if (gVellABAddressBook) gVellABAddressBook->closing_ = true;
    gVellABAddressBook.reset();
}

void VellABAddressBook::save() {
    if (gVellABAddressBook) gVellABAddressBook->saveOSAddressBookIfDirty();
}

void VellABAddressBook::turnOnABExternalCallBackWhenCreate() {
    loadExpressRecords();
    {
        // The first load does not go through runQueuedLoad, so a reload asked for during it, by an
        // observer for instance, has only set loadAgain_. It is queued here or it would be lost.
        std::lock_guard guard(loadMutex_);
        if (loadAgain_ && !loadQueued_) queueLoadLocked();
        loadAgain_ = false;
    }
    if (abExternalCallBackEnabled_ || !osAddressBook_) return;
    // The callback holds the model weakly, so being registered does not keep the model alive.
    std::weak_ptr<VellABAddressBook> weak = sharedAs<VellABAddressBook>();
    externalCallbackToken_ = osAddressBook_->registerExternalChangeCallback([weak] {
        if (auto model = weak.lock()) model->abExternalCallBack();
    });
    abExternalCallBackEnabled_ = true;
}

void VellABAddressBook::turnOnABExternalCallBack() {
    if (abExternalCallBackEnabled_ || !osAddressBook_) return;
    std::weak_ptr<VellABAddressBook> weak = sharedAs<VellABAddressBook>();
    externalCallbackToken_ = osAddressBook_->registerExternalChangeCallback([weak] {
        if (auto model = weak.lock()) model->abExternalCallBack();
    });
    abExternalCallBackEnabled_ = true;
    // Changes made while the callback was off were not reported, so the set is rebuilt once it is
    // on.
    reloadExpressRecords();
}

void VellABAddressBook::turnOffABExternalCallBack() {
    if (!abExternalCallBackEnabled_) return;
    if (osAddressBook_) osAddressBook_->unregisterExternalChangeCallback(externalCallbackToken_);
    abExternalCallBackEnabled_ = false;
}

void VellABAddressBook::abExternalCallBack() {
    // Cleared first so that the save does not ask for a reload of its own; the one below covers
    // the staged changes as well as the outside ones.
    reloadExpressRecordsWhenSave_ = false;
    saveOSAddressBookIfDirty();
    reloadExpressRecords();
}

// Reads all people, then links the groups to those same records, then sorts and hands over.
// bLoading_ stays up through the hand-over, so a reload requested by the save or an observer in it
// is put off rather than run alongside.
void VellABAddressBook::loadExpressRecords() {
    bLoading_ = true;
    try {
        // The load reads through a handle of its own: it never sees, nor races with, what the
        // main thread stages on the model's handle.
        auto book = osAddressBook_ ? pf::ab::AddressBook::createWithPath(osAddressBook_->path()) : nullptr;
        if (!book) {
            bLoading_ = false;
            return;
        }
        VellABSortedExpressRecords::RecordMap people;
        // The records side by side in memory backed by large pages, which a search over all of
        // them walks in list order.
        pf::LargePageArena arena;
        {
            std::vector<std::shared_ptr<pf::ab::Person>> everyone;
            {
                // The pages are made ready while the store is read, on a thread of their own that
                // stops when the read is done (the rest come as the records are made).
                const size_t expected = size_t(std::max(0, book->personCount()));
                // Leaving the inner scope asks the thread to stop and joins it, also when the read
                // throws. The arena is therefore used by one thread at a time: this one reserves,
                // and the records are made after it has ended.
                std::jthread ready([&arena, expected](std::stop_token stop) {
                    try {
                        arena.reserve(expected * kArenaBytesPerPerson, stop);
                    } catch (const std::bad_alloc&) {
                        // Only a head start: the load gets its chunks as it goes.
                    }
                });
                everyone = book->copyArrayOfAllPeople();
            }
            people.reserve(std::max(kPeopleCapacity, everyone.size()));
            for (const auto& person : everyone) {
                auto record = VellABExpressRecord::recordWithABRecord(*person, &arena);
                people.emplace(record->recordID(), std::move(record));
            }
        }
        VellABSortedExpressRecords::GroupMap groups;
        for (const auto& group : book->copyArrayOfAllGroups()) {
            const int32_t groupID = group->recordID();
            Records members;
            members.reserve(kGroupsCapacity);
            for (const auto& person : group->copyArrayOfAllMembers()) {
                // A group holds the same record objects as the people map, so the mark made by
                // addToGroup shows in both. A member not among the people read is left out. This
                // must come before `people` is moved into the set.
                auto it = people.find(person->recordID());
                if (it == people.end()) continue;
                members.push_back(it->second);
                it->second->addToGroup(groupID);
            }
            groups[groupID] = std::move(members);
        }
        auto records = VellABSortedExpressRecords::initWithExpressRecordsGroupsThread(
            std::move(people), std::move(groups), [this] { return closing_.load(); }, book);
        // A null result is not handed over, and the current set stays.
        if (records) handOver(records);
    } catch (const std::exception& e) {
        pf::log::error("loading the contacts failed: {}", e.what());
    }
    bLoading_ = false;
}

void VellABAddressBook::handOver(const std::shared_ptr<VellABSortedExpressRecords>& records) {
    std::weak_ptr<VellABAddressBook> weak = sharedAs<VellABAddressBook>();
    // On the main thread the set is taken at once: waiting here for a block posted to this same
    // loop would keep that block from running.
    if (pf::RunLoop::main().isLoopThread()) {
        threadFinishedWithSortedExpressRecords(records);
        return;
    }
    // Waits for the main thread, but gives up once the model is closing: the main thread may
    // then be waiting for this worker and never run the hand-over.
    auto done = std::make_shared<std::promise<void>>();
    // The promise is shared with the posted block, which may run after this wait has given up and
    // the frame is gone.
    std::future<void> finished = done->get_future();
    pf::RunLoop::main().post([weak, records, done] {
        auto model = weak.lock();
        if (model && !model->closing_) model->threadFinishedWithSortedExpressRecords(records);
        // Set even when the model is gone or closing, since the worker waits for the block to run,
        // not for the set to be taken.
        done->set_value();
    });
    while (finished.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
        if (closing_) return;
    }
}

void VellABAddressBook::asyncReloadExpressRecords() { doReloadExpressRecords(); }

// A request while a load runs sets loadAgain_, since that load may already have read past the
// change; five such requests still give one more load. A request while a load is queued but not
// begun adds nothing, as that load will read the store later anyway.
void VellABAddressBook::doReloadExpressRecords() {
    std::lock_guard guard(loadMutex_);
    if (bLoading_) {
        loadAgain_ = true;
        return;
    }
    if (!loadQueued_) queueLoadLocked();
}

// The caller holds loadMutex_, which is not recursive, so this must not lock it again.
void VellABAddressBook::queueLoadLocked() {
    loadQueued_ = true;
    NvOperationQueue::sharedOperationQueue().addTargetActionObject(
        pf::Action(sharedAs<VellABAddressBook>(), &VellABAddressBook::runQueuedLoad));
}

void VellABAddressBook::runQueuedLoad() {
    {
        // Both flags change under one lock, so a request sees the load either as queued or as
        // running, with no gap between in which it would queue another.
        std::lock_guard guard(loadMutex_);
        loadQueued_ = false;
        bLoading_ = true;
    }
    if (!closing_) loadExpressRecords();
    std::lock_guard guard(loadMutex_);
    bLoading_ = false;
    // loadExpressRecords lowers bLoading_ itself before this lock is taken, so a request may
    // already have queued the next load by now; loadQueued_ keeps it from being queued twice.
    if (loadAgain_ && !closing_) {
        loadAgain_ = false;
        if (!loadQueued_) queueLoadLocked();
    }
}

void VellABAddressBook::threadFinishedWithSortedExpressRecords(
    const std::shared_ptr<VellABSortedExpressRecords>& records) {
    // The new set was read through another handle and lacks what is staged on this one. Saving
    // first commits those changes, and if they were deferred ones it also asks for another load,
    // which brings them in.
    saveOSAddressBookIfDirty();
    // From here on the set works with the model's handle instead of the load's own.
    records->setOSAddress(osAddressBook_);
    sortedExpressRecords_ = records;
    doRefresh();
    if (!records->hasSearchIndex()) {
        pf::RunLoop::main().performAfterDelay(pf::Action(sharedAs<VellABAddressBook>(), &VellABAddressBook::prepareSearchIndex),
                                              {}, kSearchIndexDelay);
    }
}

void VellABAddressBook::prepareSearchIndex() {
    // Runs a second after the swap, so it indexes whichever set is current by then, not
    // necessarily the one that scheduled it.
    if (!sortedExpressRecords_ || closing_) return;
    sortedExpressRecords_->searchIndex();
    sortedExpressRecords_->preparePhoneIndex();
}

// Returns after the member has run, on either path: off the main thread it blocks until the main
// loop gets to it. The captured pointer keeps the model alive meanwhile.
void VellABAddressBook::postOnMain(void (VellABAddressBook::*member)()) {
    auto self = sharedAs<VellABAddressBook>();
    if (pf::RunLoop::main().isLoopThread()) {
        (self.get()->*member)();
    } else {
        pf::RunLoop::main().postAndWait([self, member] { (self.get()->*member)(); });
    }
}

void VellABAddressBook::doRefresh() {
    // Comes before the notifications, so that an observer that searches again does not get results
    // of the old set.
    emptyFilterBuffer();
    postOnMain(&VellABAddressBook::refreshExpressRecords);
    postOnMain(&VellABAddressBook::refreshStarExpressRecords);
}

void VellABAddressBook::refreshExpressRecords() { postNow("Notification_UpdateContactList"); }

void VellABAddressBook::refreshStarExpressRecords() { postNow("kModifyContacts"); }

void VellABAddressBook::emptyFilterBuffer() {
    // 0 is none of the search kinds, which run from 1 to 5.
    matchType_ = 0;
    // Both keypad stacks go: results left behind would hold the old record set's entries.
    filterWordsBufferPartial_.clear();
    filterResultsBufferPartial_.clear();
    filterWordsBuffer_.clear();
    filterResultsBuffer_.clear();
}

// Gives a record without carrying over group membership; a caller replacing an existing record
// copies the groups from the old one.
VellABAddressBook::Record VellABAddressBook::freshRecordOf(const pf::ab::Person& person) const {
    auto record = VellABExpressRecord::recordWithABRecord(person);
    record->UpdatePhonesMaxHeat();
    return record;
}

void VellABAddressBook::updateExpressRecordWithRecordID(int32_t recordID) {
    auto person = abRecordRefWithRecordID(recordID);
    if (!person) return;
    auto record = VellABExpressRecord::recordWithABRecord(*person);
    // The groups are taken from the old record before it is removed, as the set is where they are
    // looked up. A person new to the set has none to copy.
    if (auto old = sortedExpressRecords_->expressRecordWithRecordID(recordID)) record->setGroupsID(old->groupsID());
    sortedExpressRecords_->removeExpressRecordWithRecordID(recordID);
    sortedExpressRecords_->addExpressRecord(record);
    sortedExpressRecords_->aNvCircleManager()->updateCircleMember(record);
    record->UpdatePhonesMaxHeat();
    emptyFilterBuffer();
    postOnMain(&VellABAddressBook::refreshExpressRecords);
}

// Leaves dirty_ alone on success; saveOSAddressBookIfDirty clears it. On failure the whole staged
// batch is dropped, not just the last change.
bool VellABAddressBook::saveAddressBook() {
    if (!osAddressBook_) return false;
    if (osAddressBook_->save(&errorRef_)) return true;
    pf::log::error("saveOSAddressBook failed!");
    osAddressBook_->revert();
    // Nothing is staged any more; the reload brings back whatever the reverted writes had patched.
    dirty_ = false;
    reloadExpressRecordsWhenSave_ = false;
    reloadExpressRecords();
    return false;
}

// Nothing staged counts as success. Three deferred additions followed by one call here give one
// save and one reload.
bool VellABAddressBook::saveOSAddressBookIfDirty() {
    if (!dirty_) return true;
    if (!saveAddressBook()) return false;
    dirty_ = false;
    if (reloadExpressRecordsWhenSave_) {
        reloadExpressRecordsWhenSave_ = false;
        reloadExpressRecords();
    }
    return true;
}

bool VellABAddressBook::addRecordWithVellABFullRecordImmediateSave(const std::shared_ptr<VellABFullRecord>& record,
                                                                   bool immediate) {
    if (!record || !osAddressBook_) return false;
    auto person = record->createABRecordWithErrorRef(&errorRef_);
    if (!person) return false;
    if (!osAddressBook_->addRecord(person, &errorRef_)) return false;
    // Staged from here on. The deferred path leaves the current set as it is, so the new contact
    // appears with the reload after the next save.
    dirty_ = true;
    if (!immediate) {
        reloadExpressRecordsWhenSave_ = true;
        return true;
    }
    if (!saveOSAddressBookIfDirty()) return false;
    // The ID and the modification date are read back after the save, so the caller's record
    // matches the stored person. A property that holds no date leaves the record's date unchanged.
    record->setRecordID(person->recordID());
    const pf::ab::PropertyValue modified = person->copyValue(pf::ab::Property::ModificationDate);
    if (const auto* date = std::get_if<pf::ab::Date>(&modified)) record->setModificationDate(*date);
    sortedExpressRecords_->addExpressRecord(freshRecordOf(*person));
    doRefresh();
    return true;
}

bool VellABAddressBook::modifyRecordWithVellABFullRecordImmediateSave(const std::shared_ptr<VellABFullRecord>& record,
                                                                      bool immediate) {
    if (!record) return false;
    auto person = abRecordRefWithRecordID(record->recordID());
    // A record whose person is not in the store is added as a new one instead.
    if (!person) return addRecordWithVellABFullRecordImmediateSave(record, immediate);
    if (!record->doUpdateToABRecordWithErrorRef(*person, &errorRef_)) return false;
    dirty_ = true;
    if (!immediate) {
        reloadExpressRecordsWhenSave_ = true;
        return true;
    }
    if (!saveOSAddressBookIfDirty()) return false;
    auto fresh = freshRecordOf(*person);
    // The set still holds the old version here, so its groups can be carried over before
    // modifyExpressRecord puts the fresh record in.
    if (auto old = sortedExpressRecords_->expressRecordWithRecordID(fresh->recordID())) {
        fresh->setGroupsID(old->groupsID());
    }
    sortedExpressRecords_->modifyExpressRecord(fresh);
    doRefresh();
    return true;
}

bool VellABAddressBook::removeRecordWithRecordIDImmediateSave(int32_t recordID, bool immediate) {
    auto person = abRecordRefWithRecordID(recordID);
    // A null handle gives a null person, so the first test also guards the call through
    // osAddressBook_.
    if (!person || !osAddressBook_->removeRecord(person, &errorRef_)) return false;
    dirty_ = true;
    if (!immediate) {
        reloadExpressRecordsWhenSave_ = true;
        return true;
    }
    if (!saveOSAddressBookIfDirty()) return false;
    sortedExpressRecords_->removeExpressRecordWithRecordID(recordID);
    doRefresh();
    return true;
}

bool VellABAddressBook::removeRecordsWithRecordIDs(const std::vector<int32_t>& recordIDs) {
    if (!osAddressBook_) return false;
    // Commit what is already staged, so a refused batch can be dropped on its own.
    if (!saveOSAddressBookIfDirty()) return false;
    std::vector<std::shared_ptr<pf::ab::Person>> people;
    people.reserve(recordIDs.size());
    // All people are looked up before any removal is staged, so an unknown ID ends the call with
    // nothing to undo.
    for (int32_t recordID : recordIDs) {
        auto person = abRecordRefWithRecordID(recordID);
        if (!person) return false;
        people.push_back(std::move(person));
    }
    for (const auto& person : people) {
        if (!osAddressBook_->removeRecord(person, &errorRef_)) {
            // Drops the removals staged so far. dirty_ is still false at this point, since it is
            // raised after the last removal has been accepted.
            osAddressBook_->revert();
            return false;
        }
    }
    dirty_ = true;
    if (!saveOSAddressBookIfDirty()) return false;
    for (int32_t recordID : recordIDs) sortedExpressRecords_->removeExpressRecordWithRecordID(recordID);
    doRefresh();
    return true;
}

// Stages the removal of each person in the current set and leaves the saving to the caller. The
// set itself does not change during the loop; the reload after the save empties it.
bool VellABAddressBook::removeAllRecordsNoCommitErrorSafe() {
    const Records records = sortedExpressRecords_->sortedExpressRecords();
    for (const Record& record : records) {
        if (!removeRecordWithRecordIDImmediateSave(record->recordID(), false)) {
            if (osAddressBook_) osAddressBook_->revert();
            return false;
        }
    }
    dirty_ = true;
    reloadExpressRecordsWhenSave_ = true;
    return true;
}

// The save runs only if each removal could be staged.
bool VellABAddressBook::removeAllContacts() { return removeAllRecordsNoCommitErrorSafe() && saveOSAddressBookIfDirty(); }

std::shared_ptr<pf::ab::Person> VellABAddressBook::abRecordRefWithRecordID(int32_t recordID) const {
    return osAddressBook_ ? osAddressBook_->personWithRecordID(recordID) : nullptr;
}

std::shared_ptr<VellABFullRecord> VellABAddressBook::fullRecordWithRecordID(int32_t recordID) const {
    auto person = abRecordRefWithRecordID(recordID);
    return person ? VellABFullRecord::recordWithABRecord(*person) : nullptr;
}

// A lone source is used whatever its type; among several, the first CardDAV one is chosen. With no
// source, or several but none CardDAV, the answer is null, and createPersonRef and createGroupRef
// then create without naming a source.
std::shared_ptr<pf::ab::Source> VellABAddressBook::vaildSourceRef() const {
    if (!osAddressBook_) return nullptr;
    const auto sources = osAddressBook_->copyArrayOfAllSources();
    if (sources.size() == 1) return sources.front();
    for (const auto& source : sources) {
        if (source->sourceType() == pf::ab::SourceType::CardDAV) return source;
    }
    return nullptr;
}

std::shared_ptr<pf::ab::Person> VellABAddressBook::createPersonRef() const {
    auto source = vaildSourceRef();
    return source ? pf::ab::Person::createInSource(source) : pf::ab::Person::create();
}

std::shared_ptr<pf::ab::Group> VellABAddressBook::createGroupRef() const {
    auto source = vaildSourceRef();
    return source ? pf::ab::Group::createInSource(source) : pf::ab::Group::create();
}
