// The rows of the group menu: all contacts and messaging friends in a top section, then one
// row per circle and, when asked, the contacts in no group. A tap reports the row's group
// type (0 all, 1 messaging friends, 4 circle, 9 no group) and real group ID to the owner.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/UI/Contacts/NvContactGroup.h"
#include "Platform/UI/TableView.h"

class NvContactGroupTableView;

class NvContactGroupTableDelegate {
public:
    virtual ~NvContactGroupTableDelegate() = default;
    virtual void contactGroupTableDidSelectGroupTypeGroupID(NvContactGroupTableView& table, int32_t groupType,
                                                             int32_t groupID) = 0;
};

class NvContactGroupTableView : public pf::ui::TableView,
                                public pf::ui::TableViewDataSource,
                                public pf::ui::TableViewDelegate {
public:
    using Path = std::optional<pf::ui::IndexPath>;
    using Groups = std::vector<std::shared_ptr<NvContactGroup>>;

    NvContactGroupTableView(const pf::gfx::Rect& frame, pf::ui::TableViewStyle style);
    // A table that is its own data source and delegate.
    static std::shared_ptr<NvContactGroupTableView> create(const pf::gfx::Rect& frame, pf::ui::TableViewStyle style);

    void setTableStyle(int32_t style);
    int32_t tableStyle() const { return tableStyle_; }

    Path allContactIndexPath() const;
    Path PlennContactIndexPath() const;
    Path unGroupIndexPath() const;
    Path indexPathForGroupType(int32_t type) const;
    Path indexPathForRealGroupID(int32_t groupID) const;
    int32_t groupTypeForIndexPath(const Path& path) const;
    int32_t realGroupIDForIndexPath(const Path& path) const;
    std::optional<std::string> groupNameForIndexPath(const Path& path) const;
    bool isAllContactIndexPath(const Path& path) const;
    bool isPlennContactIndexPath(const Path& path) const;
    bool isGroupContactIndexPath(const Path& path) const;
    bool isUnGroupContactIndexPath(const Path& path) const;

    int32_t currGroupType() const { return groupTypeForIndexPath(indexPathForSelectedRow()); }
    int32_t currRealGroupID() const { return realGroupIDForIndexPath(indexPathForSelectedRow()); }
    std::optional<std::string> currGroupName() const { return groupNameForIndexPath(indexPathForSelectedRow()); }

    void selectLastGroupIndexScrollPositionNeedCallback(bool animated, pf::ui::TableViewScrollPosition position,
                                                        bool needCallback);

    const Groups& groupArray() const { return groupArray_; }
    void setGroupArray(Groups groups) { groupArray_ = std::move(groups); }
    std::shared_ptr<NvContactGroupTableDelegate> actionCallback() const { return actionCallback_.lock(); }
    void setActionCallback(std::weak_ptr<NvContactGroupTableDelegate> d) { actionCallback_ = std::move(d); }
    bool enableAllGroup() const { return enableAllGroup_; }
    void setEnableAllGroup(bool on) { enableAllGroup_ = on; }
    bool enablePlennGroup() const { return enablePlennGroup_; }
    void setEnablePlennGroup(bool on) { enablePlennGroup_ = on; }
    bool enableUnGroup() const { return enableUnGroup_; }
    void setEnableUnGroup(bool on) { enableUnGroup_ = on; }
    const std::shared_ptr<pf::ui::View>& seplineView();

    // Data source and delegate.
    int numberOfSectionsInTableView(pf::ui::TableView&) override;
    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int section) override;
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView&,
                                                                          pf::ui::IndexPath path) override;
    double tableViewHeightForHeaderInSection(pf::ui::TableView&, int section) override;
    std::shared_ptr<pf::ui::View> tableViewViewForHeaderInSection(pf::ui::TableView&, int section) override;
    std::optional<pf::ui::IndexPath> tableViewWillSelectRowAtIndexPath(pf::ui::TableView&,
                                                                       pf::ui::IndexPath path) override;
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath path) override;

private:
    bool hasTopSection() const { return enableAllGroup_ || enablePlennGroup_; }
    int circleSection() const { return hasTopSection() ? 1 : 0; }
    int circleCount() const { return int(groupArray_.size()); }

    std::weak_ptr<NvContactGroupTableDelegate> actionCallback_;
    Groups groupArray_;
    Path olderSelectedIndexPath_;
    std::shared_ptr<pf::ui::View> seplineView_;
    int32_t tableStyle_ = 0;
    bool enableAllGroup_ = true;
    bool enablePlennGroup_ = true;
    bool enableUnGroup_ = false;
};
