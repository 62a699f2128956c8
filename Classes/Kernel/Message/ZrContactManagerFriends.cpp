// The contact manager's bump card exchange (nearby users, sending the own card, cards pushed to
// us) and the friends recommended from the cloud-store account.
#include <algorithm>

#include "Classes/Common/Extension/NvZipArchive.h"
#include "Classes/Common/Extension/UIImageIconAdditions.h"
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Common/Util/NvTools/NvHttpManager.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABSystem.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/Message/NvContactMatchManager.h"
#include "Classes/Kernel/ImProtocol/NvServerEvent.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Sync/VellOstrelEngine.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Graphics/Image.h"

namespace {

constexpr const char* kBumpEvent = "BUMPMANAGER_EVENT";
constexpr const char* kRecommendResult = "Get_Recommend_Friend_Result";
constexpr const char* kFailedResult = " ";
constexpr int kHeadScale = 200;
constexpr double kSmallHeadWidth = 200;
constexpr double kSmallHeadRadius = 25;

// A card the request engine delivered, as an object or as the dictionary of its properties.
std::shared_ptr<BusinessCardDTO> cardIn(const pf::Value& value) {
    if (auto card = value.object<BusinessCardDTO>()) return card;
    return value.isDict() ? ZrProtocolEngine::cardOf(value) : nullptr;
}

bool hasHeadAddress(const BusinessCardDTO& card) { return card.facedownurl && !card.facedownurl->empty(); }

bool inAddressBook(const std::string& number) {
    return gVellABAddressBook && gVellABAddressBook->expressRecordWithPhoneNumber(number) != nullptr;
}

void postRecommendResult(pf::Dict info) {
    pf::NotificationCenter::defaultCenter().postNotification(kRecommendResult, pf::Value(std::move(info)));
}

// Hands the downloads of recommended heads back to the manager.
class RecommendHeadLoader : public pf::Object, public NvHttpManagerDelegate {
public:
    explicit RecommendHeadLoader(std::weak_ptr<ZrContactManager> manager) : manager_(std::move(manager)) {}
    void httpManagerDidFinishWithResultWithTaskIdWithRequest(NvHttpManager&, int result, const std::string& taskId,
                                                             const std::shared_ptr<pf::net::HttpRequest>& request) override {
        if (auto manager = manager_.lock())
            manager->didGetRecommendHeadImage(result, taskId, request ? request->responseData() : pf::Data());
    }

private:
    std::weak_ptr<ZrContactManager> manager_;
};

}  // namespace

void ZrContactManager::loadFriendSection() {
    std::weak_ptr<ZrContactManager> weak = sharedAs<ZrContactManager>();
    auto& center = pf::NotificationCenter::defaultCenter();
    center.addObserver(observer_, "kModifyContacts", nullptr, [weak](const pf::Notification&) {
        if (auto self = weak.lock()) self->doUpdateStarContactList();
    });
    center.addObserver(observer_, "Get_Recommend_Friend", nullptr, [weak](const pf::Notification& n) {
        if (auto self = weak.lock()) self->getRecommendFriend(n.object);
    });
    center.addObserver(observer_, "Has_Import_Friend", nullptr, [weak](const pf::Notification& n) {
        if (auto self = weak.lock()) self->addHasImportHeads(n.object);
    });
    ZrProtocolEngine::GetInstance().registerCallbackWithPushRespCMDWithSelectorWithTarget(
        "CMD_SCGetRecommendRet", pf::Callback(sharedAs<ZrContactManager>(), &ZrContactManager::didSCGetRecommendFriendWithError));
    if (const auto path = NvFileManager::fileForSDImportHeads())
        if (const auto stored = pf::PropertyList::readFile(*path)) addHasImportHeads(*stored);
}

void ZrContactManager::doUpdateStarContactList() {
    if (!gVellABAddressBook || gVellABAddressBook->totalRecords() == 0) return;
    const auto& records = gVellABAddressBook->expressRecords();
    NvContactMatchManager::shareInstance().uploadContactsInBackgroundWithArray(
        NvContactMatchManager::Records(records.begin(), records.end()));
}

// Bump card exchange.

void ZrContactManager::reqBumpFriends(const pf::Value& arg) {
    const auto own = ZrDataCenter::GetInstance().mobile();
    if (!own || own->empty()) return;
    const auto card = getExistContact(*own);
    if (!card) return;
    pf::Dict request = arg.isDict() ? arg.asDict() : pf::Dict();
    request["MyDto"] = ZrProtocolEngine::cardObjectOf(*card);
    // One request per shake: a second one would only replace this one's callback.
    auto& engine = ZrProtocolEngine::GetInstance();
    auto self = sharedAs<ZrContactManager>();
    engine.removeCallbackWithRespTarget(this);
    engine.registerCallbackWithPushRespCMDWithSelectorWithTarget(
        "CMD_SCDispatchBusinessCard", pf::Callback(self, &ZrContactManager::respRecvCardWithError));
    engine.sendReqCmdWithArgWithCallbackWithTarget("CMD_CSGetNearbyFriends", request,
                                                  pf::Callback(self, &ZrContactManager::respBumpFriendsWithError));
}

