#pragma once
// The single keeper of the SMS template cloud: it asks the sync and update server for the
// categories and, per category, for pages of templates, merges each reply into the catalogue
// cached in "smscloud.data", fetches each category's picture into "could_class_imgs" and keeps
// the favourites in "smscloudsave.data". Screens hear of changes through the notifications
// below (object null).
//
//   NvSmsCloudManager::shareInstance().requestSmsCloudClassUpdateCheck();
//   ... "kNvSmsCloudManagerHasChangedNotification" ...
//   NvSmsCloudManager::shareInstance().requestSmsCloudSmsContentUpdateCheckWithClassIDWithMode(id, false);
//
// One category and one template request run at a time; starting one drops the running one of
// its kind. A refresh of a category goes out at most once per kRefreshPeriod seconds (a new
// category, or one whose templates changed on the server, at once); the next page always.
// A picture is kept only after a 2xx reply of at most kMaxPictureBytes that reads as a picture;
// while one observer is set, a category's picture is fetched at most twice. Main thread only
// (files NvSmsCloudManager*.cpp: requests and merges, pictures, favourites).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Common/Util/NvTools/NvHttpManager.h"
#include "Classes/Kernel/Tools/NvCloudImgDownloadObserver.h"
#include "Classes/Kernel/Tools/NvSmsCloudClassesModel.h"
#include "Classes/Kernel/Tools/NvSmsCloudFavorModel.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Value.h"
#include "Platform/Net/HttpRequest.h"

class NvSmsCloudManager : public pf::Object, public pf::net::HttpRequestDelegate, public NvHttpManagerDelegate {
public:
    static constexpr const char* kHasChangedNotification = "kNvSmsCloudManagerHasChangedNotification";
    static constexpr const char* kSmsHasChangedNotification = "kNvSmsCloudManagerSmsHasChangedNotification";
    static constexpr const char* kRequestFailedNotification = "kNvSmsCloudManagerRequestFailedNotification";
    static constexpr double kRefreshPeriod = 7200.0;
    static constexpr int kPageSize = 20;
    static constexpr double kTimeOutSeconds = 30;
    static constexpr int64_t kMaxPictureBytes = 1024 * 1024;

    static NvSmsCloudManager& shareInstance();
    ~NvSmsCloudManager() override;

    // Catalogue.
    std::shared_ptr<NvSmsCloudClassesModel> getSmsCloudClassModel();
    bool maybeLoadSmsCloudClassFromFile();
    bool loadSmsCloudClassFromFile();
    bool saveSmsCloudClassFromFile();
    bool deleteSmsCloudClassFileData();
    std::shared_ptr<NvSmsCloudClassModel> classModelWithClassID(int classId);
    void releaseMemory();

    // Requests.
    void requestSmsCloudClassUpdateCheck();
    // A catalogue update is on its way (kHasChangedNotification follows its end, failed or not).
    bool isUpdatingClasses() const { return smsCloudClassUpdateConnection_ != nullptr; }
    // The index must be inside the catalogue.
    void requestSmsCloudSmsContentUpdateCheckWithClassIndexWithMode(size_t index, bool more);
    void requestSmsCloudSmsContentUpdateCheckWithClassIDWithMode(int classId, bool more);
    bool handleSmsCloudClassWithResponseInfo(const std::optional<pf::Dict>& info);
    bool handleSmsCloudSmsWithResponseInfo(const std::optional<pf::Dict>& info);
    bool handleSmsCloudSmsWithResponseInfoFailed();

    void requestFinished(const std::shared_ptr<pf::net::HttpRequest>& request) override;
    void requestFailed(const std::shared_ptr<pf::net::HttpRequest>& request) override;

    // Category pictures.
    static std::optional<std::string> keyForURL(const std::string& url);
    static std::string classImgFileNameImgUrl(int classId, const std::string& url);
    static int classIdFromFileName(const std::string& name);
    // Nothing without a document folder.
    static std::optional<std::string> maybeCreateClassImgDir();
    static std::optional<std::string> classImgFullPathImgUrl(int classId, const std::string& url);
    void downloadClassImg(const std::shared_ptr<NvSmsCloudClassModel>& model);
    void maybeDownloadClassImg(const std::shared_ptr<NvSmsCloudClassModel>& model);
    void httpManagerDidFinishWithResultWithTaskIdWithRequest(NvHttpManager& manager, int result,
                                                             const std::string& taskId,
                                                             const std::shared_ptr<pf::net::HttpRequest>& request) override;
    void httpManagerDidReceiveBytesWithTaskIdWithRequest(NvHttpManager& manager, int64_t bytes,
                                                         const std::string& taskId,
                                                         const std::shared_ptr<pf::net::HttpRequest>& request) override;
    std::shared_ptr<NvCloudImgDownloadObserver> imgDownloadObsv() const { return imgDownloadObsv_.lock(); }
    // A new observer (the template screen appearing) may fetch each picture again.
    void setImgDownloadObsv(std::weak_ptr<NvCloudImgDownloadObserver> observer);

    // Favourites.
    std::shared_ptr<NvSmsCloudFavorModel> loadAllFavors();
    std::shared_ptr<NvSmsCloudFavorModel> iFavorModel();
    bool isFavorExits(int smsId);
    std::shared_ptr<NvSmsCloudSmsContentModel> getFavorModelBySmsID(int smsId);
    void addFavorInClass(int smsId, int classId);
    void removeFavors(const std::vector<int>& smsIds);

private:
    std::shared_ptr<pf::net::HttpRequest> startRequest(const pf::Data& body);
    void finishClassRequest(const std::shared_ptr<pf::net::HttpRequest>& request, bool failed);
    void finishSmsRequest(const std::shared_ptr<pf::net::HttpRequest>& request, bool failed);
    static bool keepPicture(const std::shared_ptr<pf::net::HttpRequest>& request, const std::string& part,
                            const std::string& path);

    std::shared_ptr<NvSmsCloudClassesModel> smsCloudClasses_;
    std::shared_ptr<pf::net::HttpRequest> smsCloudClassUpdateConnection_;
    std::shared_ptr<pf::net::HttpRequest> smsCloudSmsContentUpdateConnection_;
    bool isMoreUpdate_ = false;
    std::weak_ptr<NvCloudImgDownloadObserver> imgDownloadObsv_;
    std::shared_ptr<NvSmsCloudFavorModel> iFavorModel_;
    // Picture downloads started per category since the observer was set.
    std::map<int, int> imgAttempts_;
    // Bytes received per running picture task.
    std::map<std::string, int64_t> imgBytes_;
};
