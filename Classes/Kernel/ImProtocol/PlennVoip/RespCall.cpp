#include "Classes/Kernel/ImProtocol/PlennVoip/RespCall.h"

#include "Classes/Kernel/ImProtocol/ZrBareCodec.h"

namespace PLENNVoip {

void RespCall::writeTo(marsk::KirazOutputStream& writer) const {
    writer.write(callKey, 0);
    writer.write(static_cast<int32_t>(waitTime), 1);
    writer.write(static_cast<int32_t>(dataSrvPort), 2);
    writer.write(hosts, 3);
    writer.write(isOffline, 4);
}

void RespCall::readFrom(marsk::KirazInputStream& reader) {
    reader.read(callKey, 0, true);
    {
        int32_t wide = waitTime;
        reader.read(wide, 1, true);
        waitTime = static_cast<uint16_t>(wide);
    }
    {
        int32_t wide = dataSrvPort;
        reader.read(wide, 2, true);
        dataSrvPort = static_cast<uint16_t>(wide);
    }
    reader.read(hosts, 3, true);
    reader.read(isOffline, 4, false);
}

void RespCall::decode(const uint8_t* data, size_t length) { ZrBareCodec::decode(*this, data, length); }

bool RespCall::operator==(const RespCall& other) const {
    return callKey == other.callKey &&
           waitTime == other.waitTime &&
           dataSrvPort == other.dataSrvPort &&
           hosts == other.hosts &&
           isOffline == other.isOffline;
}

}  // namespace PLENNVoip
