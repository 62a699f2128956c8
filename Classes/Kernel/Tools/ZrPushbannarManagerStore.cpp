// The banner store: its file, expiry, the background adjustment and closing a picture.
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Common/Util/NvTools/TimeUtils.h"
#include "Classes/Kernel/Tools/ZrPushbannarManager.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/PropertyList.h"

namespace {

// Keeps only dictionaries in an array, so a damaged store never trips the readers.
pf::Array dictsOf(const pf::Value& value) {
    pf::Array out;
    if (value.isArray())
        for (const pf::Value& v : value.asArray())
            if (v.isDict()) out.push_back(v);
    return out;
}

pf::Dict readStore(const std::optional<std::string>& path) {
    pf::Dict store{{"kNextTimeUpdateInterVal", 0}, {"kPushBannarInfo", pf::Array{}}};
    if (!path || !pf::Files::exists(*path)) return store;
    pf::Error error;
    const auto read = pf::PropertyList::readFile(*path, &error);
    if (!read || !read->isDict()) {
        pf::log::warn("banner store not readable, starting empty: {}", error.localizedDescription());
        return store;
    }
    store = read->asDict();
    pf::Array entries = dictsOf(store["kPushBannarInfo"]);
    for (pf::Value& entry : entries) entry.asDict()["kPushBannarCmdDetail"] = dictsOf(entry["kPushBannarCmdDetail"]);
    store["kPushBannarInfo"] = std::move(entries);
    return store;
}

}  // namespace

std::optional<std::string> ZrPushbannarManager::storePath() {
    if (auto docs = NvFileManager::docPath()) return *docs + "/pushBannarInfo";
    return std::nullopt;
}

std::optional<std::string> ZrPushbannarManager::imageFolder() {
    if (auto docs = NvFileManager::docPath()) return *docs + "/pushBannarImg";
    return std::nullopt;
}

pf::Array* ZrPushbannarManager::banners() {
    if (!store_) return nullptr;
    auto it = store_->find("kPushBannarInfo");
    return it != store_->end() && it->second.isArray() ? &it->second.asArray() : nullptr;
}

void ZrPushbannarManager::LoadPushBannarInfo() {
    store_ = readStore(storePath());
    deleteOutDateBannarInfo();
    checkHasUndownloadImgFile();
}

void ZrPushbannarManager::savePushBannarInfo(bool adjust) {
    deleteOutDateBannarInfo();
    if (adjust) {
        killPushBannarOutDateTimer();
        adjustmentPushBannarInfo();
    }
    writeStore();
}

void ZrPushbannarManager::writeStore() {
    const auto path = storePath();
    if (!store_ || !path) return;
    pf::Error error;
    if (!pf::PropertyList::writeFile(*path, *store_, pf::PropertyList::Format::Xml, &error))
        pf::log::warn("banner store not written: {}", error.localizedDescription());
}

void ZrPushbannarManager::deleteOutDateBannarInfo() {
    pf::Array* list = banners();
    if (!list) return;
    const int64_t now = TimeUtils::GetCurUtcTime();
    for (size_t i = list->size(); i-- > 0;) {
        const pf::Value& entry = (*list)[i];
        const pf::Value& end = entry["kPushBannarValidEndTime"];
        if (!end.isNull() && end.toInt() > now) continue;
        for (const pf::Value& cmd : entry["kPushBannarCmdDetail"].isArray() ? entry["kPushBannarCmdDetail"].asArray()
                                                                              : pf::Array{})
            if (cmd["kPushBannarCmdCmdType"].toInt() == 302) deleteImgFileByPath(cmd["kPushBannarImgAdsLocalUrl"].toString());
        list->erase(list->begin() + std::ptrdiff_t(i));
    }
}

void ZrPushbannarManager::adjustmentPushBannarInfo() {
    pf::Array* list = banners();
    if (!list) return;
    for (pf::Value& entry : *list)
        if (entry["kPushBannarExcType"].toInt() == 2) entry.asDict()["kPushBannarExcType"] = 9999;
}

bool ZrPushbannarManager::closeToolBarTopPushBannarByFilePath(const std::string& path) {
    pf::Array* list = banners();
    if (downloading_ || path.size() <= 1 || !list) return false;
    bool removed = false;
    for (pf::Value& entry : *list) {
        pf::Value& detail = entry.asDict()["kPushBannarCmdDetail"];
        if (!detail.isArray()) continue;
        pf::Array& cmds = detail.asArray();
        for (auto it = cmds.begin(); it != cmds.end(); ++it) {
            if ((*it)["kPushBannarCmdCmdType"].toInt() != 302 || (*it)["kPushBannarImgAdsLocalUrl"].toString() != path)
                continue;
            cmds.erase(it);
            removed = true;
            break;
        }
    }
    if (!removed) return false;
    deleteImgFileByPath(path);
    writeStore();
    postRefreshToolBarBannarInfoNoitfy();
    return true;
}

bool ZrPushbannarManager::checkImgFileExit(const std::string& path) { return !path.empty() && pf::Files::exists(path); }

void ZrPushbannarManager::deleteImgFileByPath(const std::string& path) {
    // Only pictures of the banner folder: the path comes from a file on disk.
    const auto images = imageFolder();
    if (!images) return;
    const std::string folder = *images + "/";
    if (path.rfind(folder, 0) != 0 || !NvFileManager::isSafeComponent(path.substr(folder.size()))) return;
    pf::Files::remove(path);
}
