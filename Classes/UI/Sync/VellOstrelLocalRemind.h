#pragma once
// The backup reminders: the on/off state and the chosen period in the user defaults, and the
// repeating local notifications at 20:00 local time that they schedule. Periods: 0 weekly,
// 1 half-monthly (two notifications, days 15 and 30), 2 monthly; 100 where the system
// cannot schedule them (version 4.0 and below). Rescheduling and switching off take away
// only the reminders (user info name "VellAddressBookBackUp"), never the application's other
// notifications. Main thread only.
#include <string>

class VellOstrelLocalRemind {
public:
    static constexpr const char* kOnKey = "IS_LOCAL_REMIND_ON";
    static constexpr const char* kTypeKey = "localRemind";
    static constexpr const char* kUserInfoName = "VellAddressBookBackUp";
    static constexpr const char* kAction = "立即备份";
    static constexpr int kUnsupportedType = 100;

    static bool isWork();
    static int numberOfLocalRemindType();
    // The list text of a period; "" for any other value.
    static std::string stringForLocalRemindType(int type);
    // The chosen period; the first use chooses half-monthly, switches reminders on and
    // schedules them.
    static int localRemindType();
    // A different period is stored and scheduled; the same one changes nothing.
    static void setLocalRemindType(int type);
    static void reset();
    static void setLocalRemind(bool on);
    static bool isLocalRemindOn();
    // Replaces the scheduled reminders by those of the period.
    static void setLocalNotification(int type);
    static void cancelBackupReminders();
};
