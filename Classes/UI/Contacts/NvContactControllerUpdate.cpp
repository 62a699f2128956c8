// The list builders of the contacts tab and the picker. Each answers the sections and, when
// asked, their titles; records the visibility hook hides are dropped and empty sections left
// out.
#include <algorithm>

#include "Classes/Kernel/Contacts/NvCircle.h"
#include "Classes/Kernel/Contacts/NvCircleManager.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Contacts/VellABGroupedExpressRecords.h"
#include "Classes/Kernel/Voip/SondeUserManager.h"
#include "Classes/UI/Contacts/NvContactController.h"
#include "Platform/Core/Bundle.h"

namespace {
using Records = NvContactController::Records;
using Sections = NvContactController::Sections;
using Titles = NvContactController::Titles;

// Adds a section and its title together or not at all, which keeps both lists the same length and
// title i with section i.
void appendSection(Sections& sections, Titles* titles, Records records, const std::string& title) {
    if (records.empty()) return;
    sections.push_back(std::move(records));
    if (titles) titles->push_back(title);
}

// Walks a sectioned source through its four section operations.
template <class Count, class Rows, class At, class Title>
Sections sectionsOf(NvContactController& screen, Titles* titles, Count count, Rows rows, At at, Title title,
                    bool filter) {
    Sections sections;
    if (titles) titles->clear();
    // The group count is read once, so the source must not change its groups during the walk.
    int32_t n = count();
    for (int32_t s = 0; s < n; ++s) {
        Records records;
        int32_t m = rows(s);
        // A negative row count from the source is taken as zero; converted straight to size_t it
        // would become a huge reservation.
        records.reserve(size_t(std::max(0, m)));
        for (int32_t r = 0; r < m; ++r) {
            auto record = at(s, r);
            // Missing records are dropped in either case, hidden ones just when filter is set.
            // Callers whose records are already filtered pass false and spare the second check.
            if (record && (!filter || !screen.isUnSeeRecord(*record))) records.push_back(std::move(record));
        }
        // A group without a title gets an empty one, so titles stay in step with the sections.
        appendSection(sections, titles, std::move(records), title(s).value_or(""));
    }
    return sections;
}

// Adapts grouped records to sectionsOf. The lambdas hold a reference to grouped, which is enough
// because they are not kept after the call.
Sections groupedSections(NvContactController& screen, const VellABGroupedExpressRecords& grouped, Titles* titles,
                         bool filter) {
    return sectionsOf(
        screen, titles, [&] { return grouped.numberOfGroups(); },
        [&](int32_t s) { return grouped.numberOfRecordsInGroup(s); },
        [&](int32_t s, int32_t r) { return grouped.expressRecordInGroupAtIndex(s, r); },
        [&](int32_t s) { return grouped.groupTitle(s); }, filter);
}

// Takes a copy, so the caller's list keeps its order. The sort is stable: contacts with equal name
// keys stay in the order they came in. Entries must not be null, as the comparison dereferences
// them.
Records sortedByNameIndex(Records records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a->compareByNameIndex(*b) < 0; });
    return records;
}

std::shared_ptr<NvCircleManager> circleManager() {
    return gVellABAddressBook ? gVellABAddressBook->getNvCircleManager() : nullptr;
}
}  // namespace

// Drops null and hidden records and keeps the order of the rest, so a sorted list stays sorted.
Records NvContactController::_filterRecordsArray(const Records& records) {
    Records kept;
    kept.reserve(records.size());
    for (auto& r : records)
        if (r && !isUnSeeRecord(*r)) kept.push_back(r);
    return kept;
}

// Expects records already in name order, since the grouping does not get a sorted copy from here.
// Hidden records are removed before grouping, so no second filter is needed afterwards.
Sections NvContactController::lettersOf(const Records& sortedRecords, Titles* titles) {
    auto grouped = VellABGroupedExpressRecords::initWithSortedExpressRecords(_filterRecordsArray(sortedRecords));
    return groupedSections(*this, *grouped, titles, false);
}

// The address book keeps its own letter groups, so nothing is sorted here. The groups come
// unfiltered, hence filtering during the walk.
Sections NvContactController::getAllContactArray(Titles* titles) {
    if (titles) titles->clear();
    if (!gVellABAddressBook) return {};
    auto& book = *gVellABAddressBook;
    return sectionsOf(
        *this, titles, [&] { return book.numberOfGroups(); },
        [&](int32_t s) { return book.numberOfRecordsInGroup(s); },
        [&](int32_t s, int32_t r) { return book.expressRecordInGroupAtIndex(s, r); },
        [&](int32_t s) { return book.groupTitle(s); }, true);
}

