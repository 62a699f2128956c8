/*
 * Sends a batch of messages to one person or one group and announces the outcome through
 * kShareFinishNotification. The two entries record the share type, messages and content objects in
 * the singleton's fields, which the later steps read. A single number or an existing group is sent
 * to at once; several numbers first wait for a new group, until the server's answer or a timer
 * ends the wait. With modelType_ 1 the given messages themselves are filled and sent, otherwise a
 * forwarded message is made from each one.
 */
#include "Classes/UI/UIMessage/NvShareModel.h"

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Message/BusinessCardDtoSig.h"
#include "Classes/Kernel/Message/ForwardHelperFunctions.h"
#include "Classes/Kernel/ImProtocol/NvServerEvent.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrGroupManager.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/UI/UIMessage/ChatContentObjects.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Graphics/Image.h"

namespace {

using E = ZrMessageEntity;

// Gives a null value when there is no list or it is shorter than the batch, so a message without
// its object keeps the content it already has.
const pf::Value& objectAt(const std::optional<pf::Array>& objects, size_t i) {
    if (!objects || i >= objects->size()) return pf::nullValue();
    return (*objects)[i];
}

std::string ownNumber() { return ZrDataCenter::GetInstance().mobile().value_or(""); }

}  // namespace

NvShareModel& NvShareModel::shareInstance() { return pf::Singletons::get<NvShareModel>(); }

NvShareModel::~NvShareModel() {
    if (createGroupTimer_) createGroupTimer_->invalidate();
}

// ---- the two entries ----

void NvShareModel::shareContentToPersonShareTypeWithObject(const Entities& messages,
                                                           const std::vector<std::string>& numbers, int shareType,
                                                           const std::optional<pf::Array>& objects) {
    if (messages.empty()) return;
    shareType_ = shareType;
    shareEntities_ = messages;
    shareUserInfo_ = objects;
    lastShareTels_ = numbers;
    // With two or more numbers nothing is sent yet: the fields stored above wait for
    // doAfterCreatGroupSuccess. Repeated numbers are not merged, so the same number twice still
    // takes the group path.
    if (numbers.size() > 1) startCreateGroup(numbers);
    else if (numbers.size() == 1) sendMessagesPeerNumberIsGroupWithInfo(shareEntities_, numbers.front(), false, objects);
}

void NvShareModel::shareContentToExistGroupShareTypeWithObject(const Entities& messages, const std::string& groupId,
                                                               int shareType, const std::optional<pf::Array>& objects) {
    if (groupId.empty() || messages.empty()) return;
    shareType_ = shareType;
    shareEntities_ = messages;
    shareUserInfo_ = objects;
    sendMessagesPeerNumberIsGroupWithInfo(shareEntities_, groupId, true, objects);
}

// ---- the group chat of several people ----

void NvShareModel::startCreateGroup(const std::vector<std::string>& numbers) {
    // Ends an earlier wait first, as its timer could otherwise still fire into this one. It also
    // empties creatingTels_, so it has to come before the new numbers are stored.
    stopWaitingForGroup();
    auto self = sharedAs<NvShareModel>();
    // Timer, observer and numbers are all in place before the request goes out, because
    // onGroupEvent ignores an answer when there is no timer and compares the group with
    // creatingTels_.
    createGroupTimer_ = pf::Timer::scheduled(kCreateGroupTimeout, pf::Action(self, &NvShareModel::createGroupTimeOut));
    pf::NotificationCenter::defaultCenter().addObserver(self, &NvShareModel::onGroupEvent,
                                                        ZrGroupManager::kEventNotification);
    creatingTels_ = numbers;
    ZrGroupManager::GetInstance().reqGroupCreateWithLevelWithGroupNameWithMembers(0, 0, getGroupTileWhenCreate(numbers),
                                                                                 creatingTels_);
}

// Builds the title from the user's own nickname and the first three distinct nicknames. An empty
// nickname is left out of the title but still uses one of the three places: own "Me" with A, B, A,
// "", C gives the list A, B, "", C and the title "Me、A、B".
std::string NvShareModel::getGroupTileWhenCreate(const std::vector<std::string>& numbers) {
    auto& contacts = ZrContactManager::GetInstance();
    std::vector<std::string> names;
    for (const std::string& number : numbers) {
        std::string nick = contacts.GetContactNickName(number);
        if (std::find(names.begin(), names.end(), nick) == names.end()) names.push_back(std::move(nick));
    }
    std::string title = contacts.GetContactNickName(ownNumber());
    for (size_t i = 0; i < names.size() && i < 3; ++i)
        if (!names[i].empty()) title += "、" + names[i];
    return title;
}

