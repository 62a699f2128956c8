/*
 * Parses the code list into 27 section lists when the view loads, then serves two tables from
 * them: the main one by section, and the search results as a single flat section. The methods tell
 * the tables apart by address through isMain, and entryAt turns a table and path into an entry for
 * both drawing and choosing. The letter sections are also joined into one list, which the search
 * filters. A tap reads the calling code back out of the entry's displayed name.
 */
#include "Classes/UI/Sync/VellOstrelCountryPickerController.h"

#include <algorithm>
#include <cstring>

#include "Classes/Kernel/Contacts/NvT9SearchBaseClass.h"
#include "Classes/UI/Sync/VellOstrelCountryPickerCell.h"
#include "Classes/UI/UIBase/Widget/NvSearchBar.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/Files.h"
#include "Platform/Graphics/Font.h"

using namespace pf::ui;

namespace {

// Always offered first under "常用", in this order.
constexpr const char* kBuiltIns[] = {"中国 86 11 *",    "美国 1 10 *",      "日本 81 11 *",
                                     "中国香港 852 8 *", "中国台湾 886 10 *", "中国澳门 853 8 *"};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// The loop runs one step past the end so that a last line without a line break is kept. "\r\n"
// yields an extra empty line between the two characters, which parseLine later rejects for having
// too few fields.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

}  // namespace

// "中国 86 11 *" gives the name "中国(+86)" and section 0. The third field is not looked at, and
// fields after the fourth are ignored.
std::optional<VellOstrelCountryPickerController::Country> VellOstrelCountryPickerController::parseLine(
    const std::string& line) {
    // Every single blank separates: two in a row make an empty field.
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (isBlank(c))
            fields.emplace_back();
        else
            fields.back() += c;
    }
    // The section must be a single character. With a doubled blank, "中国  86 11 *" has "11" as its
    // fourth field and is rejected.
    if (fields.size() < 4 || fields[3].size() != 1) return std::nullopt;
    // strchr also finds the closing zero of the letters, which would give section 27, one past the
    // last list; hence the test for '\0' below. Lower-case letters are not found.
    const char* at = std::strchr(kSectionLetters, fields[3][0]);
    if (!at || fields[3][0] == '\0') return std::nullopt;
    std::string name = fields[0] + "(+" + fields[1] + ")";
    // The cut takes the closing bracket too: a code field of "1#2" leaves a name ending in "(+1",
    // from which callingCodeOfName still gets "+1".
    if (const size_t hash = name.find('#'); hash != std::string::npos) name.resize(hash);
    return Country{name, int(at - kSectionLetters), false};
}

std::vector<VellOstrelCountryPickerController::Country> VellOstrelCountryPickerController::countriesFromText(
    const std::string& text) {
    std::vector<Country> out;
    for (const char* line : kBuiltIns) {
        // Dereferenced without a test, so each built-in line must parse.
        out.push_back(*parseLine(line));
        out.back().builtIn = true;
    }
    for (const std::string& line : splitLines(text))
        if (auto country = parseLine(line)) out.push_back(*country);
    return out;
}

std::string VellOstrelCountryPickerController::callingCodeOfName(const std::string& name) {
    const size_t plus = name.find('+');
    if (plus == std::string::npos) return {};
    // The search for the bracket starts at the plus, so an earlier ")" in the name does no harm;
    // without one, the rest of the name is the code.
    const size_t close = name.find(')', plus);
    return name.substr(plus, close == std::string::npos ? std::string::npos : close - plus);
}

// A list file that can't be read counts as empty text, leaving just the built-ins. The lists are
// cleared before filling, so a second run doesn't double them.
void VellOstrelCountryPickerController::buildList() {
    const auto bytes = pf::Files::read(pf::Bundle::pathForResource(kListFile));
    const std::string text = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    // A title's position in countryIndexArray_ is its section number. titleIndexArray_ has the
    // search glass in front, so its positions are one higher. The loop skips the "*", which "常"
    // stands for.
    countryIndexArray_ = {"常"};
    titleIndexArray_ = {"{search}", "常"};
    for (const char* c = kSectionLetters + 1; *c; ++c) {
        countryIndexArray_.emplace_back(1, *c);
        titleIndexArray_.emplace_back(1, *c);
    }
    for (auto& list : countrysArray_) list.clear();
    // Counts the built-ins in each section. As countriesFromText puts them first, the count is
    // also the index where the sortable part begins: 6 in section 0, and 0 in the letter sections.
    std::array<size_t, kSections> builtIns{};
    for (const Country& country : countriesFromText(text)) {
        auto entry = std::make_shared<NvT9SearchBaseClass>();
        entry->setName(country.name);
        entry->makePinYinName();
        countrysArray_[size_t(country.section)].push_back(entry);
        if (country.builtIn) ++builtIns[size_t(country.section)];
    }
    // Built-ins keep their order in front; the rest go in name order.
    auto byName = [](const Entry& a, const Entry& b) { return a->pinYinCompare(*b) < 0; };
    for (size_t s = 0; s < countrysArray_.size(); ++s)
        std::stable_sort(countrysArray_[s].begin() + long(builtIns[s]), countrysArray_[s].end(), byName);
    // Every entry outside the common section, in list order.
    countrysSearchArray_.clear();
    for (size_t s = 1; s < countrysArray_.size(); ++s)
        countrysSearchArray_.insert(countrysSearchArray_.end(), countrysArray_[s].begin(), countrysArray_[s].end());
}

