// Head images of a person card: the files of the thumbnail folder, their downloads, and the
// link to the address-book record of the card's number.
#include "Classes/Common/Extension/NvZipArchive.h"
#include "Classes/Common/Extension/UIImageAdditions.h"
#include "Classes/Common/Extension/UIImageIconAdditions.h"
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Graphics/Image.h"

namespace {

constexpr double kIconWidth = 44;
constexpr double kIconRadius = 5;
constexpr int kJpegFile = 1;

BusinessCardDTO::ImageRef icon(const pf::gfx::Image& image) {
    return UIImageIconAdditions::iconImageWithWidthCornerRadius(image, kIconWidth, kIconRadius);
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

std::shared_ptr<VellABExpressRecord> recordOf(const std::string& number) {
    return gVellABAddressBook ? gVellABAddressBook->expressRecordWithPhoneNumber(number) : nullptr;
}

}  // namespace

BusinessCardDTO::~BusinessCardDTO() {
    if (auto http = pf::Singletons::existing<NvHttpManager>()) http->httpTaskCancelWithDelegate(this);
}

bool BusinessCardDTO::isAllowedHeadImageUrl(const std::string& url) {
    const std::string low = lower(url);
    size_t hostFrom = 0;
    if (low.rfind("http://", 0) == 0)
        hostFrom = 7;
    else if (low.rfind("https://", 0) == 0)
        hostFrom = 8;
    else
        return false;
    const size_t hostEnd = low.find_first_of(":/?#", hostFrom);
    const std::string authority = low.substr(hostFrom, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostFrom);
    // A user part could make "allowed.host@elsewhere" look allowed.
    if (authority.empty() || low.find('@', hostFrom) < (hostEnd == std::string::npos ? low.size() : hostEnd)) return false;
    const std::string hosts = lower(pf::Settings::string("HeadImageHosts"));
    size_t start = 0;
    while (start <= hosts.size()) {
        size_t comma = hosts.find(',', start);
        if (comma == std::string::npos) comma = hosts.size();
        std::string domain = hosts.substr(start, comma - start);
        domain.erase(0, domain.find_first_not_of(' '));
        domain.erase(domain.find_last_not_of(' ') + 1);
        if (!domain.empty() && (authority == domain || endsWith(authority, "." + domain))) return true;
        start = comma + 1;
    }
    return false;
}

std::optional<std::string> BusinessCardDTO::headImageName() const {
    if (!isPlainNumber(mobile_)) return std::nullopt;
    return mobile_ + "_" + std::to_string(facetime) + ".png";
}

std::optional<std::string> BusinessCardDTO::selfHeadImageName() const {
    if (!isPlainNumber(mobile_)) return std::nullopt;
    return mobile_ + "_set.png";
}

std::optional<std::string> BusinessCardDTO::thumbFile(const std::string& name) {
    const auto folder = NvFileManager::thumbImagePath();
    if (!folder || name.empty()) return std::nullopt;
    return *folder + "/" + name;
}

BusinessCardDTO::ImageRef BusinessCardDTO::readThumb(const std::string& name) {
    const auto path = thumbFile(name);
    return path ? pf::gfx::Image::imageWithContentsOfFile(*path) : nullptr;
}

BusinessCardDTO::ImageRef BusinessCardDTO::LoadFaceImageAddress() {
    if (faceaddr && !faceaddr->empty()) {
        ImageRef image = readThumb(*faceaddr);
        UpDateHead();
        return image;
    }
    const auto name = headImageName();
    if (ImageRef image = name ? readThumb(*name) : nullptr) return image;
    UpDateHead();
    return nullptr;
}

void BusinessCardDTO::UpDateHead() {
    if (!facedownurl || facedownurl->empty() || faceaddr == headImageName()) return;
    httpGetImage(*facedownurl);
}

void BusinessCardDTO::httpGetImage(const std::string& url) {
    const auto own = selfHeadImageName();
    if (!own || faceaddr == own) return;
    startDownload(mobile_ + "_" + std::to_string(facetime), url + "/150");
}

void BusinessCardDTO::httpPostImageImage(const std::string& url, const pf::Data& data) {
    NvHttpManager::getInstance().httpTaskPostWithSavePathWithUrlWithPostDataWithDelegate(
        mobile_, std::nullopt, url, data, std::static_pointer_cast<NvHttpManagerDelegate>(sharedAs<BusinessCardDTO>()));
    ZrReportManager::GetInstance().addSocketWriteLen(static_cast<int64_t>(data.size()));
}

void BusinessCardDTO::startDownload(const std::string& taskId, const std::string& url) {
    if (!isAllowedHeadImageUrl(url)) return;
    NvHttpManager::getInstance().httpTaskGetWithSavePathWithUrlWithDelegate(
        taskId, std::nullopt, url, std::static_pointer_cast<NvHttpManagerDelegate>(sharedAs<BusinessCardDTO>()));
}

BusinessCardDTO::ImageRef BusinessCardDTO::GetOriginalHeadImage() {
    if (!faceaddr || faceaddr->empty() || *faceaddr == "(null)" || faceaddr == selfHeadImageName()) return nullptr;
    if (ImageRef image = readThumb(*faceaddr + "_o.png")) return image;
    if (facedownurl && !facedownurl->empty()) startDownload(*faceaddr + "_o", *facedownurl + "/480");
    return nullptr;
}

BusinessCardDTO::ImageRef BusinessCardDTO::getSelfHead() {
    if (ImageRef image = faceaddr ? readThumb(*faceaddr) : nullptr) return image;
    httpGetImage(facedownurl.value_or(""));
    return nullptr;
}

BusinessCardDTO::ImageRef BusinessCardDTO::getSelfBigHead() {
    if (ImageRef image = faceaddr ? readThumb(*faceaddr + "_o.png") : nullptr) return image;
    GetOriginalHeadImage();
    return nullptr;
}

BusinessCardDTO::ImageRef BusinessCardDTO::GetBigHead() {
    if (ImageRef image = LoadFaceImageAddress()) return image;
    const auto record = recordOf(mobile_);
    return record ? record->headImage() : nullptr;
}

void BusinessCardDTO::OnGetHead() {
    if (avatarImage) return;
    if (ImageRef image = LoadFaceImageAddress()) avatarImage = icon(*image);
}

BusinessCardDTO::ImageRef BusinessCardDTO::transformImageWidthHeight(const ImageRef& image, double width,
                                                                     double height) {
    if (!image) return nullptr;
    return UIImageAdditions::transformImageWidthHeight(std::const_pointer_cast<pf::gfx::Image>(image), width, height);
}

void BusinessCardDTO::SyncWithPhoneBook() {
    if (!avatarImage) OnGetHead();
    if (recordId != 0 || isRecord) return;
    const auto record = recordOf(mobile_);
    isRecord = record != nullptr;
    if (!record) return;
    recordId = uint32_t(record->recordID());
    recordName = record->name();
    if (avatarImage) return;
    if (auto photo = record->headImage()) recordHead = icon(*photo);
}

bool BusinessCardDTO::IsARecord() {
    if (!isRecord) return false;
    const auto record = recordOf(mobile_);
    isRecord = record != nullptr;
    if (record) recordId = uint32_t(record->recordID());
    return isRecord;
}

void BusinessCardDTO::httpManagerDidFinishWithResultWithTaskIdWithRequest(
    NvHttpManager&, int result, const std::string& taskId, const std::shared_ptr<pf::net::HttpRequest>& request) {
    // The upload's answer is no head image; taken as one, it would clear the address.
    if (result == 1 || !request || taskId == mobile_) return;
    pf::Data plain;
    if (!request->responseData().empty()) NvZipArchive::decodeDataFromTo(request->responseData(), plain);
    const auto image = plain.empty() ? nullptr : pf::gfx::Image::imageWithData(plain);
    if (!image) {
        facedownurl.reset();
        return;
    }
    if (const auto path = thumbFile(taskId + ".png")) UIImageIconAdditions::writeToFileUseType(*image, *path, kJpegFile);
    auto& center = pf::NotificationCenter::defaultCenter();
    if (endsWith(taskId, "_o")) {
        center.postNotification("CONTACT_BIG_FACE", pf::Value(mobile_));
        return;
    }
    avatarImage = icon(*image);
    faceaddr = taskId + ".png";
    setIsSaveHeadImage(false);
    center.postNotification("CONTACT_INFO_EVENT", pf::Value(mobile_));
}
