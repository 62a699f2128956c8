#include "Classes/Kernel/ImProtocol/OldProtocol/MsgItem.h"

#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/BaseLib/KirazOutputStream.h"

namespace ImProtocol {

void MsgItem::writeTo(marsk::KirazOutputStream& os) const {
    os.write(type, 0);
    os.write(data, 1);
}

void MsgItem::readFrom(marsk::KirazInputStream& is) {
    is.read(type, 0, true);
    is.read(data, 1, true);
}

MsgItem MsgItem::voiceClip(const PttPart& part) {
    MsgItem item;
    item.type = part.end ? kVoiceLastPart : kVoicePart;
    part.encode(item.data);
    return item;
}

pf::Data MsgItem::encodeList(const std::vector<MsgItem>& items) {
    marsk::KirazOutputStream os;
    os.write(items, 0);
    return pf::Data(os.getBuffer(), os.getBuffer() + os.getLength());
}

std::vector<MsgItem> MsgItem::decodeList(const pf::Data& data) {
    marsk::KirazInputStream is(data.data(), data.size());
    std::vector<MsgItem> items;
    is.read(items, 0, true);
    return items;
}

}  // namespace ImProtocol
