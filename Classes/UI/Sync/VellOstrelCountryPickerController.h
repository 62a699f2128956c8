#pragma once
// The calling-code picker: countries and regions with their codes under "常用" and the
// letters A to Z, a side index and a search over the letter sections, handing the choice to
// its delegate. The list is six built-in common entries plus the lines of
// "resource/html/internationalCode.txt" ("name code lengths section", single blanks; section
// "*" is the common one); malformed lines are skipped. Built-in entries are marked as such
// and come first in the common section.
//
// Split: VellOstrelCountryPickerController.cpp (list, rows, choice),
// VellOstrelCountryPickerSearch.cpp (search display).
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/UI/Sync/VellOstrelBaseViewController.h"
#include "Classes/UI/Sync/VellOstrelCountryPickerDelegate.h"
#include "Platform/UI/SearchDisplayController.h"
#include "Platform/UI/SearchDisplayDelegate.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/TableViewDelegate.h"

class NvSearchBar;
class NvT9SearchBaseClass;

class VellOstrelCountryPickerController : public VellOstrelBaseViewController,
                                          public pf::ui::TableViewDataSource,
                                          public pf::ui::TableViewDelegate,
                                          public pf::ui::SearchDisplayDelegate {
public:
    using Entry = std::shared_ptr<NvT9SearchBaseClass>;
    static constexpr int kSections = 27;
    static constexpr const char* kListFile = "resource/html/internationalCode.txt";
    static constexpr const char* kSectionLetters = "*ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr const char* kCellIdentifier = "BaseCell";

    // One parsed line: the entry's name ("中国(+86)") and its section (0 common, 1 "A" ...).
    struct Country {
        std::string name;
        int section = 0;
        bool builtIn = false;
    };
    static std::optional<Country> parseLine(const std::string& line);
    // The built-ins, then the lines of `text` that parse.
    static std::vector<Country> countriesFromText(const std::string& text);
    // "+86" of "中国(+86)"; empty without a "+".
    static std::string callingCodeOfName(const std::string& name);

    void setCpdelegate(std::weak_ptr<VellOstrelCountryPickerDelegate> d) { cpdelegate_ = std::move(d); }
    void setAutoSelectIndexPath(std::optional<pf::ui::IndexPath> p) { autoSelectIndexPath_ = p; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfSectionsInTableView(pf::ui::TableView& table) override;
    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView& table, int section) override;
    std::string tableViewTitleForHeaderInSection(pf::ui::TableView& table, int section) override;
    std::vector<std::string> sectionIndexTitlesForTableView(pf::ui::TableView& table) override;
    int tableViewSectionForSectionIndexTitleAtIndex(pf::ui::TableView& table, const std::string& title,
                                                    int index) override;
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView& table,
                                                                          pf::ui::IndexPath path) override;
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath path) override;

    void searchDisplayControllerWillBeginSearch(pf::ui::SearchDisplayController& controller) override;
    void searchDisplayControllerWillEndSearch(pf::ui::SearchDisplayController& controller) override;
    bool searchDisplayControllerShouldReloadTableForSearchString(pf::ui::SearchDisplayController& controller,
                                                                 const std::string& text) override;
    void updateCountrySearchKey(const std::string& text);

    const std::shared_ptr<pf::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<NvSearchBar>& searchBar() const { return searchBar_; }
    const std::shared_ptr<pf::ui::SearchDisplayController>& searchController() const { return searchController_; }
    const std::vector<Entry>& section(int s) const { return countrysArray_[size_t(s)]; }
    const std::vector<Entry>& countrysSearchArray() const { return countrysSearchArray_; }
    const std::optional<std::vector<Entry>>& countrysResultArray() const { return countrysResultArray_; }

private:
    std::shared_ptr<VellOstrelCountryPickerController> self() {
        return sharedAs<VellOstrelCountryPickerController>();
    }
    bool isMain(const pf::ui::TableView& table) const { return &table == tableView_.get(); }
    Entry entryAt(const pf::ui::TableView& table, pf::ui::IndexPath path) const;
    void buildList();

    std::weak_ptr<VellOstrelCountryPickerDelegate> cpdelegate_;
    std::optional<pf::ui::IndexPath> autoSelectIndexPath_;
    std::shared_ptr<pf::ui::TableView> tableView_;
    std::shared_ptr<NvSearchBar> searchBar_;
    std::shared_ptr<pf::ui::SearchDisplayController> searchController_;
    std::vector<std::string> countryIndexArray_, titleIndexArray_;
    std::array<std::vector<Entry>, kSections> countrysArray_;
    std::vector<Entry> countrysSearchArray_;
    std::optional<std::vector<Entry>> countrysResultArray_;
};
