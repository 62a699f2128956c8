// A scrolling list of sections of rows. Geometry comes from the delegate (or the table's
// heights), cells from the data source; only the rows in view have cells, and a cell that
// scrolls out waits in the reuse queue under its identifier. A tap on a row selects it
// (will/did select); in editing mode the round control or a swipe shows the delete
// confirmation, whose button commits the edit through the data source, and a tap on a
// multi-select row toggles it in the editing selection (will/did select or deselect), which
// ends with editing. A row lit under a finger goes dark when the touch ends or the rows change. Inserting and
// deleting rows or sections re-reads the counts; counts that do not add up are logged and
// the table reloads instead of going wrong.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/UI/IndexPath.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/TableViewDelegate.h"

namespace pf::ui {

class Label;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle };

class TableView : public ScrollView {
public:
    explicit TableView(const gfx::Rect& frame, TableViewStyle style = TableViewStyle::Plain);
    TableView() : TableView(gfx::Rect()) {}
    // The background of grouped tables, which grouped-style screens also use behind their forms.
    static gfx::Color groupedBackgroundColor();

    TableViewStyle style() const { return style_; }
    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<TableViewDataSource> d);
    std::shared_ptr<TableViewDelegate> tableDelegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TableViewDelegate> d);

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double h);
    double sectionHeaderHeight() const { return headerHeight_; }
    void setSectionHeaderHeight(double h);
    double sectionFooterHeight() const { return footerHeight_; }
    void setSectionFooterHeight(double h);
    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle s);
    const gfx::Color& separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const gfx::Color& c);
    const std::shared_ptr<View>& tableHeaderView() const { return tableHeader_; }
    void setTableHeaderView(std::shared_ptr<View> v);
    const std::shared_ptr<View>& tableFooterView() const { return tableFooter_; }
    void setTableFooterView(std::shared_ptr<View> v);
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> v);
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool on) { allowsSelection_ = on; }
    bool allowsSelectionDuringEditing() const { return allowsSelectionDuringEditing_; }
    void setAllowsSelectionDuringEditing(bool on) { allowsSelectionDuringEditing_ = on; }
    int sectionIndexMinimumDisplayRowCount() const { return indexMinRows_; }
    void setSectionIndexMinimumDisplayRowCount(int n) { indexMinRows_ = n; }

    void reloadData();
    int numberOfSections() const { return int(sections_.size()); }
    int numberOfRowsInSection(int section) const;
    gfx::Rect rectForSection(int section) const;
    gfx::Rect rectForRowAtIndexPath(IndexPath p) const;
    gfx::Rect rectForHeaderInSection(int section) const;
    gfx::Rect rectForFooterInSection(int section) const;
    std::optional<IndexPath> indexPathForRowAtPoint(gfx::Point p) const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
    std::vector<IndexPath> indexPathsForRowsInRect(const gfx::Rect& r) const;
    // The cell of a row in view; none for rows out of view.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(IndexPath p);
    std::vector<std::shared_ptr<TableViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleRows();
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
    size_t reuseQueueSize(const std::string& identifier) const;

    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    // The rows chosen with the multi-select marks while editing, in order.
    std::vector<IndexPath> indexPathsForSelectedRows() const {
        return std::vector<IndexPath>(multiSelected_.begin(), multiSelected_.end());
    }
    // Selects without asking or telling the delegate, as the phone does.
    void selectRowAtIndexPathAnimatedScrollPosition(std::optional<IndexPath> p, bool animated,
                                                    TableViewScrollPosition position);
    void deselectRowAtIndexPathAnimated(IndexPath p, bool animated);
    void scrollToRowAtIndexPathAtScrollPositionAnimated(IndexPath p, TableViewScrollPosition position, bool animated);
    // A tap on a row, as a finger does it: will-select, select, did-select.
    void tapRowAtIndexPath(IndexPath p);

    bool isEditing() const { return editing_; }
    void setEditing(bool on) { setEditingAnimated(on, false); }
    void setEditingAnimated(bool on, bool animated);
    // The row showing its delete button, if any.
    std::optional<IndexPath> rowShowingDeleteConfirmation() const { return confirming_; }
    void showDeleteConfirmationForRowAtIndexPath(IndexPath p);
    void hideDeleteConfirmation();

    void beginUpdates();
    void endUpdates();
    void insertRowsAtIndexPathsWithRowAnimation(const std::vector<IndexPath>& paths, TableViewRowAnimation a);
    void deleteRowsAtIndexPathsWithRowAnimation(const std::vector<IndexPath>& paths, TableViewRowAnimation a);
    void reloadRowsAtIndexPathsWithRowAnimation(const std::vector<IndexPath>& paths, TableViewRowAnimation a);
    void insertSectionsWithRowAnimation(const std::vector<int>& sections, TableViewRowAnimation a);
    void deleteSectionsWithRowAnimation(const std::vector<int>& sections, TableViewRowAnimation a);
    void reloadSectionsWithRowAnimation(const std::vector<int>& sections, TableViewRowAnimation a);

    const std::vector<std::string>& sectionIndexTitles() const { return indexTitles_; }
    // The index strip, while shown (a search over the table hides it).
    bool isShowingSectionIndex() const;
    void setSectionIndexHidden(bool hidden);
    // A touch on the index strip at that title.
    void touchSectionIndexAt(int index);

    void layoutSubviews() override;
    void touchesBeganWithEvent(const TouchSet& touches, const Event& event) override;
    void touchesEndedWithEvent(const TouchSet& touches, const Event& event) override;
    void touchesCancelledWithEvent(const TouchSet& touches, const Event& event) override;

