#pragma once
// Reads what the messaging server sends on the new protocol: the frame payload, the response
// head with the server's verdict, and the picture channel's answer.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Classes/Kernel/ImProtocol/ZrReceivedFrame.h"
#include "Platform/Core/Data.h"
#include "Platform/Core/Error.h"

class ZrPackEnvironment;

class ZrResponseReader {
public:
    // The error domain of messaging requests.
    static constexpr const char* kErrorDomain = "ZrErrorDomain";
    // Its code for a request that the server refused.
    static constexpr int64_t kErrorRefused = 2;

    // Reads the frame and deciphers its head. A refusal in the head wins over the command's
    // class, so even an ignored command answers its request with the error. A frame or head
    // that does not read is dropped rather than taken for a success.
    static ZrReceivedFrame readNewDrolvBuffer(const uint8_t* bytes, int64_t length, const ZrPackEnvironment& env);

    // The picture bytes of a picture-channel payload; none when the frame, its head or its
    // body does not read, or the head refuses, so a broken answer is never an empty picture.
    static std::optional<pf::Data> unpackBigPicResp(const uint8_t* bytes, size_t length,
                                                    const ZrPackEnvironment& env);

    // The error of a refused request, described by the server's text.
    static pf::Error refusal(const std::string& text);
};
