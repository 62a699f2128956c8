#pragma once
// A picture ad of a banner, as the manager takes it over from the reply.
#include <string>

struct CPushBannarImageAds {
    std::string iPicUrl;
    std::string iPicLocalPath;  // not set by the reply
    std::string iLinkUrl;
    int iImgLocation = 0;
    int iShowTime = 0;
    std::string iTitle;
};
