// The search display of the contacts tab: letters search names and companies, digits search
// keypad letters first and the phone numbers one second after the last keystroke.
#include <unordered_set>

#include "Classes/Common/Extension/StringStrup.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/UI/Contacts/NvContactController.h"
#include "Platform/Core/Bundle.h"

using namespace pf::ui;

namespace {
// Match types handed to the address book search. updateSearchMemberInfo picks one by the form of
// the query.
constexpr int32_t kMatchLetters = 1;
constexpr int32_t kMatchPhoneDigits = 4;
constexpr int32_t kMatchKeypadLetters = 5;
constexpr double kPhoneSearchDelay = 1.0;
constexpr double kResultRowHeight = 49;

using Entries = VellABAddressBook::SearchEntries;

// Copies the record pointers into the container type the address book search takes. The records
// themselves stay shared with the member table.
Entries entriesOf(const NvContactController::Records& records) {
    return Entries(records.begin(), records.end());
}

// Answers an empty list, without calling the address book, when there is no book or nothing to
// search in.
NvContactController::Records search(const std::string& query, const Entries& entries, int32_t type) {
    NvContactController::Records found;
    if (!gVellABAddressBook || entries.empty()) return found;
    auto matches = gVellABAddressBook->filteredExpressRecordsWithStringInRecordsMatchType(query, entries, type);
    found.reserve(matches.size());
    // Every entry searched is a contact record, so every match is one too.
    for (size_t i = 0; i < matches.size(); ++i) {
        found.push_back(std::static_pointer_cast<VellABExpressRecord>(matches.entryAt(i)));
    }
    return found;
}
}  // namespace

// Null until a search controller exists, so callers test it before touching the table.
std::shared_ptr<TableView> NvContactController::resultsTable() const {
    return searchController_ ? searchController_->searchResultsTableView() : nullptr;
}

void NvContactController::searchDisplayControllerWillBeginSearch(SearchDisplayController&) {
    setToolBarHiddenWithAnimation(true, true);
    searchBar_->setPlaceholder(pf::Bundle::localizedString("搜索联系人"));
    // The results table takes over edit mode, separators and selection rules from the member
    // table, so that a search begun while editing still lets the user tick contacts.
    if (auto results = resultsTable()) {
        results->setEditingAnimated(memberTable_->isEditing(), false);
        results->setSeparatorStyle(memberTable_->separatorStyle());
        results->setAllowsSelectionDuringEditing(memberTable_->allowsSelectionDuringEditing());
    }
    // The search works on this copy of the list from beginning to end. The converted entries are
    // built once here, so a keystroke need not convert the whole list again.
    searchOriArray_ = memberTable_->allRecords();
    searchOriEntries_ = entriesOf(searchOriArray_);
    searchRstArray_.clear();
    // isSearchEmpty_ starts true so that the first character typed counts as a new search.
    isSearching_ = isAlreadySearch_ = isSearchEmpty_ = true;
    registerT9Keyboard(*searchBar_->textField());
}

bool NvContactController::searchDisplayControllerShouldReloadTableForSearchString(SearchDisplayController&,
                                                                                  const std::string& text) {
    // The event is counted once when the text goes from empty to non-empty. Typing "2", "26",
    // "263" counts one search; clearing the field and typing again counts a second.
    if (!text.empty() && isSearchEmpty_) {
        isSearchEmpty_ = false;
        countEvent("EMID_PhoneBook_Contactlist_Search");
    } else if (text.empty()) {
        isSearchEmpty_ = true;
    }
    updateSearchMemberInfo(text);
    // The results are already updated at this point, so the reload this answer asks for shows
    // them. Phone matches that arrive later need their own reload in handleSearchTimer.
    return true;
}

// Starts each keystroke from nothing: old results are cleared and a pending phone search is
// cancelled, since otherwise the numbers found for an earlier query would be added to the new one.
void NvContactController::updateSearchMemberInfo(const std::string& query) {
    searchRstArray_.clear();
    if (searchTimer_) {
        searchTimer_->invalidate();
        searchTimer_.reset();
    }
    if (query.empty()) return;
    if (!StringStrup::isNumericStr(query)) {
        isT9Search_ = false;
        dealSearchResult(search(query, searchOriEntries_, kMatchLetters));
        return;
    }
    isT9Search_ = true;
    // Keys 0 and 1 carry no letters on a phone keypad, so such a query cannot spell a name. "138"
    // is matched against phone numbers at once, while "26" tries names first. The index is valid
    // because an empty query has already returned.
    if (query[0] != '0' && query[0] != '1') {
        auto names = search(query, searchOriEntries_, kMatchKeypadLetters);
        if (!names.empty()) {
            dealSearchResult(names);
            // Name matches are shown now and the phone search waits; the query travels with the
            // timer. If no name matched, the phone search below runs at once, so the user does not
            // face an empty list for a second.
            searchTimer_ = pf::Timer::scheduled(kPhoneSearchDelay,
                                                pf::Action(self(), &NvContactController::handleSearchTimer),
                                                pf::Value(query));
            return;
        }
    }
    dealSearchResult(search(query, searchOriEntries_, kMatchPhoneDigits));
}

// Appends and does not clear. The delayed phone matches depend on this to land below the names
// already shown.
void NvContactController::dealSearchResult(const Records& records) {
    searchRstArray_.insert(searchRstArray_.end(), records.begin(), records.end());
}

