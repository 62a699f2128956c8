#include <algorithm>
#include <exception>
#include <sstream>

#include "Classes/Common/BaseLib/DrolvSync/PhotoResp.h"
#include "Classes/Common/BaseLib/UniPacket.h"
#include "Classes/Kernel/Sync/DrolvSyncUtil.h"
#include "Classes/Kernel/Sync/SyncObserver.h"
#include "Classes/Kernel/Sync/VellOstrelEngineHelper.h"
#include "Platform/AddressBook/AddressBook.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Settings.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/HttpRequest.h"

namespace {

std::shared_ptr<pf::ab::Person> PersonOf(const std::shared_ptr<pf::ab::AddressBook>& book, const std::string& oid) {
    const pf::ab::RecordID id =
        VellOstrelEngineHelperRecordIDFromOid(BexilPtrC8(reinterpret_cast<const uint8_t*>(oid.data()), int(oid.size())));
    return id > 0 ? book->personWithRecordID(id) : nullptr;
}

std::shared_ptr<pf::net::HttpRequest> Request(const std::string& url) {
    auto request = pf::net::HttpRequest::requestWithURL(url);
    request->setAllowCompressedResponse(false);
    request->addRequestHeader("Connection", "close");
    request->addRequestHeader("Content-Type", "application/vnd.syncml+wbxml");
    return request;
}

bool Answered(const pf::net::HttpRequest& request) {
    return !request.error() && request.responseStatusCode() >= 200 && request.responseStatusCode() < 300;
}

// Sends every byte of the photo, piece by piece; stops at the first piece that fails.
void Upload(const std::string& url, const pf::Data& photo, size_t piece) {
    for (size_t offset = 0; offset < photo.size(); offset += piece) {
        const size_t n = std::min(piece, photo.size() - offset);
        auto request = Request(url + "?startpos=" + std::to_string(offset) + "&len=" + std::to_string(photo.size()));
        request->setRequestMethod("POST");
        request->appendPostData(pf::Data(photo.begin() + long(offset), photo.begin() + long(offset + n)));
        request->startSynchronous();
        if (!Answered(*request)) {
            pf::log::info("photo upload stopped at {} of {} bytes", offset, photo.size());
            return;
        }
    }
}

}  // namespace

int DrolvSyncUtil::photoPieceSize(int blockSize) {
    return blockSize >= KPhotoPieceMin && blockSize <= KPhotoPieceMax ? blockSize : KPhotoPieceDefault;
}

bool DrolvSyncUtil::isAllowedPhotoURL(const std::string& url) {
    for (char c : url)
        if (c <= ' ' || c >= 0x7F) return false;
    std::istringstream origins(pf::Settings::string("VellOstrelPhotoOrigins"));
    std::string origin;
    while (origins >> origin) {
        const bool secure = origin.starts_with("https://");
        if (!secure && !origin.starts_with("http://127.0.0.1")) continue;
        if (!url.starts_with(origin)) continue;
        // The origin must end where the URL's does.
        if (url.size() == origin.size() || url[origin.size()] == '/') return true;
    }
    return false;
}

int DrolvSyncUtil::ParsePhotoRespWithDelegate(const std::optional<pf::Data>& data, SyncObserverDelegate* delegate) {
    if (!data) return 404;
    DROLVSYNC::PhotoResp resp;
    int result = 404;
    try {
        drolv::UniPacket packet;
        packet.decode(data->data(), data->size());
        packet.get("resp", resp);
        result = resp.result;
    } catch (const std::exception& e) {
        pf::log::warn("photo reply not understood: {}", e.what());
    }
    const auto report = [delegate](int percent) {
        if (delegate) delegate->syncObserverNewProgressAndStep(percent, 1);
    };
    if (!resp.uploadItems.empty() || !resp.downloadItems.empty()) report(0);
    const size_t piece = size_t(photoPieceSize(resp.chunkSize));
    auto book = pf::ab::AddressBook::create();
    if (!book) return result;
    const int total = int(resp.uploadItems.size() + resp.downloadItems.size());

    for (size_t i = 0; i < resp.uploadItems.size(); ++i) {
        const auto& item = resp.uploadItems[i];
        auto person = PersonOf(book, item.oid);
        if (!person || item.url.empty()) continue;
        if (!isAllowedPhotoURL(item.url)) {
            pf::log::warn("photo upload address refused");
            continue;
        }
        if (auto photo = VellOstrelEngineHelperABRecordPhotoData(*person); photo && !photo->empty())
            Upload(item.url, *photo, piece);
        report(int((i + 1) * 100 / size_t(total)));
    }

    for (size_t i = 0; i < resp.downloadItems.size(); ++i) {
        const auto& item = resp.downloadItems[i];
        auto person = PersonOf(book, item.oid);
        if (!person || item.url.empty()) continue;
        if (!isAllowedPhotoURL(item.url)) {
            pf::log::warn("photo download address refused");
            continue;
        }
        auto request = Request(item.url);
        request->startSynchronous();
        if (!Answered(*request)) {
            pf::log::info("photo downloads stopped");
            break;
        }
        const pf::Data& bytes = request->responseData();
        if (bytes.empty() || pf::gfx::Image::imageWithData(bytes))
            VellOstrelEngineHelperWritePhotoWithABRecord(*person, bytes);
        else
            pf::log::warn("photo download is no picture, not written");
        report(int((resp.uploadItems.size() + i + 1) * 100 / size_t(total)));
    }
    if (!resp.downloadItems.empty()) book->save();
    return result;
}
