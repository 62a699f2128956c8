#pragma once
// The outcome of a server request or push as a notification's object: the request or push
// name, 0 for success, the payload (for group events the messaging group ID) and a text for
// the user or a marker. The messaging contact and group managers post it ("GROUPMANAGER_EVENT",
// ...); the address book's circles and the screens read it.
#include <cstdint>
#include <string>

#include "Platform/Core/Object.h"
#include "Platform/Core/Value.h"

class NvServerEvent : public pf::Object {
public:
    std::string event;
    int32_t code = 0;
    pf::Value param;
    std::string result;
};
