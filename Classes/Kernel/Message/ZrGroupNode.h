#pragma once
// One group chat as the group list keeps it. The member numbers are kept in order; the group
// table stores them joined with "|".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/Object.h"

namespace pf::gfx {
class Image;
}

class ZrGroupNode : public pf::Object {
public:
    // The decimal text of the server's group id.
    std::string groupId;
    // None or "群聊" while the group has no name of its own.
    std::optional<std::string> groupName;
    std::vector<std::string> groupMember;
    // The group level: 0 normal, 1 privilege, 2 super.
    int groupState = 0;
    // The composite of the members' head images, made on demand.
    std::shared_ptr<pf::gfx::Image> groupHeaderImage;
    // Kept for the screens.
    int32_t offline = 0;
};
