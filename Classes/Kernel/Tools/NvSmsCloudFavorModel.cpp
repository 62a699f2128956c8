/*
 * Loads and saves the list of favourite templates as one archive file. Reading registers the
 * archived classes first, then unarchives the root object; writing hands the object itself to the
 * archiver. Both directions ask for the path each time and give up when there is none.
 */
#include "Classes/Kernel/Tools/NvSmsCloudFavorModel.h"

#include <mutex>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/KeyedUnarchiver.h"

void NvSmsCloudFavorModel::registerArchiveClass() {
    static std::once_flag once;
    std::call_once(once, [] {
        NvSmsCloudSmsContentModel::registerArchiveClass();
        pf::KeyedUnarchiver::registerClass<NvSmsCloudFavorModel>(kArchiveClassName);
    });
}

std::shared_ptr<NvSmsCloudFavorModel> NvSmsCloudFavorModel::favorModelFromFile() {
    registerArchiveClass();
    const auto path = NvFileManager::fileForSmsCloudFavor();
    if (!path || !pf::Files::exists(*path)) return nullptr;
    // A root object of another class also gives null, so callers must be ready to start with an
    // empty list.
    return pf::KeyedUnarchiver::unarchiveFile(*path).object<NvSmsCloudFavorModel>();
}

bool NvSmsCloudFavorModel::writeToFile() {
    const auto path = NvFileManager::fileForSmsCloudFavor();
    return path && pf::KeyedArchiver::archiveRootObjectToFile(pf::Value(sharedAs<NvSmsCloudFavorModel>()), *path);
}

void NvSmsCloudFavorModel::encodeWithCoder(pf::KeyedArchiver& coder) const {
    pf::Array favors;
    for (const auto& sms : iFavorSMSes) favors.emplace_back(sms);
    coder.encode("iFavorSMSes", pf::Value(std::move(favors)));
}

bool NvSmsCloudFavorModel::initWithCoder(const pf::KeyedUnarchiver& coder) {
    // Old entries go first, so the list holds only what the archive gives.
    iFavorSMSes.clear();
    if (const pf::Value stored = coder.decode("iFavorSMSes"); stored.isArray())
        for (const pf::Value& v : stored.asArray())
            if (auto sms = v.object<NvSmsCloudSmsContentModel>()) iFavorSMSes.push_back(std::move(sms));
    return true;
}
