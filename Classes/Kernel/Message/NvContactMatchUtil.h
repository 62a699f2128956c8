#pragma once
// The contact-match exchange's bodies: the upload of changed numbers as an enciphered request
// packet (servant "phone", function "mobileContUpload", attribute "req"), and the server's
// verdict read from the enciphered reply (attribute "resp").
#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/Data.h"

class NvContactMatchUtil {
public:
    static constexpr int kUnreadable = -2;

    // The body for the MIDs (decimal texts) under the session key, with the data centre's
    // identity; none when the cipher gives nothing. The own number given is not used.
    static std::optional<pf::Data> requestForContactMatchWithChangedPhonesWithPhoneWithIsIncrementalWithSessionKey(
        const std::vector<std::string>& mids, const std::string& phone, int incremental, const std::string& sessionKey);
    // The reply's result (0 accepted); kUnreadable for no data, a reply that does not decipher
    // or a packet or attribute that does not read.
    static int parseContactMatchResponseWithData(const std::optional<pf::Data>& data);
};
