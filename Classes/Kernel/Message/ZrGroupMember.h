#pragma once
// A group member as a server message describes it: the number, the nickname in the group and
// the member attribute.
#include <cstdint>
#include <string>

#include "Platform/Core/Object.h"

class ZrGroupMember : public pf::Object {
public:
    std::string memberId;
    std::string grpNickName;
    int8_t nature = 0;
};