void ZrContactManager::respBumpFriendsWithError(const pf::Value& reply, const pf::Error* error) {
    if (error) return notifyBumpEventResultParamStrResult("BUMP_EVNET_NEARBYFRIEND", 1, {}, kFailedResult);
    pf::Array cards;
    if (reply.isArray()) {
        for (const auto& entry : reply.asArray()) {
            const auto received = cardIn(entry);
            if (!received) continue;
            // A user we know keeps his cached card, with the nickname and face just received.
            auto card = getExistContact(received->mobile());
            if (card) {
                card->setNickname(received->nickname());
                card->facedownurl = received->facedownurl;
            } else {
                card = received;
                card->facetime = 1;
            }
            cards.push_back(pf::Value(card));
        }
    }
    notifyBumpEventResultParamStrResult("BUMP_EVNET_NEARBYFRIEND", 0, pf::Value(std::move(cards)), "");
}

void ZrContactManager::reqSendMyCardToBumpFriends(const pf::Value& numbers) {
    const auto own = ZrDataCenter::GetInstance().mobile();
    const auto card = own ? getExistContact(*own) : nullptr;
    pf::Dict request{{"ToMobiles", numbers.isArray() ? numbers : pf::Value(pf::Array())}};
    if (card) request["MyDto"] = ZrProtocolEngine::cardObjectOf(*card);
    ZrProtocolEngine::GetInstance().sendReqCmdWithArgWithCallbackWithTarget(
        "CMD_CSExChangeBusinessCards", request,
        pf::Callback(sharedAs<ZrContactManager>(), &ZrContactManager::respSendCardWithError));
}

void ZrContactManager::respSendCardWithError(const pf::Value& reply, const pf::Error* error) {
    if (error) return notifyBumpEventResultParamStrResult("BUMP_EVNET_SENDCARD", 1, {}, kFailedResult);
    notifyBumpEventResultParamStrResult("BUMP_EVNET_SENDCARD", 0, reply, "");
}

void ZrContactManager::respRecvCardWithError(const pf::Value& value, const pf::Error* error) {
    const auto card = error ? nullptr : cardIn(value);
    if (!card) return notifyBumpEventResultParamStrResult("BUMP_EVNET_RECVCARD", 1, {}, kFailedResult);
    if (AddNewContactDto(card)) card->facetime = 1;
    reqConfirmRecvCard(card->mobile());
    notifyBumpEventResultParamStrResult("BUMP_EVNET_RECVCARD", 0, pf::Value(card), "");
}

void ZrContactManager::reqConfirmRecvCard(const std::string& number) {
    ZrProtocolEngine::GetInstance().sendReqCmdWithArgWithCallbackWithTarget("CMD_CSDispatchBusinessCard", number, {});
}

void ZrContactManager::notifyBumpEventResultParamStrResult(const std::string& event, int code, const pf::Value& param,
                                                           const std::string& result) {
    auto record = std::make_shared<NvServerEvent>();
    record->event = event;
    record->code = code;
    record->param = param;
    record->result = result;
    pf::NotificationCenter::defaultCenter().postNotification(kBumpEvent, pf::Value(record));
}

// Recommended friends.

void ZrContactManager::getRecommendFriend(const pf::Value& condType) {
    {
        std::lock_guard guard(imagesLock_);
        recommendFriends_.clear();
    }
    const auto& store = VellOstrelEngine::defaultOstrelEngine();
    if (!store.isLogon() || store.isMobileAccount()) return postRecommendResult({{"result", 2}});
    // The server asks the messenger for the account's friends with the cloud store's session.
    ZrProtocolEngine::GetInstance().sendReqCmdWithArgWithCallbackWithTarget(
        "CMD_CSGetRecommend",
        pf::Dict{{"condType", condType},
                 {"vellNo", pf::Value(store.currentLogonAccount().value_or("0")).toInt()},
                 {"loginKey", store.ostrelSID().value_or("")}},
        {});
}

void ZrContactManager::didSCGetRecommendFriendWithError(const pf::Value& reply, const pf::Error* error) {
    if (error) return postRecommendResult({{"result", 1}});
    const int64_t code = reply["retCode"].toInt();
    if (code == 0) {
        const int64_t condType = reply["condType"].toInt();
        if (condType == 1) handleRecommendFriendsDataWithFilterType(reply, 1);
        else if (condType == 2) handleRecommendFriendsDataWithFilterType(reply, 0);
        return;
    }
    postRecommendResult({{"result", code == 1 ? 3 : 1}});
}

