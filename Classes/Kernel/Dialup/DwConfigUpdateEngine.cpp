#include "Classes/Kernel/Dialup/DwConfigUpdateEngine.h"

#include <cstdio>
#include <filesystem>

#include "Classes/Common/BaseLib/BexilFile.h"
#include "Classes/Common/BaseLib/BexilMd5.h"
#include "Classes/Kernel/Dialup/BexilTelNumLocation.h"
#include "Classes/Kernel/Dialup/VellTelNumLocationMgr.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Singletons.h"

namespace {

using Mgr = VellTelNumLocationMgr;

std::string Hex(const uint8_t digest[16]) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

bool IsMd5Text(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

BexilStr16 U16(const std::string& s) {
    BexilStr16 out;
    out.FromUtf8(reinterpret_cast<const uint8_t*>(s.data()), int(s.size()));
    return out;
}

std::string TempPath(DwConfigUpdateEngine::DownloadKind kind) {
    switch (kind) {
    case DwConfigUpdateEngine::kYellowPageFile: return Mgr::documentsFilePath("tmp_yd.sdb");
    case DwConfigUpdateEngine::kLocationFile: return Mgr::documentsFilePath("tmp_nldb.sdb");
    case DwConfigUpdateEngine::kLocationIncrement: break;
    }
    return Mgr::documentsFilePath("tmp_increase_nldb.sdb");
}

// A downloaded full file must open as the database it replaces.
bool OpensAs(DwConfigUpdateEngine::DownloadKind kind, const std::string& path) {
    if (kind == DwConfigUpdateEngine::kYellowPageFile) {
        BexilYellowPageTels tels;
        return tels.Init(U16(path)) == 0;
    }
    BexilTelNumLocation location;
    return location.InitTelNumLocation(U16(path), BexilTelNumLocation::KFileType) == 0;
}

}  // namespace

DwConfigUpdateEngine& DwConfigUpdateEngine::sharedEngine() { return pf::Singletons::get<DwConfigUpdateEngine>(); }

std::string DwConfigUpdateEngine::fileMd5(const std::string& path) {
    BexilFile file;
    if (file.Open(U16(path), BexilFile::ERead) != 0) return kFileMd5Error;
    BexilMd5Context md5;
    BexilMd5Init(&md5);
    std::vector<uint8_t> piece(64 * 1024);
    for (;;) {
        const int n = file.Read(piece.data(), int(piece.size()));
        if (n < 0) return kFileMd5Error;
        if (n == 0) break;
        BexilMd5Update(&md5, piece.data(), size_t(n));
    }
    uint8_t digest[16];
    BexilMd5Final(&md5, digest);
    return Hex(digest);
}

std::vector<ConfigInfo> DwConfigUpdateEngine::filesReport() {
    ConfigInfo location;
    location.iFileName = "nldb.sdb";
    location.iFileMd5 = fileMd5(Mgr::locationFilePath());
    location.iInCreaseUpdateTime = Mgr::getLocationFileIncreaseUpdateTime();
    location.iUpdateTime = Mgr::getLocationFileUpdateTime();
    ConfigInfo yellow;
    yellow.iFileName = "yd.sdb";
    yellow.iFileMd5 = fileMd5(Mgr::yellowPageFilePath());
    yellow.iUpdateTime = Mgr::getYellowPageFileUpdateTime();
    return {location, yellow};
}

bool DwConfigUpdateEngine::checkAndUpdateAllConfigFile() {
    if (!util_) {
        util_ = std::make_shared<ConfigUpdateUtil>();
        util_->setGetDataDelegate(sharedAs<DwConfigUpdateEngine>());
    }
    util_->startAsyncRequestDataForCheckFile(filesReport());
    return true;
}

bool DwConfigUpdateEngine::isAllowedDownloadURL(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    const size_t end = url.find_first_of("/?#", scheme + 3);
    const std::string origin = url.substr(0, end);
    const std::string host = origin.substr(scheme + 3, origin.find(':', scheme + 3) - (scheme + 3));
    const std::string kind = url.substr(0, scheme);
    if (host.empty() || origin.find('@') != std::string::npos) return false;
    if (kind != "https" && !(kind == "http" && host == "127.0.0.1")) return false;
    const pf::Value allowed = pf::Settings::value("ConfigDownloadOrigins");
    if (!allowed.isArray()) return false;
    for (const pf::Value& v : allowed.asArray()) {
        if (v.isString() && v.asString() == origin) return true;
    }
    return false;
}

void DwConfigUpdateEngine::notifyGetData(const std::optional<pf::Data>& data) {
    if (!data) return;
    // Each check answers with the whole list of files to fetch now.
    sources_.clear();
    ConfigUpdateUtil::parseForCheckConfigFileWithDataCfgArray(data, sources_);
    for (const ConfigSrc& src : sources_) {
        if (busy_)
            waiting_.push_back(src);
        else
            startSource(src);
    }
}

bool DwConfigUpdateEngine::startSource(const ConfigSrc& src) {
    if (src.iFileName == "nldb.sdb") {
        if (!src.bInCreaseUpdate) return startDownload(src, kLocationFile);
        expectedLocationMd5_ = src.iInCreaseFileMd5;
        return startDownload(src, kLocationIncrement);
    }
    if (src.iFileName == "yd.sdb" && !src.bInCreaseUpdate) return startDownload(src, kYellowPageFile);
    return false;
}

bool DwConfigUpdateEngine::startDownload(const ConfigSrc& src, DownloadKind kind) {
    if (src.iFileURL.empty()) return false;
    if (!isAllowedDownloadURL(src.iFileURL)) {
        pf::log::warn("database download from an origin not allowed refused");
        return false;
    }
    pf::Files::createDirectories(Mgr::documentsFilePath(""));
    if (kind == kLocationIncrement && !pf::Files::exists(Mgr::documentsFilePath("nldb.sdb"))) {
        // The increment needs a file of our own to be merged into.
        const std::optional<pf::Data> bundled = pf::Files::read(Mgr::bundleFilePath("nldb.sdb"));
        if (!bundled || !pf::Files::writeAtomically(Mgr::documentsFilePath("nldb.sdb"), *bundled)) return false;
    }
    busy_ = true;
    kind_ = kind;
    expectedFileMd5_ = src.iFileMd5;
    const std::string temp = TempPath(kind);
    std::remove(temp.c_str());
    download_ = pf::net::HttpRequest::requestWithURL(src.iFileURL);
    download_->setDownloadDestinationPath(temp);
    download_->setDelegate(sharedAs<DwConfigUpdateEngine>());
    download_->startAsynchronous();
    return true;
}

void DwConfigUpdateEngine::install(const pf::net::HttpRequest& request) {
    const std::string temp = request.downloadDestinationPath();
    const int status = request.responseStatusCode();
    std::error_code ec;
    const auto size = std::filesystem::file_size(temp, ec);
    if (status < 200 || status > 299 || ec || size == 0) {
        pf::log::warn("database download refused: status {}, {} bytes", status, ec ? 0 : size);
        return;
    }
    if (kind_ == kLocationIncrement) {
        const std::string increase = Mgr::documentsFilePath("increase_nldb.sdb");
        if (std::rename(temp.c_str(), increase.c_str()) != 0) return;
        if (!Mgr::increaseUpdateLoctioinFile(expectedLocationMd5_)) pf::log::warn("location increment not merged");
        std::remove(increase.c_str());
        return;
    }
    if (!IsMd5Text(expectedFileMd5_)) {
        pf::log::warn("database download refused: the reply names no valid MD5");
        return;
    }
    if (fileMd5(temp) != expectedFileMd5_) {
        pf::log::warn("database download refused: MD5 differs");
        return;
    }
    if (!OpensAs(kind_, temp)) {
        pf::log::warn("database download refused: it does not open");
        return;
    }
    const std::string target = Mgr::documentsFilePath(kind_ == kYellowPageFile ? "yd.sdb" : "nldb.sdb");
    if (std::rename(temp.c_str(), target.c_str()) != 0) pf::log::warn("database download not installed");
}

void DwConfigUpdateEngine::requestFinished(const std::shared_ptr<pf::net::HttpRequest>& request) {
    busy_ = false;
    download_.reset();
    install(*request);
    std::remove(request->downloadDestinationPath().c_str());
    Mgr::refreshSystem();
    processWaitingList();
}

void DwConfigUpdateEngine::requestFailed(const std::shared_ptr<pf::net::HttpRequest>& request) {
    busy_ = false;
    download_.reset();
    std::remove(request->downloadDestinationPath().c_str());
    processWaitingList();
}

void DwConfigUpdateEngine::processWaitingList() {
    while (!waiting_.empty()) {
        const ConfigSrc src = waiting_.back();
        waiting_.pop_back();
        if (startSource(src)) return;
    }
}
