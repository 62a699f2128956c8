// User info from the server, the own card and head image, and card exchanges in a chat.
#include "Classes/Common/Extension/UIImageIconAdditions.h"
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Common/Util/NvTools/TimeUtils.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrGroupDBObject.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Graphics/Image.h"

namespace {

constexpr const char* kNeedResetUserInfo = "needResetUserInfo";
constexpr double kOwnHeadSide = 150;
constexpr double kUploadQuality = 0.5;
constexpr int kJpegFile = 1;

void announce(const char* name, const std::string& number) {
    pf::NotificationCenter::defaultCenter().postNotification(name, pf::Value(number));
}

}  // namespace

void ZrContactManager::reqGetUserInfo(const Numbers& numbers) {
    std::vector<Card> batch;
    for (const auto& number : numbers) {
        Card card = cached(number);
        if (!card) continue;
        batch.push_back(card);
        if (batch.size() == size_t(kUserInfoBatch)) {
            sendUserInfo(batch);
            batch.clear();
        }
    }
    if (!batch.empty()) sendUserInfo(batch);
}

void ZrContactManager::sendUserInfo(const std::vector<Card>& cards) {
    pf::Array list;
    for (const auto& card : cards) list.push_back(ZrProtocolEngine::cardObjectOf(*card));
    ZrProtocolEngine::GetInstance().sendReqCmdWithArgWithCallbackWithTarget(
        "CMD_CSGetUserInfo", pf::Value(std::move(list)),
        pf::Callback(sharedAs<ZrContactManager>(), &ZrContactManager::didSCGetUserInfoWithError));
}

void ZrContactManager::ReqSingleContactInfoFrom(const std::string& number) { reqGetUserInfo({number}); }

void ZrContactManager::ReqBatchContactInfo() {
    Numbers numbers;
    for (const auto& [key, card] : contacts_)
        if (card->datatime < 1) numbers.push_back(key);
    reqGetUserInfo(numbers);
}

void ZrContactManager::didSCGetUserInfoWithError(const pf::Value& cards, const pf::Error* error) {
    if (error || !cards.isArray()) return;
    auto db = ZrGroupDBObject::GenContactDB();
    for (const auto& object : cards.asArray()) {
        Card received = ZrProtocolEngine::cardOf(object);
        if (received->mobile().empty()) continue;
        syncToDbContactInfoToInfo(db.get(), cached(received->mobile()), received);
        announce("CONTACT_INFO_EVENT", received->mobile());
    }
}

void ZrContactManager::syncToDbContactInfoToInfo(ZrGroupDBObject* db, const Card& mine, const Card& received) {
    if (!mine || !received) return;
    if (mine->facetime == received->facetime && mine->datatime == received->datatime) return;
    mine->setNickname(received->nickname());
    mine->datatime = received->datatime;
    mine->facedownurl = received->facedownurl;
    mine->facetime = received->facetime;
    mine->businessCardData = received->businessCardData;
    mine->UpDateHead();
    std::shared_ptr<ZrGroupDBObject> opened;
    if (!db && (opened = ZrGroupDBObject::GenContactDB())) db = opened.get();
    if (db) db->UpdateContact(*mine);
}

void ZrContactManager::didSCUserInfoChgNotify(const pf::Notification& notification) {
    Card received = notification.object.object<BusinessCardDTO>();
    if (!received && notification.object.isDict()) received = ZrProtocolEngine::cardOf(notification.object);
    if (!received || received->mobile().empty()) return;
    SyncHeadAndNickNameTo(cached(received->mobile()), received);
    announce("CONTACT_INFO_EVENT", received->mobile());
}

void ZrContactManager::SyncHeadAndNickNameTo(const Card& mine, const Card& received) {
    if (!mine || !received) return;
    if (mine->facetime == received->facetime && mine->datatime == received->datatime) return;
    mine->datatime = received->datatime;
    if (!received->nickname().empty()) mine->setNickname(received->nickname());
    if (received->facedownurl && !received->facedownurl->empty()) {
        mine->facedownurl = received->facedownurl;
        mine->facetime = received->facetime;
        mine->UpDateHead();
    }
    if (auto db = ZrGroupDBObject::GenContactDB()) db->UpdateContact(*mine);
}