protected:
    void contentOffsetDidChange() override { setNeedsLayout(); }

private:
    struct Section {
        double header = 0, footer = 0;
        std::vector<double> rows;
        double top = 0;  // of the header
        std::string headerTitle, footerTitle;
        double height() const;
    };
    void computeGeometry();
    void layoutCells();
    void layoutHeaders();
    void placeCell(TableViewCell& cell, IndexPath p);
    void enqueue(const std::shared_ptr<TableViewCell>& cell);
    void dropAllCells();
    void applyUpdates(int sectionDelta, const std::vector<IndexPath>& removed, const std::vector<IndexPath>& added,
                      const std::vector<int>& removedSections, const std::vector<int>& addedSections);
    void commitDelete(IndexPath p);
    void toggleMultiSelection(IndexPath p);
    void endHighlight();
    double contentWidth() const;
    std::shared_ptr<View> headerViewFor(int section, bool footer);
    void onSwipe(const Value& recognizer);

    TableViewStyle style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> delegate_;
    double rowHeight_ = 44;
    double headerHeight_;
    double footerHeight_;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    gfx::Color separatorColor_ = gfx::Color::colorWithWhiteAlpha(0.88, 1);
    std::shared_ptr<View> tableHeader_, tableFooter_, backgroundView_;
    bool allowsSelection_ = true;
    bool allowsSelectionDuringEditing_ = false;
    int indexMinRows_ = 0;
    std::vector<Section> sections_;
    std::vector<std::string> indexTitles_;
    std::shared_ptr<View> indexView_;
    bool indexHidden_ = false;
    bool loaded_ = false;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> reuse_;
    std::map<std::pair<int, bool>, std::shared_ptr<View>> headers_;
    std::optional<IndexPath> selected_, highlighted_, confirming_;
    std::weak_ptr<TableViewCell> highlightedCell_;
    std::set<IndexPath> multiSelected_;
    bool editing_ = false;
    int updateDepth_ = 0;
    int pendingSectionDelta_ = 0;
    std::vector<IndexPath> pendingRemoved_, pendingAdded_;
    std::vector<int> pendingRemovedSections_, pendingAddedSections_;
};

}  // namespace pf::ui
