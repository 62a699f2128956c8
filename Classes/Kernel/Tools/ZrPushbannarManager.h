#pragma once
// The push banners: fetched from the sync and update server at each network start, merged
// into the store "pushBannarInfo" of the document folder, their pictures downloaded one
// after another into "pushBannarImg", removed when they expire, and offered to a screen by
// picture location (0 the tools tab, 4301 the SMS-template screen).
//
//   auto pictures = ZrPushbannarManager::GetInstance().checkToolBarTopHasPushbannar();
//   if (pictures) strip->initAds(*pictures);   // nullopt while pictures are downloading
//
// Only the newest banner request merges its reply. A picture is kept only after a 2xx reply
// of at most kMaxPictureBytes that reads as a picture; a failed one is fetched again at the
// next load. The store is written atomically. Main thread only (files ZrPushbannarManager*.cpp:
// request and merge, store, downloads, selection).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Kernel/Tools/CPushBannarCloudInfo.h"
#include "Classes/Kernel/Tools/ZrPushbannarManagerDelegate.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Value.h"
#include "Platform/Net/HttpRequest.h"

namespace pf {
struct Notification;
class Timer;
}  // namespace pf

class ZrPushbannarManager : public pf::Object, public pf::net::HttpRequestDelegate {
public:
    static constexpr int kToolBarLocation = 0;
    static constexpr int kCloudMsgLocation = 4301;
    static constexpr int64_t kMaxPictureBytes = 1024 * 1024;

    static ZrPushbannarManager& GetInstance();
    ~ZrPushbannarManager() override;

    // Asks the server for the current banners; each network start calls it.
    virtual void requestPushBannarInfo();
    // Asks at each network start of the messaging session; once per instance.
    void registerObsrs();
    // Reloads the store from its file, drops expired banners, queues missing pictures.
    virtual void LoadPushBannarInfo();
    // Writes the store; with adjust (entering the background) banners of type 2 become 9999.
    virtual void savePushBannarInfo(bool adjust);

    // Picture entries ("kPicLocalPath", "kPicLinkUrl", "kBanarID", "kBanarName",
    // "kBanarImgLoction", "kBanarShowTime", "kBanarTitle", "kBanarSeqID") to show.
    virtual std::optional<pf::Array> checkToolBarTopHasPushbannar();
    std::optional<pf::Array> checkCloudMsgHasPushBannar();
    std::optional<pf::Array> checkHasPushbannarInPosForImgLocation(int position, int location);
    // Removes the first picture of each banner whose file is the path.
    virtual bool closeToolBarTopPushBannarByFilePath(const std::string& path);

    std::shared_ptr<ZrPushbannarManagerDelegate> pushBannarDelegate() const { return delegate_.lock(); }
    void setPushBannarDelegate(std::weak_ptr<ZrPushbannarManagerDelegate> d) { delegate_ = std::move(d); }

    // The stored banner dictionary, absent before the first load.
    const std::optional<pf::Dict>& pushBannarInfo() const { return store_; }
    bool isDownloading() const { return downloading_; }

    void requestFinished(const std::shared_ptr<pf::net::HttpRequest>& request) override;
    void requestFailed(const std::shared_ptr<pf::net::HttpRequest>& request) override;
    void requestDidReceiveBytes(const std::shared_ptr<pf::net::HttpRequest>& request, int64_t bytes) override;

private:
    // Request and merge.
    void networkStarted(const pf::Notification& notification);
    void sendrequestPushBannarInfoDate(const pf::Data& body);
    void MergePushBannarInfoPushbannar(int nextCheckTime, const std::vector<CPushBannarCloudInfo>& infos);
    static pf::Dict copyCloudInfoToDictionary(const CPushBannarCloudInfo& info);
    void postRefreshToolBarBannarInfoNoitfy();

    // Store.
    pf::Array* banners();
    void deleteOutDateBannarInfo();
    void adjustmentPushBannarInfo();
    void writeStore();
    // Nothing without a document folder.
    static std::optional<std::string> storePath();
    static std::optional<std::string> imageFolder();
    static bool checkImgFileExit(const std::string& path);
    static void deleteImgFileByPath(const std::string& path);

    // Downloads.
    void checkHasUndownloadImgFile();
    void pushtoDownloadAdsImgArray(const std::vector<std::string>& urls);
    void startDownloadAdsImg(const std::string& url);
    std::optional<std::string> saveDownloadImg(const std::shared_ptr<pf::net::HttpRequest>& request);
    void saveDownloadAdsImgPathLocalPath(const std::string& url, const std::optional<std::string>& localPath);
    std::string getCurDownLoadPicName() const;

    // Selection.
    static bool checkMatchTipsConditionFlag(int useBits, int bitflag);
    static bool checkIsOpenPlennFlag(int useBits, int bitflag);
    static bool checkIsBindVellFlag(int useBits, int bitflag);
    void packageToolBarTopPushBannarInfoArrayForImgLoc(const pf::Dict& entry, pf::Array& result, int location,
                                                       int64_t now);
    void startPushBannarOutDateTimer(double seconds);
    void killPushBannarOutDateTimer();
    void timeOutAction();

    std::optional<pf::Dict> store_;
    std::vector<std::string> downImgUrls_;
    bool downloading_ = false;
    bool registered_ = false;
    std::shared_ptr<pf::Timer> outDateTimer_;
    std::shared_ptr<pf::net::HttpRequest> bannerRequest_;
    std::shared_ptr<pf::net::HttpRequest> imageRequest_;
    int64_t imageBytes_ = 0;
    std::weak_ptr<ZrPushbannarManagerDelegate> delegate_;
};
