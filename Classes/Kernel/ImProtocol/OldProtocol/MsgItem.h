// One item of a message.
#pragma once

#include <cstdint>
#include <vector>

#include "Classes/Common/BaseLib/KirazStructBase.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/PttPart.h"
#include "Platform/Core/Data.h"

namespace ImProtocol {

struct MsgItem : marsk::KirazStructBase {
    int8_t type = 0;
    pf::Data data;

    static constexpr int8_t kVoicePart = 8;
    static constexpr int8_t kVoiceLastPart = 9;

    // A voice clip packet as an item: type 9 for the clip's last packet, else 8.
    static MsgItem voiceClip(const PttPart& part);
    // The items as message data: a list at tag 0.
    static pf::Data encodeList(const std::vector<MsgItem>& items);
    // And back; raises the tagged reader's decode errors.
    static std::vector<MsgItem> decodeList(const pf::Data& data);

    void writeTo(marsk::KirazOutputStream& os) const override;
    void readFrom(marsk::KirazInputStream& is) override;
};

}  // namespace ImProtocol
