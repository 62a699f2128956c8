/*
 * Stores the reminder period and an on flag in the user defaults and turns the period into
 * scheduled notifications. Choosing a period or switching reminders on leads to
 * setLocalNotification, which clears the old reminders and schedules from the present time.
 * Reading the period can itself write and schedule, on first use.
 */
#include "Classes/UI/Sync/VellOstrelLocalRemind.h"

#include <cstdlib>
#include <vector>

#include "Platform/Core/Bundle.h"
#include "Platform/Core/Calendar.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Device.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/UI/Application.h"

namespace {

// Seconds from a local midnight to 20:00 on the 7th, 15th and 30th day after it.
constexpr double kWeek = 676800;
// 15 * 86400 + 20 * 3600 = 1368000.
constexpr double kHalfMonth = 1368000;
constexpr double kMonth = 2664000;

// Indexed by period, as is kBodies below, so both must keep the same order.
const char* const kListTexts[] = {"1周提醒1次", "半个月提醒1次", "1个月提醒1次"};
const char* const kBodies[] = {
    "一周匆匆过，您的通讯录也有些新变化吧？是否立即备份？",
    "您已有半个月未备份通讯录，别弄丢新朋旧友的联系方式哦，现在就去备份吧。",
    "您已有1个月未备份通讯录，别弄丢新朋旧友的联系方式哦，现在就去备份吧。",
};

void store(const char* key, pf::Value value) {
    auto& defaults = pf::UserDefaults::standard();
    defaults.set(key, std::move(value));
    defaults.synchronize();
}

}  // namespace

// Only the leading number is read: "4.3.1" counts as 4.3 and passes, "4.0" does not, and text
// without a number gives 0.
bool VellOstrelLocalRemind::isWork() { return std::strtod(pf::Device::systemVersion().c_str(), nullptr) > 4; }

int VellOstrelLocalRemind::numberOfLocalRemindType() { return isWork() ? 3 : 0; }

std::string VellOstrelLocalRemind::stringForLocalRemindType(int type) {
    if (type < 0 || type > 2) return {};
    return pf::Bundle::localizedString(kListTexts[type]);
}

// The period is stored plus one, so a stored 3 means period 2, and 0 or less means that none was
// chosen yet.
int VellOstrelLocalRemind::localRemindType() {
    if (!isWork()) return kUnsupportedType;
    const int64_t stored = pf::UserDefaults::standard().object(kTypeKey).toInt();
    if (stored > 0) return int(stored - 1);
    store(kTypeKey, int64_t(2));
    store(kOnKey, true);
    setLocalNotification(1);
    return 1;
}

// On first use the comparison already stores and schedules half-monthly; a different type then
// replaces it.
void VellOstrelLocalRemind::setLocalRemindType(int type) {
    if (!isWork() || type == localRemindType()) return;
    store(kTypeKey, int64_t(type + 1));
    setLocalNotification(type);
}

void VellOstrelLocalRemind::reset() {
    if (isWork()) setLocalNotification(localRemindType());
}

void VellOstrelLocalRemind::setLocalRemind(bool on) {
    store(kOnKey, on);
    if (on) reset();
    else cancelBackupReminders();
}

bool VellOstrelLocalRemind::isLocalRemindOn() { return pf::UserDefaults::standard().boolean(kOnKey); }

void VellOstrelLocalRemind::cancelBackupReminders() {
    auto& app = pf::ui::Application::sharedApplication();
    for (const auto& scheduled : app.scheduledLocalNotifications())
        if (scheduled && scheduled->userInfo["name"].toString() == kUserInfoName) app.cancelLocalNotification(*scheduled);
}

// Offsets count from now, so the time passed since midnight is taken off: at 10:30 that is 37800,
// and a weekly reminder fires in 676800 - 37800 = 639000 seconds, at 20:00. An unknown type leaves
// the list empty, so the old reminders go and none replace them.
void VellOstrelLocalRemind::setLocalNotification(int type) {
    const double now = pf::Clock::wallTime();
    const auto time = pf::Calendar().components(now);
    const double sinceMidnight = time.hour * 3600 + time.minute * 60 + time.second;
    std::vector<double> offsets;
    auto repeat = pf::ui::CalendarUnit::Month;
    switch (type) {
    case 0:
        offsets = {kWeek - sinceMidnight};
        repeat = pf::ui::CalendarUnit::Week;
        break;
    // Two notices, each repeating monthly, together give the half-monthly rhythm; both carry the
    // same text.
    case 1: offsets = {kHalfMonth - sinceMidnight, kMonth - sinceMidnight}; break;
    case 2: offsets = {kMonth - sinceMidnight}; break;
    default: break;
    }
    cancelBackupReminders();
    auto& app = pf::ui::Application::sharedApplication();
    for (double offset : offsets) {
        pf::ui::LocalNotification notice;
        notice.userInfo = pf::Dict{{"name", kUserInfoName}};
        notice.fireDate = pf::Date{now + offset};
        notice.timeZone = pf::TimeZone::defaultZone();
        notice.alertBody = pf::Bundle::localizedString(kBodies[type]);
        notice.alertAction = pf::Bundle::localizedString(kAction);
        notice.repeatInterval = repeat;
        app.scheduleLocalNotification(notice);
    }
}
