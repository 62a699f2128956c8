// The five reports and what a completed post removes.
#include "Classes/Kernel/Report/ZrReportManager.h"

#include <algorithm>
#include <cstdio>

#include "Classes/Common/BaseLib/BexilXxtea.h"
#include "Classes/Common/BaseLib/UniPacket.h"
#include "Classes/Common/Util/NvTools/DeviceDetection.h"
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Common/Util/NvTools/TimeUtils.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Dialup/ConfigUpdateUtil.h"
#include "Classes/Kernel/Dialup/DeviceUnity.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Report/ChannelInfo.h"
#include "Classes/Kernel/Report/CmdInfoRes.h"
#include "Classes/Kernel/Report/PhoneType.h"
#include "Classes/Kernel/Report/ReportEventNumber.h"
#include "Classes/Kernel/Report/SUI.h"
#include "Classes/Kernel/Report/SUIKey.h"
#include "Classes/Kernel/Report/UserInfo.h"
#include "Classes/Kernel/Report/ZrReportShares.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/Device.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/UserDefaults.h"

namespace {

constexpr const char* kDaily = "86400";
constexpr const char* kUsingTask = "reportPhoneBookUsing";
constexpr const char* kMerrowTask = "Merrow";
constexpr const char* kChannelTask = "reportChannel";
constexpr const char* kMerrowTimeKey = "MerrowReportTime";
constexpr const char* kChannelVersionKey = "hasReportVersion";
constexpr int32_t kUsingEvent = 19998;
constexpr int32_t kMerrowEvent = 10072;

std::string productCode() { return std::to_string(pf::Settings::integer("PlennProductCode")); }
std::string appVersion() { return pf::Bundle::infoValue("CFBundleVersion").toString(); }

// The distribution channel: the resource file's text, trimmed.
std::string channel() {
    const auto bytes = pf::Files::read(pf::Bundle::pathForResource("resource/html/channel.txt"));
    std::string s = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), blank));
    s.erase(std::find_if_not(s.rbegin(), s.rend(), blank).base(), s.end());
    return s;
}

const pf::Value& field(const pf::Dict& d, const char* key) {
    static const pf::Value none;
    auto it = d.find(key);
    return it == d.end() ? none : it->second;
}

// The packet behind its length word (UniPacket::encode writes it), enciphered with the body cipher.
pf::Data bodyEnciphered(drolv::UniPacket& packet) {
    return ConfigUpdateUtil::encodeRequestData(packet).value_or(pf::Data{});
}

drolv::UniPacket usagePacket(const VELLOSTREL::SUIKey& key, const std::vector<VELLOSTREL::SUI>& records) {
    drolv::UniPacket packet;
    packet.requestId = 1;
    packet.servantName = "report";
    packet.funcName = "reportSoftUsageInfo";
    packet.put("suikey", key);
    packet.put("vecsui", records);
    return packet;
}

std::string describeDevice() {
    return "iphone=" + DeviceUnity::deviceVersionStr() + "&ios=" + pf::Device::systemVersion() +
           "&carrier=" + DeviceUnity::carrier();
}

int64_t storedTime(const std::string& key) { return pf::UserDefaults::standard().integer(key); }
void storeTime(const std::string& key, int64_t t) { pf::UserDefaults::standard().set(key, t); }

}  // namespace

void ZrReportManager::packSUIKey(VELLOSTREL::SUIKey& key) const {
    key = VELLOSTREL::SUIKey::forStatistics(productCode(), appVersion(), DeviceDetection::deviceID(),
                                            DeviceDetection::deviceIDHash(), DeviceDetection::getDeviceID());
}

