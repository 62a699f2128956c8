#pragma once
// The plug-ins of the tools tab. Not built yet: there is no plug-in, no unread message and
// no list to refresh.
#include <memory>
#include <vector>

#include "Classes/Kernel/Tools/NvPluginNode.h"
#include "Platform/Core/Object.h"

class NvPluginManager : public pf::Object {
public:
    static NvPluginManager& GetInstance();

    virtual void refreshPluginList() {}
    virtual std::vector<std::shared_ptr<NvPluginNode>> getPluginList() const { return {}; }
    // Plug-ins with unread messages.
    virtual int getAllUnReadPluginCount() const { return 0; }
    virtual void uploadLocation() {}
};
