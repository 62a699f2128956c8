#include "Platform/UI/TableView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Log.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/SwipeGestureRecognizer.h"
#include "Platform/UI/TableSectionIndexView.h"
#include "Platform/UI/Touch.h"

namespace pf::ui {

using namespace gfx;

namespace {
constexpr double kGroupInset = 9;
constexpr double kIndexWidth = 30;
const Color kGroupedBackground = Color::colorWithRGB255(197, 204, 212);
}  // namespace

double TableView::Section::height() const {
    double h = header + footer;
    for (double r : rows) h += r;
    return h;
}

TableView::TableView(const Rect& frame, TableViewStyle style)
    : ScrollView(frame), style_(style), headerHeight_(style == TableViewStyle::Grouped ? 10 : 22),
      footerHeight_(style == TableViewStyle::Grouped ? 10 : 22) {
    setBackgroundColor(style == TableViewStyle::Grouped ? kGroupedBackground : Color::whiteColor());
    setAlwaysBounceVertical(true);
}

Color TableView::groupedBackgroundColor() { return kGroupedBackground; }

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> d) {
    dataSource_ = std::move(d);
    loaded_ = false;
    setNeedsLayout();
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> d) {
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(d.lock()));
    delegate_ = std::move(d);
    loaded_ = false;
    setNeedsLayout();
    if (!std::any_of(gestureRecognizers().begin(), gestureRecognizers().end(),
                     [](auto& g) { return std::dynamic_pointer_cast<SwipeGestureRecognizer>(g) != nullptr; })) {
        auto swipe = std::make_shared<SwipeGestureRecognizer>();
        swipe->setDirection(SwipeDirection::Left | SwipeDirection::Right);
        swipe->addTargetAction(Action(sharedAs<TableView>(), &TableView::onSwipe));
        addGestureRecognizer(swipe);
    }
}

void TableView::setRowHeight(double h) {
    rowHeight_ = h;
    if (loaded_) reloadData();
}
void TableView::setSectionHeaderHeight(double h) {
    headerHeight_ = h;
    if (loaded_) reloadData();
}
void TableView::setSectionFooterHeight(double h) {
    footerHeight_ = h;
    if (loaded_) reloadData();
}
void TableView::setSeparatorStyle(TableViewCellSeparatorStyle s) {
    separatorStyle_ = s;
    setNeedsLayout();
}
void TableView::setSeparatorColor(const Color& c) {
    separatorColor_ = c;
    setNeedsLayout();
}

void TableView::setTableHeaderView(std::shared_ptr<View> v) {
    if (tableHeader_) tableHeader_->removeFromSuperview();
    tableHeader_ = std::move(v);
    if (tableHeader_) addSubview(tableHeader_);
    if (loaded_) computeGeometry();
    setNeedsLayout();
}

void TableView::setTableFooterView(std::shared_ptr<View> v) {
    if (tableFooter_) tableFooter_->removeFromSuperview();
    tableFooter_ = std::move(v);
    if (tableFooter_) addSubview(tableFooter_);
    if (loaded_) computeGeometry();
    setNeedsLayout();
}

void TableView::setBackgroundView(std::shared_ptr<View> v) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(v);
    if (backgroundView_) insertSubviewAtIndex(backgroundView_, 0);
    setNeedsLayout();
}

void TableView::dropAllCells() {
    for (auto& [p, cell] : visible_) enqueue(cell);
    visible_.clear();
    for (auto& [k, v] : headers_) v->removeFromSuperview();
    headers_.clear();
}

void TableView::reloadData() {
    endHighlight();
    highlighted_.reset();
    dropAllCells();
    hideDeleteConfirmation();
    computeGeometry();
    const auto gone = [&](IndexPath p) {
        return p.section >= numberOfSections() || p.row >= numberOfRowsInSection(p.section);
    };
    if (selected_ && gone(*selected_)) selected_.reset();
    std::erase_if(multiSelected_, gone);
    loaded_ = true;
    setNeedsLayout();
    layoutCells();
}

