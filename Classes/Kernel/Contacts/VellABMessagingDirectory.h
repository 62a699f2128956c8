#pragma once
// What the contacts know of the messaging service's users: whether a number is one (its phone
// gets a star), the nickname of a number's card and the head image a starred contact's card had
// last. The messaging side installs its directory at start-up
// (pf::Singletons::install<VellABMessagingDirectory>); the base knows no user. The user check
// may come from the contacts model's load on the work queue.
#include <memory>
#include <string>
#include <vector>

namespace pf::gfx {
class Image;
}

class VellABMessagingDirectory {
public:
    virtual ~VellABMessagingDirectory() = default;

    static VellABMessagingDirectory& GetInstance();

    // The number in its key form (digits only, the last 11).
    virtual bool isMessagingUser(const std::string& /*tinyPhone*/) const { return false; }
    virtual std::string cardNickname(const std::string& /*number*/) const { return {}; }
    virtual std::shared_ptr<pf::gfx::Image> lastHeadImage(const std::vector<std::string>& /*numbers*/) const {
        return nullptr;
    }
};