void ZrContactManager::handleRecommendFriendsDataWithFilterType(const pf::Value& reply, int filter) {
    if (reply["recommends"].isArray()) {
        for (const auto& entry : reply["recommends"].asArray()) {
            const auto card = cardIn(entry);
            if (!card) continue;
            const std::string number = card->mobile();
            const bool known = inAddressBook(number);
            const bool keep = filter == 1 ? !known
                                          : known && hasHeadAddress(*card) &&
                                                std::find(hasImportHeads_.begin(), hasImportHeads_.end(), number) ==
                                                    hasImportHeads_.end();
            if (!keep) continue;
            bool cached = false;
            {
                std::lock_guard guard(imagesLock_);
                recommendFriends_[number] = card;
                cached = recommendHeadImages_.count(number) != 0;
            }
            if (hasHeadAddress(*card) && !cached)
                asyncHttpGetHeadImageWithScaleWithTaskID(*card->facedownurl, kHeadScale, number);
        }
    }
    // The last packet of the answer completes the list, earlier packets included.
    if (reply["packNum"].toInt() != reply["packSeq"].toInt()) return;
    pf::Array all;
    {
        std::lock_guard guard(imagesLock_);
        for (const auto& [number, card] : recommendFriends_) all.push_back(pf::Value(card));
    }
    postRecommendResult({{"result", 0}, {"recommends", std::move(all)}});
}

void ZrContactManager::asyncHttpGetHeadImageWithScaleWithTaskID(const std::string& url, int scale,
                                                                const std::string& number) {
    // Other users supply these addresses and every viewer fetches them: listed hosts only.
    if (!BusinessCardDTO::isAllowedHeadImageUrl(url) || !BusinessCardDTO::isPlainNumber(number)) return;
    // The portrait import asks from the work queue; downloads start on the main thread.
    if (!pf::RunLoop::main().isLoopThread()) {
        pf::RunLoop::main().post([weak = std::weak_ptr<ZrContactManager>(sharedAs<ZrContactManager>()), url, scale, number] {
            if (auto self = weak.lock()) self->asyncHttpGetHeadImageWithScaleWithTaskID(url, scale, number);
        });
        return;
    }
    if (!headLoader_) headLoader_ = std::make_shared<RecommendHeadLoader>(sharedAs<ZrContactManager>());
    NvHttpManager::getInstance().httpTaskGetWithSavePathWithUrlWithDelegate(number, std::nullopt,
                                                                           url + std::to_string(scale), headLoader_);
}

void ZrContactManager::didGetRecommendHeadImage(int result, const std::string& number, const pf::Data& body) {
    if (result == 1 || body.empty()) return;
    pf::Data plain;
    NvZipArchive::decodeDataFromTo(body, plain);
    auto image = pf::gfx::Image::imageWithData(plain);
    if (!image) return;
    {
        std::lock_guard guard(imagesLock_);
        recommendHeadImages_[number] = std::move(image);
    }
    auto& center = pf::NotificationCenter::defaultCenter();
    center.postNotification("Get_Recommend_Friend_Head", number);
    center.postNotification("CONTACT_INFO_EVENT", number);
}

std::shared_ptr<pf::gfx::Image> ZrContactManager::acquireRecommendHeadImage(const std::string& number) {
    {
        std::lock_guard guard(imagesLock_);
        const auto found = recommendHeadImages_.find(number);
        if (found != recommendHeadImages_.end()) return found->second;
    }
    const auto card = acquireRecommendFriendDTO(number);
    if (card && hasHeadAddress(*card)) asyncHttpGetHeadImageWithScaleWithTaskID(*card->facedownurl, kHeadScale, number);
    return nullptr;
}

std::shared_ptr<pf::gfx::Image> ZrContactManager::acquireRecommendSmallHeadImage(const std::string& number) {
    {
        std::lock_guard guard(imagesLock_);
        const auto found = recommendSmallHeadImages_.find(number);
        if (found != recommendSmallHeadImages_.end()) return found->second;
    }
    const auto big = acquireRecommendHeadImage(number);
    if (!big) return nullptr;
    auto small = UIImageIconAdditions::iconImageWithWidthCornerRadius(*big, kSmallHeadWidth, kSmallHeadRadius);
    std::lock_guard guard(imagesLock_);
    recommendSmallHeadImages_[number] = small;
    return small;
}

std::shared_ptr<BusinessCardDTO> ZrContactManager::acquireRecommendFriendDTO(const std::string& number) const {
    std::lock_guard guard(imagesLock_);
    const auto found = recommendFriends_.find(number);
    return found == recommendFriends_.end() ? nullptr : found->second;
}

void ZrContactManager::addHasImportHeads(const pf::Value& numbers) {
    if (!numbers.isArray()) return;
    for (const auto& number : numbers.asArray()) hasImportHeads_.push_back(number.toString());
}

void ZrContactManager::saveSDDataToFile() {
    if (hasImportHeads_.empty()) return;
    const auto path = NvFileManager::fileForSDImportHeads();
    if (!path) return;
    pf::Array list;
    for (const auto& number : hasImportHeads_) list.push_back(number);
    pf::PropertyList::writeFile(*path, pf::Value(std::move(list)), pf::PropertyList::Format::Xml);
}

void ZrContactManager::clearUnuseImage() {
    std::lock_guard guard(imagesLock_);
    recommendHeadImages_.clear();
    recommendSmallHeadImages_.clear();
}
