// The members screen's head grid: page sizes, where cells sit, which heads load when, the add
// cell, the default head, and a tap reaching the delegate while the head shows its touched image.
#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/UI/UIBase/Widget/NvStyledPageControl.h"
#include "Classes/UI/UIMessage/NvGroupMemberCell.h"
#include "Classes/UI/UIMessage/NvGroupMembersHeadShowView.h"
#include "Classes/UI/UIMessage/NvTouchImageView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Event.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Touch.h"
#include "tests/Classes/UI/UIMessage/ChatCellFixture.h"

namespace celltest {
namespace {

using Grid = NvGroupMembersHeadShowView;

class Taps : public NvGroupMemberCellDelegate, public pf::Object {
public:
    // The add cell reports its marker as its number, so both kinds of tap land in one list in the
    // order they came.
    void didNvGroupMemberCellTouchUpInside(NvGroupMemberCell& cell) override { tapped.push_back(cell.telPhone()); }
    std::vector<std::string> tapped;
};

// The add marker and n - 1 members.
std::vector<std::string> entries(int n) {
    // The marker takes index 0, so cell i belongs to number 13700000000 + i. The LL suffix is
    // there because these numbers don't fit in 32 bits.
    std::vector<std::string> out{NvGroupMemberCell::kAddMarker};
    for (int i = 1; i < n; ++i) out.push_back(std::to_string(13700000000LL + i));
    return out;
}

// The default head counts as well, so this tells whether a cell was filled, not whether its member
// has a picture.
bool loaded(const NvGroupMemberCell& cell) { return cell.cellImageView()->image() != nullptr; }

class MemberHeadGridTest : public ChatCellTest {
protected:
    // The origin of 13 comes back in the expected frames. The grid joins the window before a test
    // looks at it.
    std::shared_ptr<Grid> grid(int n) {
        auto g = Grid::initWithPositionMemberCountCellDelegate({0, 13}, entries(n), taps);
        window->addSubview(g);
        return g;
    }
    std::shared_ptr<Taps> taps = std::make_shared<Taps>();
};

// Four cells fit in a row and eight on a page. Four entries need one row (98), five need two
// (192), and nine add a strip for the dots: 192 + 4 + 10 = 206.
TEST_F(MemberHeadGridTest, PagesOfEightGiveTheHeightsAndTheDots) {
    struct Case {
        int n;
        double height, page;
        const char* background;
        int pages;
    } cases[] = {{4, 98, 98, "bg_small.png", 1}, {5, 192, 192, "bg_big.png", 1}, {9, 206, 192, "bg_big.png", 2}};
    for (const Case& c : cases) {
        auto g = grid(c.n);
        EXPECT_EQ(g->frame(), (pf::gfx::Rect{0, 13, 320, c.height})) << c.n;
        EXPECT_EQ(g->headScrollView()->frame(), (pf::gfx::Rect{9, 0, 302, c.page}));
        EXPECT_EQ(g->headScrollView()->contentSize().width, 302.0 * c.pages);
        EXPECT_EQ(g->headScrollView()->isScrollEnabled(), c.pages > 1);
        EXPECT_EQ(g->backgroundView()->image(),
                  ObrImagePool::defaultPool().IconImageForNameCache(std::string("GroupMember/") + c.background, true));
        if (c.pages > 1) {
            EXPECT_EQ(g->pageControl()->frame(), (pf::gfx::Rect{9, c.page + 4, 302, 10}));
            EXPECT_EQ(g->pageControl()->numberOfPages(), c.pages);
            EXPECT_TRUE(g->pageControl()->isUserInteractionEnabled());
        } else {
            // A single page leaves the control with an empty frame and deaf to touches.
            EXPECT_EQ(g->pageControl()->frame(), pf::gfx::Rect{});
            EXPECT_FALSE(g->pageControl()->isUserInteractionEnabled());
        }
        ASSERT_EQ(g->headCellViews().size(), size_t(c.n));
    }
    // Columns spread over the page, the second row at the page's foot; the ninth starts page 1.
    auto g = grid(9);
    // Margins of 15 and four cells of 55 leave 302 - 30 - 220 = 52 for three gaps. The second row
    // starts at 105 and ends at 177, 15 above the page's foot.
    const auto& cells = g->headCellViews();
    EXPECT_EQ(cells[0]->frame(), (pf::gfx::Rect{15, 15, 55, 72}));
    EXPECT_EQ(cells[3]->frame(), (pf::gfx::Rect{15 + 3 * (55 + 52.0 / 3), 15, 55, 72}));
    EXPECT_EQ(cells[4]->frame(), (pf::gfx::Rect{15, 15 + 90, 55, 72}));
    // The page view's tag is its index. Frames are relative to that view, so the ninth cell sits
    // where the first one does.
    EXPECT_EQ(cells[8]->superview()->tag(), 1);
    EXPECT_EQ(cells[8]->frame(), (pf::gfx::Rect{15, 15, 55, 72}));
}

TEST_F(MemberHeadGridTest, HeadsLoadForTheFirstTwoPagesThenWithinOneOfTheVisiblePage) {
    contacts->nicknames["13700000001"] = "李雷";
    auto head = testsupport::MessagingFakes::image(40, 40);
    contacts->bigHeadImages["13700000001"] = head;
    auto g = grid(40);  // five pages
    const auto& cells = g->headCellViews();
    auto pagesLoaded = [&] {
        std::vector<int> pages;
        // The last cell of a page stands for the whole page: 7, 15, 23, 31 and 39.
        for (int p = 0; p < 5; ++p)
            if (loaded(*cells[size_t(p * 8 + 7)])) pages.push_back(p);
        return pages;
    };
    EXPECT_EQ(pagesLoaded(), (std::vector<int>{0, 1}));
    // A member with a head shows it, one without the default head; names come with them.
    EXPECT_EQ(cells[1]->cellImageView()->image(), head);
    EXPECT_EQ(cells[1]->downLabel()->text(), "李雷");
    ASSERT_TRUE(cells[2]->cellImageView()->image());
    // Compared by size, as the default head need not be the same image object from one request to
    // the next.
    EXPECT_EQ(cells[2]->cellImageView()->image()->size(),
              ObrImagePool::defaultPool().IconImageForNameCache(NvGroupMemberCell::kDefaultHead, false)->size());
    EXPECT_EQ(cells[2]->downLabel()->text(), "13700000002");
    // Cell 20 is on page 2, which is still unfilled, so it has no name yet either.
    EXPECT_EQ(cells[20]->downLabel()->text(), "");

    auto& scroll = *g->headScrollView();
    // Moving to page 1 brings in its neighbour 2. The jump to page 3 then adds 3 and 4, and pages
    // filled earlier stay filled.
    scroll.setContentOffset({302 * 1, 0});
    EXPECT_EQ(pagesLoaded(), (std::vector<int>{0, 1, 2}));
    scroll.setContentOffset({302 * 3, 0});
    EXPECT_EQ(pagesLoaded(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(g->pageControl()->currentPage(), 3);
    // Pages outside the grid are skipped.
    g->loadOnePageCell(-1);
    g->loadOnePageCell(9);

    // A head that changes reaches every cell of its number; the add cell keeps its pictures.
    auto newer = testsupport::MessagingFakes::image(30, 30);
    // Changing the contact alone doesn't touch the cell; refreshCellHead() makes it fetch the head
    // again.
    contacts->bigHeadImages["13700000001"] = newer;
    g->refreshCellHead("13700000001");
    EXPECT_EQ(cells[1]->cellImageView()->image(), newer);
    // Filling page 0 a second time checks that the add cell isn't given a member's head or name.
    g->loadOnePageCell(0);
    auto& pool = ObrImagePool::defaultPool();
    EXPECT_EQ(cells[0]->cellImageView()->image(), pool.IconImageForNameCache("GroupMember/add_nor.png", true));
    EXPECT_EQ(cells[0]->cellImageView()->highlightedImage(), pool.IconImageForNameCache("GroupMember/add_sel.png", true));
    EXPECT_EQ(cells[0]->downLabel()->text(), "添加");
}

TEST_F(MemberHeadGridTest, ATapShowsTheTouchedImageAndReachesTheDelegate) {
    auto g = grid(3);
    const auto& add = *g->headCellViews()[0];
    // The member is tapped before the add cell, so the expected list also proves the order.
    t::tap(*g->headCellViews()[2]);
    t::tap(add);
    EXPECT_EQ(taps->tapped, (std::vector<std::string>{"13700000002", NvGroupMemberCell::kAddMarker}));
    EXPECT_EQ(add.cellImageView()->image(), add.cellImageView()->norImage());

    // While the finger is down the add cell shows its pressed picture.
    auto& view = *add.cellImageView();
    // The touch is driven by hand here so the test can look at the picture between finger down and
    // finger up.
    auto touch = std::make_shared<pf::ui::Touch>();
    const pf::ui::Event event({touch}, 0);
    view.touchesBeganWithEvent({touch}, event);
    EXPECT_EQ(view.image(), view.selImage());
    // A cancelled touch puts the normal picture back but isn't a tap, so the list still holds the
    // two entries from before.
    view.touchesCancelledWithEvent({touch}, event);
    EXPECT_EQ(view.image(), view.norImage());
    EXPECT_EQ(taps->tapped.size(), 2u);
}

}  // namespace
}  // namespace celltest
