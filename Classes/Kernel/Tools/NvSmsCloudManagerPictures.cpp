// Category pictures: one file per picture URL and category, fetched while it is missing and
// kept only when it is a picture.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "Classes/Common/Extension/DataAdditions.h"
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Tools/NvSmsCloudManager.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Image.h"

namespace {

// Part of the path on disk: with another spelling, the pictures already fetched would not be
// found.
constexpr const char* kFolderName = "could_class_imgs";
// A download is written under this suffix, so the final name appears only once the picture has
// passed its checks.
constexpr const char* kPartSuffix = ".download";
// The first fetch and one more while an observer shows the pictures.
constexpr int kMaxAttempts = 2;

}  // namespace

// One trailing slash is cut off, so "a/b/" and "a/b" share a key and therefore a file. An empty
// URL has no key.
std::optional<std::string> NvSmsCloudManager::keyForURL(const std::string& url) {
    if (url.empty()) return std::nullopt;
    const std::string trimmed = url.back() == '/' ? url.substr(0, url.size() - 1) : url;
    return pf::Text::uppercase(DataAdditions::md5Hash(trimmed));
}

// Serves both as file name and as task id. The category id must stay last, because
// classIdFromFileName reads it back from behind the last underscore: a name ending in "_12" gives
// 12.
std::string NvSmsCloudManager::classImgFileNameImgUrl(int classId, const std::string& url) {
    return "cloud_class_img_" + keyForURL(url).value_or("") + "_" + std::to_string(classId);
}

int NvSmsCloudManager::classIdFromFileName(const std::string& name) {
    const size_t underscore = name.rfind('_');
    const std::string last = underscore == std::string::npos ? name : name.substr(underscore + 1);
    // The integer value of the text's leading digits, saturated, 0 when there are none.
    const long long value = std::strtoll(last.c_str(), nullptr, 10);
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::optional<std::string> NvSmsCloudManager::maybeCreateClassImgDir() {
    const auto docs = NvFileManager::docPath();
    if (!docs) return std::nullopt;
    const std::string folder = *docs + "/" + kFolderName;
    if (!pf::Files::isDirectory(folder)) pf::Files::createDirectories(folder);
    return folder;
}

std::optional<std::string> NvSmsCloudManager::classImgFullPathImgUrl(int classId, const std::string& url) {
    // Checked before the folder is asked for, so an empty URL does not create it.
    if (!keyForURL(url)) return std::nullopt;
    const auto folder = maybeCreateClassImgDir();
    if (!folder) return std::nullopt;
    return *folder + "/" + classImgFileNameImgUrl(classId, url);
}

void NvSmsCloudManager::setImgDownloadObsv(std::weak_ptr<NvCloudImgDownloadObserver> observer) {
    // Only a live observer resets the counts; taking the observer away keeps them, so the limit
    // goes on holding.
    if (!observer.expired()) imgAttempts_.clear();
    imgDownloadObsv_ = std::move(observer);
}

// Starts a fetch whether or not the picture is already on disk; maybeDownloadClassImg is the
// variant that looks first.
void NvSmsCloudManager::downloadClassImg(const std::shared_ptr<NvSmsCloudClassModel>& model) {
    if (!model || !model->picUrl) return;
    const auto path = classImgFullPathImgUrl(model->classid, *model->picUrl);
    if (!path) return;
    // A picture that cannot be fetched is not asked for again and again while it is shown.
    if (imgAttempts_[model->classid] >= kMaxAttempts) return;
    const std::string taskId = classImgFileNameImgUrl(model->classid, *model->picUrl);
    // Only a task that was accepted counts as an attempt. The count is kept by category id, so a
    // category whose picture URL changes does not get new attempts for it.
    if (!NvHttpManager::getInstance().httpTaskGetWithSavePathWithUrlWithDelegate(
            taskId, *path + kPartSuffix, *model->picUrl, std::weak_ptr<NvHttpManagerDelegate>(sharedAs<NvSmsCloudManager>())))
        return;
    ++imgAttempts_[model->classid];
    imgBytes_[taskId] = 0;
}

void NvSmsCloudManager::maybeDownloadClassImg(const std::shared_ptr<NvSmsCloudClassModel>& model) {
    if (!model || !model->picUrl) return;
    const auto path = classImgFullPathImgUrl(model->classid, *model->picUrl);
    if (path && !pf::Files::exists(*path)) downloadClassImg(model);
}

void NvSmsCloudManager::httpManagerDidReceiveBytesWithTaskIdWithRequest(
    NvHttpManager&, int64_t bytes, const std::string& taskId, const std::shared_ptr<pf::net::HttpRequest>& request) {
    // Bytes of a task that is not being tracked are ignored. The sum may reach exactly 1048576;
    // one byte more cancels the request.
    auto it = imgBytes_.find(taskId);
    if (it == imgBytes_.end()) return;
    it->second += bytes;
    if (it->second > kMaxPictureBytes) request->cancel();
}

void NvSmsCloudManager::httpManagerDidFinishWithResultWithTaskIdWithRequest(
    NvHttpManager&, int result, const std::string& taskId, const std::shared_ptr<pf::net::HttpRequest>& request) {
    imgBytes_.erase(taskId);
    const std::string part = request->downloadDestinationPath();
    // The final path is the download path without its suffix of nine characters. The length test
    // keeps the subtraction from wrapping below zero and rules out an empty final path.
    if (part.size() > std::char_traits<char>::length(kPartSuffix)) {
        const std::string path = part.substr(0, part.size() - std::char_traits<char>::length(kPartSuffix));
        // A result other than 0 skips the checks. Whatever is not kept is deleted, so no partial
        // file stays behind.
        if (result != 0 || !keepPicture(request, part, path)) pf::Files::remove(part);
    }
    // Told after a failure too, so a screen can show what it has.
    const int classId = classIdFromFileName(taskId);
    if (auto observer = imgDownloadObsv(); observer && classId >= 0) observer->didImgDownload(classId);
}

// Moves a finished download to its final name if it passes. The size is taken from the file
// attributes first, so a file that is too large is never read into memory.
bool NvSmsCloudManager::keepPicture(const std::shared_ptr<pf::net::HttpRequest>& request, const std::string& part,
                                    const std::string& path) {
    const int status = request->responseStatusCode();
    const auto attributes = pf::Files::attributes(part);
    std::optional<pf::Data> bytes;
    if (status >= 200 && status <= 299 && attributes && attributes->size <= uint64_t(kMaxPictureBytes))
        bytes = pf::Files::read(part);
    // A reply with a good status can still carry something else, such as a text page, so the bytes
    // have to decode as an image.
    if (!bytes || !pf::gfx::Image::imageWithData(*bytes)) {
        pf::log::info("template category picture refused (status {})", status);
        return false;
    }
    // The move does not overwrite, so an older picture at the final path has to go first. That
    // happens only after the new one has passed, so a refused download leaves the old picture in
    // place.
    pf::Files::remove(path);
    return pf::Files::moveUnlessTargetExists(part, path);
}
