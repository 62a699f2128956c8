// Request and reply bodies of the microblog gateway: each request is one packet for the servant
// "MicroBlogServer" whose own values travel as an inner attribute map, enciphered under the
// gateway's key, in the attribute "pellax"; the reply comes back the same way. The key and the
// licence are settings shared with the gateway ("MicroBlogTeaKey", "MicroBlogLicence").
//
// Every request takes the context's microblog counter as its id and advances it. The bodies
// are the packet behind its 4-byte length. ParseResponse never throws: a reply that does not
// read answers kUnknown, with the texts read before the failure left filled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Platform/Core/Data.h"

namespace drolv {
class UniPacket;
}

namespace ImProtocol {

class Context;

namespace MicroBlog {

enum Result : int32_t {
    kLoginOK = 256,
    kLoginFailed = 257,
    kLoginNeedsVerify = 258,
    kLoginRefused203 = 259,
    kLoginError = 260,
    kLoginRefused209 = 261,
    kPostOK = 262,
    kPostFailed = 263,
    kPicturePostOK = 264,
    kPicturePostAddress = 265,
    kPicturePostFailed = 266,
    kTransportFailed = 267,
    kUnknown = 269,
};

// What a reply fills: the parser leaves `function` as the caller passed it.
struct Texts {
    std::string function;
    std::string message;
    std::string data;
};

pf::Data LoginRequest(Context& context, const std::string& account, const std::string& password);
pf::Data VerifyRequest(Context& context, const std::string& account, const std::string& verifyKey,
                       const std::string& verifyCode);
// The picture address is not carried.
pf::Data TextPostRequest(Context& context, const std::string& text, const std::string& picUrl);
pf::Data PicturePostRequest(Context& context, const std::string& text, int8_t picType, const pf::Data& picture);

// The servant, the request id and the attributes that describe the client.
void PutContext(drolv::UniPacket& packet, int32_t requestId);
// A successful login or verification also keeps its "sid" as the context's session id.
int32_t ParseResponse(Context& context, const uint8_t* body, size_t length, Texts& texts);

}  // namespace MicroBlog
}  // namespace ImProtocol
