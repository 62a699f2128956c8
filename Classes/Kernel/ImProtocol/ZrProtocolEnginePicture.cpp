// The picture channel's request and answer.
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/ImProtocol/ZrRequestPacker.h"
#include "Classes/Kernel/ImProtocol/ZrResponseReader.h"

pf::Data ZrProtocolEngine::packBigPicReqFileKey(const std::string& fileKey) {
    pf::Data frame;
    packer_->packBigPicReqFileKey(frame, fileKey);
    return frame;
}

std::optional<pf::Data> ZrProtocolEngine::unpackBigPicResp(const pf::Data& payload) const {
    return ZrResponseReader::unpackBigPicResp(payload.data(), payload.size(), *pack_);
}