void TableView::computeGeometry() {
    auto ds = dataSource();
    auto d = tableDelegate();
    sections_.clear();
    indexTitles_.clear();
    const int count = ds ? std::max(0, ds->numberOfSectionsInTableView(*this)) : 0;
    double y = tableHeader_ ? tableHeader_->bounds().height() : 0;
    int totalRows = 0;
    for (int s = 0; s < count; ++s) {
        Section sec;
        sec.headerTitle = ds->tableViewTitleForHeaderInSection(*this, s);
        sec.footerTitle = ds->tableViewTitleForFooterInSection(*this, s);
        double h = d ? d->tableViewHeightForHeaderInSection(*this, s) : TableViewDelegate::kUseDefault;
        if (h < 0) {
            const bool has = !sec.headerTitle.empty() || (d && d->tableViewViewForHeaderInSection(*this, s));
            h = has ? (style_ == TableViewStyle::Grouped ? 36 : headerHeight_) : (style_ == TableViewStyle::Grouped ? headerHeight_ : 0);
        }
        sec.header = h;
        double f = d ? d->tableViewHeightForFooterInSection(*this, s) : TableViewDelegate::kUseDefault;
        if (f < 0) {
            const bool has = !sec.footerTitle.empty() || (d && d->tableViewViewForFooterInSection(*this, s));
            f = has ? (style_ == TableViewStyle::Grouped ? 36 : footerHeight_) : (style_ == TableViewStyle::Grouped ? footerHeight_ : 0);
        }
        sec.footer = f;
        const int rows = std::max(0, ds->tableViewNumberOfRowsInSection(*this, s));
        totalRows += rows;
        for (int r = 0; r < rows; ++r) {
            double rh = d ? d->tableViewHeightForRowAtIndexPath(*this, {s, r}) : TableViewDelegate::kUseDefault;
            sec.rows.push_back(rh < 0 ? rowHeight_ : rh);
        }
        sec.top = y;
        y += sec.height();
        sections_.push_back(std::move(sec));
    }
    if (tableFooter_) y += tableFooter_->bounds().height();
    if (ds && totalRows >= indexMinRows_) indexTitles_ = ds->sectionIndexTitlesForTableView(*this);
    setContentSize({bounds().width(), y});
}

int TableView::numberOfRowsInSection(int section) const {
    if (section < 0 || section >= numberOfSections()) return 0;
    return int(sections_[section].rows.size());
}

double TableView::contentWidth() const {
    return bounds().width() - (indexTitles_.empty() ? 0 : kIndexWidth);
}

Rect TableView::rectForSection(int s) const {
    if (s < 0 || s >= numberOfSections()) return Rect();
    return Rect(0, sections_[s].top, bounds().width(), sections_[s].height());
}

Rect TableView::rectForHeaderInSection(int s) const {
    if (s < 0 || s >= numberOfSections()) return Rect();
    return Rect(0, sections_[s].top, bounds().width(), sections_[s].header);
}

Rect TableView::rectForFooterInSection(int s) const {
    if (s < 0 || s >= numberOfSections()) return Rect();
    const Section& sec = sections_[s];
    return Rect(0, sec.top + sec.height() - sec.footer, bounds().width(), sec.footer);
}

Rect TableView::rectForRowAtIndexPath(IndexPath p) const {
    if (p.section < 0 || p.section >= numberOfSections() || p.row < 0 || p.row >= numberOfRowsInSection(p.section))
        return Rect();
    const Section& sec = sections_[p.section];
    double y = sec.top + sec.header;
    for (int r = 0; r < p.row; ++r) y += sec.rows[r];
    if (style_ == TableViewStyle::Grouped) return Rect(kGroupInset, y, contentWidth() - 2 * kGroupInset, sec.rows[p.row]);
    return Rect(0, y, contentWidth(), sec.rows[p.row]);
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point p) const {
    for (int s = 0; s < numberOfSections(); ++s) {
        const Section& sec = sections_[s];
        if (p.y < sec.top || p.y >= sec.top + sec.height()) continue;
        double y = sec.top + sec.header;
        for (int r = 0; r < int(sec.rows.size()); ++r) {
            if (p.y >= y && p.y < y + sec.rows[r]) return IndexPath{s, r};
            y += sec.rows[r];
        }
    }
    return std::nullopt;
}

