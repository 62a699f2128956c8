// Told when a list reply has been taken in.
#pragma once

#include <memory>
#include <vector>

class NvPluginManager;
class NvPluginNode;

class NvPluginManagerDelegate {
public:
    virtual ~NvPluginManagerDelegate() = default;
    virtual void pluginManagerNewlist(NvPluginManager& manager,
                                      const std::vector<std::shared_ptr<NvPluginNode>>& list) = 0;
};
