#pragma once
// The messaging contact manager. Not built yet: it knows no names and keeps no contact images;
// its bump card exchange and recommended friends are built.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Core/Error.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Value.h"

namespace pf::gfx {
class Image;
}
class BusinessCardDTO;
class NvHttpManagerDelegate;
class VellABExpressRecord;

class ZrContactManager : public pf::Object {
public:
    static ZrContactManager& GetInstance();

    virtual std::string GetContactNickName(const std::string& /*number*/) { return {}; }
    virtual bool isAdminMobile(const std::string& /*number*/) const { return false; }
    // Head images of contacts; null while none is known.
    virtual std::shared_ptr<pf::gfx::Image> GetLastTimeHeadImage(const std::vector<std::string>& /*tinyPhones*/) {
        return nullptr;
    }
    virtual std::shared_ptr<pf::gfx::Image> GetContactHeadImage(const std::string& /*number*/) { return nullptr; }
    virtual std::shared_ptr<pf::gfx::Image> GetRecordImage(const VellABExpressRecord& /*record*/) { return nullptr; }
    // Unlinks deleted address-book records from the messaging contacts.
    virtual void DeleteRelateRecords(const std::vector<std::shared_ptr<VellABExpressRecord>>& /*records*/) {}
    // Person cards: the cached card of a number, the most recently updated card of numbers.
    virtual std::shared_ptr<BusinessCardDTO> GetContactFullInfo(const std::string& /*number*/) { return nullptr; }
    // The person card of a messaging contact by number, null for none.
    virtual std::shared_ptr<BusinessCardDTO> GetContact(const std::string& /*number*/) { return nullptr; }
    virtual std::shared_ptr<BusinessCardDTO> GetLastTimeFullInfo(const std::vector<std::string>& /*numbers*/) {
        return nullptr;
    }
    virtual std::shared_ptr<pf::gfx::Image> GetBigHeadImage(const std::string& /*number*/) { return nullptr; }
    virtual std::shared_ptr<pf::gfx::Image> GetLastTimeBigHeadImage(const std::vector<std::string>& /*numbers*/) {
        return nullptr;
    }
    // Whether the most recent card of the numbers has a head image address.
    virtual bool hasNetHeadImg(const std::vector<std::string>& /*numbers*/) { return false; }
    // Sends the own card to the peer as a card exchange (type 0 request, 1 agree, 2 refuse);
    // the server's acknowledgement posts "CUnKownPersonControllerSendExchangeInfoNotification".
    virtual void ReqExchangeInfoType(const std::string& /*number*/, int /*type*/) {}
    // Asks the server for the card of a known number.
    virtual void ReqSingleContactInfoFrom(const std::string& /*number*/) {}
    // The own card: sends it to the server (with whether the head image changed), uploads a
    // new head image (answered by "CONTACT_INFOU_EVENT" with the own mobile), and gives the
    // full-size head image of the most recent card.
    virtual void reqSetUserInfoModifyHead(const std::shared_ptr<BusinessCardDTO>& /*card*/, bool /*modifyHead*/) {}
    virtual void upLoadHeadImg(const std::shared_ptr<const pf::gfx::Image>& /*photo*/) {}
    virtual std::shared_ptr<pf::gfx::Image> GetLastTimeOriginalHeadImage(const std::vector<std::string>& /*mobiles*/) {
        return nullptr;
    }
    // The session's calls: the cards of all friends after a login, and the own card kept or
    // dropped as the account is activated or given up.
    virtual void ReqBatchContactInfo() {}
    virtual void addSelfWithMobile(const std::shared_ptr<BusinessCardDTO>& /*card*/, const std::string& /*mobile*/) {}
    virtual void delSelf(const std::string& /*mobile*/) {}
    // Numbers newly found to be messaging users become messaging contacts.
    virtual void AddNewContact(const std::vector<std::string>& /*numbers*/) {}
    // Caches a received card unless its number has one; whether it was new.
    virtual bool AddNewContactDto(const std::shared_ptr<BusinessCardDTO>& /*card*/) { return false; }

    // Bump card exchange and recommended friends (ZrContactManagerFriends.cpp). Their events
    // go out as "BUMPMANAGER_EVENT" (an NvServerEvent: code 0 with the cards or the number, or
    // code 1 with the result " ") and "Get_Recommend_Friend_Result" ({"result": 0 complete
    // with "recommends", 1 failure, 2 no suitable cloud-store login, 3 refused by the server}).
    // One shake: the own card and position to the server, which answers with those nearby.
    void reqBumpFriends(const pf::Value& arg);
    void respBumpFriendsWithError(const pf::Value& reply, const pf::Error* error);
    void reqSendMyCardToBumpFriends(const pf::Value& numbers);
    void respSendCardWithError(const pf::Value& reply, const pf::Error* error);
    // A card pushed to us: confirmed, then announced.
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
    virtual std::shared_ptr<pf::gfx::Image> acquireRecommendHeadImage(const std::string& number);
    virtual std::shared_ptr<pf::gfx::Image> acquireRecommendSmallHeadImage(const std::string& number);
    std::shared_ptr<BusinessCardDTO> acquireRecommendFriendDTO(const std::string& number) const;
    void addHasImportHeads(const pf::Value& numbers);
    const std::vector<std::string>& hasImportHeads() const { return hasImportHeads_; }
    virtual void saveSDDataToFile();
    virtual void clearUnuseImage();

private:
    std::map<std::string, std::shared_ptr<BusinessCardDTO>> recommendFriends_;
    std::map<std::string, std::shared_ptr<pf::gfx::Image>> recommendHeadImages_;
    std::map<std::string, std::shared_ptr<pf::gfx::Image>> recommendSmallHeadImages_;
    std::vector<std::string> hasImportHeads_;
    // Guards the two image caches, which a memory warning empties.
    std::mutex imagesLock_;
    std::shared_ptr<NvHttpManagerDelegate> headLoader_;
};
