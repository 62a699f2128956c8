#include "Classes/Kernel/Tools/NvPluginMessage.h"

#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/KeyedUnarchiver.h"

void NvPluginMessage::encodeWithCoder(pf::KeyedArchiver& coder) const {
    coder.encode("msgContent", msgContent_);
    if (msgBrief_) coder.encode("msgBrief", *msgBrief_);
    coder.encode("msgStatus", int64_t{msgStatus_});
    coder.encode("msgTime", int64_t{msgTime_});
}

bool NvPluginMessage::initWithCoder(const pf::KeyedUnarchiver& coder) {
    msgContent_ = coder.decodeString("msgContent");
    if (coder.decode("msgBrief").isString()) msgBrief_ = coder.decodeString("msgBrief");
    msgStatus_ = int32_t(coder.decodeInt("msgStatus"));
    msgTime_ = int32_t(coder.decodeInt("msgTime"));
    return true;
}

void NvPluginMessage::registerArchiveClass() { pf::KeyedUnarchiver::registerClass<NvPluginMessage>(kArchiveClassName); }
