#include "Classes/UI/UIMessage/NvGroupMembersHeadShowView.h"

#include <cmath>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/UI/UIBase/Widget/NvStyledPageControl.h"
#include "Classes/UI/UIMessage/NvGroupMemberCell.h"
#include "Classes/UI/UIMessage/NvTouchImageView.h"
#include "Platform/UI/ImageView.h"

using pf::gfx::Rect;

namespace {
constexpr double kSide = 9;
constexpr double kCellWidth = 55, kCellHeight = 72, kMargin = 15;
}  // namespace

std::shared_ptr<NvGroupMembersHeadShowView> NvGroupMembersHeadShowView::initWithPositionMemberCountCellDelegate(
    pf::gfx::Point origin, const std::vector<std::string>& members, std::weak_ptr<NvGroupMemberCellDelegate> delegate) {
    auto grid = std::make_shared<NvGroupMembersHeadShowView>();
    grid->cellDelegate_ = std::move(delegate);
    grid->setFrame({origin.x, origin.y, 320, 0});
    grid->backgroundView_ = std::make_shared<pf::ui::ImageView>(Rect{});
    grid->addSubview(grid->backgroundView_);
    auto scroll = std::make_shared<pf::ui::ScrollView>(Rect{});
    scroll->setPagingEnabled(true);
    scroll->setBackgroundColor(pf::gfx::Color::clearColor());
    scroll->setShowsHorizontalScrollIndicator(false);
    scroll->setShowsVerticalScrollIndicator(false);
    scroll->setScrollEnabled(false);
    scroll->setDelegate(grid);
    grid->headScrollView_ = scroll;
    grid->addSubview(scroll);
    grid->pageControl_ = std::make_shared<NvStyledPageControl>(Rect{});
    grid->pageControl_->addTargetActionForControlEvents(pf::Action(grid, &NvGroupMembersHeadShowView::scrollToNext),
                                                        pf::ui::ControlEvent::ValueChanged);
    grid->pageControl_->setNumberOfPages(0);
    grid->pageControl_->setCurrentPage(0);
    grid->pageControl_->setUserInteractionEnabled(false);
    grid->addSubview(grid->pageControl_);
    grid->setMembersArray(members);
    return grid;
}

void NvGroupMembersHeadShowView::setMembersArray(const std::vector<std::string>& members) {
    membersArray_ = members;
    if (!membersArray_.empty()) reloadImageWithMembers();
}

void NvGroupMembersHeadShowView::reloadImageWithMembers() {
    const int n = int(membersArray_.size());
    const int pages = n / kCellsPerPage + (n % kCellsPerPage ? 1 : 0);
    const double h = n < 5 ? 98 : 192;
    const auto origin = frame().origin;
    setFrame({origin.x, origin.y, 320, h + (pages >= 2 ? 14 : 0)});

    backgroundView_->setFrame({kSide, 0, kPageWidth, h});
    backgroundView_->setBackgroundColor(pf::gfx::Color::blackColor());
    backgroundView_->setImage(ObrImagePool::defaultPool().IconImageForNameCache(
        std::string("GroupMember/") + (n <= 4 ? "bg_small.png" : "bg_big.png"), true));

    headScrollView_->setFrame({kSide, 0, kPageWidth, h});
    headScrollView_->setScrollEnabled(pages > 1);
    headScrollView_->setContentSize({kPageWidth * pages, h});
    for (const auto& old : std::vector(headScrollView_->subviews())) old->removeFromSuperview();

    headCellViews_.clear();
    for (int k = 0; k < pages; ++k) {
        auto page = std::make_shared<pf::ui::View>(Rect{kPageWidth * k, 0, kPageWidth, h});
        page->setTag(k);
        const auto first = membersArray_.begin() + k * kCellsPerPage;
        const auto last = k == pages - 1 ? membersArray_.end() : first + kCellsPerPage;
        loadOnePageCellsToPageView({first, last}, *page);
        headScrollView_->addSubview(page);
    }

    if (pages < 2) {
        pageControl_->setFrame({});
        pageControl_->setUserInteractionEnabled(false);
    } else {
        pageControl_->setFrame({kSide, h + 4, kPageWidth, 10});
        pageControl_->setNumberOfPages(pages);
        pageControl_->setCurrentPage(0);
        pageControl_->setUserInteractionEnabled(true);
    }
}

void NvGroupMembersHeadShowView::loadOnePageCellsToPageView(const std::vector<std::string>& entries,
                                                            pf::ui::View& page) {
    const double w = page.frame().size.width, h = page.frame().size.height;
    for (size_t i = 0; i < entries.size(); ++i) {
        const double x = kMargin + double(i % 4) * (kCellWidth + (w - 250) / 3);
        const double y = kMargin + double(i / 4) * (h - 102);
        auto cell = NvGroupMemberCell::initWithFrame({x, y, kCellWidth, kCellHeight});
        cell->setCustomDelegate(cellDelegate_);
        cell->setTelPhone(entries[i]);
        page.addSubview(cell);
        headCellViews_.push_back(cell);
        if (entries[i] == NvGroupMemberCell::kAddMarker) cell->showAddCell();
        else if (page.tag() < 2) cell->loadMember();
    }
}

void NvGroupMembersHeadShowView::refreshCellHead(const std::string& number) {
    for (const auto& cell : headCellViews_)
        if (cell->telPhone() == number && number != NvGroupMemberCell::kAddMarker) cell->loadMember();
}

void NvGroupMembersHeadShowView::loadOnePageCell(int page) {
    if (page < 0 || page > int(headScrollView_->contentSize().width / kPageWidth)) return;
    for (size_t i = size_t(page) * kCellsPerPage; i < size_t(page + 1) * kCellsPerPage && i < headCellViews_.size(); ++i)
        headCellViews_[i]->updateImage();
}

void NvGroupMembersHeadShowView::scrollViewDidScroll(pf::ui::ScrollView& scroll) {
    const double width = scroll.frame().size.width;
    if (width <= 0) return;
    const int page = int(std::floor((scroll.contentOffset().x - width / 2) / width)) + 1;
    for (int k : {page - 1, page, page + 1}) loadOnePageCell(k);
    pageControl_->setCurrentPage(page);
}

void NvGroupMembersHeadShowView::scrollToNext() {
    const auto size = headScrollView_->frame().size;
    headScrollView_->scrollRectToVisibleAnimated({size.width * pageControl_->currentPage(), 0, size.width, size.height},
                                                 true);
}
