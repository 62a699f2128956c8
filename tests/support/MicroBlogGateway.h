// The microblog gateway's side of its packets, for tests: reads a request body as the gateway
// would and builds replies, the inner map enciphered under the key of the settings (or the
// one given).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "Platform/Core/Data.h"

namespace testsupport {

class MicroBlogGateway {
public:
    // Inner values: numbers go as "int32", texts as "string", bytes as "list<char>", chars as "char".
    using Value = std::variant<int, std::string, pf::Data, char>;
    using Map = std::map<std::string, Value>;

    struct Request {
        std::string servant;
        std::string function;
        int32_t requestId = 0;
        uint32_t lengthField = 0;
        std::string imei, userAgent;
        int version = -1;
        pf::Data licence;
        // The deciphered inner map, by name: texts as they are, chars and numbers as decimal text,
        // bytes as their characters.
        std::map<std::string, std::string> inner;
    };

    static Request read(const pf::Data& body);
    // A reply of the function carrying the inner values; key defaults to the setting.
    static pf::Data reply(const std::string& function, const Map& inner, std::optional<std::string> key = {});
};

}  // namespace testsupport
