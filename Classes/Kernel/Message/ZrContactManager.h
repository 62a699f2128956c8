#pragma once
// The messaging side's keeper of other people: one person card per number met through the
// service, mirrored in the contact table, with the names and head images screens show for a
// number, user info fetched from the server, the own card and head image, and card exchanges.
// Used on the main thread.
//
// Every look-up by number reduces it to the key form (digits only, the last 11), and cards are
// cached under that form, so "+86 139-1234-5678" finds the card of "13912345678"; a miss never
// replaces a cached card. The customer-service number (a setting) never gets a card.
//
// A stranger is a number of at least 8 characters that belongs to no address-book record, has
// a messaging id and is not the own number.
//
// Split by section: ZrContactManager.cpp (creation, names and images), ZrContactManagerCache.cpp
// (keeping the cache and the table), ZrContactManagerUserInfo.cpp (user info, own card, card
// exchange), ZrContactManagerFriends.cpp (bump exchange, recommended friends).
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/Object.h"
#include "Platform/Core/Value.h"

namespace pf {
struct Error;
struct Notification;
}  // namespace pf
namespace pf::gfx {
class Image;
}
class BusinessCardDTO;
class NvHttpManagerDelegate;
class VellABExpressRecord;
class ZrGroupMember;
class ZrGroupDBObject;
class ZrMessageEntity;

class ZrContactManager : public pf::Object {
public:
    using Card = std::shared_ptr<BusinessCardDTO>;
    using ImageRef = std::shared_ptr<pf::gfx::Image>;
    using Numbers = std::vector<std::string>;
    static constexpr int kUserInfoBatch = 15;
    static constexpr const char* kAdminName = "小Vell客服";

    // The single manager; the first call loads the cache from the contact table.
    static ZrContactManager& GetInstance();
    ~ZrContactManager() override;
    // The loading of the first GetInstance: the table, the observers, the customer-service number.
    void LoadFromDB();

    // Names and images for a number (empty number: nothing).
    virtual Card getExistContact(const std::string& number) const;
    // The card of the number, made (and asked for) when none is cached; null for the
    // customer-service number.
    virtual Card GetContact(const std::string& number);
    // The cached card with its head image and stored typed fields; null when not cached.
    virtual Card GetContactFullInfo(const std::string& number);
    std::optional<std::string> GetContactNetName(const std::string& number) const;
    virtual std::string GetContactNickName(const std::string& number);
    std::string GetContactPhoneNum(const std::string& number) const;
    bool IsContact(const std::string& number) const;
    virtual bool isAdminMobile(const std::string& number) const;
    bool isContactTouchable(const std::string& number) const;
    int32_t getFacetimeForMobile(const std::string& number) const;
    virtual ImageRef GetContactHeadImage(const std::string& number);
    ImageRef GetRadiusHeadImage(const std::string& number) { return GetContactHeadImage(number); }
    virtual ImageRef GetBigHeadImage(const std::string& number);
    // The record's photo as a rounded icon, cached by record id; null without a photo.
    virtual ImageRef GetRecordImage(const VellABExpressRecord& record);
    void delRecordImage(int32_t recordId) { heads_.erase(recordId); }

    // Of the cached cards of the numbers (all numbers of one contact), the one with the
    // greatest head-image stamp, the first on ties.
    Card getLastHeadTimeDto(const Numbers& numbers) const;
    virtual Card GetLastTimeFullInfo(const Numbers& numbers);
    virtual ImageRef GetLastTimeHeadImage(const Numbers& numbers);
    virtual ImageRef GetLastTimeBigHeadImage(const Numbers& numbers);
    virtual ImageRef GetLastTimeOriginalHeadImage(const Numbers& numbers);
    virtual bool hasNetHeadImg(const Numbers& numbers);

    // Keeping the cache and the table (ZrContactManagerCache.cpp). db may be null (opened here).
    Card createNewDtoInDbWithNatureWithNickName(const std::string& number, ZrGroupDBObject* db, int32_t nature,
                                                const std::optional<std::string>& nickname);
    void AddSingleContact(const std::string& number);
    // New numbers get cards and one user-info request.
    void AddNewContact(const Numbers& numbers);
    // YES when the card was new and is now cached and stored; a cached one only takes its image.
    bool AddNewContactDto(const Card& card);
    virtual void addSelfWithMobile(const Card& card, const std::string& mobile);
    virtual void delSelf(const std::string& mobile);
    void addExchangeCardWithMobile(const Card& card, const std::string& mobile);
    void updateDtoNewNickName(const std::string& number, const std::string& nickname);
    void SetInGroup(const std::string& number);
    // Group members: a cached card takes the member attribute into its low byte (and its
    // row), an unknown member gets a card with its group nickname.
    void ModifyContact(const std::vector<std::shared_ptr<ZrGroupMember>>& members);
    void SetContactbRecord(const std::string& number);
    void saveHeadAddressAndNature(const BusinessCardDTO& card);
    void SaveHeadAdress(const BusinessCardDTO& card);
    // Unlinks the cards of records being deleted and announces the numbers now strangers.
    virtual void DeleteRelateRecords(const std::vector<std::shared_ptr<VellABExpressRecord>>& records);
    // Posts "kNewPlennStrangersForTool" with the numbers.
    void notifyStrangser(const Numbers& numbers);

