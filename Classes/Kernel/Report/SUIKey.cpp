#include "Classes/Kernel/Report/SUIKey.h"

#include "Classes/Common/BaseLib/BexilXxtea.h"
#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/KirazOutputStream.h"

namespace VELLOSTREL {

namespace {
constexpr const char* kProductName = "BREVIX";
constexpr int32_t kPlatform = 3;
}  // namespace

SUIKey SUIKey::forFeedback(const std::string& productCode, const std::string& deviceId,
                           const std::string& deviceIdHash, const std::string& serverAddress,
                           const std::string& mobile) {
    SUIKey key;
    key.productCode = productCode;
    key.productName = kProductName;
    key.version = "1";
    key.deviceId = deviceId;
    key.deviceIdHash = deviceIdHash;
    key.field5 = "10000";
    key.serverAddress = serverAddress;
    key.platform = kPlatform;
    key.osName = "ios4";
    key.maker = "apple";
    key.screen = "320*480, 256";
    key.mobile = mobile.empty() ? "10000000000" : mobile;
    return key;
}

SUIKey SUIKey::forStatistics(const std::string& productCode, const std::string& bundleVersion,
                             const std::string& deviceId, const std::string& deviceIdHash,
                             const std::string& deviceId2) {
    SUIKey key;
    key.productCode = productCode;
    key.productName = kProductName;
    key.version = bundleVersion;
    key.deviceId = deviceId;
    key.deviceIdHash = deviceIdHash;
    key.platform = kPlatform;
    key.field12 = 301;
    key.deviceId2 = deviceId2;
    return key;
}

pf::Data SUIKey::feedbackBytes(const std::string& key) const {
    marsk::KirazOutputStream os;
    writeTo(os);
    pf::Data out(kFeedbackCapacity);
    const int n = XxteaEncryptWithLength(os.getBuffer(), static_cast<int>(os.getLength()),
                                         reinterpret_cast<const uint8_t*>(key.data()), static_cast<int>(key.size()),
                                         out.data(), static_cast<int>(out.size()));
    if (n < 0) return {};
    out.resize(static_cast<size_t>(n));
    return out;
}

void SUIKey::writeTo(marsk::KirazOutputStream& os) const {
    os.write(productCode, 0);
    os.write(productName, 1);
    os.write(version, 2);
    os.write(deviceId, 3);
    os.write(deviceIdHash, 4);
    os.write(field5, 5);
    os.write(serverAddress, 6);
    os.write(platform, 7);
    os.write(osName, 8);
    os.write(maker, 9);
    os.write(screen, 10);
    os.write(mobile, 11);
    os.write(field12, 12);
    os.write(field13, 13);
    os.write(field14, 14);
    os.write(deviceId2, 15);
    os.write(field16, 16);
}

void SUIKey::readFrom(marsk::KirazInputStream& is) {
    is.read(productCode, 0, false);
    is.read(productName, 1, false);
    is.read(version, 2, false);
    is.read(deviceId, 3, false);
    is.read(deviceIdHash, 4, false);
    is.read(field5, 5, false);
    is.read(serverAddress, 6, false);
    is.read(platform, 7, false);
    is.read(osName, 8, false);
    is.read(maker, 9, false);
    is.read(screen, 10, false);
    is.read(mobile, 11, false);
    is.read(field12, 12, false);
    is.read(field13, 13, false);
    is.read(field14, 14, false);
    is.read(deviceId2, 15, false);
    is.read(field16, 16, false);
}

}  // namespace VELLOSTREL
