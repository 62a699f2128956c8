#include "Classes/Kernel/ImProtocol/Plenn/SondePush.h"

#include "Classes/Kernel/ImProtocol/ZrBareCodec.h"

namespace PLENN {

void SondePush::writeTo(marsk::KirazOutputStream& writer) const {
    writer.write(version, 0);
    writer.write(callTime, 1);
    writer.write(callerUuid, 2);
    writer.write(callerNumber, 3);
    writer.write(waitTime, 4);
    writer.write(static_cast<int64_t>(masterIp), 5);
    writer.write(static_cast<int32_t>(dataSrvPort), 6);
    writer.write(static_cast<int64_t>(dataSrvIp2), 7);
    writer.write(static_cast<int64_t>(dataSrvIp0), 8);
    writer.write(static_cast<int64_t>(dataSrvIp1), 9);
}

void SondePush::readFrom(marsk::KirazInputStream& reader) {
    reader.read(version, 0, true);
    reader.read(callTime, 1, true);
    reader.read(callerUuid, 2, true);
    reader.read(callerNumber, 3, true);
    reader.read(waitTime, 4, true);
    {
        int64_t wide = masterIp;
        reader.read(wide, 5, true);
        masterIp = static_cast<uint32_t>(wide);
    }
    {
        int32_t wide = dataSrvPort;
        reader.read(wide, 6, true);
        dataSrvPort = static_cast<uint16_t>(wide);
    }
    {
        int64_t wide = dataSrvIp2;
        reader.read(wide, 7, true);
        dataSrvIp2 = static_cast<uint32_t>(wide);
    }
    {
        int64_t wide = dataSrvIp0;
        reader.read(wide, 8, true);
        dataSrvIp0 = static_cast<uint32_t>(wide);
    }
    {
        int64_t wide = dataSrvIp1;
        reader.read(wide, 9, true);
        dataSrvIp1 = static_cast<uint32_t>(wide);
    }
}

void SondePush::decode(const uint8_t* data, size_t length) { ZrBareCodec::decode(*this, data, length); }

bool SondePush::operator==(const SondePush& other) const {
    return version == other.version &&
           callTime == other.callTime &&
           callerUuid == other.callerUuid &&
           callerNumber == other.callerNumber &&
           waitTime == other.waitTime &&
           masterIp == other.masterIp &&
           dataSrvPort == other.dataSrvPort &&
           dataSrvIp2 == other.dataSrvIp2 &&
           dataSrvIp0 == other.dataSrvIp0 &&
           dataSrvIp1 == other.dataSrvIp1;
}

}  // namespace PLENN
