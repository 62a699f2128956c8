// Where a table view gets its sections, rows and cells; only the row count and the cells
// are required.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/UI/IndexPath.h"

namespace pf::ui {

class TableView;
class TableViewCell;

// MultiSelect: a round mark left of each row while editing, filled while the row is selected;
// a tap on the row toggles its selection instead of asking for a delete.
enum class TableViewCellEditingStyle { None, Delete, Insert, MultiSelect };

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView&) { return 1; }
    virtual int tableViewNumberOfRowsInSection(TableView&, int section) = 0;
    virtual std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView&, IndexPath) = 0;
    // Empty: no title.
    virtual std::string tableViewTitleForHeaderInSection(TableView&, int) { return {}; }
    virtual std::string tableViewTitleForFooterInSection(TableView&, int) { return {}; }
    // The letters down the right edge; a touch on one asks which section it stands for.
    virtual std::vector<std::string> sectionIndexTitlesForTableView(TableView&) { return {}; }
    virtual int tableViewSectionForSectionIndexTitleAtIndex(TableView&, const std::string&, int index) {
        return index;
    }
    virtual bool tableViewCanEditRowAtIndexPath(TableView&, IndexPath) { return true; }
    virtual bool tableViewCanMoveRowAtIndexPath(TableView&, IndexPath) { return false; }
    virtual void tableViewCommitEditingStyleForRowAtIndexPath(TableView&, TableViewCellEditingStyle, IndexPath) {}
    virtual void tableViewMoveRowAtIndexPathToIndexPath(TableView&, IndexPath, IndexPath) {}
};

}  // namespace pf::ui
