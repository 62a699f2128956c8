#pragma once
// The payload of a picture ad (command 302).
#include <cstdint>
#include <string>

#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/KirazOutputStream.h"
#include "Classes/Common/BaseLib/KirazStructBase.h"

namespace VELLOSTREL {

struct ImageAds : marsk::KirazStructBase {
    static std::string className() { return "VELLOSTREL.ImageAds"; }
    std::string picUrl;       // 0
    std::string linkUrl;      // 1
    int32_t imgLocation = 0;  // 2: 0 the tools tab, 4301 the SMS-template screen
    int32_t showTime = 0;     // 3: UTC seconds, 0 at once
    std::string title;        // 4

    void writeTo(marsk::KirazOutputStream& os) const override {
        os.write(picUrl, 0);
        os.write(linkUrl, 1);
        os.write(imgLocation, 2);
        os.write(showTime, 3);
        os.write(title, 4);
    }
    void readFrom(marsk::KirazInputStream& is) override {
        is.read(picUrl, 0, true);
        is.read(linkUrl, 1, true);
        is.read(imgLocation, 2, false);
        is.read(showTime, 3, false);
        is.read(title, 4, false);
    }
};

}  // namespace VELLOSTREL