void VellOstrelCountryPickerController::viewDidLoad() {
    VellOstrelBaseViewController::viewDidLoad();
    view()->setBackgroundColor(pf::gfx::Color::whiteColor());
    // tableView_ has to be set before any table callback arrives, because isMain compares against
    // it and would take the main table for the results table.
    tableView_ = std::make_shared<TableView>(view()->bounds(), TableViewStyle::Plain);
    tableView_->setBackgroundColor(pf::gfx::Color::whiteColor());
    tableView_->setDataSource(self());
    tableView_->setDelegate(self());
    view()->addSubview(tableView_);
    setTitle(pf::Bundle::localizedString("选择国家地区"));
    buildList();
    setBackBarButtonItem();
    searchBar_ = std::make_shared<NvSearchBar>();
    searchBar_->setPlaceholder(pf::Bundle::localizedString("搜索国家地区"));
    tableView_->setTableHeaderView(searchBar_);
    searchController_ = std::make_shared<SearchDisplayController>(searchBar_, self());
    searchController_->setDelegate(self());
    searchController_->setSearchResultsDataSource(self());
    searchController_->setSearchResultsDelegate(self());
}

// The preset row is selected again at each appearance. The path comes from the caller, so one that
// fits no row is ignored, and the section is checked before it is used as an index.
void VellOstrelCountryPickerController::viewWillAppear(bool animated) {
    VellOstrelBaseViewController::viewWillAppear(animated);
    if (!autoSelectIndexPath_ || !tableView_) return;
    const IndexPath p = *autoSelectIndexPath_;
    if (p.section < 0 || p.section >= kSections || p.row < 0 || p.row >= int(countrysArray_[size_t(p.section)].size()))
        return;
    tableView_->selectRowAtIndexPathAnimatedScrollPosition(p, false, TableViewScrollPosition::Top);
}

// ---- Rows ----

int VellOstrelCountryPickerController::numberOfSectionsInTableView(TableView& table) {
    return isMain(table) ? kSections : 1;
}

int VellOstrelCountryPickerController::tableViewNumberOfRowsInSection(TableView& table, int section) {
    // Without a running search there is no result list, and the results table has no rows.
    if (!isMain(table)) return countrysResultArray_ ? int(countrysResultArray_->size()) : 0;
    return section >= 0 && section < kSections ? int(countrysArray_[size_t(section)].size()) : 0;
}

std::string VellOstrelCountryPickerController::tableViewTitleForHeaderInSection(TableView& table, int section) {
    // An empty section gets no header title, though its letter stays in the side index.
    if (!isMain(table) || section < 0 || section >= kSections || countrysArray_[size_t(section)].empty()) return {};
    return section == 0 ? "常用" : countryIndexArray_[size_t(section)];
}

std::vector<std::string> VellOstrelCountryPickerController::sectionIndexTitlesForTableView(TableView& table) {
    return isMain(table) ? titleIndexArray_ : std::vector<std::string>{};
}

// Looks the title up instead of using the index, since the glass shifts the strip by one: "B" is
// at position 3 of the strip but is section 2.
int VellOstrelCountryPickerController::tableViewSectionForSectionIndexTitleAtIndex(TableView& table,
                                                                                   const std::string& title, int) {
    if (title == titleIndexArray_.front()) {
        // The glass shows the search bar and jumps to no section.
        table.setContentOffset({0, 0});
        return -1;
    }
    const auto it = std::find(countryIndexArray_.begin(), countryIndexArray_.end(), title);
    return it == countryIndexArray_.end() ? -1 : int(it - countryIndexArray_.begin());
}

// For the results table the section is ignored and the row counts through the hits. Null means
// that no entry is there, which callers must check.
VellOstrelCountryPickerController::Entry VellOstrelCountryPickerController::entryAt(const TableView& table,
                                                                                    IndexPath path) const {
    const std::vector<Entry>* list = nullptr;
    if (!isMain(table))
        list = countrysResultArray_ ? &*countrysResultArray_ : nullptr;
    else if (path.section >= 0 && path.section < kSections)
        list = &countrysArray_[size_t(path.section)];
    if (!list || path.row < 0 || path.row >= int(list->size())) return nullptr;
    return (*list)[size_t(path.row)];
}

std::shared_ptr<TableViewCell> VellOstrelCountryPickerController::tableViewCellForRowAtIndexPath(TableView& table,
                                                                                                IndexPath path) {
    auto cell = std::dynamic_pointer_cast<VellOstrelCountryPickerCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = std::make_shared<VellOstrelCountryPickerCell>(TableViewCellStyle::Default, kCellIdentifier);
        cell->textLabel()->setFont(
            pf::gfx::Font::fontWithNameSize(VellOstrelCountryPickerCell::kFontName, VellOstrelCountryPickerCell::kFontSize));
        // The highlight label is set up once, when the cell is made; a reused cell already has it.
        if (!isMain(table)) cell->setIsSearchCell(true);
    }
    const Entry entry = entryAt(table, path);
    const std::string text = entry ? entry->name() : std::string();
    cell->textLabel()->setText(text);
    if (const auto& label = cell->highlightLabel()) {
        label->setText(text);
        // The range is read from the entry itself, so the row marks the match the entry holds when
        // the cell is filled.
        if (entry) label->setHighlightRange({entry->matchResultPinYin().location, entry->matchResultPinYin().length});
    }
    return cell;
}

// For a search hit the path is a position in the results, not in the section lists. The delegate
// is held weakly; if it is gone, the tap only clears the selection.
void VellOstrelCountryPickerController::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath path) {
    table.deselectRowAtIndexPathAnimated(path, true);
    const Entry entry = entryAt(table, path);
    if (!entry) return;
    const std::string text = entry->name();
    if (auto d = cpdelegate_.lock()) d->countrySelectedAndShowStringIndexPath(callingCodeOfName(text), text, path);
}
