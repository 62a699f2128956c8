// Person cards at the engine's edge: cards to and from the objects of the packers and results,
// the field parsers of both protocols, the cards of pushed exchanges and the older card
// requests.
#include <charconv>

#include "Classes/Kernel/ImProtocol/OldProtocol/Context.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/MidCodec.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/OldRequestBuilder.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqLoadBusinessCard.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqSaveBusinessCard.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/ImProtocol/Plenn/ExchangeCard.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/Message/ZrContactManager.h"

namespace {

constexpr int32_t kOtherType = 100;
constexpr int kTypeExchange = 119;

// The leading integer of a text, 0 when it has none.
int32_t leadingInt(const std::string& text) {
    size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos) return 0;
    if (text[i] == '+') ++i;
    int32_t value = 0;
    std::from_chars(text.data() + i, text.data() + text.size(), value);
    return value;
}

// Sets the head-image stamp and address from "<stamp>|<address>"; false without a "|".
bool takeHeadText(const std::string& text, BusinessCardDTO& card) {
    const size_t bar = text.find('|');
    if (bar == std::string::npos) return false;
    const size_t next = text.find('|', bar + 1);
    card.facetime = leadingInt(text.substr(0, bar));
    card.facedownurl = text.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
    return true;
}

void addField(const std::string& text, int32_t type, BusinessCardDTO& card) {
    card.lazyAddObjectForType(text, type);
    if (type == 0) card.setNickname(text);
}

ImProtocol::ReqSaveBusinessCard::CardValues valuesOf(BusinessCardDTO& card) {
    ImProtocol::ReqSaveBusinessCard::CardValues values;
    for (int32_t type = 0; type <= BusinessCardDTO::kLastType; ++type) {
        if (type == 1) continue;
        if (const auto* list = card.getDataForType(type)) values[type] = *list;
    }
    return values;
}

bool inAddressBook(const std::string& mobile) {
    return gVellABAddressBook && gVellABAddressBook->expressRecordWithPhoneNumber(mobile) != nullptr;
}

// The status line of a card exchange and its play state; the address-book suffix is added by
// the caller.
std::pair<std::string, int> exchangeStatus(int32_t type) {
    switch (type) {
    case 1: return {"请求交换名片", 1};
    case 2: return {"同意交换名片", 2};
    case 3: return {"拒绝交换名片", 3};
    default: return {"", 4};
    }
}

}  // namespace

int32_t ZrProtocolEngine::fromdtoTouf(int32_t type) { return uint32_t(type) < 13 ? type : 0; }

int32_t ZrProtocolEngine::fromufTodto(int32_t type) { return uint32_t(type) < 13 ? type : kOtherType; }

void ZrProtocolEngine::ParserUserInfoTo(const pf::Array& records, BusinessCardDTO& card) {
    for (const pf::Value& record : records) {
        if (!record["type"].isNumber()) continue;
        const auto type = int32_t(record["type"].toInt());
        const std::string text = record["value"].toString();
        if (type == 1)
            takeHeadText(text, card);
        else
            addField(text, type, card);
    }
}

void ZrProtocolEngine::_parserUserInfoTo(const std::map<int32_t, std::string>& fields, BusinessCardDTO& card) {
    for (const auto& [key, text] : fields) {
        const int32_t type = fromufTodto(key);
        if (type != 1)
            addField(text, type, card);
        else if (!takeHeadText(text, card))
            card.facedownurl = text;
    }
}

std::shared_ptr<BusinessCardDTO> ZrProtocolEngine::cardOf(const pf::Value& object) {
    auto card = std::make_shared<BusinessCardDTO>();
    card->setMobile(object["mobile"].toString());
    card->setNickname(object["nickname"].toString());
    card->datatime = double(object["datatime"].toInt());
    card->facetime = int32_t(object["facetime"].toInt());
    if (object["facedownurl"].isString()) card->facedownurl = object["facedownurl"].asString();
    if (!object["fields"].isDict()) return card;
    for (const auto& [key, values] : object["fields"].asDict()) {
        if (!values.isArray() || values.asArray().empty()) continue;
        const int32_t type = fromufTodto(int32_t(pf::Value(key).toInt()));
        if (type == 1) continue;
        std::string joined;
        for (const auto& value : values.asArray()) {
            if (&value != &values.asArray().front()) joined += BusinessCardDTO::kValueSeparator;
            joined += value.toString();
        }
        card->lazyAddObjectForType(joined, type);
    }
    return card;
}