// The same walk as getAllContactArray, over the book's star groups.
Sections NvContactController::getPlennContactArray(Titles* titles) {
    if (titles) titles->clear();
    if (!gVellABAddressBook) return {};
    auto& book = *gVellABAddressBook;
    return sectionsOf(
        *this, titles, [&] { return book.numberOfStarGroups(); },
        [&](int32_t s) { return book.numberOfStarRecordsInGronp(s); },
        [&](int32_t s, int32_t r) { return book.expressStarRecordInGroupAtIndex(s, r); },
        [&](int32_t s) { return book.groupStarTitle(s); }, true);
}

// Puts the fresh records in front of the star groups under "New". Section and title both go in at
// index 0, so the later ones move together; with no fresh records neither is added.
Sections NvContactController::getSondeContactArray(Titles& titles) {
    auto sections = getPlennContactArray(&titles);
    auto fresh = _filterRecordsArray(SondeUserManager::sharedInstance().allFreshSondeRecords());
    if (!fresh.empty()) {
        sections.insert(sections.begin(), std::move(fresh));
        titles.insert(titles.begin(), "New");
    }
    return sections;
}

// An unknown circle ID, or a missing address book, gives no sections and cleared titles.
Sections NvContactController::getGroupContactArraySortedGroupArrayPtr(int32_t circleID, Titles* titles) {
    if (titles) titles->clear();
    auto circles = circleManager();
    auto circle = circles ? circles->circleWithCircleID(circleID) : nullptr;
    if (!circle) return {};
    return sectionsOf(
        *this, titles, [&] { return circle->numberOfGroups(); },
        [&](int32_t s) { return circle->numberOfRecordsInGroup(s); },
        [&](int32_t s, int32_t r) { return circle->expressRecordInGroupAtIndex(s, r); },
        [&](int32_t s) { return circle->groupTitle(s); }, true);
}

Sections NvContactController::getFrequentContactArray(Titles* titles) {
    if (titles) titles->clear();
    Sections sections;
    // A single section with an empty title, in the order recentContacts gives, without sorting by
    // name.
    if (auto circles = circleManager()) appendSection(sections, titles, _filterRecordsArray(circles->recentContacts()), "");
    return sections;
}

// One section per circle, then the contacts outside any circle. A contact in two circles is listed
// under both, and a circle whose members are all hidden loses its title too.
Sections NvContactController::getAllGroupContactArray(Titles* titles) {
    if (titles) titles->clear();
    Sections sections;
    auto circles = circleManager();
    // Without circles the result is empty: the ungrouped section is not built on its own either.
    if (!circles || circles->circleCount() == 0) return sections;
    for (auto& circle : circles->circles())
        // In name order, as every other list of contacts, not in the order they joined.
        appendSection(sections, titles, _filterRecordsArray(circle->sortedExpressRecords()), circle->circleName());
    if (gVellABAddressBook) {
        const auto& outside = gVellABAddressBook->expressRecordsExcGroups();
        if (!outside.empty())
            appendSection(sections, titles, _filterRecordsArray(outside), pf::Bundle::localizedString("未分组"));
    }
    return sections;
}

Sections NvContactController::getOptionContactArraySortedGroupArrayPtrSorted(const Records& records, Titles* titles,
                                                                             bool sorted) {
    if (titles) titles->clear();
    // Sorted gives letter sections; unsorted gives one untitled section in the caller's order.
    if (sorted) return lettersOf(sortedByNameIndex(records), titles);
    Sections sections;
    appendSection(sections, titles, _filterRecordsArray(records), "");
    return sections;
}

// Unlike lettersOf, neither step here asks isUnSeeRecord, so a record passed in stays listed even
// if the hook would hide it elsewhere.
Sections NvContactController::getSelectContactArraySortedGroupArrayPtr(const Records& records, Titles* titles) {
    if (titles) titles->clear();
    auto grouped = VellABGroupedExpressRecords::initWithSortedExpressRecords(sortedByNameIndex(records));
    return groupedSections(*this, *grouped, titles, false);
}

Sections NvContactController::getUnGroupContactArray(Titles* titles) {
    if (titles) titles->clear();
    if (!gVellABAddressBook) return {};
    // The list is not sorted here, so the letter sections rely on the order in which the address
    // book delivers it.
    return lettersOf(gVellABAddressBook->expressRecordsExcGroups(), titles);
}
