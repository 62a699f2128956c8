#pragma once
// A tool's install page. Not built yet: an empty screen that keeps the tool's name.
#include <string>

#include "Classes/UI/UIBase/Widget/NvCommonController.h"

class NvToolViewManageDetailController : public NvCommonController {
public:
    const std::string& toolName() const { return toolName_; }
    void setToolName(std::string name) { toolName_ = std::move(name); }

private:
    std::string toolName_;
};
