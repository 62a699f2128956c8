// The picker's search: letters by name and reading (match type 1), digits by the keypad
// (match type 2), over the letter sections only.
#include "Classes/Common/Extension/StringStrup.h"
#include "Classes/Kernel/Contacts/NvT9SearchBaseClass.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/UI/Sync/VellOstrelCountryPickerController.h"
#include "Classes/UI/UIBase/Widget/NvSearchBar.h"

using namespace pf::ui;

namespace {
constexpr int32_t kMatchLetters = 1;
constexpr int32_t kMatchKeypad = 2;
}  // namespace

// Carries the main table's editing and separator settings over to the results table, so both look
// and behave alike. The result list starts present but empty, giving no rows until text is typed.
void VellOstrelCountryPickerController::searchDisplayControllerWillBeginSearch(SearchDisplayController& controller) {
    auto& results = *controller.searchResultsTableView();
    results.setEditingAnimated(tableView_->isEditing(), false);
    results.setSeparatorStyle(tableView_->separatorStyle());
    results.setAllowsSelectionDuringEditing(tableView_->allowsSelectionDuringEditing());
    countrysResultArray_.emplace();
    // Paired with the unregistering when the search ends.
    registerT9Keyboard(*searchBar_->textField());
}

void VellOstrelCountryPickerController::searchDisplayControllerWillEndSearch(SearchDisplayController&) {
    countrysResultArray_.reset();
    unRegisterT9Keyboard();
}

bool VellOstrelCountryPickerController::searchDisplayControllerShouldReloadTableForSearchString(
    SearchDisplayController&, const std::string& text) {
    updateCountrySearchKey(text);
    // The hits are already replaced by now, so the reload this asks for shows the new ones.
    return true;
}

// Old hits are cleared first, so an empty text, a missing address book or an empty search list
// leaves no rows. The list is created if needed, since this can also be called outside a search.
void VellOstrelCountryPickerController::updateCountrySearchKey(const std::string& text) {
    if (!countrysResultArray_) countrysResultArray_.emplace();
    countrysResultArray_->clear();
    if (text.empty() || !gVellABAddressBook || countrysSearchArray_.empty()) return;
    const int32_t type = StringStrup::isNumericStr(text) ? kMatchKeypad : kMatchLetters;
    countrysResultArray_ =
        gVellABAddressBook->filteredExpressRecordsWithStringInRecordsMatchType(text, countrysSearchArray_, type).entries();
}
