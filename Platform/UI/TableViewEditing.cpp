// TableView: selection, touches, scrolling to rows, editing and row and section updates.
#include <algorithm>

#include "Platform/Core/Log.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/SwipeGestureRecognizer.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/Touch.h"

namespace pf::ui {

using namespace gfx;

void TableView::selectRowAtIndexPathAnimatedScrollPosition(std::optional<IndexPath> p, bool animated,
                                                           TableViewScrollPosition position) {
    layoutIfNeeded();
    if (selected_ && selected_ != p)
        if (auto c = cellForRowAtIndexPath(*selected_)) c->setSelected(false);
    if (p && (p->section >= numberOfSections() || p->row >= numberOfRowsInSection(p->section))) p.reset();
    selected_ = p;
    if (!p) return;
    if (position != TableViewScrollPosition::None) scrollToRowAtIndexPathAtScrollPositionAnimated(*p, position, animated);
    if (auto c = cellForRowAtIndexPath(*p)) c->setSelected(true);
}

void TableView::deselectRowAtIndexPathAnimated(IndexPath p, bool) {
    if (selected_ != p) return;
    selected_.reset();
    if (auto c = cellForRowAtIndexPath(p)) c->setSelected(false);
}

void TableView::scrollToRowAtIndexPathAtScrollPositionAnimated(IndexPath p, TableViewScrollPosition position,
                                                               bool animated) {
    layoutIfNeeded();
    const Rect r = rectForRowAtIndexPath(p);
    if (r.isEmpty()) {
        pf::log::warn("table view: no row {} in section {} to scroll to", p.row, p.section);
        return;
    }
    const double h = bounds().height();
    Point o = contentOffset();
    switch (position) {
    case TableViewScrollPosition::Top: o.y = r.y(); break;
    case TableViewScrollPosition::Middle: o.y = r.midY() - h / 2; break;
    case TableViewScrollPosition::Bottom: o.y = r.maxY() - h; break;
    case TableViewScrollPosition::None:
        scrollRectToVisibleAnimated(r, animated);
        return;
    }
    o.y = std::clamp(o.y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffsetAnimated(o, animated);
    layoutIfNeeded();
}

void TableView::tapRowAtIndexPath(IndexPath p) {
    if (editing_ ? !allowsSelectionDuringEditing_ : !allowsSelection_) return;
    if (p.section >= numberOfSections() || p.row >= numberOfRowsInSection(p.section)) return;
    auto d = tableDelegate();
    std::optional<IndexPath> target = p;
    if (d) target = d->tableViewWillSelectRowAtIndexPath(*this, p);
    if (!target) return;
    if (selected_ && selected_ != target) {
        const IndexPath old = *selected_;
        std::optional<IndexPath> de = old;
        if (d) de = d->tableViewWillDeselectRowAtIndexPath(*this, old);
        if (de) {
            deselectRowAtIndexPathAnimated(*de, false);
            if (d) d->tableViewDidDeselectRowAtIndexPath(*this, *de);
        }
    }
    selectRowAtIndexPathAnimatedScrollPosition(target, false, TableViewScrollPosition::None);
    if (d) d->tableViewDidSelectRowAtIndexPath(*this, *target);
}

void TableView::touchesBeganWithEvent(const TouchSet& touches, const Event&) {
    if (touches.empty()) return;
    const Point at = (*touches.begin())->locationInView(this);
    highlighted_ = indexPathForRowAtPoint(at);
    if (confirming_ && highlighted_ != confirming_) {
        hideDeleteConfirmation();
        highlighted_.reset();
        return;
    }
    if (!highlighted_ || (editing_ ? !allowsSelectionDuringEditing_ : !allowsSelection_)) return;
    if (auto c = cellForRowAtIndexPath(*highlighted_)) {
        c->setHighlighted(true);
        highlightedCell_ = c;
    }
}

void TableView::endHighlight() {
    // The cell that was lit, wherever its row has gone meanwhile.
    if (auto c = highlightedCell_.lock()) c->setHighlighted(false);
    highlightedCell_.reset();
}

void TableView::touchesEndedWithEvent(const TouchSet& touches, const Event&) {
    auto p = highlighted_;
    highlighted_.reset();
    endHighlight();
    if (!p || touches.empty()) return;
    auto cell = cellForRowAtIndexPath(*p);
    const Point at = (*touches.begin())->locationInView(this);
    if (indexPathForRowAtPoint(at) != p) return;
    if (editing_ && cell && cell->editingStyle() == TableViewCellEditingStyle::MultiSelect) {
        toggleMultiSelection(*p);
        return;
    }
    if (editing_ && cell && cell->editingStyle() != TableViewCellEditingStyle::None &&
        cell->editingControlRect().containsPoint(cell->convertPointFromView(at, this))) {
        if (cell->editingStyle() == TableViewCellEditingStyle::Delete) {
            if (confirming_ == p) hideDeleteConfirmation();
            else showDeleteConfirmationForRowAtIndexPath(*p);
        } else if (auto ds = dataSource()) {
            ds->tableViewCommitEditingStyleForRowAtIndexPath(*this, TableViewCellEditingStyle::Insert, *p);
        }
        return;
    }
    if (confirming_ == p) return;
    tapRowAtIndexPath(*p);
}

void TableView::touchesCancelledWithEvent(const TouchSet&, const Event&) {
    endHighlight();
    highlighted_.reset();
}

void TableView::toggleMultiSelection(IndexPath p) {
    auto d = tableDelegate();
    const bool chosen = multiSelected_.count(p) > 0;
    std::optional<IndexPath> target = p;
    if (d) target = chosen ? d->tableViewWillDeselectRowAtIndexPath(*this, p) : d->tableViewWillSelectRowAtIndexPath(*this, p);
    if (!target || target->section >= numberOfSections() || target->row >= numberOfRowsInSection(target->section)) return;
    const bool select = multiSelected_.count(*target) == 0;
    if (select) multiSelected_.insert(*target);
    else multiSelected_.erase(*target);
    if (auto c = cellForRowAtIndexPath(*target)) c->setSelected(select);
    if (!d) return;
    if (select) d->tableViewDidSelectRowAtIndexPath(*this, *target);
    else d->tableViewDidDeselectRowAtIndexPath(*this, *target);
}

void TableView::onSwipe(const Value&) {
    if (editing_) return;
    for (auto& g : gestureRecognizers()) {
        auto s = std::dynamic_pointer_cast<SwipeGestureRecognizer>(g);
        if (!s || s->state() != GestureRecognizerState::Ended) continue;
        auto p = indexPathForRowAtPoint(s->locationInView(this));
        if (!p) return;
        auto ds = dataSource();
        auto d = tableDelegate();
        if (!ds || !ds->tableViewCanEditRowAtIndexPath(*this, *p)) return;
        if (d && d->tableViewEditingStyleForRowAtIndexPath(*this, *p) != TableViewCellEditingStyle::Delete) return;
        if (confirming_) {
            hideDeleteConfirmation();
            return;
        }
        if (d) d->tableViewWillBeginEditingRowAtIndexPath(*this, *p);
        showDeleteConfirmationForRowAtIndexPath(*p);
        return;
    }
}

void TableView::showDeleteConfirmationForRowAtIndexPath(IndexPath p) {
    hideDeleteConfirmation();
    auto cell = cellForRowAtIndexPath(p);
    if (!cell) return;
    auto d = tableDelegate();
    const std::string title = d ? d->tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(*this, p) : "删除";
    confirming_ = p;
    std::weak_ptr<TableViewCell> weakCell = cell;
    cell->showDeleteConfirmation(title, Action::bind<TableView>(sharedAs<TableView>(), [weakCell](TableView& t, const Value&) {
        auto c = weakCell.lock();
        if (auto at = c ? t.indexPathForCell(c.get()) : std::nullopt) t.commitDelete(*at);
    }));
}

void TableView::hideDeleteConfirmation() {
    if (!confirming_) return;
    const IndexPath p = *confirming_;
    confirming_.reset();
    if (auto it = visible_.find(p); it != visible_.end()) it->second->hideDeleteConfirmation();
    if (!editing_)
        if (auto d = tableDelegate()) d->tableViewDidEndEditingRowAtIndexPath(*this, p);
}

void TableView::commitDelete(IndexPath p) {
    auto ds = dataSource();
    if (!ds) return;
    if (auto it = visible_.find(p); it != visible_.end()) it->second->hideDeleteConfirmation();
    confirming_.reset();
    ds->tableViewCommitEditingStyleForRowAtIndexPath(*this, TableViewCellEditingStyle::Delete, p);
    if (!editing_)
        if (auto d = tableDelegate()) d->tableViewDidEndEditingRowAtIndexPath(*this, p);
}

void TableView::setEditingAnimated(bool on, bool animated) {
    if (editing_ == on) return;
    hideDeleteConfirmation();
    editing_ = on;
    if (!on) {
        for (auto& p : multiSelected_)
            if (auto it = visible_.find(p); it != visible_.end() && selected_ != p) it->second->setSelected(false);
        multiSelected_.clear();
    }
    for (auto& [p, c] : visible_) c->setEditingAnimated(on, animated);
    setNeedsLayout();
}

// ---- updates ----

void TableView::beginUpdates() { ++updateDepth_; }

void TableView::endUpdates() {
    if (updateDepth_ == 0) return;
    if (--updateDepth_ > 0) return;
    auto removed = std::move(pendingRemoved_);
    auto added = std::move(pendingAdded_);
    auto removedSections = std::move(pendingRemovedSections_);
    auto addedSections = std::move(pendingAddedSections_);
    const int delta = pendingSectionDelta_;
    pendingRemoved_.clear();
    pendingAdded_.clear();
    pendingRemovedSections_.clear();
    pendingAddedSections_.clear();
    pendingSectionDelta_ = 0;
    applyUpdates(delta, removed, added, removedSections, addedSections);
}

void TableView::insertRowsAtIndexPathsWithRowAnimation(const std::vector<IndexPath>& paths, TableViewRowAnimation) {
    beginUpdates();
    pendingAdded_.insert(pendingAdded_.end(), paths.begin(), paths.end());
    endUpdates();
}

void TableView::deleteRowsAtIndexPathsWithRowAnimation(const std::vector<IndexPath>& paths, TableViewRowAnimation) {
    beginUpdates();
    pendingRemoved_.insert(pendingRemoved_.end(), paths.begin(), paths.end());
    endUpdates();
}

void TableView::reloadRowsAtIndexPathsWithRowAnimation(const std::vector<IndexPath>& paths, TableViewRowAnimation) {
    endHighlight();
    highlighted_.reset();
    for (auto& p : paths) {
        auto it = visible_.find(p);
        if (it == visible_.end()) continue;
        enqueue(it->second);
        visible_.erase(it);
    }
    computeGeometry();
    layoutCells();
}

void TableView::insertSectionsWithRowAnimation(const std::vector<int>& sections, TableViewRowAnimation) {
    beginUpdates();
    pendingAddedSections_.insert(pendingAddedSections_.end(), sections.begin(), sections.end());
    pendingSectionDelta_ += int(sections.size());
    endUpdates();
}

void TableView::deleteSectionsWithRowAnimation(const std::vector<int>& sections, TableViewRowAnimation) {
    beginUpdates();
    pendingRemovedSections_.insert(pendingRemovedSections_.end(), sections.begin(), sections.end());
    pendingSectionDelta_ -= int(sections.size());
    endUpdates();
}

void TableView::reloadSectionsWithRowAnimation(const std::vector<int>& sections, TableViewRowAnimation) {
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (std::find(sections.begin(), sections.end(), it->first.section) != sections.end()) {
            enqueue(it->second);
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [k, v] : headers_) v->removeFromSuperview();
    headers_.clear();
    computeGeometry();
    layoutCells();
}

void TableView::applyUpdates(int sectionDelta, const std::vector<IndexPath>& removed,
                             const std::vector<IndexPath>& added, const std::vector<int>& removedSections,
                             const std::vector<int>& addedSections) {
    const std::vector<Section> before = sections_;
    hideDeleteConfirmation();
    // A finger resting on a row does not light the row that moves into its place.
    endHighlight();
    highlighted_.reset();
    computeGeometry();
    // The data source must already show the change: check the counts as the phone does.
    bool consistent = int(before.size()) + sectionDelta == numberOfSections();
    if (consistent && removedSections.empty() && addedSections.empty()) {
        for (int s = 0; s < numberOfSections(); ++s) {
            int expect = int(before[s].rows.size());
            for (auto& p : removed) expect -= p.section == s;
            for (auto& p : added) expect += p.section == s;
            if (expect != numberOfRowsInSection(s)) consistent = false;
        }
    }
    if (!consistent) pf::log::error("table view: rows or sections changed without matching counts; reloading");
    // Old row -> new row, for the cells and the selection that survive.
    auto remap = [&](IndexPath p) -> std::optional<IndexPath> {
        if (!consistent) return std::nullopt;
        if (std::find(removedSections.begin(), removedSections.end(), p.section) != removedSections.end())
            return std::nullopt;
        if (std::find(removed.begin(), removed.end(), p) != removed.end()) return std::nullopt;
        IndexPath q = p;
        for (int s : removedSections) q.section -= s < p.section;
        std::vector<int> sortedAdded = addedSections;
        std::sort(sortedAdded.begin(), sortedAdded.end());
        for (int s : sortedAdded) q.section += s <= q.section;
        for (auto& r : removed) q.row -= r.section == p.section && r.row < p.row;
        std::vector<IndexPath> sortedRows = added;
        std::sort(sortedRows.begin(), sortedRows.end());
        for (auto& a : sortedRows) q.row += a.section == q.section && a.row <= q.row;
        return q;
    };
    std::map<IndexPath, std::shared_ptr<TableViewCell>> kept;
    for (auto& [p, c] : visible_) {
        if (auto q = remap(p)) kept[*q] = c;
        else enqueue(c);
    }
    visible_ = std::move(kept);
    for (auto& [k, v] : headers_) v->removeFromSuperview();
    headers_.clear();
    if (selected_) selected_ = remap(*selected_);
    std::set<IndexPath> chosen;
    for (auto& p : multiSelected_)
        if (auto q = remap(p)) chosen.insert(*q);
    multiSelected_ = std::move(chosen);
    const Point o = contentOffset();
    if (o.y > maximumContentOffset().y) setContentOffset({o.x, maximumContentOffset().y});
    layoutCells();
    setNeedsLayout();
}

}  // namespace pf::ui
