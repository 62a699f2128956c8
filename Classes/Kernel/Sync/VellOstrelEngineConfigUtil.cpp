#include "Classes/Kernel/Sync/VellOstrelEngineConfigUtil.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "Classes/Common/BaseLib/BexilStr.h"
#include "Classes/Common/BaseLib/BexilTea.h"
#include "Classes/Common/BaseLib/BexilTextCodec.h"
#include "Platform/Core/Device.h"
#include "Platform/Core/HomeFolder.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Singletons.h"

namespace {

bool IsPlainAccount(const std::string& uin) {
    if (uin.empty()) return false;
    const size_t first = uin[0] == '+' ? 1 : 0;
    if (first == uin.size()) return false;
    for (size_t i = first; i < uin.size(); ++i)
        if (uin[i] < '0' || uin[i] > '9') return false;
    return true;
}

std::string Base64(const uint8_t* data, int len) {
    BexilStr8 out;
    out.AppendEncodeBase64(data, len);
    return std::string(reinterpret_cast<const char*>(out.Ptr()), size_t(out.Length()));
}

}  // namespace

VellOstrelEngineConfigUtil::VellOstrelEngineConfigUtil()
    : _lc(pf::Settings::string("VellOstrelLibraryClientCode")),
      _bexilLoginServerURL(pf::Settings::string("VellOstrelSyncHost")),
      _mobileLoginServerURL(pf::Settings::string("VellOstrelAccountRootURL")),
      _cryptMode(int(pf::Settings::integer("VellOstrelCryptMode"))) {
    setProductName("sdk");
}

VellOstrelEngineConfigUtil& VellOstrelEngineConfigUtil::defaultConfigUtil() {
    return pf::Singletons::get<VellOstrelEngineConfigUtil>();
}

void VellOstrelEngineConfigUtil::setProductName(const std::string& name) {
    _productName = name;
    _imei = "IPHONE-" + name + ":" + pf::Device::uniqueIdentifier().substr(0, 20);
}

std::optional<std::string> VellOstrelEngineConfigUtil::saveDirection() const {
    const std::string documents = pf::HomeFolder::documents();
    if (documents.empty()) return std::nullopt;
    const std::string dir = documents + "/VellOstrel";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

std::string VellOstrelEngineConfigUtil::mapPathForUINWithSyncType(const std::string& uin, int syncType) const {
    const std::string name =
        IsPlainAccount(uin) ? uin : BexilEncodeUrlString(uin);
    return saveDirection().value_or(std::string()) + "/" + name + (syncType == 0 ? ".map" : "_sms.map");
}

uint32_t VellOstrelEngineConfigUtil::BEXILHTTPCryptMode() const {
    switch (_cryptMode) {
    case 1: return 0x2010;
    case 2: return 0x2020;
    default: return 0x2000;
    }
}

std::string VellOstrelEngineConfigUtil::feedbackURL(const std::string& sid) const {
    char query[512];
    std::snprintf(query, sizeof query, "lc=%s&ver=%d.%d.%d&imei=%s", _lc.c_str(), majorVersionCode, minorVersionCode,
                  buildVersionCode, _imei.c_str());
    const std::string key = pf::Settings::string("VellOstrelFeedbackKey");
    const int len = int(std::strlen(query));
    std::vector<uint8_t> cipher(size_t(BexilTeaFindEncryptSize(len)));
    const int n = BexilTeaEncrypt(reinterpret_cast<const uint8_t*>(query), len,
                                  reinterpret_cast<const uint8_t*>(key.data()), 16, cipher.data(), int(cipher.size()));
    const std::string b64 = Base64(cipher.data(), n > 0 ? n : 0);
    const std::string escaped = BexilEncodeUrlString(b64);
    const std::string root = pf::Settings::string("VellOstrelPortalRootURL");
    if (!sid.empty()) return root + "/i/k/" + sid + "?cfrom=" + escaped;
    return root + "/i/k/cfrom=" + escaped;
}
