// The favourite templates.
#include <algorithm>

#include "Classes/Kernel/Tools/NvSmsCloudManager.h"

// Reads the file again at each call and replaces the list in memory; a missing or unreadable one
// becomes an empty list, so the result is never null.
std::shared_ptr<NvSmsCloudFavorModel> NvSmsCloudManager::loadAllFavors() {
    iFavorModel_ = NvSmsCloudFavorModel::favorModelFromFile();
    if (!iFavorModel_) iFavorModel_ = std::make_shared<NvSmsCloudFavorModel>();
    return iFavorModel_;
}

std::shared_ptr<NvSmsCloudFavorModel> NvSmsCloudManager::iFavorModel() {
    return iFavorModel_ ? iFavorModel_ : loadAllFavors();
}

bool NvSmsCloudManager::isFavorExits(int smsId) { return getFavorModelBySmsID(smsId) != nullptr; }

std::shared_ptr<NvSmsCloudSmsContentModel> NvSmsCloudManager::getFavorModelBySmsID(int smsId) {
    for (const auto& sms : iFavorModel()->iFavorSMSes)
        if (sms->smsid == smsId) return sms;
    return nullptr;
}

void NvSmsCloudManager::addFavorInClass(int smsId, int classId) {
    // This check also loads the favourites, which is why iFavorModel_ can be used directly further
    // down.
    if (isFavorExits(smsId)) return;
    const auto model = classModelWithClassID(classId);
    if (!model) return;
    for (const auto& sms : model->smsContentModels) {
        if (sms->smsid != smsId) continue;
        // The favourite is the same object as the cached template, so the name is set on both. It
        // is stored with the favourite, which keeps it when the category later leaves the
        // catalogue.
        sms->className = model->name;
        iFavorModel_->iFavorSMSes.push_back(sms);
        iFavorModel_->writeToFile();
        return;
    }
}

void NvSmsCloudManager::removeFavors(const std::vector<int>& smsIds) {
    auto& favors = iFavorModel()->iFavorSMSes;
    const size_t removed = std::erase_if(favors, [&](const std::shared_ptr<NvSmsCloudSmsContentModel>& sms) {
        return std::find(smsIds.begin(), smsIds.end(), sms->smsid) != smsIds.end();
    });
    // Ids that are not favourites are ignored, and the file is written only when an entry has
    // gone.
    if (removed > 0) iFavorModel_->writeToFile();
}
