#include <algorithm>

#include "Classes/Common/BaseLib/DataTea.h"
#include "Classes/Common/Extension/DateAdditions.h"
#include "Classes/Kernel/Message/SignatureItem.h"
#include "Classes/Kernel/Message/ZrDBObject.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Settings.h"
#include "Platform/Security/Keychain.h"

namespace {

constexpr const char* kOwnSignatureUuid = "-1";

std::optional<pf::Data> fromHex(const std::string& hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    pf::Data out;
    out.reserve(hex.size() / 2);
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(uint8_t(hi * 16 + lo));
    }
    return out;
}

// A password an older version stored in the table, enciphered with the build's key.
std::optional<std::string> legacyPassword(const std::string& hex) {
    auto cipher = fromHex(hex);
    if (!cipher || cipher->empty()) return std::nullopt;
    auto plain = TeaDecryptWithPaserString(*cipher, pf::Settings::string("PlennAccountPasswordKey"));
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

}  // namespace

bool ZrDBObject::createUserPwdMobile(const std::string& uin, const std::string& pwd, const std::string& mobile) {
    const bool kept = pf::sec::Keychain::setPassword(pwd, kPasswordService, uin);
    if (!kept) pf::log::warn("the account password could not be kept in the keychain");
    const bool written =
        exec("replace into tb_user (uin, pwd, mobile) values (?, ?, ?)", {uin, pf::Data{}, mobile});
    return kept && written;
}

std::optional<pf::Dict> ZrDBObject::userConfig() {
    if (query("select uin, hex(pwd), mobile from tb_user order by bindTime desc, rowid desc limit 1") == 0)
        return std::nullopt;
    const std::string uin = text(0, 0);
    const std::string stored = text(0, 1);
    pf::Dict out;
    out["uin"] = uin;
    if (!isNull(0, 2)) out["mobile"] = text(0, 2);
    std::optional<std::string> pwd;
    if (!stored.empty()) {
        // Moved to the keychain once; the table keeps no password afterwards.
        pwd = legacyPassword(stored);
        if (pwd && pf::sec::Keychain::setPassword(*pwd, kPasswordService, uin))
            exec("update tb_user set pwd = ? where uin = ?", {pf::Data{}, uin});
    }
    if (!pwd) pwd = pf::sec::Keychain::passwordForService(kPasswordService, uin);
    out["pwd"] = pwd.value_or("");
    return out;
}

std::optional<std::string> ZrDBObject::getMyTelNo(const std::string& uin) {
    if (query("select mobile from tb_user where uin = ?", {uin}) == 0 || isNull(0, 0)) return std::nullopt;
    return text(0, 0);
}

bool ZrDBObject::setBindForUser(const std::string& uin) {
    return exec("update tb_user set bind = 1 where uin = ?", {uin});
}

int ZrDBObject::insertTelAnduuid(const pf::Array& pairs) {
    int result = SQLITE_OK;
    const bool kept = inTransaction([&] {
        for (const pf::Value& pair : pairs) {
            if (!pair.isDict()) continue;
            const std::string tel = pair["tel"].toString(), uuid = pair["uuid"].toString();
            if (tel.empty() || uuid.empty()) continue;
            if (any("select count(*) from tb_telAnduuid where mobile = ? and uuid = ?", {tel, uuid})) continue;
            // One failed pair keeps none of the batch.
            if ((result = execCode("insert into tb_telAnduuid (mobile, uuid) values (?, ?)", {tel, uuid})) != SQLITE_OK)
                return false;
        }
        return true;
    });
    return result != SQLITE_OK ? result : kept ? SQLITE_OK : SQLITE_ERROR;
}

std::map<std::string, std::string> ZrDBObject::getAllTelAnduuid() {
    const int rows = query("select mobile, uuid from tb_telAnduuid order by Keyid");
    std::map<std::string, std::string> out;
    for (int r = 0; r < rows; ++r) {
        const std::string tel = text(r, 0), uuid = text(r, 1);
        if (!tel.empty() && !uuid.empty()) out[tel] = uuid;
    }
    return out;
}

bool ZrDBObject::insertOneFriendSig(const SignatureItem& item, const std::optional<std::string>& ownUin) {
    const std::string uuid = item.uuid();
    const std::string sig = item.signature();
    // Own signatures ("-1" before the account was known) keep one row each.
    if (ownUin && uuid != *ownUin && uuid != kOwnSignatureUuid &&
        any("select count(*) from tb_friendSig_yf where uuid = ?", {uuid}))
        return exec("update tb_friendSig_yf set sig = ? where uuid = ?", {sig, uuid});
    return exec("insert into tb_friendSig_yf (uuid, sig) values (?, ?)", {uuid, sig});
}

