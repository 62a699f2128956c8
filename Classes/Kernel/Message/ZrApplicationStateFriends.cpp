// The session's friends: the friend list of the older protocol, the matching pass after a
// contact-match upload, the friends it adds, and the tips of contacts who became messaging users.
#include <cmath>

#include "Classes/Common/Util/NvTools/NvOperationQueue.h"
#include "Classes/Common/Util/NvTools/TimeUtils.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABSystem.h"
#include "Classes/Kernel/ImProtocol/ZrEngine.h"
#include "Classes/Kernel/Message/BusinessCardDtoSig.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/Kernel/Voip/SondeUserManager.h"
#include "Classes/Kernel/ZrKernelScreens.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Timer.h"
#include "Platform/Core/UserDefaults.h"

namespace {

constexpr const char* kLoadFriendSeq = "loadFriendSeq";
constexpr const char* kSearchingLabel = "正在查找...";
constexpr const char* kTipsPeer = "10000";
constexpr double kFriendListOkDelay = 1;

std::vector<std::string> telsOf(const pf::Array& entries) {
    std::vector<std::string> tels;
    for (const auto& entry : entries) tels.push_back(entry["tel"].toString());
    return tels;
}

}  // namespace

void ZrApplicationState::startFriends() {
    auto self = sharedAs<ZrApplicationState>();
    auto& center = pf::NotificationCenter::defaultCenter();
    center.addObserver(self, "uploadContactNumber", nullptr, [this](const pf::Notification&) { reqMatchFriends(true); });
    center.addObserver(self, "Register_Activation_Alert", nullptr,
                       [this](const pf::Notification&) { rspRegisterLoginFinish(); });
    center.addObserver(self, "reqMIDMatchNewAfterIncrementalContactMatch", nullptr,
                       [this](const pf::Notification&) { reqGetFriendAfterIncrementalContactMatch(); });
    subscribe("CMD_SCCheckUserActivedRet", &ZrApplicationState::didCSCheckUserActivedWithError);
}

// The friend list.

void ZrApplicationState::reqFriendList(const pf::Value& startSeq) {
    auto& defaults = pf::UserDefaults::standard();
    const int64_t start = startSeq.isNull() ? defaults.integer(kLoadFriendSeq) : startSeq.toInt();
    if (start == kFriendListComplete) return;
    ZrEngine::GetInstance().registerFunctionWithTargetSelectorKeyArg(
        pf::Callback(sharedAs<ZrApplicationState>(), &ZrApplicationState::rspFriendList), "ReqGetFriend",
        pf::Value(start));
}

void ZrApplicationState::rspFriendList(const pf::Value& reply, const pf::Error* error) {
    if (error || !reply.isDict()) return;
    auto& defaults = pf::UserDefaults::standard();
    const int64_t endSeq = reply["EndSeq"].toInt();
    defaults.set("getFriendSeq", reply["EndSeq"]);
    const pf::Array entries = reply["FriList"].isArray() ? reply["FriList"].asArray() : pf::Array();
    saveUUidAndTelPair(entries);
    asyncStarMobile(telsOf(entries));
    if (static_cast<int32_t>(endSeq) < static_cast<int32_t>(reply["TotalNum"].toInt()) - 1) {
        reqFriendList(pf::Value(endSeq));
        defaults.set(kLoadFriendSeq, endSeq);
        defaults.synchronize();
    } else {
        defaults.set(kLoadFriendSeq, kFriendListComplete);
        defaults.synchronize();
        pf::RunLoop::main().performAfterDelay(
            pf::Action(sharedAs<ZrApplicationState>(), &ZrApplicationState::didFriendListOk), {}, kFriendListOkDelay);
    }
}

void ZrApplicationState::didFriendListOk() { SondeUserManager::sharedInstance().queryVoipAbilityAll(); }

// The matching pass.

void ZrApplicationState::reqMatchFriends(bool fromNotification) {
    macthNum_ = 0;
    if (fromNotification) {
        ZrKernelScreens::GetInstance().showProgressOverlay(kSearchingLabel);
        cancelMatchTimer();
        matchTimer_ = pf::Timer::scheduled(
            kMatchTimeOut, pf::Action(sharedAs<ZrApplicationState>(), &ZrApplicationState::matchFriendsFinish));
    }
    pf::NotificationCenter::defaultCenter().postNotification("kModifyContacts");
    reqFriendList({});
    telsArray_.clear();
    telAndUUidArray_.clear();
}

void ZrApplicationState::rspRegisterLoginFinish() {
    reqMatchFriends(false);
    BusinessCardDtoSig::GetInstance().getSelfSigFromSer();
}

void ZrApplicationState::reqGetFriendAfterIncrementalContactMatch() {
    if (bLoginOK())
        send("CMD_CSCheckUserActived", {}, nullptr);
    else
        bCheckUserActive_ = true;
}

