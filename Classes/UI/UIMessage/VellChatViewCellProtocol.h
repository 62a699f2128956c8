#pragma once
// What a chat cell's owner answers: taps on a head, on a card's detail button, and the
// request to show a person's details.
#include <memory>

class ZrMessageEntity;

class VellChatViewCellProtocol {
public:
    virtual ~VellChatViewCellProtocol() = default;
    virtual void didHeadClick(const std::shared_ptr<ZrMessageEntity>&) {}
    virtual void didPersonCardClick(const std::shared_ptr<ZrMessageEntity>&) {}
    virtual void showPersonDetailButtonClick(const std::shared_ptr<ZrMessageEntity>&) {}
};
