// File transfer of the older protocol: the upload and download requests over the link, and the
// file keys and download bodies the file servers take over HTTP. The session key travels
// inside them because that is what the file servers read.
#include <string>

#include "Classes/Common/BaseLib/DataTea.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/Context.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/OldRequestBuilder.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqDownLoadFile.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqForwardFile.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqUpLoadFile.h"
#include "Classes/Kernel/ImProtocol/ZrEngineEnvironment.h"
#include "Classes/Kernel/ImProtocol/ZrPackEnvironment.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Platform/Security/Keychain.h"

namespace {

std::string secret(const char* key) {
    return pf::sec::Keychain::passwordForService(ZrEngineEnvironment::kKeychainService, key).value_or("");
}

int64_t number(const std::string& text) { return pf::Value(text).toInt(); }

}  // namespace

std::string ZrProtocolEngine::b2s(const pf::Data& bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const uint8_t b : bytes) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

int32_t ZrProtocolEngine::ReqUpLoadFileToGroupType(const std::string& to, const std::string& group, int16_t type) {
    auto& context = ImProtocol::Context::Instance();
    const pf::Data packet = ImProtocol::OldRequestBuilder::reqUpLoadFile(context, number(to), type, number(group));
    const auto frame =
        encodePackEncodeTypeCmdCode(packet, ImProtocol::ReqUpLoadFile::kEncType, ImProtocol::ReqUpLoadFile::kCmd);
    if (frame) sendOldFrame(*frame, ImProtocol::ReqUpLoadFile::kPriority);
    return context.oldSeq - 1;
}

int32_t ZrProtocolEngine::ReqDownLoadFileFromGroupTypeFileKey(const std::string& from, const std::string& group,
                                                              int16_t type, const std::string& fileKey) {
    auto& context = ImProtocol::Context::Instance();
    const pf::Data packet =
        ImProtocol::OldRequestBuilder::reqDownLoadFile(context, number(from), type, fileKey, number(group));
    const auto frame = encodePackEncodeTypeCmdCode(packet, ImProtocol::ReqDownLoadFile::kEncType,
                                                   ImProtocol::ReqDownLoadFile::kCmd);
    if (frame) sendOldFrame(*frame, ImProtocol::ReqDownLoadFile::kPriority);
    return context.oldSeq - 1;
}

void ZrProtocolEngine::ReqForwardFileToGroupTypeFileKey(const std::string& to, const std::string& group, int16_t type,
                                                        const std::string& fileKey) {
    // Laid out as a download request, naming the receiver.
    const pf::Data packet = ImProtocol::OldRequestBuilder::reqDownLoadFile(ImProtocol::Context::Instance(), number(to),
                                                                           type, fileKey, number(group));
    const auto frame =
        encodePackEncodeTypeCmdCode(packet, ImProtocol::ReqForwardFile::kEncType, ImProtocol::ReqForwardFile::kCmd);
    if (frame) sendOldFrame(*frame, ImProtocol::ReqForwardFile::kPriority);
}

pf::Value ZrProtocolEngine::makeUploadUrlAndFileKeyToGroupType(const std::string& to,
                                                               const std::optional<std::string>& group, int16_t type) {
    const int64_t own = number(pack_->mobile().value_or(""));
    const pf::Data record = ImProtocol::OldRequestBuilder::upFileKey(own, number(to), number(group.value_or("")), type,
                                                                     number(secret("SessionKey")));
    const std::string fileKey = b2s(encryptFileServerBuf(record));
    const pf::Value server = pack_->userDefault("upFileSvrIp");
    if (!server.isString() || fileKey.empty()) return {};
    return pf::Dict{{"strFileKey", fileKey}, {"strUrl", server.asString() + fileKey}};
}

pf::Data ZrProtocolEngine::makeDownloadPostDataWithAppIdWithFileKeyWithPicSize(int64_t first, int64_t appId,
                                                                               const std::string& fileKey,
                                                                               int16_t picSize) {
    const pf::Data record =
        ImProtocol::OldRequestBuilder::downFilePost(first, appId, fileKey, secret("SessionKey"), picSize);
    const std::string hex = b2s(encryptFileServerBuf(record));
    return pf::Data(hex.begin(), hex.end());
}

std::string ZrProtocolEngine::postDownFileURL() const {
    const pf::Value server = pack_->userDefault("downFileSvrIp");
    return (server.isString() ? server.asString() : std::string()) + "3/0";
}

pf::Data ZrProtocolEngine::encryptFileServerBuf(const pf::Data& bytes) const {
    std::string key = secret("upFileSvrKey");
    if (key.empty()) key = pack_->defaultKey();
    // A key the cipher does not take gives no file key rather than one under a zero key.
    return TeaEncryptWithPaserString(bytes, key).value_or(pf::Data{});
}