ZrContactManager::Numbers ZrContactManager::strangers(bool inGroup) {
    Numbers numbers;
    for (const auto& [key, card] : contacts_)
        if (card->bInGroup == inGroup && !isContactTouchable(key)) numbers.push_back(key);
    reqGetUserInfo(numbers);
    return numbers;
}

ZrContactManager::Numbers ZrContactManager::GetAllUnKownPerson() { return strangers(false); }

ZrContactManager::Numbers ZrContactManager::GetAllInGroupPerson() { return strangers(true); }

void ZrContactManager::reqSetUserInfoModifyHead(const Card& card, bool modifyHead) {
    if (!card) return;
    ZrProtocolEngine::GetInstance().sendReqCmdWithArgWithCallbackWithTarget(
        "CMD_CSSetUserInfo", pf::Dict{{"dto", ZrProtocolEngine::cardObjectOf(*card)}, {"HeadModify", modifyHead}},
        pf::Callback(sharedAs<ZrContactManager>(), &ZrContactManager::didSCSetUserInfoWithError));
    if (auto db = ZrGroupDBObject::GenContactDB()) db->UpdateContact(*card);
    pf::UserDefaults::standard().set(kNeedResetUserInfo, true);
}

void ZrContactManager::didSCSetUserInfoWithError(const pf::Value& reply, const pf::Error* error) {
    if (error || !reply["ret"].isNumber() || reply["ret"].toInt() != 0) return;
    announce("CONTACT_INFOU_EVENT", ownMobile());
    pf::UserDefaults::standard().set(kNeedResetUserInfo, false);
}

void ZrContactManager::upLoadHeadImg(const std::shared_ptr<const pf::gfx::Image>& photo) {
    if (!photo) return;
    const std::string own = ownMobile();
    if (Card card = cached(own)) {
        card->avatarImage = BusinessCardDTO::transformImageWidthHeight(photo, kOwnHeadSide, kOwnHeadSide);
        card->postImage = photo;
    }
    if (!entity_) entity_ = std::make_shared<ZrMessageEntity>();
    entity_->flag = ZrMessageEntity::kFlagSent;
    entity_->mobile = own;
    entity_->svrid = ZrDataCenter::GetInstance().svrid();
    entity_->groupid.reset();
    entity_->time = TimeUtils::GetCurUtcTime();
    entity_->contentType = ZrMessageEntity::kTypePicture;
    entity_->state = ZrMessageEntity::kStateHeadImage;
    entity_->packSeq = 1;
    entity_->reSendStreamDataStreamData(ZrMessageEntity::kStreamPicture, photo->jpegData(kUploadQuality));
}

void ZrContactManager::didUploadHeadImage(const std::string& mobile) {
    Card card = cached(mobile);
    if (!card) return;
    const auto name = card->selfHeadImageName();
    const auto folder = NvFileManager::thumbImagePath();
    if (!name || !folder) return;
    card->faceaddr = name;
    if (card->avatarImage)
        UIImageIconAdditions::writeToFileUseType(*card->avatarImage, *folder + "/" + *name, kJpegFile);
    if (card->postImage)
        UIImageIconAdditions::writeToFileUseType(*card->postImage, *folder + "/" + *name + "_o.png", kJpegFile);
    SaveHeadAdress(*card);
    announce("CONTACT_INFOU_EVENT", mobile);
}

void ZrContactManager::ReqExchangeInfoType(const std::string& number, int type) {
    Card own = GetContactFullInfo(ownMobile());
    auto& center = ZrDataCenter::GetInstance();
    auto entity = std::make_shared<ZrMessageEntity>();
    entity->mobile = number;
    entity->contentType = ZrMessageEntity::kTypeExchange;
    entity->svrid = center.svrid();
    entity->time = TimeUtils::GetCurUtcTime();
    entity->sendExchangeCardType(own ? pf::Value(ZrProtocolEngine::cardObjectOf(*own)) : pf::Value(), type);
    center.addMessage(entity);
}

void ZrContactManager::ReqExchangeInfoAgree(const std::string& number, int agree) {
    ReqExchangeInfoType(number, agree == 1 ? 1 : 2);
    ZrDataCenter::GetInstance().SetExchangeMessageInvalide(number);
}
