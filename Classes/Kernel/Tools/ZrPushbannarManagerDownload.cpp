// Banner pictures: one download at a time, kept only when whole, small enough and a picture.
#include <algorithm>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Common/Util/NvTools/TimeUtils.h"
#include "Classes/Kernel/Tools/ZrPushbannarManager.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Log.h"
#include "Platform/Graphics/Image.h"

namespace {

constexpr const char* kErrorName = "error.jpg";
constexpr const char* kPartName = ".download";

}  // namespace

void ZrPushbannarManager::checkHasUndownloadImgFile() {
    pf::Array* list = banners();
    if (!list) return;
    std::vector<std::string> missing;
    for (const pf::Value& entry : *list) {
        if (!entry["kPushBannarCmdDetail"].isArray()) continue;
        for (const pf::Value& cmd : entry["kPushBannarCmdDetail"].asArray())
            if (cmd["kPushBannarCmdCmdType"].toInt() == 302 && !checkImgFileExit(cmd["kPushBannarImgAdsLocalUrl"].toString()))
                missing.push_back(cmd["kPushBannarImgAdsPicUrl"].toString());
    }
    pushtoDownloadAdsImgArray(missing);
}

void ZrPushbannarManager::pushtoDownloadAdsImgArray(const std::vector<std::string>& urls) {
    const bool wasEmpty = downImgUrls_.empty();
    downImgUrls_.insert(downImgUrls_.end(), urls.begin(), urls.end());
    if (!wasEmpty || downImgUrls_.empty()) return;
    downloading_ = true;
    startDownloadAdsImg(downImgUrls_.front());
}

void ZrPushbannarManager::startDownloadAdsImg(const std::string& url) {
    const auto folder = imageFolder();
    imageBytes_ = 0;
    imageRequest_ = pf::net::HttpRequest::requestWithURL(url);
    // Without a folder the download fails at once and the queue moves on.
    if (folder && NvFileManager::createDir(folder)) imageRequest_->setDownloadDestinationPath(*folder + "/" + kPartName);
    imageRequest_->setDelegate(sharedAs<ZrPushbannarManager>());
    imageRequest_->startAsynchronous();
}

void ZrPushbannarManager::requestDidReceiveBytes(const std::shared_ptr<pf::net::HttpRequest>& request, int64_t bytes) {
    if (request != imageRequest_) return;
    imageBytes_ += bytes;
    if (imageBytes_ > kMaxPictureBytes) request->cancel();
}

std::string ZrPushbannarManager::getCurDownLoadPicName() const {
    if (downImgUrls_.empty()) return kErrorName;
    const std::string& url = downImgUrls_.front();
    const auto slash = url.rfind('/');
    std::string last = slash == std::string::npos ? std::string() : url.substr(slash + 1);
    if (!NvFileManager::isSafeComponent(last) || last == kPartName) last = kErrorName;
    return std::to_string(TimeUtils::GetCurUtcTime()) + "_" + last;
}

std::optional<std::string> ZrPushbannarManager::saveDownloadImg(const std::shared_ptr<pf::net::HttpRequest>& request) {
    const std::string part = request->downloadDestinationPath();
    const auto folder = imageFolder();
    if (part.empty() || !folder) return std::nullopt;
    const int status = request->responseStatusCode();
    const auto attributes = pf::Files::attributes(part);
    std::optional<pf::Data> bytes;
    if (status >= 200 && status <= 299 && attributes && attributes->size <= uint64_t(kMaxPictureBytes)) bytes = pf::Files::read(part);
    if (!bytes || !pf::gfx::Image::imageWithData(*bytes)) {
        pf::log::info("banner picture refused (status {})", status);
        pf::Files::remove(part);
        return std::nullopt;
    }
    const std::string path = *folder + "/" + getCurDownLoadPicName();
    pf::Files::remove(path);
    if (!pf::Files::moveUnlessTargetExists(part, path)) {
        pf::Files::remove(part);
        return std::nullopt;
    }
    return path;
}

void ZrPushbannarManager::saveDownloadAdsImgPathLocalPath(const std::string& url, const std::optional<std::string>& localPath) {
    if (auto it = std::find(downImgUrls_.begin(), downImgUrls_.end(), url); it != downImgUrls_.end()) downImgUrls_.erase(it);
    if (pf::Array* list = banners(); list && localPath) {
        for (pf::Value& entry : *list) {
            pf::Value& detail = entry.asDict()["kPushBannarCmdDetail"];
            if (!detail.isArray()) continue;
            for (pf::Value& cmd : detail.asArray()) {
                if (cmd["kPushBannarCmdCmdType"].toInt() != 302 || cmd["kPushBannarImgAdsPicUrl"].toString() != url) continue;
                cmd.asDict()["kPushBannarImgAdsLocalUrl"] = *localPath;
                break;
            }
        }
    }
    if (!downImgUrls_.empty()) {
        startDownloadAdsImg(downImgUrls_.front());
        return;
    }
    downloading_ = false;
    writeStore();
    postRefreshToolBarBannarInfoNoitfy();
}
