#pragma once
// Sends prepared outgoing messages to one person, to several (a group chat is created for them
// first) or to an existing group, and forwards stored messages; every outcome is announced with
// "NvShareModelShareFinish" {"Type": the mode, "Entity": the last message sent or null, on the
// failures below "ErrorCode"}. One instance for the run; each share replaces its state, and at
// most one group creation is awaited (another replaces it).
//
// Modes: 1 share new messages, 2 forward stored ones. Share types: 0 voice clip, 1 picture,
// 2 handwriting, 3 pen drawing, 4 text or avatar emoticon, 5 SMS template text. Content objects
// (one per message, or none): a picture (PenDrawPicture), glyph records, the drawing screen's
// dictionary, or a text that replaces the content.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/Object.h"
#include "Platform/Core/Timer.h"
#include "Platform/Core/Value.h"

namespace pf {
struct Notification;
}
class ZrMessageEntity;

class NvShareModel : public pf::Object {
public:
    using Entity = std::shared_ptr<ZrMessageEntity>;
    using Entities = std::vector<Entity>;
    static constexpr const char* kShareFinishNotification = "NvShareModelShareFinish";
    static constexpr const char* kSendSharePttNotification = "NvShareModelSendSharePttNotification";
    static constexpr double kCreateGroupTimeout = 10.0;
    static constexpr int kErrorGroupTimeout = -241;
    static constexpr int kErrorDataGone = -242;

    static NvShareModel& shareInstance();
    ~NvShareModel() override;

    void shareContentToPersonShareTypeWithObject(const Entities& messages, const std::vector<std::string>& numbers,
                                                 int shareType, const std::optional<pf::Array>& objects);
    void shareContentToExistGroupShareTypeWithObject(const Entities& messages, const std::string& groupId,
                                                     int shareType, const std::optional<pf::Array>& objects);

    void setModelType(int type) { modelType_ = type; }
    int modelType() const { return modelType_; }
    const std::vector<std::string>& lastShareTels() const { return lastShareTels_; }
    const Entities& shareEntities() const { return shareEntities_; }
    int shareType() const { return shareType_; }
    const std::optional<pf::Array>& shareUserInfo() const { return shareUserInfo_; }
    bool isCreatingGroup() const { return createGroupTimer_ != nullptr; }

    void startCreateGroup(const std::vector<std::string>& numbers);
    // The own display name and up to three of the numbers' names, joined by "、".
    static std::string getGroupTileWhenCreate(const std::vector<std::string>& numbers);
    void onGroupEvent(const pf::Notification& n);
    void createGroupTimeOut();
    void doAfterCreatGroupSuccess(const std::string& groupId);
    void sendMessagesPeerNumberIsGroupWithInfo(const Entities& messages, const std::string& peer, bool isGroup,
                                               const std::optional<pf::Array>& objects);
    void shareMessageWithInfo(const Entity& m, const pf::Value& info);
    static void modifyMessagePeerNumberPeerKind(ZrMessageEntity& m, const std::string& peer, bool isGroup);
    // The message actually sent, or null once the failure has been announced.
    Entity forwardMessageToPeerIsGroup(const Entity& m, const std::string& peer, bool isGroup);
    static Entity generateForwardMessage(const ZrMessageEntity& source);
    // Clears the share and announces the failure; no code when it is none of the two above.
    void sendFaildPostMessage(std::optional<int> code);
    static bool checkNeedShowTip(const std::string& number);
    static void addUnregisterPnTipMessage(const std::string& number);

private:
    void stopWaitingForGroup();
    void postFinish(const pf::Value& entity, std::optional<int> code);
    // Stores, caches and sends a complete message from its own files.
    static void sendStored(const Entity& m);

    Entities shareEntities_;
    int shareType_ = -1;
    std::optional<pf::Array> shareUserInfo_;
    std::shared_ptr<pf::Timer> createGroupTimer_;
    std::vector<std::string> lastShareTels_;
    int modelType_ = 1;
    // The numbers the creation under way asked for, own appended: only its group is adopted.
    std::vector<std::string> creatingTels_;
};
