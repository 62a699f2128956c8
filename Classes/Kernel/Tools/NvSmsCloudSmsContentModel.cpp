#include "Classes/Kernel/Tools/NvSmsCloudSmsContentModel.h"

#include <mutex>

#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/KeyedUnarchiver.h"

void NvSmsCloudSmsContentModel::registerArchiveClass() {
    static std::once_flag once;
    std::call_once(once, [] { pf::KeyedUnarchiver::registerClass<NvSmsCloudSmsContentModel>(kArchiveClassName); });
}

std::string NvSmsCloudSmsContentModel::smsTextFromStored(std::string text) {
    for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; ++at) text.erase(at + 1, 1);
    return text;
}

void NvSmsCloudSmsContentModel::encodeWithCoder(pf::KeyedArchiver& coder) const {
    coder.encode("smsid", pf::Value(int64_t(smsid)));
    coder.encode("sms", pf::Value(sms));
    coder.encode("star", pf::Value(int64_t(star)));
    coder.encode("className", pf::Value(className));
}

bool NvSmsCloudSmsContentModel::initWithCoder(const pf::KeyedUnarchiver& coder) {
    smsid = int32_t(coder.decodeInt("smsid"));
    sms = smsTextFromStored(coder.decodeString("sms"));
    star = int32_t(coder.decodeInt("star"));
    className = coder.decodeString("className");
    return true;
}
