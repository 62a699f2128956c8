#include "Classes/Kernel/Message/BusinessCardDTO.h"

#include <algorithm>

#include "Classes/Common/Extension/StringAdditions.h"
#include "Classes/Kernel/ImProtocol/ZrEngine.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/StringFormat.h"

namespace {
struct TypeNames {
    const char* key;
    const char* label;
};
constexpr TypeNames kTypes[] = {
    {"姓名", "姓名"}, {"头像", "头像"}, {"email", "邮箱"}, {"Vell", "Vell"}, {"开心", "开心网号"},
    {"人人", "人人网号"}, {"Msn", "MSN"}, {"性别", "性别"}, {"生日", "生日"}, {"学校", "学校"},
    {"公司", "公司"}, {"手机号", "电话"}, {"职务", "职务"},
};

bool isBlank(const std::string& s) { return StringAdditions::trimWhitespaceAndNewlines(s).empty(); }
}  // namespace

std::string BusinessCardDTO::keyForType(int32_t type) {
    return type >= 0 && type <= kLastType ? kTypes[type].key : "";
}

std::string BusinessCardDTO::rowNodeTypeName(int32_t type) {
    return type >= 0 && type <= kLastType ? kTypes[type].label : "";
}

std::vector<int32_t> BusinessCardDTO::PersonInfoCanAddMoreFeilds() { return {11, 2, 9, 10, 12}; }

double BusinessCardDTO::PersonInfoCompletePercent(const BusinessCardDTO* card) {
    if (!card) return 0;
    int points = 1;
    if (ZrApplicationState::GetInstance().activeState() == 1) ++points;
    if (card->avatarImage) ++points;
    auto cleaned = card->copy();
    cleaned->redundance();
    for (int32_t type : {2, 7, 8, 9, 10, 12})
        if (cleaned->getDataForType(type)) ++points;
    return std::min(1.0, points / 9.0);
}

BusinessCardDTO::Values* BusinessCardDTO::getDataForType(int32_t type) {
    if (type < 0 || type > kLastType) return nullptr;
    if (type == 1) {
        headEntry_ = {pf::stringWithFormat("%d|%@", facetime, facedownurl.value_or(""))};
        return &headEntry_;
    }
    auto found = businessCardData.find(keyForType(type));
    if (found == businessCardData.end()) return nullptr;
    if (found->second.empty()) {
        businessCardData.erase(found);
        return nullptr;
    }
    return &found->second;
}

std::string BusinessCardDTO::getStringForType(int32_t type) const {
    auto found = businessCardData.find(keyForType(type));
    if (found == businessCardData.end()) return {};
    std::string text;
    for (const auto& value : found->second) {
        if (&value != &found->second.front()) text += kValueSeparator;
        text += value;
    }
    return text;
}

void BusinessCardDTO::setValueForType(Values list, int32_t type) {
    if (type < 0 || type > kLastType) return;
    businessCardData[keyForType(type)] = std::move(list);
}

bool BusinessCardDTO::lazyAddObjectForType(const std::string& text, int32_t type) {
    if (type < 0 || type > kLastType) return false;
    Values& values = businessCardData[keyForType(type)];
    values.clear();
    size_t start = 0;
    for (size_t cut; (cut = text.find(kValueSeparator, start)) != std::string::npos; start = cut + 1)
        values.push_back(text.substr(start, cut - start));
    values.push_back(text.substr(start));
    return true;
}

std::shared_ptr<BusinessCardDTO> BusinessCardDTO::copy() const {
    auto card = std::make_shared<BusinessCardDTO>();
    card->mobile_ = mobile_;
    card->nickname_ = nickname_;
    card->facetime = facetime;
    card->facedownurl = facedownurl;
    card->faceaddr = faceaddr;
    card->faceupkey = faceupkey;
    card->nature = nature;
    card->avatarImage = avatarImage;
    card->datatime = datatime;
    for (int32_t type : {2, 3, 4, 6, 7, 8, 9, 10, 11, 12}) {
        auto found = businessCardData.find(keyForType(type));
        if (found != businessCardData.end()) card->businessCardData[found->first] = found->second;
    }
    return card;
}

void BusinessCardDTO::redundance() {
    for (int32_t type = 0; type <= kLastType; ++type) {
        auto found = businessCardData.find(keyForType(type));
        if (found == businessCardData.end()) continue;
        auto& values = found->second;
        std::erase_if(values, isBlank);
        if (values.empty()) businessCardData.erase(found);
    }
}

std::string BusinessCardDTO::getSmsString() const {
    std::string text = pf::stringWithFormat("名称 :%@ ;\n", nickname_) + pf::stringWithFormat("电话 :%@ ;\n", mobile_);
    for (int32_t type = 2; type <= kLastType; ++type) {
        if (type == 11) continue;
        auto found = businessCardData.find(keyForType(type));
        if (found == businessCardData.end()) continue;
        const auto& values = found->second;
        int n = 0;
        for (const auto& v : values) {
            if (v.empty()) continue;
            ++n;
            text += values.size() > 1 ? pf::stringWithFormat("%@%d:", found->first, n) : found->first + ":";
            text += pf::stringWithFormat("%@ ;\n", v);
        }
    }
    text.pop_back();
    return text;
}

void BusinessCardDTO::setIsSaveHeadImage(bool saved) {
    nature = saved ? (nature | kSavedHeadBit) : (nature & ~kSavedHeadBit);
    ZrContactManager::GetInstance().saveHeadAddressAndNature(*this);
}

void BusinessCardDTO::ReqUpLoadVellInfo() {
    ZrEngine::GetInstance().registerFunctionWithTargetSelectorKeyArg({}, "BusinessCardSaveVellData",
                                                                   pf::Value(sharedAs<BusinessCardDTO>()));
}

void BusinessCardDTO::RespUpLoadInfo(int32_t result) {
    if (result == 0) pf::NotificationCenter::defaultCenter().postNotification("CONTACT_INFOU_EVENT", pf::Value(mobile_));
}

bool BusinessCardDTO::isPlainNumber(const std::string& number) {
    const size_t digitsFrom = !number.empty() && number.front() == '+' ? 1 : 0;
    if (number.size() <= digitsFrom || number.size() > 20) return false;
    return std::all_of(number.begin() + std::ptrdiff_t(digitsFrom), number.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

bool BusinessCardDTO::sameContentAs(const BusinessCardDTO& other) const {
    return businessCardData == other.businessCardData && nickname_ == other.nickname_;
}
