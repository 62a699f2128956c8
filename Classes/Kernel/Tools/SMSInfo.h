#pragma once
// One template as the server sends it.
#include <cstdint>
#include <string>

#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/KirazOutputStream.h"
#include "Classes/Common/BaseLib/KirazStructBase.h"

namespace VELLOSTREL {

struct SMSInfo : marsk::KirazStructBase {
    int32_t smsid = 0;  // 0
    std::string sms;    // 1
    int32_t star = 0;   // 2

    void writeTo(marsk::KirazOutputStream& os) const override {
        os.write(smsid, 0);
        os.write(sms, 1);
        os.write(star, 2);
    }
    void readFrom(marsk::KirazInputStream& is) override {
        is.read(smsid, 0, true);
        is.read(sms, 1, true);
        is.read(star, 2, false);
    }
};

}  // namespace VELLOSTREL