void ZrApplicationState::didCSCheckUserActivedWithError(const pf::Value& result, const pf::Error* error) {
    const int64_t opened = result["openedUserNum"].toInt();
    if (error || opened == 0) return matchFriendsFinish();
    const pf::Value& users = result["openedUsers"];
    if (users.isArray() && !users.asArray().empty()) {
        const std::vector<std::string> tels = telsOf(users.asArray());
        telsArray_.insert(telsArray_.end(), tels.begin(), tels.end());
        for (const auto& user : users.asArray()) telAndUUidArray_.push_back(user);
        SondeUserManager::sharedInstance().batchQueryVoipAbility(tels);
        saveUUidAndTelPair(telAndUUidArray_);
        asyncStarMobile(tels);
    }
    // The server reports the users in several pushes; the pass ends with the last of them.
    if (static_cast<int64_t>(telsArray_.size()) < opened) return;
    reqAddFriend(telAndUUidArray_);
    matchFriendsFinish();
}

void ZrApplicationState::cancelMatchTimer() {
    if (matchTimer_) matchTimer_->invalidate();
    matchTimer_.reset();
}

void ZrApplicationState::matchFriendsFinish() {
    cancelMatchTimer();
    auto& screens = ZrKernelScreens::GetInstance();
    if (screens.progressOverlayLabel() == std::optional<std::string>(kSearchingLabel)) {
        screens.dismissProgressOverlay(true);
        std::string message = "你暂时还没有新的好友开通Plenn\n";
        if (macthNum_ >= 1)
            message = "你共有" + std::to_string(macthNum_) + "位好友新开通了Plenn，赶紧跟TA打招呼吧！\n";
        screens.showAlert(ZrKernelScreens::Alert{"查找好友", message, "确定", {}, 0}, pf::Action());
    }
    macthNum_ = 0;
}

void ZrApplicationState::reqAddFriend(const pf::Array& users) {
    for (size_t start = 0; start < users.size(); start += kAddFriendBatch) {
        const size_t end = std::min(users.size(), start + kAddFriendBatch);
        pf::Array batch(users.begin() + static_cast<std::ptrdiff_t>(start), users.begin() + static_cast<std::ptrdiff_t>(end));
        const int32_t seqNo = ZrEngine::GetInstance().registerFunctionWithTargetSelectorKeyArg(
            pf::Callback(sharedAs<ZrApplicationState>(), &ZrApplicationState::respAddFriend), "ReqAddFriend", batch);
        needGetSigArray_[seqNo] = std::move(batch);
    }
}

void ZrApplicationState::respAddFriend(const pf::Value& reply, const pf::Error* error) {
    if (error) return;
    const auto found = needGetSigArray_.find(static_cast<int32_t>(reply["seqNumber"].toInt()));
    if (found == needGetSigArray_.end()) return;
    BusinessCardDtoSig::GetInstance().getPSigBatch(found->second);
    needGetSigArray_.erase(found);
}

// Newly found messaging users.

void ZrApplicationState::asyncStarMobile(const std::vector<std::string>& numbers) {
    if (numbers.empty()) return;
    const std::vector<std::string> starred = ZrDataCenter::GetInstance().setDataChangeStar(numbers);
    if (starred.empty()) return;
    processNewPlennOnMainThread(starred);
    macthNum_ += static_cast<int>(starred.size());
}

void ZrApplicationState::processNewPlennOnMainThread(const std::vector<std::string>& numbers) {
    ZrContactManager::GetInstance().AddNewContact(numbers);
    const auto tips = createInviteMessage(numbers);
    if (tips.empty()) return;
    pf::Array messages;
    for (const auto& tip : tips) messages.push_back(pf::Value(tip));
    pf::NotificationCenter::defaultCenter().postNotification("kNewPlennFriends", pf::Value(std::move(messages)));
}

std::vector<std::shared_ptr<ZrMessageEntity>> ZrApplicationState::createInviteMessage(
    const std::vector<std::string>& numbers) {
    std::vector<std::shared_ptr<ZrMessageEntity>> tips;
    auto& dataCenter = ZrDataCenter::GetInstance();
    const auto own = dataCenter.mobile();
    for (const auto& number : numbers) {
        if ((own && number == *own) || !gVellABAddressBook || !gVellABAddressBook->expressRecordWithPhoneNumber(number))
            continue;
        inviteOffset_ += 0.01f;
        auto tip = std::make_shared<ZrMessageEntity>();
        tip->flag = ZrMessageEntity::kFlagReceived;
        tip->svrid = dataCenter.svrid();
        tip->time = std::floor(TimeUtils::GetServerTime()) + inviteOffset_;
        tip->mobile = kTipsPeer;
        tip->state = 1;
        tip->contentType = ZrMessageEntity::kTypeInvite;
        tip->content = number;
        if (dataCenter.isRepeatFriendMatchMessage(tip)) continue;
        tips.push_back(tip);
        dataCenter.insertMessage(tip);
    }
    return tips;
}

void ZrApplicationState::saveUUidAndTelPair(const pf::Array& pairs) {
    auto& signatures = BusinessCardDtoSig::GetInstance();
    const pf::Value fresh = signatures.addUuidAndTelPair(pairs);
    // The table is written off the main thread.
    if (fresh.isArray() && !fresh.asArray().empty())
        NvOperationQueue::sharedOperationQueue().addTargetActionObject(
            pf::Action(signatures.sharedAs<BusinessCardDtoSig>(), &BusinessCardDtoSig::saveUuid), fresh);
}
