#pragma once
// The host of the banner strip.
#include <optional>
#include <string>

class AdBannerCtrlDelegate {
public:
    virtual ~AdBannerCtrlDelegate() = default;
    // A picture was closed; the strip already removed it from its list.
    virtual void didCloseBtnClickPicCount(const std::string& /*path*/, int /*left*/) {}
    // A picture whose link is not a store link was tapped; none when the link needs a login.
    virtual void didClickPicLinkUrlBannarName(const std::optional<std::string>& /*link*/, const std::string& /*name*/) {}
    // A picture file disappeared: ask the banner manager again and call initAds.
    virtual void reloadPicImg() {}
};