    // User info (ZrContactManagerUserInfo.cpp).
    void reqGetUserInfo(const Numbers& numbers);
    virtual void ReqSingleContactInfoFrom(const std::string& number);
    // Asks for every cached card never filled from the server.
    virtual void ReqBatchContactInfo();
    void didSCGetUserInfoWithError(const pf::Value& cards, const pf::Error* error);
    void syncToDbContactInfoToInfo(ZrGroupDBObject* db, const Card& cached, const Card& received);
    void didSCUserInfoChgNotify(const pf::Notification& notification);
    void SyncHeadAndNickNameTo(const Card& cached, const Card& received);
    Numbers GetAllUnKownPerson();
    Numbers GetAllInGroupPerson();
    // Sends the own card (with whether its head image changed); until the server confirms,
    // "needResetUserInfo" stays set and the session sends it again after the next login.
    virtual void reqSetUserInfoModifyHead(const Card& card, bool modifyHead);
    void didSCSetUserInfoWithError(const pf::Value& reply, const pf::Error* error);
    // Uploads the own head image; the finished upload stores it as the own "set" files.
    virtual void upLoadHeadImg(const std::shared_ptr<const pf::gfx::Image>& photo);
    // The upload's success: the own card names and writes the "set" files, announced with
    // "CONTACT_INFOU_EVENT".
    void didUploadHeadImage(const std::string& mobile);

    // Sends the own card to the peer as a card exchange (type 0 request, 1 agree, 2 refuse);
    // the server's acknowledgement posts "CUnKownPersonControllerSendExchangeInfoNotification".
    virtual void ReqExchangeInfoType(const std::string& number, int type);
    void ReqExchangeInfoAgree(const std::string& number, int agree);

    // Bump card exchange and recommended friends (ZrContactManagerFriends.cpp). Their events
    // go out as "BUMPMANAGER_EVENT" (an NvServerEvent: code 0 with the cards or the number, or
    // code 1 with the result " ") and "Get_Recommend_Friend_Result" ({"result": 0 complete
    // with "recommends", 1 failure, 2 no suitable cloud-store login, 3 refused by the server}).
    // The observers and subscription of this section, the imported heads of earlier runs, and
    // the contact matching started by every change of the address book.
    void loadFriendSection();
    void doUpdateStarContactList();
    // One shake: the own card and position to the server, which answers with those nearby.
    void reqBumpFriends(const pf::Value& arg);
    void respBumpFriendsWithError(const pf::Value& reply, const pf::Error* error);
    void reqSendMyCardToBumpFriends(const pf::Value& numbers);
    void respSendCardWithError(const pf::Value& reply, const pf::Error* error);
    // A card pushed to us: added, confirmed, then announced.
    void respRecvCardWithError(const pf::Value& card, const pf::Error* error);
    void reqConfirmRecvCard(const std::string& number);
    void notifyBumpEventResultParamStrResult(const std::string& event, int code, const pf::Value& param,
                                             const std::string& result);
    void getRecommendFriend(const pf::Value& condType);
    void didSCGetRecommendFriendWithError(const pf::Value& reply, const pf::Error* error);
    // Filter 1 keeps numbers in no contact; filter 0 contacts with a head image address whose
    // head was not imported yet.
    void handleRecommendFriendsDataWithFilterType(const pf::Value& reply, int filter);
    void asyncHttpGetHeadImageWithScaleWithTaskID(const std::string& url, int scale, const std::string& number);
    // The body of a head-image download (result 1: failed).
    void didGetRecommendHeadImage(int result, const std::string& number, const pf::Data& body);
    // A recommended friend's head image; null while its download runs, which ends with
    // "Get_Recommend_Friend_Head".
    virtual ImageRef acquireRecommendHeadImage(const std::string& number);
    virtual ImageRef acquireRecommendSmallHeadImage(const std::string& number);
    Card acquireRecommendFriendDTO(const std::string& number) const;
    void addHasImportHeads(const pf::Value& numbers);
    const Numbers& hasImportHeads() const { return hasImportHeads_; }
    virtual void saveSDDataToFile();
    virtual void clearUnuseImage();

    // The customer-service number in use.
    const std::string& adminMobile() const { return adminMobile_; }
    // The key every card is cached under.
    static std::string keyOf(const std::string& number);

private:
    Card cached(const std::string& number) const;
    std::string ownMobile() const;
    // Sends a user-info request for the cards.
    void sendUserInfo(const std::vector<Card>& cards);
    Numbers strangers(bool inGroup);
    void queueStrangers(const Numbers& numbers);

    std::map<std::string, Card> contacts_;
    std::map<int32_t, ImageRef> heads_;
    std::string adminMobile_;
    std::shared_ptr<ZrMessageEntity> entity_;
    std::shared_ptr<pf::Object> observer_;
    bool loaded_ = false;

    // Bump card exchange and recommended friends.
    std::map<std::string, Card> recommendFriends_;
    std::map<std::string, ImageRef> recommendHeadImages_;
    std::map<std::string, ImageRef> recommendSmallHeadImages_;
    Numbers hasImportHeads_;
    // Guards the recommended cards and the two image caches: the portrait import reads them
    // from the work queue, and a memory warning empties the caches.
    mutable std::mutex imagesLock_;
    std::shared_ptr<NvHttpManagerDelegate> headLoader_;
};