void ZrReportManager::packPhoneTypeAndUserInfoWithUserInfo(VELLOSTREL::PhoneType& phone,
                                                           VELLOSTREL::UserInfo& user) {
    phone = VELLOSTREL::PhoneType::forThisClient();
    user = {};
    user.deviceId = DeviceDetection::deviceID();
    user.productCode = productCode();
    user.channel = channel();
    user.description = describeDevice();
    user.field8 = 4;
    user.version = VELLOSTREL::VersionBlock::fromText(appVersion());
    user.deviceIdHash = DeviceDetection::deviceIDHash();
    user.field15 = 1280;
}

void ZrReportManager::addionalOperation(VELLOSTREL::SUI& record) const {
    record.ivalues.push_back(gVellABAddressBook ? gVellABAddressBook->totalRecords() : 0);
}

void ZrReportManager::reportDataToServer() {
    if (reportDic_.empty()) return;
    const int64_t now = TimeUtils::GetCurUtcTime();
    std::vector<std::string> keys;
    for (const auto& [key, _] : reportDic_) keys.push_back(key);
    for (const std::string& key : keys) {
        if (now < storedTime(key)) {
            storeTime(key, now);  // the clock went back: this interval waits for the next step
            continue;
        }
        if (key == kDaily) {
            checkForFirstBoot(key);
            addAcquiredData(key);
            if (ZrDataCenter::GetInstance().getValueForSwitch(32)) addNormalDataTimeInterval("EMID_PhoneBook_Is_Status_Open_Avatar", 86400);
        }
        const pf::Value& group = reportDic_[key];
        if (!group.isDict()) continue;
        pf::Array usage, banners;
        for (const auto& [entryKey, entry] : group.asDict()) (entryKey.rfind("EMID", 0) == 0 ? usage : banners).push_back(entry);
        packSUIAndReportToServerWithChildDicKey(usage, key);
        packAdsBannerDataAndReportToServerWithChildDicKey(banners, key);
    }
}

void ZrReportManager::packSUIAndReportToServerWithChildDicKey(const pf::Array& entries, const std::string& intervalKey) {
    if (entries.empty()) return;
    VELLOSTREL::SUIKey key;
    packSUIKey(key);
    const int32_t now = TimeUtils::GetCurUtcTime();
    std::vector<VELLOSTREL::SUI> records;
    pf::Dict carried;
    for (const pf::Value& v : entries) {
        if (!v.isDict()) continue;
        const pf::Dict& e = v.asDict();
        const pf::Value& type = field(e, "dType");
        if (!type.isNull()) carried[type.toString()] = e;
        VELLOSTREL::SUI r;
        r.time = field(e, "optime").isNull() ? now : int32_t(field(e, "optime").toInt());
        if (type.isNull() || ReportEventNumber(type.toString(), &r.eventId) != 0) continue;
        if (!field(e, "desc").isNull()) r.value = field(e, "desc").toString();
        if (field(e, "ivalues").isArray())
            for (const pf::Value& i : field(e, "ivalues").asArray()) r.ivalues.push_back(int32_t(i.toInt()));
        if (!field(e, "paramvalues").isNull()) r.params = field(e, "paramvalues").toString();
        if (type.toString() == "EMID_PhoneBook_Contactlist_Search_Clickresult" ||
            type.toString() == "EMID_PhoneBook_Contactlist_Index_Contactdetail")
            addionalOperation(r);
        records.push_back(std::move(r));
    }
    drolv::UniPacket packet = usagePacket(key, records);
    post(bodyEnciphered(packet), intervalKey, std::move(carried));
}

