#pragma once
// The SMS template cloud on the wire: the requests "smscloud"/"getSmsCategory" and
// "smscloud"/"getSms" and their replies.
//
//   auto body = NvCloudMessageUtil::requestDataForSmsCategoryWithLastVertime(catalogue->vertime);
//   auto reply = NvCloudMessageUtil::responseDataForSmsCategory(request->responseData());
//
// A body is the packet behind its 4-byte length, enciphered with the body cipher. A reply
// that does not decipher, lacks its attribute or has a malformed record gives nullopt: nothing
// partial is returned. Replies are dictionaries of the keys below; their arrays hold new
// NvSmsCloudClassModel or NvSmsCloudSmsContentModel objects in reply order.
#include <optional>

#include "Platform/Core/Data.h"
#include "Platform/Core/Value.h"

class NvCloudMessageUtil {
public:
    static constexpr const char* kCategoryVertime = "kSmsCloundCategoryResponseVertime";
    static constexpr const char* kCategoryClasses = "kSmsCloundCategoryResponseClasses";
    static constexpr const char* kSmsClassID = "kSmsCloundSmsResponseClassID";
    static constexpr const char* kSmsVertime = "kSmsCloundSmsResponseVertime";
    static constexpr const char* kSmsInfoes = "kSmsCloundSmsResponseSmsInfoes";

    static pf::Data requestDataForSmsCategoryWithLastVertime(int vertime);
    // The command is 2 for the next page, else 1.
    static pf::Data requestDataForSmsContentWithCmdIsMoreWithClassIDWithBeginIDWithVertimeWithNeedNum(
        bool more, int classID, int beginID, int vertime, int needNum);
    static std::optional<pf::Dict> responseDataForSmsCategory(const std::optional<pf::Data>& body);
    static std::optional<pf::Dict> responseDataForSmsContent(const std::optional<pf::Data>& body);
};
