#pragma once
// The tools the management screens install and remove, in list order, with the texts and
// icons of their pages. The messaging tool has texts too but is never listed.
#include <string>
#include <vector>

struct NvToolManageInfo {
    std::string key;  // the tool's user-defaults key
    std::string title;
    std::string tips;
    std::string icon;
    std::string bigIcon;

    // The twelve listed tools.
    static const std::vector<NvToolManageInfo>& managedTools();
    // Any tool with texts, or null.
    static const NvToolManageInfo* infoForKey(const std::string& key);
    // From the setting "ToolHelpPages" (key → address); empty when it has none.
    static std::string helpPageURL(const std::string& key);
};
