// Stand-ins for the tools tab's services that a test can set. Like a fresh installation, the
// fake counts every tool installed until the test says otherwise.
//
//   testsupport::ToolFakes::installTools()->setInstalled(NvToolInstalledManager::kIPDial, false);
#pragma once

#include <map>
#include <memory>
#include <string>

#include "Classes/Kernel/Tools/NvToolInstalledManager.h"
#include "Platform/Core/Singletons.h"

namespace testsupport {

class FakeToolInstalledManager : public NvToolInstalledManager {
public:
    bool isInstalled(const std::string& key) const override {
        auto it = installed.find(key);
        return it == installed.end() || it->second;
    }
    void setInstalled(const std::string& key, bool on) { installed[key] = on; }
    std::map<std::string, bool> installed;
};

struct ToolFakes {
    static std::shared_ptr<FakeToolInstalledManager> installTools() {
        auto tools = std::make_shared<FakeToolInstalledManager>();
        pf::Singletons::install<NvToolInstalledManager>(tools);
        return tools;
    }
};

}  // namespace testsupport