void NvShareModel::onGroupEvent(const pf::Notification& n) {
    auto e = n.object.object<NvServerEvent>();
    // The timer doubles as the sign that a creation is awaited; it is null after a timeout, so a
    // late answer is dropped here.
    if (!e || e->event != "ReqGroupCreate" || !createGroupTimer_) return;
    const std::string groupId = e->param.toString();
    // Creations of the chat screens answer on the same notification.
    if (e->code == 0 && !ZrGroupManager::GetInstance().isGroupOfCreation(groupId, creatingTels_)) return;
    // Must follow the membership check, which needs creatingTels_, and precede the sending, so
    // that the timeout cannot report a second result.
    stopWaitingForGroup();
    // A refused creation is reported with a null entity and no error code, while a timeout carries
    // kErrorGroupTimeout.
    if (e->code != 0) postFinish(pf::Value(), std::nullopt);
    else doAfterCreatGroupSuccess(groupId);
}

void NvShareModel::createGroupTimeOut() {
    stopWaitingForGroup();
    sendFaildPostMessage(kErrorGroupTimeout);
}

void NvShareModel::doAfterCreatGroupSuccess(const std::string& groupId) {
    sendMessagesPeerNumberIsGroupWithInfo(shareEntities_, groupId, true, shareUserInfo_);
}

void NvShareModel::stopWaitingForGroup() {
    pf::NotificationCenter::defaultCenter().removeObserver(this, ZrGroupManager::kEventNotification);
    if (createGroupTimer_) createGroupTimer_->invalidate();
    createGroupTimer_.reset();
    creatingTels_.clear();
}

// ---- sending ----

void NvShareModel::sendMessagesPeerNumberIsGroupWithInfo(const Entities& messages, const std::string& peer,
                                                         bool isGroup, const std::optional<pf::Array>& objects) {
    // Comes before the sending because the tip depends on the conversation still being empty.
    if (!isGroup) addUnregisterPnTipMessage(peer);
    const Entities batch = messages;  // a failure clears the share under way
    Entity last;
    for (size_t i = 0; i < batch.size(); ++i) {
        // A null entry is skipped without shifting the index, so the remaining messages still
        // match their own objects.
        if (!batch[i]) continue;
        if (modelType_ == 1) {
            modifyMessagePeerNumberPeerKind(*batch[i], peer, isGroup);
            shareMessageWithInfo(batch[i], objectAt(objects, i));
            last = batch[i];
        } else {
            last = forwardMessageToPeerIsGroup(batch[i], peer, isGroup);
            // The forward has already posted its failure, so returning here keeps it to one finish
            // notification. If the second of three messages fails, the first stays sent and the
            // third is not tried.
            if (!last) return;
        }
    }
    // The finish carries just the last message of the batch.
    if (last) postFinish(pf::Value(last), std::nullopt);
}

void NvShareModel::modifyMessagePeerNumberPeerKind(ZrMessageEntity& m, const std::string& peer, bool isGroup) {
    if (isGroup) {
        // In a group, mobile holds the user's own number and groupid the target; in a one-to-one
        // chat mobile is the other person and groupid is unset.
        m.mobile = ownNumber();
        m.groupid = peer;
    } else {
        m.mobile = peer;
        m.groupid.reset();
    }
}

void NvShareModel::shareMessageWithInfo(const Entity& m, const pf::Value& info) {
    // A case that returns has sent the message itself; one that breaks found no usable object and
    // falls through to sendStored below.
    switch (shareType_) {
    case 4:
    case 5:
        if (info.isString()) m->content = info.asString();
        m->SendTextMessage();
        return;
    case 3:
        if (info.isDict()) {
            const auto d = ChatContentObjects::drawingOf(info.asDict());
            m->PostPenDrawImageDataWithImageWithWidthWithHeight(d.strokes, d.image, d.width, d.height);
            return;
        }
        break;
    case 2:
        if (info.isArray()) {
            m->PostPenDrawNeedSave(ChatContentObjects::recordsOf(info.asArray()), true);
            return;
        }
        break;
    case 1:
        if (auto picture = ChatContentObjects::pictureOf(info)) {
            m->PostImageNeedsSaveMsg(*picture, true);
            return;
        }
        break;
    case 0:
        sendStored(m);
        pf::NotificationCenter::defaultCenter().postNotification(kSendSharePttNotification, pf::Value(m));
        return;
    default: return;
    }
    // Composed in the chat's share mode: the files exist already under the content.
    sendStored(m);
}

void NvShareModel::sendStored(const Entity& m) {
    auto& center = ZrDataCenter::GetInstance();
    center.insertMessage(m);
    center.addMessage(m);
    m->sendMessage(true);
}

// ---- forwarding ----

