#pragma once
// One account's status, as the engine reads it from the status replies and pushes: its type
// (1 the free-call status), the status, and the account's number when the client knows it.
#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Core/Object.h"

class NvCommonStatus : public pf::Object {
public:
    int32_t type = 0;
    int32_t status = 0;
    std::optional<std::string> userPhoneNo;
};