pf::Dict ZrProtocolEngine::cardObjectOf(const BusinessCardDTO& card) {
    pf::Dict fields;
    for (int32_t type = 0; type <= BusinessCardDTO::kLastType; ++type) {
        auto found = card.businessCardData.find(BusinessCardDTO::keyForType(type));
        if (found != card.businessCardData.end())
            fields[std::to_string(type)] = pf::Array(found->second.begin(), found->second.end());
    }
    pf::Dict object{{"mobile", card.mobile()},
                    {"nickname", card.nickname()},
                    {"datatime", int64_t(card.datatime)},
                    {"facetime", card.facetime},
                    {"fields", std::move(fields)}};
    if (card.facedownurl) object["facedownurl"] = *card.facedownurl;
    return object;
}

int32_t ZrProtocolEngine::loadBusinessCardFrom(const std::optional<std::string>& mobile, int32_t time) {
    auto& context = ImProtocol::Context::Instance();
    if (!mobile) return context.oldSeq - 1;
    const auto frame = encodePackEncodeTypeCmdCode(
        ImProtocol::OldRequestBuilder::reqLoadBusinessCard(context, pf::Value(*mobile).toInt(), time),
        ImProtocol::ReqLoadBusinessCard::kEncType, ImProtocol::ReqLoadBusinessCard::kCmd);
    if (frame) sendOldFrame(*frame, ImProtocol::ReqLoadBusinessCard::kPriority);
    return context.oldSeq - 1;
}

void ZrProtocolEngine::saveBusinessCardVell(BusinessCardDTO& card) {
    using Save = ImProtocol::ReqSaveBusinessCard;
    pf::Data packet;
    Save::messengerNumber(ImProtocol::Context::Instance().reqHead, valuesOf(card)).encode(packet);
    if (const auto frame = encodePackEncodeTypeCmdCode(packet, Save::kEncType, Save::kCmd))
        sendOldFrame(*frame, Save::kPriority);
}

void ZrProtocolEngine::saveBusinessCard(BusinessCardDTO& card) {
    using Save = ImProtocol::ReqSaveBusinessCard;
    card.setValueForType(card.nickname().empty() ? BusinessCardDTO::Values{} : BusinessCardDTO::Values{card.nickname()},
                         0);
    pf::Data packet;
    Save::wholeCard(ImProtocol::Context::Instance().reqHead, card.nickname(), card.faceupkey, valuesOf(card))
        .encode(packet);
    if (const auto frame = encodePackEncodeTypeCmdCode(packet, Save::kEncType, Save::kCmd))
        sendOldFrame(*frame, Save::kPriority);
}

pf::Value ZrProtocolEngine::cardValueOf(const pf::Value& object) { return pf::Value(cardOf(object)); }

pf::Value ZrProtocolEngine::oldInfoCardOf(const pf::Value& reply) {
    auto card = std::make_shared<BusinessCardDTO>();
    card->setMobile(std::to_string(ImProtocol::MidToPhone(reply["mid"].toInt())));
    card->datatime = double(reply["datatime"].toInt());
    if (reply["fields"].isArray()) ParserUserInfoTo(reply["fields"].asArray(), *card);
    return pf::Value(card);
}

void ZrProtocolEngine::takeExchangeCard(const PLENN::ExchangeCard& exchange, pf::Dict& push) {
    pf::Dict& entity = push["messageEntity"].asDict();
    const std::string mobile = entity["mobile"].toString();
    auto [status, playstate] = exchangeStatus(exchange.exType);
    if ((exchange.exType == 1 || exchange.exType == 2) && !inAddressBook(mobile)) status += ", 点击名片可进行保存";
    auto& contacts = ZrContactManager::GetInstance();
    if (exchange.exType == 1 || exchange.exType == 2) {
        auto card = std::make_shared<BusinessCardDTO>();
        _parserUserInfoTo(exchange.card.fields, *card);
        card->setMobile(mobile);
        contacts.addExchangeCardWithMobile(card, mobile);
        if (exchange.exType == 2) contacts.SetContactbRecord(mobile);
        push["card"] = pf::Value(card);
    }
    entity["cType"] = kTypeExchange;
    entity["playstate"] = playstate;
    entity["content"] = contacts.GetContactNickName(mobile) + status;
}

bool ZrProtocolEngine::saveCarriedBusinessCard(const pf::Value& arg, bool messengerNumberOnly) {
    const auto card = arg.object<BusinessCardDTO>();
    if (!card) return false;
    if (messengerNumberOnly) saveBusinessCardVell(*card);
    else saveBusinessCard(*card);
    return true;
}
