// The statistics collector: counted events, banner actions, data sources and shares, kept
// across restarts and posted to the statistics server; and the daily traffic counters.
//
//   ZrReportManager::GetInstance().addDataToReportManagerWithDataTypeTimeInterval({}, "EMID_PhoneBook_Call_Out", 86400);
//
// The event dictionary maps an interval key ("86400", "0") to entries keyed by event name or
// banner key. It lives in "report.data": written a few seconds after a change, at once after
// a completed post, and on entering the background (only that last save sets
// didEnterBackGroud). A post counts only with a 2xx status, and removes only what it carried:
// counts added and banner actions recorded while it was in flight stay for the next one.
// Main thread only. Files: ZrReportManager.cpp (collecting), ReportSend/ZrReportManagerSend.cpp
// (the reports, their packing and posts) and ReportSend/ZrReportManagerTraffic.cpp (traffic
// rows), which read the session and the stores above the collector, and
// Tools/ZrReportManagerSources.cpp (the data sources bundled at start-up).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "Classes/Common/Util/NvTools/NvHttpManager.h"
#include "Classes/Kernel/Report/ZrReprotManagerDelegate.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Value.h"

namespace VELLOSTREL {
struct SUIKey;
struct SUI;
struct PhoneType;
struct UserInfo;
}  // namespace VELLOSTREL
namespace pf {
class Timer;
}

class ZrReportManager : public pf::Object, public NvHttpManagerDelegate {
public:
    // Today's traffic or the totals: bytes read over Wi-Fi and cellular, written over Wi-Fi and
    // cellular, messages sent.
    using Traffic = std::array<int64_t, 5>;

    // Creates the single statistics manager; called once at start-up.
    static void initMgr();
    static ZrReportManager& GetInstance();

    // What initMgr does with the new instance: the stored dictionary, the data sources and
    // today's traffic row.
    virtual void startUp();

    // Collecting.
    virtual void addDataToReportManagerWithDataTypeTimeInterval(const pf::Value& data, const std::string& dataType,
                                                                double interval);
    static int dataType2StatisticType(const std::string& dataType);
    // "tipsid|action|res|phase" of a banner action.
    static std::string bannerKey(const pf::Dict& action);
    void addNormalDataTimeInterval(const std::string& name, int interval);
    void addAdsBannerDataDataTypeTimeInterval(const pf::Dict& data, const std::string& dataType, int interval);
    // The first registration of a name wins.
    void bundleToReportManagerWithDataType(const std::weak_ptr<ZrReprotManagerDelegate>& delegate,
                                           const std::string& name);
    void bundleDelegates();
    void addAcquiredData(const std::string& intervalKey);
    void checkForFirstBoot(const std::string& intervalKey);
    // {"MerrowID", "MerrowType" (0 SMS, 1 conversation), "num"}.
    void addMerrowReport(const pf::Dict& share);

    virtual void saveReportDicToFile();
    virtual bool didEnterBackGroud() const { return didEnterBackGroud_; }
    void setDidEnterBackGroud(bool v) { didEnterBackGroud_ = v; }
    const pf::Dict& reportDic() const { return reportDic_; }
    void setReportDic(pf::Dict dic) {
        reportDic_ = std::move(dic);
        countIndex_.clear();
    }
    const pf::Dict& tipsID() const { return tipsID_; }
    void setTipsID(pf::Dict tips) { tipsID_ = std::move(tips); }

    // Sending (each network start calls the four reports in this order).
    virtual void reportPhoneBookUsing();
    virtual void reportDataToServer();
    virtual void reportMerrowToServer();
    virtual void reportChannel();
    void packSUIAndReportToServerWithChildDicKey(const pf::Array& entries, const std::string& intervalKey);
    void packAdsBannerDataAndReportToServerWithChildDicKey(const pf::Array& entries, const std::string& intervalKey);
    void packSUIKey(VELLOSTREL::SUIKey& key) const;
    // Also the identity of the banner request.
    static void packPhoneTypeAndUserInfoWithUserInfo(VELLOSTREL::PhoneType& phone, VELLOSTREL::UserInfo& user);
    void addionalOperation(VELLOSTREL::SUI& record) const;
    // The enciphered share report, or none when there is nothing to send.
    std::optional<pf::Data> packageMerrowRequestData(const pf::Dict& shares) const;
    // Whether the HTTP manager took the task.
    bool asyncsendStaticsReportDateToServerWithTaskID(const pf::Data& data, const std::string& taskId);
    void httpManagerDidFinishWithResultWithTaskIdWithRequest(NvHttpManager& manager, int result,
                                                             const std::string& taskId,
                                                             const std::shared_ptr<pf::net::HttpRequest>& request) override;

    // Traffic.
    virtual void addSocketReadLen(int64_t length);
    virtual void addSocketWriteLen(int64_t length);
    void checkNeedSave() {}
    void addSendPlennMsg(int64_t count);
    virtual void saveSocketLen();
    void clearSocketLen();
    void getReadWriteTodayTotal(Traffic& today, Traffic& total) const;
    std::string recordStartTime() const;

private:
    // Posts the counts at once while the link is up (events of interval 0).
    void sendNowIfOnline();
    // The interval's dictionary, made (or remade from a value of another kind) when missing.
    pf::Dict& intervalGroup(const std::string& intervalKey);
    void changed();
    void writeReportFile();
    void post(const pf::Data& packet, const std::string& taskId, pf::Dict carried);
    void completeInterval(const std::string& intervalKey, const pf::Dict& carried);
    void completeShares(const pf::Dict& carried);
    void loadTodayTraffic();
    void addTraffic(int64_t length, int wifiIndex);
    void trafficChanged();
    void startDayTimer();
    void rollDay();

    pf::Dict reportDic_;
    // Where each counted event's entry lies in reportDic_, by interval and name; cleared
    // whenever entries may move (a new dictionary, a completed post).
    std::map<int, std::unordered_map<std::string, pf::Value*>> countIndex_;
    pf::Dict tipsID_;
    std::map<std::string, std::weak_ptr<ZrReprotManagerDelegate>> delegates_;
    bool didEnterBackGroud_ = false;
    std::shared_ptr<pf::Timer> saveTimer_;
    // What each post in flight carried, by task id: an interval's entries or the share counts.
    std::map<std::string, pf::Dict> inFlight_;

    int64_t _t_today = 0;
    Traffic _c_today{};
    std::shared_ptr<pf::Timer> dayTimer_;
    std::shared_ptr<pf::Timer> trafficSaveTimer_;
};