NvShareModel::Entity NvShareModel::forwardMessageToPeerIsGroup(const Entity& m, const std::string& peer, bool isGroup) {
    // Returns the message that went out, or null once a failure has been posted, so callers must
    // not report it again.
    auto& nc = pf::NotificationCenter::defaultCenter();
    if (ForwardHelperFunctions::canForwardByServer(*m)) {
        // Works on a copy, so the source message keeps its own peer.
        auto copy = m->copy();
        if (!copy->forwardStreamMsgIsGroup(peer, isGroup)) {
            sendFaildPostMessage(kErrorDataGone);
            return nullptr;
        }
        nc.postNotification(kSendSharePttNotification, pf::Value(copy));
        return copy;
    }
    auto out = generateForwardMessage(*m);
    modifyMessagePeerNumberPeerKind(*out, peer, isGroup);
    switch (shareType_) {
    case 4: out->SendTextMessage(); return out;
    case 3: {
        const auto name = ForwardHelperFunctions::saveDataForForwardMessage(*m);
        const auto thumbs = NvFileManager::thumbImagePath();
        std::optional<pf::Data> data;
        // The data stays unset when the name or the folder is missing; that and an empty file both
        // end as kErrorDataGone.
        if (name && thumbs) data = pf::Files::read(*thumbs + "/" + *name + ".data");
        if (data && !data->empty()) {
            // The content is the name of the saved files, so the new message points to its own
            // copy and not to the source's.
            out->content = *name;
            out->state = E::kStateSending;
            out->sendOriginalData(*data);
            return out;
        }
        const auto pens = NvFileManager::penDrawPath();
        // No message will refer to the saved name after this failure, so its picture is removed:
        // for name "a1", a1.png in the pen drawing folder.
        if (name && pens && pf::Files::exists(*pens + "/" + *name + ".png")) pf::Files::remove(*pens + "/" + *name + ".png");
        sendFaildPostMessage(kErrorDataGone);
        return nullptr;
    }
    case 1: {
        const auto full = NvFileManager::fullImagePath();
        std::shared_ptr<pf::gfx::Image> picture;
        // The content serves as a file name here; one that isSafeComponent refuses is not loaded
        // and ends like a missing picture.
        if (full && NvFileManager::isSafeComponent(m->content))
            picture = pf::gfx::Image::imageWithContentsOfFile(*full + "/" + m->content + ".png");
        if (!picture) {
            sendFaildPostMessage(kErrorDataGone);
            return nullptr;
        }
        out->contentType = E::kTypePicture;
        out->state = E::kStateSending;
        out->PostImageNeedsSaveMsg(*picture, true);
        return out;
    }
    case 0: {
        // A clip whose file is gone would go out empty.
        const auto name = modelType_ == 2 ? ForwardHelperFunctions::saveDataForForwardMessage(*m) : std::nullopt;
        if (modelType_ == 2 && !name) {
            sendFaildPostMessage(kErrorDataGone);
            return nullptr;
        }
        if (name) out->content = *name;
        out->state = E::kStateSending;
        out->actionState = 0;
        sendStored(out);
        nc.postNotification(kSendSharePttNotification, pf::Value(out));
        return out;
    }
    // Reached by types with no case above, such as 2 and 5, when the server cannot forward the
    // message.
    default:
        // Nothing would go out: reported as a failure, not as a sent message.
        sendFaildPostMessage(std::nullopt);
        return nullptr;
    }
}

NvShareModel::Entity NvShareModel::generateForwardMessage(const ZrMessageEntity& source) {
    // The peer is left blank, so modifyMessagePeerNumberPeerKind has to run before the result is
    // sent.
    auto m = E::initWithUseNecessaryInfoTypePeerTelStateFlag(source.content, source.contentType, "", 5, E::kFlagSent);
    m->groupid.reset();
    return m;
}

void NvShareModel::sendFaildPostMessage(std::optional<int> code) {
    // Cleared before posting, so an observer that starts a new share from the notification does
    // not have its fields wiped afterwards.
    shareEntities_.clear();
    shareType_ = -1;
    shareUserInfo_.reset();
    postFinish(pf::Value(), code);
}

void NvShareModel::postFinish(const pf::Value& entity, std::optional<int> code) {
    // A null Entity marks a failure. ErrorCode is present for some failures only, so its absence
    // does not mean success.
    pf::Dict info{{"Type", modelType_}, {"Entity", entity}};
    if (code) info["ErrorCode"] = *code;
    pf::NotificationCenter::defaultCenter().postNotification(kShareFinishNotification, pf::Value(std::move(info)));
}

// ---- the invitation tip of a first conversation ----

bool NvShareModel::checkNeedShowTip(const std::string& number) {
    if (number.empty()) return false;
    // Asking for a page of one message is enough to learn whether there is any history.
    if (!ZrDataCenter::GetInstance().getMessagesWithMobilePageIsGroup(number, 1, false).empty()) return false;
    // Without an address book, or for a number not in it, no tip is shown.
    if (!gVellABAddressBook || !gVellABAddressBook->expressRecordWithPhoneNumber(number)) return false;
    return !BusinessCardDtoSig::GetInstance().uuidExist(number);
}

void NvShareModel::addUnregisterPnTipMessage(const std::string& number) {
    if (!checkNeedShowTip(number)) return;
    auto tips = E::initWithUseNecessaryInfoTypePeerTelStateFlag("", E::kTypeExchangeNotice, number, 255, 0);
    tips->playstate = 8;
    // The tip is only inserted into the local conversation; nothing is sent to the other person.
    ZrDataCenter::GetInstance().insertMessage(tips);
}
