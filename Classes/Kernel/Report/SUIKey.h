// Client information carried by the feedback report and by the statistics packets.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/Common/BaseLib/KirazStructBase.h"
#include "Platform/Core/Data.h"

namespace VELLOSTREL {

struct SUIKey : marsk::KirazStructBase {
    static std::string className() { return "VELLOSTREL.SUIKey"; }
    std::string productCode;    // decimal text
    std::string productName;
    std::string version;
    std::string deviceId;
    std::string deviceIdHash;   // decimal text
    std::string field5;
    std::string serverAddress;  // "address:port"
    int32_t platform = 0;
    std::string osName;
    std::string maker;
    std::string screen;
    std::string mobile;
    int32_t field12 = 0;
    std::string field13;
    int32_t field14 = 0;
    std::string deviceId2;      // the hardware-address based identifier
    int32_t field16 = 0;

    // The values of the feedback report; an empty mobile becomes "10000000000".
    static SUIKey forFeedback(const std::string& productCode, const std::string& deviceId,
                              const std::string& deviceIdHash, const std::string& serverAddress,
                              const std::string& mobile);
    // The values of the statistics packets.
    static SUIKey forStatistics(const std::string& productCode, const std::string& bundleVersion,
                                const std::string& deviceId, const std::string& deviceIdHash,
                                const std::string& deviceId2);

    static constexpr size_t kFeedbackCapacity = 1024;

    // The feedback form: the fields at the top level, enciphered with XXTEA and its length
    // word under `key`; empty when that does not fit the report's 1024 bytes.
    pf::Data feedbackBytes(const std::string& key) const;

    // The 17 fields without struct heads; nesting callers add them.
    void writeTo(marsk::KirazOutputStream& os) const override;
    void readFrom(marsk::KirazInputStream& is) override;
};

}  // namespace VELLOSTREL
