#pragma once
// One plug-in of the subscriptions. Not built yet: only its local state (1 subscribed).
#include "Platform/Core/Object.h"

class NvPluginNode : public pf::Object {
public:
    virtual int pluginLocalStatus() const { return 0; }
};
