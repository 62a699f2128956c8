#include "Classes/Kernel/Report/ZrReportManager.h"

#include <utility>
#include <vector>

#include "Classes/Common/Extension/DateAdditions.h"
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Common/Util/NvTools/TimeUtils.h"
#include "Classes/Kernel/Report/ZrReportShares.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Core/Timer.h"

namespace {

constexpr const char* kBannerType = "E_AdsBannerStatistic";
constexpr const char* kFirstBoot = "EMID_PhoneBook_First_Boot";
// A change reaches the file this long after it, at the latest.
constexpr double kSaveDelay = 3.0;

std::string text(const pf::Value& v) { return v.toString(); }

}  // namespace

void ZrReportManager::initMgr() { GetInstance().startUp(); }

ZrReportManager& ZrReportManager::GetInstance() { return pf::Singletons::get<ZrReportManager>(); }

void ZrReportManager::startUp() {
    reportDic_.clear();
    countIndex_.clear();
    tipsID_.clear();
    delegates_.clear();
    if (const auto path = NvFileManager::pathForReportNormal()) {
        if (auto stored = pf::PropertyList::readFile(*path); stored && stored->isDict()) reportDic_ = stored->asDict();
    }
    didEnterBackGroud_ = false;
    bundleDelegates();
    _t_today = DateAdditions::midNightSecond(pf::Clock::wallTime());
    loadTodayTraffic();
    startDayTimer();
}

int ZrReportManager::dataType2StatisticType(const std::string& dataType) { return dataType == kBannerType ? 1 : 0; }

void ZrReportManager::addDataToReportManagerWithDataTypeTimeInterval(const pf::Value& data, const std::string& dataType,
                                                                     double interval) {
    if (dataType2StatisticType(dataType) == 1) {
        if (data.isDict()) addAdsBannerDataDataTypeTimeInterval(data.asDict(), dataType, int(interval));
        return;
    }
    addNormalDataTimeInterval(dataType, int(interval));
}

pf::Dict& ZrReportManager::intervalGroup(const std::string& intervalKey) {
    pf::Value& group = reportDic_[intervalKey];
    if (!group.isDict()) {
        group = pf::Dict{};
        countIndex_.clear();
    }
    return group.asDict();
}

void ZrReportManager::addNormalDataTimeInterval(const std::string& name, int interval) {
    // Counted in place through the index: nothing else holds the dictionary's entries.
    pf::Value* entry = nullptr;
    if (auto in = countIndex_.find(interval); in != countIndex_.end()) {
        if (auto at = in->second.find(name); at != in->second.end()) entry = at->second;
    }
    if (!entry) {
        entry = &intervalGroup(std::to_string(interval))[name];
        countIndex_[interval].emplace(name, entry);
    }
    if (entry->isDict()) {
        pf::Dict& counted = entry->asDict();
        auto desc = counted.find(std::string_view("desc"));
        if (desc == counted.end()) desc = counted.emplace("desc", pf::Value()).first;
        desc->second = std::to_string(desc->second.toInt() + 1);
    } else {
        *entry = pf::Dict{{"dType", name}, {"desc", "1"}, {"optime", int64_t(TimeUtils::GetCurUtcTime())}};
    }
    changed();
    if (interval == 0) sendNowIfOnline();
}

std::string ZrReportManager::bannerKey(const pf::Dict& action) {
    auto field = [&](const char* k) {
        auto it = action.find(k);
        return it == action.end() ? std::string() : text(it->second);
    };
    return field("tipsid") + "|" + field("action") + "|" + field("res") + "|" + field("phase");
}

void ZrReportManager::addAdsBannerDataDataTypeTimeInterval(const pf::Dict& data, const std::string&, int interval) {
    const std::string key = bannerKey(data);
    if (tipsID_.count(key)) return;
    intervalGroup(std::to_string(interval))[key] = data;
    tipsID_[key] = key;
    changed();
    if (interval == 0) sendNowIfOnline();
}

void ZrReportManager::bundleToReportManagerWithDataType(const std::weak_ptr<ZrReprotManagerDelegate>& delegate,
                                                        const std::string& name) {
    delegates_.emplace(name, delegate);
}

void ZrReportManager::addAcquiredData(const std::string& intervalKey) {
    // Asked first, stored after: a source may reach the collector while it answers.
    std::vector<std::pair<std::string, pf::Value>> acquired;
    for (const auto& [name, weak] : delegates_) {
        auto delegate = weak.lock();
        if (!delegate) continue;
        if (auto entry = delegate->acquireData()) acquired.emplace_back(name, std::move(*entry));
    }
    pf::Dict& group = intervalGroup(intervalKey);
    for (auto& [name, entry] : acquired) group[name] = std::move(entry);
    changed();
}

void ZrReportManager::checkForFirstBoot(const std::string& intervalKey) {
    const pf::Value& group = reportDic_[intervalKey];
    if (!group.isDict() || !group.asDict().count(kFirstBoot)) addNormalDataTimeInterval(kFirstBoot, 86400);
}

void ZrReportManager::addMerrowReport(const pf::Dict& share) {
    auto get = [&](const char* k) {
        auto it = share.find(k);
        return it == share.end() ? pf::Value() : it->second;
    };
    const std::string id = text(get("MerrowID"));
    const int64_t type = get("MerrowType").toInt(), num = get("num").toInt();
    pf::Dict shares = ZrReportShares::read();
    auto [sms, chat] = ZrReportShares::counts(shares[id]);
    (type == 0 ? sms : chat) += num;
    shares[id] = ZrReportShares::text(sms, chat);
    ZrReportShares::write(shares);
}

void ZrReportManager::saveReportDicToFile() {
    writeReportFile();
    didEnterBackGroud_ = true;
}

void ZrReportManager::changed() {
    if (saveTimer_ && saveTimer_->isValid()) return;
    std::weak_ptr<ZrReportManager> weak = sharedAs<ZrReportManager>();
    saveTimer_ = pf::Timer::scheduled(kSaveDelay, [weak](pf::Timer&) {
        if (auto self = weak.lock()) self->writeReportFile();
    });
}

void ZrReportManager::writeReportFile() {
    if (saveTimer_) saveTimer_->invalidate();
    saveTimer_.reset();
    if (const auto path = NvFileManager::pathForReportNormal())
        pf::PropertyList::writeFile(*path, reportDic_, pf::PropertyList::Format::Xml);
}
