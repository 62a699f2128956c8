#pragma once
// The user's group chats: one manager for the run, on the main thread, mirrored in the group
// table. It creates groups, adds members, leaves groups and fetches group information through
// the group sub-commands, applies the server's group pushes, writes the joined and left tips
// into the group conversation, gives each group's member limit and draws its composite head
// image.
//
// Rules callers rely on:
// - Events go out as "GROUPMANAGER_EVENT" with an NvServerEvent (event, code 0 success or 1
//   refused, the group id as param); errors and other answer codes change nothing.
// - A group leaves the list only when the user quits it or the server's list of the user's
//   groups no longer names it; the group's row and message database go with it.
// - The table always says what memory says: a re-created group rewrites its row, and a member
//   already present is never listed twice.
//
// Split by section: ZrGroupManager.cpp (start, lookups, limits, requests, answers, pushes),
// ZrGroupManagerApply.cpp (applying groups, tips messages, head images).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/Object.h"
#include "Platform/Core/Value.h"

namespace pf {
struct Error;
namespace gfx {
class Image;
}
}  // namespace pf
class ZrGroupMember;
class ZrGroupNode;

class ZrGroupManager : public pf::Object {
public:
    using Members = std::vector<std::shared_ptr<ZrGroupMember>>;
    static constexpr const char* kEventNotification = "GROUPMANAGER_EVENT";
    static constexpr const char* kMaxGroupMemberNumKey = "kMaxGroupMemberNum";
    static constexpr const char* kMaxPrivilegeGroupMemberNumKey = "kMaxPrivilegeGroupMemberNum";
    static constexpr const char* kMaxSuperGroupMemberNumKey = "kMaxSuperGroupMemberNum";
    static constexpr int kDefaultGroupMemberLimit = 20;
    static constexpr int kDefaultPrivilegeGroupMemberLimit = 50;
    static constexpr int kDefaultSuperGroupMemberLimit = 100;
    // Tips messages.
    static constexpr int kStateGroupTips = 2;
    static constexpr int kStateLocalTips = 255;
    static constexpr int kPlayStateLocalTips = 8;
    static constexpr double kTipsTimeBefore = 60;

    // The instance, started on first use: the stored groups with their members marked as met
    // in a group, the changed-groups subscription and the default member limit.
    static ZrGroupManager& GetInstance();

    // Lookups.
    virtual std::vector<std::string> groups() const;
    virtual void LoadGroupListFromDB();
    std::shared_ptr<ZrGroupNode> GetGroupNode(const std::string& groupId) const;
    // The group's name, "群聊" when it has none or is unknown.
    std::string GetGroupName(const std::string& groupId) const;
    std::string GetGroupShowName(const std::string& groupId) const { return GetGroupName(groupId); }
    // The member numbers after asking for their cards; none for an unknown group.
    std::optional<std::vector<std::string>> GetGroupMember(const std::string& groupId);
    int GetGroupMemberSize(const std::string& groupId) const;
    std::shared_ptr<pf::gfx::Image> GetGroupHeaderImage(const std::string& groupId);
    void SetGroupNodeOffLine(const std::string& groupId, int32_t offline);
    int32_t GetGroupNodeOffLine(const std::string& groupId) const;
    // A group message of an unknown group asks the server for that group.
    virtual void AddGroupNodeSelfCreate(const std::string& groupId, bool selfCreate);
    // Keeps an unknown group under the name "群聊", in memory and in the table.
    void InsetGroup(const std::string& groupId);
    // Renames a known group locally (none or empty gives "群聊"); the server is not told.
    void ReqGroupModifyNameName(const std::string& groupId, const std::optional<std::string>& name);
    // Removes the groups with their rows and message databases; no notification.
    void delUnUseGroup(const std::vector<std::string>& groupIds);
    int getNormalGroupMemberLimit() const;
    int getGroupMemberLimit(const std::string& groupId) const;
    // Whether the known group has exactly these members (the numbers a creation was asked
    // with, own appended): several creations may be awaited, each adopts only its own group.
    bool isGroupOfCreation(const std::string& groupId, std::vector<std::string> members) const;

    // Requests of "CMD_CSTransGroup". A create needs two members besides the user, whose own
    // number is appended; a name over 20 characters goes as its first 17 and "...".
    void reqGroupCreateWithLevelWithGroupNameWithMembers(int32_t flags, int32_t level, const std::string& name,
                                                         std::vector<std::string>& members);
    void reqGroupAddMembersAddMembers(const std::string& groupId, const std::vector<std::string>& members);
    void reqGroupQuit(const std::string& groupId);
    void reqOneGroup(const std::string& groupId);
    // The answer comes to didSCGroupGetChangedInfoWithError through the subscription.
    virtual void reqGroupGetChangedInfo();

    // Answers.
    void didSCGroupCreateWithError(const pf::Value& reply, const pf::Error* error);
    void didSCGroupAddMembersWithError(const pf::Value& reply, const pf::Error* error);
    void didSCGroupQuitWithError(const pf::Value& reply, const pf::Error* error);
    void didSCOneGroupWithError(const pf::Value& reply, const pf::Error* error);
    void didSCGroupGetChangedInfoWithError(const pf::Value& reply, const pf::Error* error);

    // Pushes: a group change ("notifyType" "Create", "AddMembers" or "DelMembers"), and the ids
    // of all the user's groups as the keys of a dictionary.
    void didSCGroupChange(const pf::Value& change);
    void didSCGroupRefreshList(const pf::Value& ids);

    // Applying a group description; self is the user's own request answered.
    void handleGroupCreateIsSelfAction(const pf::Value& group, bool self);
    void handleGroupAddMembersIsSelfAction(const pf::Value& group, bool self);
    void handleGroupQuitIsSelfAction(const pf::Value& group, bool self);
    void handleOneGroup(const pf::Value& group);

    // Tips messages of the group conversation, stored and announced with "kChatView_NewMessage".
    void InsertMessageContent(const std::string& groupId, const std::string& text);
    void insertTipsMessageContent(const std::string& groupId, const std::string& text);
    void InsertMessageAddDel(const std::string& groupId, const Members& added, const Members& removed);

    void UpdateGroupHeaderImage(const std::string& groupId);
    void NotifyGroupEnventResultParamStrResult(const std::string& event, int32_t code, const std::string& groupId,
                                               const std::string& result = {});

protected:
    // What the messaging contacts learn of group members: met in a group, the member attribute
    // and nickname on their cards, their cards asked for (tests record them).
    virtual void SetInGroup(const std::string& number);
    virtual void ModifyContact(const Members& members);
    virtual void reqGetUserInfo(const std::vector<std::string>& numbers);

private:
    void start();
    void loadGroups();
    void send(const pf::Dict& arg, void (ZrGroupManager::*callback)(const pf::Value&, const pf::Error*));
    // Writes the whole group: a new row, or every field of the existing one.
    static void storeGroup(const ZrGroupNode& group);
    static void removeGroup(const std::string& groupId);
    // The member text of a tips message ("A、B "), empty for no members.
    std::string memberNames(const Members& members) const;

    bool started_ = false;
    std::map<std::string, std::shared_ptr<ZrGroupNode>> groups_;
};