std::vector<IndexPath> TableView::indexPathsForRowsInRect(const Rect& rect) const {
    std::vector<IndexPath> out;
    for (int s = 0; s < numberOfSections(); ++s) {
        const Section& sec = sections_[s];
        if (sec.top > rect.maxY() || sec.top + sec.height() < rect.y()) continue;
        double y = sec.top + sec.header;
        for (int r = 0; r < int(sec.rows.size()); ++r) {
            if (y < rect.maxY() && y + sec.rows[r] > rect.y()) out.push_back({s, r});
            y += sec.rows[r];
        }
    }
    return out;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const {
    for (auto& [p, c] : visible_)
        if (c.get() == cell) return p;
    return std::nullopt;
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(IndexPath p) {
    layoutIfNeeded();
    auto it = visible_.find(p);
    return it == visible_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() {
    layoutIfNeeded();
    std::vector<std::shared_ptr<TableViewCell>> out;
    for (auto& [p, c] : visible_) out.push_back(c);
    return out;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
    layoutIfNeeded();
    std::vector<IndexPath> out;
    for (auto& [p, c] : visible_) out.push_back(p);
    return out;
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
    auto it = reuse_.find(identifier);
    if (it == reuse_.end() || it->second.empty()) return nullptr;
    auto cell = it->second.back();
    it->second.pop_back();
    cell->prepareForReuse();
    return cell;
}

size_t TableView::reuseQueueSize(const std::string& identifier) const {
    auto it = reuse_.find(identifier);
    return it == reuse_.end() ? 0 : it->second.size();
}

void TableView::enqueue(const std::shared_ptr<TableViewCell>& cell) {
    cell->removeFromSuperview();
    if (!cell->reuseIdentifier().empty()) reuse_[cell->reuseIdentifier()].push_back(cell);
}

void TableView::placeCell(TableViewCell& cell, IndexPath p) {
    cell.setFrame(rectForRowAtIndexPath(p));
    const int rows = numberOfRowsInSection(p.section);
    if (style_ == TableViewStyle::Grouped) {
        cell.setGroupPosition(rows == 1 ? TableViewCellGroupPosition::Single
                              : p.row == 0 ? TableViewCellGroupPosition::Top
                              : p.row == rows - 1 ? TableViewCellGroupPosition::Bottom
                                                  : TableViewCellGroupPosition::Middle);
    }
    cell.setSeparator(separatorStyle_, separatorColor_);
}

void TableView::layoutCells() {
    auto ds = dataSource();
    if (!ds) return;
    const Rect view = bounds();
    std::vector<IndexPath> want = indexPathsForRowsInRect(view);
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (!std::binary_search(want.begin(), want.end(), it->first)) {
            if (confirming_ == it->first) confirming_.reset();
            enqueue(it->second);
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    auto d = tableDelegate();
    for (const IndexPath& p : want) {
        auto found = visible_.find(p);
        if (found != visible_.end()) {
            placeCell(*found->second, p);
            continue;
        }
        auto cell = ds->tableViewCellForRowAtIndexPath(*this, p);
        if (!cell) {
            pf::log::error("table view: the data source gave no cell for row {} of section {}", p.row, p.section);
            cell = std::make_shared<TableViewCell>();
        }
        const auto style = d ? d->tableViewEditingStyleForRowAtIndexPath(*this, p) : TableViewCellEditingStyle::Delete;
        const bool editable = ds->tableViewCanEditRowAtIndexPath(*this, p);
        cell->setEditingStyle(editable ? style : TableViewCellEditingStyle::None);
        // An editable row moves its content right while editing, with or without a control
        // (a screen may draw its own selection mark there), unless the delegate says not to.
        cell->setTableIndentsWhileEditing(editable && (!d || d->tableViewShouldIndentWhileEditingRowAtIndexPath(*this, p)));
        cell->setEditing(editing_);
        cell->setSelected(selected_ == p || multiSelected_.count(p) > 0);
        placeCell(*cell, p);
        if (d) d->tableViewWillDisplayCellForRowAtIndexPath(*this, *cell, p);
        if (tableHeader_) insertSubviewBelowSubview(cell, tableHeader_);
        else addSubview(cell);
        visible_[p] = cell;
    }
}

std::shared_ptr<View> TableView::headerViewFor(int s, bool footer) {
    auto key = std::make_pair(s, footer);
    auto it = headers_.find(key);
    if (it != headers_.end()) return it->second;
    auto d = tableDelegate();
    std::shared_ptr<View> v = d ? (footer ? d->tableViewViewForFooterInSection(*this, s)
                                          : d->tableViewViewForHeaderInSection(*this, s))
                                : nullptr;
    const std::string& title = footer ? sections_[s].footerTitle : sections_[s].headerTitle;
    if (!v && !title.empty()) {
        auto l = std::make_shared<Label>();
        l->setText(title);
        if (style_ == TableViewStyle::Grouped) {
            l->setBackgroundColor(Color::clearColor());
            l->setFont(footer ? Font::systemFontOfSize(15) : Font::boldSystemFontOfSize(17));
            l->setTextColor(Color::colorWithRGB255(76, 86, 108));
            l->setShadowColor(Color::whiteColor());
            l->setShadowOffset({0, 1});
            l->setTextAlignment(footer ? TextAlignment::Center : TextAlignment::Left);
        } else {
            l->setBackgroundColor(Color::colorWithRGB255(150, 162, 176, 0.92));
            l->setFont(Font::boldSystemFontOfSize(18));
            l->setTextColor(Color::whiteColor());
            l->setShadowColor(Color::colorWithWhiteAlpha(0.3, 1));
            l->setShadowOffset({0, 1});
        }
        v = l;
    }
    if (v) headers_[key] = v;
    return v;
}

void TableView::layoutHeaders() {
    const Rect view = bounds();
    for (int s = 0; s < numberOfSections(); ++s) {
        for (bool footer : {false, true}) {
            const Rect r = footer ? rectForFooterInSection(s) : rectForHeaderInSection(s);
            const auto key = std::make_pair(s, footer);
            if (r.height() <= 0 || !r.intersects(view.insetBy(0, -r.height()))) {
                if (auto it = headers_.find(key); it != headers_.end()) {
                    it->second->removeFromSuperview();
                    headers_.erase(it);
                }
                continue;
            }
            auto v = headerViewFor(s, footer);
            if (!v) continue;
            Rect at = r;
            at.size.width = contentWidth();
            if (style_ == TableViewStyle::Grouped && std::dynamic_pointer_cast<Label>(v)) {
                at = Rect(19, r.y(), contentWidth() - 38, r.height());
            } else if (style_ == TableViewStyle::Plain && !footer) {
                // Plain headers stay at the top while their section scrolls under them.
                const Rect sec = rectForSection(s);
                const double top = view.y() + contentInset().top;
                at.origin.y = std::clamp(top, r.y(), std::max(r.y(), sec.maxY() - r.height()));
            }
            v->setFrame(at);
            if (v->superview().get() != this) addSubview(v);
            else bringSubviewToFront(v);
        }
    }
}

void TableView::layoutSubviews() {
    if (!loaded_) reloadData();
    const Rect b = bounds();
    if (backgroundView_) backgroundView_->setFrame(b);
    if (tableHeader_) tableHeader_->setFrame(Rect(0, 0, b.width(), tableHeader_->bounds().height()));
    if (tableFooter_) {
        const double y = sections_.empty() ? (tableHeader_ ? tableHeader_->bounds().height() : 0)
                                           : sections_.back().top + sections_.back().height();
        tableFooter_->setFrame(Rect(0, y, b.width(), tableFooter_->bounds().height()));
    }
    layoutCells();
    layoutHeaders();
    if (!indexTitles_.empty() && !indexHidden_) {
        auto iv = std::dynamic_pointer_cast<TableSectionIndexView>(indexView_);
        if (!iv) {
            iv = std::make_shared<TableSectionIndexView>();
            iv->onTouch = [weak = std::weak_ptr<TableView>(sharedAs<TableView>())](int i) {
                if (auto self = weak.lock()) self->touchSectionIndexAt(i);
            };
            indexView_ = iv;
        }
        iv->setTitles(indexTitles_);
        iv->setFrame(Rect(b.maxX() - kIndexWidth, b.y(), kIndexWidth, b.height()));
        if (iv->superview().get() != this) addSubview(iv);
        else bringSubviewToFront(iv);
    } else if (indexView_) {
        indexView_->removeFromSuperview();
    }
    ScrollView::layoutSubviews();
}

bool TableView::isShowingSectionIndex() const { return indexView_ && indexView_->superview().get() == this; }

void TableView::setSectionIndexHidden(bool hidden) {
    if (hidden == indexHidden_) return;
    indexHidden_ = hidden;
    setNeedsLayout();
}

void TableView::touchSectionIndexAt(int index) {
    auto ds = dataSource();
    if (!ds || index < 0 || index >= int(indexTitles_.size())) return;
    const int s = ds->tableViewSectionForSectionIndexTitleAtIndex(*this, indexTitles_[index], index);
    if (s < 0 || s >= numberOfSections()) return;
    // The section's header goes to the top (as far as the content allows).
    const Point top{contentOffset().x, sections_[s].top - contentInset().top};
    setContentOffset({top.x, std::min(top.y, maximumContentOffset().y)});
}

}  // namespace pf::ui
