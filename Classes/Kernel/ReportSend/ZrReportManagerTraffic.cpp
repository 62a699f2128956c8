// Traffic counters: one row per local day in the statistics database, never sent. A change
// is stored a few seconds later, so a killed run loses only the last moments of counts.
#include "Classes/Kernel/Report/ZrReportManager.h"

#include <cassert>

#include "Classes/Common/Extension/DateAdditions.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrGroupDBObject.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/DateFormatter.h"
#include "Platform/Core/Thread.h"
#include "Platform/Core/Timer.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Net/Reachability.h"

namespace {

constexpr const char* kRecordStartTimeKey = "kRecordStartTime";
// Changes within the delay share one write.
constexpr double kTrafficSaveDelay = 3.0;
enum { kWifiRead, kWwanRead, kWifiWrite, kWwanWrite, kMessages };

ZrTrafficCounters toRow(const ZrReportManager::Traffic& t) { return {t[0], t[1], t[2], t[3], t[4]}; }
ZrReportManager::Traffic fromRow(const ZrTrafficCounters& r) {
    return {r.wifiRead, r.wwanRead, r.wifiWrite, r.wwanWrite, r.msgNum};
}

}  // namespace

void ZrReportManager::loadTodayTraffic() {
    _c_today = {};
    ZrTrafficCounters row;
    if (auto db = ZrGroupDBObject::streamRecordDB()) {
        db->loadTodayRecordTime(row, _t_today);
        _c_today = fromRow(row);
    }
}

void ZrReportManager::addTraffic(int64_t length, int wifiIndex) {
    // The counters and their save timer are the main thread's alone.
    assert(pf::Thread::isMainThread());
    if (ZrApplicationState::GetInstance().activeState() != 1) return;
    switch (pf::net::Reachability::reachabilityForInternetConnection().currentReachabilityStatus()) {
    case pf::net::NetworkStatus::ReachableViaWiFi: _c_today[size_t(wifiIndex)] += length; break;
    case pf::net::NetworkStatus::ReachableViaWWAN: _c_today[size_t(wifiIndex + 1)] += length; break;
    case pf::net::NetworkStatus::NotReachable: return;
    }
    trafficChanged();
}

void ZrReportManager::trafficChanged() {
    if (trafficSaveTimer_ && trafficSaveTimer_->isValid()) return;
    std::weak_ptr<ZrReportManager> weak = sharedAs<ZrReportManager>();
    trafficSaveTimer_ = pf::Timer::scheduled(kTrafficSaveDelay, [weak](pf::Timer&) {
        if (auto self = weak.lock()) self->saveSocketLen();
    });
}

void ZrReportManager::addSocketReadLen(int64_t length) { addTraffic(length, kWifiRead); }

void ZrReportManager::addSocketWriteLen(int64_t length) {
    addTraffic(length, kWifiWrite);
    checkNeedSave();
}

void ZrReportManager::addSendPlennMsg(int64_t count) {
    assert(pf::Thread::isMainThread());
    _c_today[kMessages] += count;
    trafficChanged();
}

void ZrReportManager::saveSocketLen() {
    if (trafficSaveTimer_) trafficSaveTimer_->invalidate();
    trafficSaveTimer_.reset();
    if (auto db = ZrGroupDBObject::streamRecordDB()) db->insertTodayRecordTime(toRow(_c_today), _t_today);
}

void ZrReportManager::clearSocketLen() {
    _c_today = {};
    if (auto db = ZrGroupDBObject::streamRecordDB()) db->clearRecord();
    pf::UserDefaults::standard().set(kRecordStartTimeKey, int64_t(pf::Clock::wallTime()));
}

void ZrReportManager::getReadWriteTodayTotal(Traffic& today, Traffic& total) const {
    today = _c_today;
    ZrTrafficCounters others;
    if (auto db = ZrGroupDBObject::streamRecordDB()) db->loadTotalRecordTime(others, _t_today);
    const Traffic rest = fromRow(others);
    for (size_t i = 0; i < total.size(); ++i) total[i] = _c_today[i] + rest[i];
}

std::string ZrReportManager::recordStartTime() const {
    const double t = double(pf::UserDefaults::standard().integer(kRecordStartTimeKey));
    return pf::DateFormatter("yyyy-MM-dd HH:mm:ss").format(t);
}

void ZrReportManager::startDayTimer() {
    if (dayTimer_) dayTimer_->invalidate();
    // The next local midnight, also across a 23- or 25-hour day.
    const double next = double(DateAdditions::midNightSecond(DateAdditions::midNightSecond(pf::Clock::wallTime()) + 90000.0));
    const double wait = std::max(1.0, next - pf::Clock::wallTime());
    std::weak_ptr<ZrReportManager> weak = sharedAs<ZrReportManager>();
    dayTimer_ = pf::Timer::scheduled(wait, [weak](pf::Timer&) {
        if (auto self = weak.lock()) self->rollDay();
    });
}

void ZrReportManager::rollDay() {
    const int64_t day = DateAdditions::midNightSecond(pf::Clock::wallTime());
    if (day != _t_today) {
        saveSocketLen();
        _t_today = day;
        loadTodayTraffic();
    }
    startDayTimer();
}