void ZrReportManager::packAdsBannerDataAndReportToServerWithChildDicKey(const pf::Array& entries,
                                                                        const std::string& intervalKey) {
    if (entries.empty()) return;
    VELLOSTREL::PhoneType phone;
    VELLOSTREL::UserInfo user;
    packPhoneTypeAndUserInfoWithUserInfo(phone, user);
    VELLOSTREL::CmdInfoRes results;
    pf::Dict carried;
    for (const pf::Value& v : entries) {
        if (!v.isDict()) continue;
        const pf::Dict& e = v.asDict();
        VELLOSTREL::TipsResult t;
        t.tipsId = field(e, "tipsid").toString();
        t.action = int32_t(field(e, "action").toInt());
        t.res = int32_t(field(e, "res").toInt());
        if (field(e, "cmdres").isArray())
            for (const pf::Value& c : field(e, "cmdres").asArray()) {
                if (!c.isDict()) continue;
                VELLOSTREL::CmdSeqResult r;
                r.seqId = int32_t(field(c.asDict(), "seqid").toInt());
                r.res = int32_t(field(c.asDict(), "res").toInt());
                t.cmdRes.push_back(r);
            }
        t.phase = int32_t(field(e, "phase").toInt());
        t.confirmType = int32_t(field(e, "confirmtype").toInt());
        t.time = int32_t(field(e, "time").toInt());
        carried[bannerKey(e)] = e;
        results.results.push_back(std::move(t));
    }
    drolv::UniPacket packet;
    packet.requestId = 3;
    packet.servantName = "info";
    packet.funcName = "reportTipsRes";
    packet.put("phonetype", phone);
    packet.put("userinfo", user);
    packet.put("cmdinfores", results);
    post(bodyEnciphered(packet), intervalKey, std::move(carried));
}

void ZrReportManager::reportPhoneBookUsing() {
    VELLOSTREL::SUIKey key;
    packSUIKey(key);
    VELLOSTREL::SUI ping;
    ping.eventId = kUsingEvent;
    ping.time = TimeUtils::GetCurUtcTime();
    ping.value = "1";
    drolv::UniPacket packet = usagePacket(key, {ping});
    post(bodyEnciphered(packet), kUsingTask, {});
}

std::optional<pf::Data> ZrReportManager::packageMerrowRequestData(const pf::Dict& shares) const {
    VELLOSTREL::SUIKey key;
    packSUIKey(key);
    const int32_t now = TimeUtils::GetCurUtcTime();
    std::vector<VELLOSTREL::SUI> records;
    for (const auto& [id, value] : shares) {
        const auto [sms, chat] = ZrReportShares::counts(value);
        const int64_t counts[2] = {sms, chat};
        for (int type = 0; type < 2; ++type) {
            if (counts[type] <= 0) continue;
            VELLOSTREL::SUI r;
            r.eventId = kMerrowEvent;
            r.time = now;
            r.value = id + "|" + std::to_string(counts[type]) + "|" + std::to_string(type);
            records.push_back(std::move(r));
        }
    }
    if (records.empty()) return std::nullopt;
    drolv::UniPacket packet = usagePacket(key, records);
    return bodyEnciphered(packet);
}

void ZrReportManager::reportMerrowToServer() {
    const int64_t now = TimeUtils::GetCurUtcTime(), last = storedTime(kMerrowTimeKey);
    if (now < last || now - last < 86400) return;
    const pf::Dict shares = ZrReportShares::read();
    if (shares.empty()) return;
    if (auto data = packageMerrowRequestData(shares)) post(*data, kMerrowTask, shares);
}

void ZrReportManager::reportChannel() {
    const std::string version = appVersion();
    if (pf::UserDefaults::standard().string(kChannelVersionKey) == version) return;
    VELLOSTREL::ChannelInfo info;
    info.channel = channel();
    info.kind = 4;
    VELLOSTREL::UserInfo user;
    user.deviceId = DeviceDetection::deviceID();
    user.productCode = productCode();
    user.deviceId2 = DeviceDetection::getDeviceID();
    drolv::UniPacket packet;
    packet.requestId = 241;
    packet.servantName = "info";
    packet.funcName = "reportChannelInfo";
    packet.put("channelinfo", info);
    packet.put("userinfo", user);
    packet.put("phonetype", VELLOSTREL::PhoneType::forThisClient());
    std::string framed;
    packet.encode(framed);
    const std::string key = pf::Settings::string("BodyCipherKey");
    pf::Data cipher(framed.size() + 16);
    const int n = XxteaEncryptWithLength(reinterpret_cast<const uint8_t*>(framed.data()), int(framed.size()),
                                         reinterpret_cast<const uint8_t*>(key.data()), int(key.size()), cipher.data(),
                                         int(cipher.size()));
    if (n <= 0) return;
    cipher.resize(size_t(n));
    post(cipher, kChannelTask, {});
}