void NvContactController::handleSearchTimer(const pf::Value& value) {
    auto timer = value.object<pf::Timer>();
    // The timer has fired, so it is dropped, but only if it is still the current one; a newer
    // timer must stay cancellable.
    if (timer && timer == searchTimer_) searchTimer_.reset();
    auto query = timer ? timer->userInfo().toString() : std::string();
    // Ending the search empties the original array, so a timer that fires after that finds nothing
    // to do here.
    if (query.empty() || searchOriArray_.empty()) return;
    // Set-based: the name matches already shown are left out of the phone search.
    std::unordered_set<Record> shown(searchRstArray_.begin(), searchRstArray_.end());
    Entries rest;
    rest.reserve(searchOriArray_.size());
    for (auto& r : searchOriArray_)
        if (!shown.count(r)) rest.push_back(r);
    auto phones = search(query, rest, kMatchPhoneDigits);
    if (phones.empty()) return;
    dealSearchResult(phones);
    if (auto results = resultsTable()) results->reloadData();
}

void NvContactController::searchDisplayControllerWillEndSearch(SearchDisplayController&) {
    setToolBarHiddenWithAnimation(false, true);
    updateMemberTotalNumber();
    // Ticks made in the results were set on the shared records, so the member table is refreshed
    // to show them.
    if (memberTable_->isEditing()) memberTable_->updateAllSelected(true);
    else memberTable_->reloadData();
    // The arrays are released at the end, once the member table has been refreshed; the next
    // search fills them again.
    searchRstArray_.clear();
    searchOriArray_.clear();
    searchOriEntries_.clear();
    isSearching_ = false;
    unRegisterT9Keyboard();
}

int NvContactController::tableViewNumberOfRowsInSection(TableView&, int) {
    return int(searchRstArray_.size());
}

std::shared_ptr<TableViewCell> NvContactController::tableViewCellForRowAtIndexPath(TableView& table, IndexPath path) {
    auto cell = std::dynamic_pointer_cast<NvContactMemberCell>(table.dequeueReusableCellWithIdentifier("1"));
    if (!cell) {
        cell = NvContactMemberCell::initWithStyle(TableViewCellStyle::Subtitle, "1");
        cell->setIsSearchStyle(true);
        cell->setEnableBline(true);
        cell->setDelegate(self());
    }
    // These settings are applied on every call, not just when the cell is created, so a reused
    // cell follows the member table's present settings.
    auto& members = *memberTable_;
    cell->setStyle(members.tableStyle() == 1 ? 1 : 0);
    cell->initConfiger();
    cell->setEnableImage(members.enableHeaderImage());
    cell->setEnableSondeState(members.enableSondeStat());
    cell->setIsMoveStyle(members.isSourceMove());
    cell->setIsMoveIn(members.isSourceMoveIn());
    cell->setEnableBindImageSelect(members.enableBindSelectPortrait());
    cell->setEnableSdInfo(members.enableSdInfo());
    // A row beyond the results yields a cell with no record set, not an access past the end of the
    // array.
    if (path.row < 0 || size_t(path.row) >= searchRstArray_.size()) return cell;
    cell->configerForRecordInSearchStyleSearchKeyExceptMobilesOnlyPlennPhoneEnablePlennEnableGroupDetailEnableSonde(
        searchRstArray_[size_t(path.row)], searchBar_->text(), members.exceptmobileArray(),
        members.enableOnlyPlennPhone(), members.enablePlenn(), members.enableSubGroupDetail(), members.enableSonde());
    return cell;
}

double NvContactController::tableViewHeightForRowAtIndexPath(TableView&, IndexPath path) {
    // Rows are 49 high except when phones are being confirmed; there the height depends on the
    // record, whose numbers are listed in the row.
    if (!isPhoneConfirm_ || path.row < 0 || size_t(path.row) >= searchRstArray_.size()) return kResultRowHeight;
    return NvContactMemberCell::heightForRecordForStyleExceptMobilesOnlyPlennPhone(
        *searchRstArray_[size_t(path.row)], 1, memberTable_->exceptmobileArray(), memberTable_->enableOnlyPlennPhone());
}

void NvContactController::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath path) {
    if (memberTable_->tableStyle() != 0) return;
    if (path.row < 0 || size_t(path.row) >= searchRstArray_.size()) return;
    auto record = searchRstArray_[size_t(path.row)];
    if (table.isEditing()) {
        // The tick lives in the record, not in the cell, so it holds even when the row has no cell
        // at the moment.
        record->setIsSelect(!record->isSelect());
        if (auto cell = std::dynamic_pointer_cast<NvContactMemberCell>(table.cellForRowAtIndexPath(path)))
            cell->setCellSelected(record->isSelect());
    }
    // Also reached in edit mode, where dealContact ignores the tap as long as isEditing_ is set.
    contactMemberTableDidSelectRecord(*memberTable_, record);
}

void NvContactController::contactMemberCellDidSelectRecordPhone(NvContactMemberCell& cell,
                                                               const std::shared_ptr<VellABRecordPhone>& phone) {
    contactMemberTableDidSelectRecordSubRecordPhone(*memberTable_, cell.record(), phone);
}

void NvContactController::contactMemberCellDidMove(NvContactMemberCell& cell) {
    auto record = cell.record();
    auto it = std::find(searchRstArray_.begin(), searchRstArray_.end(), record);
    if (it != searchRstArray_.end()) {
        int row = int(it - searchRstArray_.begin());
        // The record leaves the array before the table is told to delete the row, because the
        // table checks its row count against tableViewNumberOfRowsInSection. Removing row 2 of 5
        // must leave 4 there. The row number is taken first, as erasing invalidates the iterator.
        searchRstArray_.erase(it);
        if (auto results = resultsTable())
            results->deleteRowsAtIndexPathsWithRowAnimation(
                {IndexPath{0, row}}, currGroupType_ != 0 ? TableViewRowAnimation::Left : TableViewRowAnimation::Right);
    }
    // Runs even when the record was not among the results, so the move itself is always passed on.
    contactMemberTableDidMoveRecord(*memberTable_, record);
}
