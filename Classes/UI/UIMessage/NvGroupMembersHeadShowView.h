#pragma once
// The members screen's grid of heads: eight people a page (four columns, two rows), paged
// sideways, with page dots below when there are two pages or more. Heads and names load for
// the first two pages at once and for the pages next to the visible one as the user pages,
// so a big group never loads every head at once.
#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/UIMessage/NvGroupMemberCellDelegate.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/ScrollViewDelegate.h"

namespace pf::ui {
class ImageView;
}
class NvGroupMemberCell;
class NvStyledPageControl;

class NvGroupMembersHeadShowView : public pf::ui::View, public pf::ui::ScrollViewDelegate {
public:
    static constexpr int kCellsPerPage = 8;
    static constexpr double kPageWidth = 302;

    static std::shared_ptr<NvGroupMembersHeadShowView> initWithPositionMemberCountCellDelegate(
        pf::gfx::Point origin, const std::vector<std::string>& members, std::weak_ptr<NvGroupMemberCellDelegate> delegate);

    const std::shared_ptr<pf::ui::ImageView>& backgroundView() const { return backgroundView_; }
    const std::shared_ptr<pf::ui::ScrollView>& headScrollView() const { return headScrollView_; }
    const std::shared_ptr<NvStyledPageControl>& pageControl() const { return pageControl_; }
    const std::vector<std::string>& membersArray() const { return membersArray_; }
    const std::vector<std::shared_ptr<NvGroupMemberCell>>& headCellViews() const { return headCellViews_; }

    // A non-empty list lays the grid out again.
    void setMembersArray(const std::vector<std::string>& members);
    // Head and name of every cell of that number, loaded again.
    void refreshCellHead(const std::string& number);
    void loadOnePageCell(int page);

    void scrollViewDidScroll(pf::ui::ScrollView& scroll) override;
    void scrollToNext();

private:
    void reloadImageWithMembers();
    void loadOnePageCellsToPageView(const std::vector<std::string>& entries, pf::ui::View& page);

    std::shared_ptr<pf::ui::ImageView> backgroundView_;
    std::shared_ptr<pf::ui::ScrollView> headScrollView_;
    std::shared_ptr<NvStyledPageControl> pageControl_;
    std::vector<std::string> membersArray_;
    std::vector<std::shared_ptr<NvGroupMemberCell>> headCellViews_;
    std::weak_ptr<NvGroupMemberCellDelegate> cellDelegate_;
};