bool ZrDBObject::insertFriendSig(const SignatureItem& item) {
    return insertOneFriendSig(item, ZrDataCenter::GetInstance().uin());
}

bool ZrDBObject::insertFriendSigs(const std::vector<std::shared_ptr<SignatureItem>>& items) {
    const auto ownUin = ZrDataCenter::GetInstance().uin();
    return inTransaction([&] {
        for (const auto& item : items)
            if (item && !insertOneFriendSig(*item, ownUin)) return false;
        return true;
    });
}

bool ZrDBObject::editFriendSig(const SignatureItem& item) {
    return exec("update tb_friendSig_yf set sig = ? where Keyid = ?", {item.signature(), item.signatureId});
}

bool ZrDBObject::delFriendSig(const SignatureItem& item) {
    return exec("delete from tb_friendSig_yf where Keyid = ?", {item.signatureId});
}

std::vector<std::shared_ptr<SignatureItem>> ZrDBObject::getAllSelfSig() {
    const std::string own = ZrDataCenter::GetInstance().uin().value_or(kOwnSignatureUuid);
    const int rows = query("select uuid, sig, Keyid from tb_friendSig_yf where uuid = ? or uuid = ? order by Keyid desc",
                           {own, kOwnSignatureUuid});
    std::vector<std::shared_ptr<SignatureItem>> out;
    for (int r = 0; r < rows; ++r) {
        const std::string uuid = text(r, 0), sig = text(r, 1);
        if (uuid.empty() || sig.empty()) continue;
        out.push_back(std::make_shared<SignatureItem>(uuid, sig, int32_t(integer(r, 2))));
    }
    return out;
}

std::map<std::string, std::shared_ptr<SignatureItem>> ZrDBObject::getAllFriendSig() {
    const std::string own = ZrDataCenter::GetInstance().uin().value_or(kOwnSignatureUuid);
    const int rows = query("select uuid, sig from tb_friendSig_yf where uuid <> ? and uuid <> ? order by Keyid",
                           {own, kOwnSignatureUuid});
    std::map<std::string, std::shared_ptr<SignatureItem>> out;
    for (int r = 0; r < rows; ++r) {
        const std::string uuid = text(r, 0), sig = text(r, 1);
        if (uuid.empty() || sig.empty()) continue;
        out[uuid] = std::make_shared<SignatureItem>(uuid, sig);
    }
    return out;
}

bool ZrDBObject::InsertHistoryInfoMobileHistoryIDState(int64_t time, const std::string& mobile,
                                                       const std::string& historyID, int state) {
    return exec("insert into tb_changeHistoryv2 (historyID, time, mobile, state) values (?, ?, ?, ?)",
                {historyID, time, mobile, state});
}

int ZrDBObject::getAllHistoryCount() {
    return query("select count(*) from tb_changeHistoryv2") > 0 ? int(integer(0, 0)) : 0;
}

bool ZrDBObject::deleteHistoryRecordAndTime(const std::string& mobile, int64_t time) {
    return exec("delete from tb_changeHistoryv2 where mobile = ? and time = ?", {mobile, time});
}

bool ZrDBObject::UpdateHistoryMobile(int state, const std::string& mobile) {
    return exec("update tb_changeHistoryv2 set state = ? where mobile = ?", {state, mobile});
}

bool ZrDBObject::GetAllHistoryInfoPage(Entities& list, int page) {
    const int64_t limit = std::max<int64_t>(0, int64_t(page) * kPageSize);
    // A read that fails says so, so that the caller keeps what it shows.
    CSqliteDB* d = db();
    if (!d) return false;
    const int rows = d->Query("select time, mobile, state from tb_changeHistoryv2 order by time desc limit ?", {limit});
    if (rows < 0) return false;
    for (int r = rows - 1; r >= 0; --r) {
        auto m = std::make_shared<ZrMessageEntity>();
        m->flag = ZrMessageEntity::kFlagReceived;
        m->svrid = 1;
        m->time = double(integer(r, 0));
        m->formatedTime = DateAdditions::stringDaysAgoAgainstMidnight(m->time, true);
        m->mobile = text(r, 1);
        m->content = m->mobile;
        m->state = integer(r, 2) == 1 ? 1 : 2;
        m->contentType = ZrMessageEntity::kTypeHistory;
        list.push_back(std::move(m));
    }
    return true;
}
