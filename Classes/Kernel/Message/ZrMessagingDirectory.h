#pragma once
// The contacts' messaging directory over the messaging side: the user check reads the known
// messaging ids (BusinessCardDtoSig, safe from any thread), names and images the person cards
// (ZrContactManager, main thread). Holds nothing: each answer asks the current instances.
#include "Classes/Kernel/Contacts/VellABMessagingDirectory.h"

class ZrMessagingDirectory : public VellABMessagingDirectory {
public:
    // Installs one as the contacts' directory.
    static void install();

    bool isMessagingUser(const std::string& tinyPhone) const override;
    // The nickname of the number's card, which is made (and asked for) when none is cached.
    std::string cardNickname(const std::string& number) const override;
    std::shared_ptr<pf::gfx::Image> lastHeadImage(const std::vector<std::string>& numbers) const override;
};
