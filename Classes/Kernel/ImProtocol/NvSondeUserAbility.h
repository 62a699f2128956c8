#pragma once
// One user's free-call ability, as the engine reads it from the ability replies and pushes
// for the free-call users: the number in national form and whether it takes free calls.
#include <string>
#include <utility>

#include "Platform/Core/Object.h"

class NvSondeUserAbility : public pf::Object {
public:
    NvSondeUserAbility() = default;
    NvSondeUserAbility(std::string phone, bool ability) : userPhone(std::move(phone)), hasAbility(ability) {}

    std::string userPhone;
    bool hasAbility = false;
};