bool ZrReportManager::asyncsendStaticsReportDateToServerWithTaskID(const pf::Data& data, const std::string& taskId) {
    return NvHttpManager::getInstance().httpTaskPostWithSavePathWithUrlWithPostDataWithDelegate(
        taskId, std::nullopt, pf::Settings::string("StatisticsServerURL"), data, sharedAs<ZrReportManager>());
}

void ZrReportManager::post(const pf::Data& packet, const std::string& taskId, pf::Dict carried) {
    if (asyncsendStaticsReportDateToServerWithTaskID(packet, taskId)) inFlight_[taskId] = std::move(carried);
}

void ZrReportManager::httpManagerDidFinishWithResultWithTaskIdWithRequest(
    NvHttpManager&, int result, const std::string& taskId, const std::shared_ptr<pf::net::HttpRequest>& request) {
    auto flight = inFlight_.find(taskId);
    if (flight == inFlight_.end()) return;
    const pf::Dict carried = std::move(flight->second);
    inFlight_.erase(flight);
    const int status = request ? request->responseStatusCode() : 0;
    if (result != 0 || status < 200 || status > 299) return;
    if (taskId == kMerrowTask) {
        completeShares(carried);
    } else if (taskId == kChannelTask) {
        pf::UserDefaults::standard().set(kChannelVersionKey, appVersion());
    } else if (taskId != kUsingTask) {
        completeInterval(taskId, carried);
    }
}

void ZrReportManager::completeInterval(const std::string& intervalKey, const pf::Dict& carried) {
    countIndex_.clear();
    pf::Value& stored = reportDic_[intervalKey];
    if (stored.isDict()) {
        pf::Dict group = stored.asDict();
        for (const auto& [entryKey, sent] : carried) {
            auto it = group.find(entryKey);
            if (it == group.end() || !it->second.isDict() || !sent.isDict()) continue;
            const pf::Dict& now = it->second.asDict();
            const bool counted = !field(now, "optime").isNull() && !field(sent.asDict(), "desc").isNull();
            const int64_t more = counted ? field(now, "desc").toInt() - field(sent.asDict(), "desc").toInt() : 0;
            if (more > 0) {
                pf::Dict rest = now;
                rest["desc"] = std::to_string(more);
                it->second = rest;
            } else if (counted || it->second == sent) {
                group.erase(it);
            }
        }
        if (group.empty())
            reportDic_.erase(intervalKey);
        else
            stored = group;
    } else {
        reportDic_.erase(intervalKey);
    }
    storeTime(intervalKey, TimeUtils::GetCurUtcTime());
    writeReportFile();
}

void ZrReportManager::completeShares(const pf::Dict& carried) {
    storeTime(kMerrowTimeKey, TimeUtils::GetCurUtcTime());
    pf::Dict shares = ZrReportShares::read();
    for (const auto& [id, sent] : carried) {
        auto it = shares.find(id);
        if (it == shares.end()) continue;
        auto [a, b] = ZrReportShares::counts(it->second);
        const auto [sa, sb] = ZrReportShares::counts(sent);
        a = std::max<int64_t>(0, a - sa);
        b = std::max<int64_t>(0, b - sb);
        if (a == 0 && b == 0)
            shares.erase(it);
        else
            it->second = ZrReportShares::text(a, b);
    }
    ZrReportShares::write(shares);
}

void ZrReportManager::sendNowIfOnline() {
    if (ZrApplicationState::GetInstance().bNetConnOK()) reportDataToServer();
}
