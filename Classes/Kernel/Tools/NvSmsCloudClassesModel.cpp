/*
 * Archives the catalogue as a version, a time and an array of nested categories, and reads it back
 * under the same keys. Registration goes down the chain from catalogue to category to template,
 * and has to run before a stored catalogue is read.
 */
#include "Classes/Kernel/Tools/NvSmsCloudClassesModel.h"

#include <mutex>

#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/KeyedUnarchiver.h"

void NvSmsCloudClassesModel::registerArchiveClass() {
    static std::once_flag once;
    std::call_once(once, [] {
        NvSmsCloudClassModel::registerArchiveClass();
        pf::KeyedUnarchiver::registerClass<NvSmsCloudClassesModel>(kArchiveClassName);
    });
}

void NvSmsCloudClassesModel::encodeWithCoder(pf::KeyedArchiver& coder) const {
    pf::Array classes;
    for (const auto& c : smsCloudClasses) classes.emplace_back(c);
    coder.encode("vertime", pf::Value(int64_t(vertime)));
    coder.encode("smsCloudClasses", pf::Value(std::move(classes)));
    coder.encode("lastRequestTime", pf::Value(lastRequestTime));
}

bool NvSmsCloudClassesModel::initWithCoder(const pf::KeyedUnarchiver& coder) {
    vertime = int32_t(coder.decodeInt("vertime"));
    smsCloudClasses.clear();
    // Elements that are not categories are dropped and the rest keep their order, which is the
    // display order.
    if (const pf::Value stored = coder.decode("smsCloudClasses"); stored.isArray())
        for (const pf::Value& v : stored.asArray())
            if (auto c = v.object<NvSmsCloudClassModel>()) smsCloudClasses.push_back(std::move(c));
    lastRequestTime = coder.decodeDouble("lastRequestTime");
    return true;
}
