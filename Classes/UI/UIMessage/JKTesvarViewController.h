#pragma once
// The message inbox. Not built yet beyond its list of conversations, which it takes from the
// message store.
#include <memory>
#include <vector>

#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/UI/UIBase/Widget/NvCommonController.h"

class JKTesvarViewController : public NvCommonController {
public:
    using Conversations = std::vector<std::shared_ptr<ZrMessageEntity>>;

    // One conversation per peer (its latest message, with the peer's mobile), newest first.
    const Conversations& contentData() const { return contentData_; }
    // Builds the list from the message store when it is empty.
    virtual void reloadData();

private:
    Conversations contentData_;
};
