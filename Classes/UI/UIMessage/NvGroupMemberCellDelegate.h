#pragma once

class NvGroupMemberCell;

// Told when a finger lifts on a member cell of the head grid.
class NvGroupMemberCellDelegate {
public:
    virtual ~NvGroupMemberCellDelegate() = default;
    virtual void didNvGroupMemberCellTouchUpInside(NvGroupMemberCell&) {}
};
