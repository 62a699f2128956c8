/*
 * Writes a category to a keyed archive and rebuilds it, using the same key names in both
 * directions. An archive reader must know the class by name first, and registering it takes in the
 * template class too, because the templates are stored as nested objects.
 */
#include "Classes/Kernel/Tools/NvSmsCloudClassModel.h"

#include <mutex>

#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/KeyedUnarchiver.h"

void NvSmsCloudClassModel::registerArchiveClass() {
    static std::once_flag once;
    std::call_once(once, [] {
        NvSmsCloudSmsContentModel::registerArchiveClass();
        pf::KeyedUnarchiver::registerClass<NvSmsCloudClassModel>(kArchiveClassName);
    });
}

void NvSmsCloudClassModel::encodeWithCoder(pf::KeyedArchiver& coder) const {
    pf::Array templates;
    for (const auto& sms : smsContentModels) templates.emplace_back(sms);
    coder.encode("classid", pf::Value(int64_t(classid)));
    coder.encode("vertime", pf::Value(int64_t(vertime)));
    coder.encode("name", pf::Value(name));
    coder.encode("smsContentModels", pf::Value(std::move(templates)));
    coder.encode("lastRequestTime", pf::Value(lastRequestTime));
    coder.encode("recomFlag", pf::Value(int64_t(recomFlag)));
    coder.encode("picUrl", picUrl ? pf::Value(*picUrl) : pf::Value());
}

bool NvSmsCloudClassModel::initWithCoder(const pf::KeyedUnarchiver& coder) {
    classid = int32_t(coder.decodeInt("classid"));
    vertime = int32_t(coder.decodeInt("vertime"));
    name = coder.decodeString("name");
    // Emptied first so that decoding into a used object keeps no old templates. A stored value
    // that is not an array leaves the list empty, and elements that are not templates are skipped.
    smsContentModels.clear();
    if (const pf::Value stored = coder.decode("smsContentModels"); stored.isArray())
        for (const pf::Value& v : stored.asArray())
            if (auto sms = v.object<NvSmsCloudSmsContentModel>()) smsContentModels.push_back(std::move(sms));
    lastRequestTime = coder.decodeDouble("lastRequestTime");
    recomFlag = int32_t(coder.decodeInt("recomFlag"));
    picUrl.reset();
    // Tested for being a string because a category without a picture is archived with a null
    // value, which has to come back as unset.
    if (coder.decode("picUrl").isString()) picUrl = coder.decodeString("picUrl");
    return true;
}
