#include "Classes/Kernel/ImProtocol/ZrResponseReader.h"

#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"
#include "Classes/Kernel/ImProtocol/Plenn/Head.h"
#include "Classes/Kernel/ImProtocol/Plenn/ResponseDecoders.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCGetPicRet.h"
#include "Classes/Kernel/ImProtocol/ZrBodyDecoder.h"
#include "Classes/Kernel/ImProtocol/ZrFrameCipher.h"
#include "Classes/Kernel/ImProtocol/ZrResponseDispatch.h"

ZrReceivedFrame ZrResponseReader::readNewDrolvBuffer(const uint8_t* bytes, int64_t length,
                                                     const ZrPackEnvironment& env) {
    ZrReceivedFrame r;
    if (length <= 0 || !bytes) return r;
    r.status = ZrBodyDecoder::read(bytes, static_cast<size_t>(length), r.frame);
    if (r.status != ZrDecodeStatus::Ok) return r;
    r.frameRead = true;
    const ZrDispatchClass dispatch = ZrResponseDispatch::classify(r.frame.cmd);
    // The body of an answer that is decoded at once is deciphered beside its head; pushed
    // messages and group answers keep theirs enciphered.
    if (dispatch == ZrDispatchClass::Decoded && r.frame.cmd != PLENN::CMD_SCPushMsg &&
        r.frame.cmd != PLENN::CMD_SCTransGroup) {
        // The plain head is read at once and not kept: its buffer is reused per thread.
        thread_local std::optional<pf::Data> plainHead;
        ZrFrameCipher::decryptPair(r.frame.head, r.frame.body, r.frame.encryptType, env, plainHead, r.plainBody);
        r.status = ZrBodyDecoder::readDeciphered(plainHead, r.head);
    } else {
        r.status = PLENN::decodeHead(r.frame.head, r.frame.encryptType, r.head, env);
    }
    if (r.status != ZrDecodeStatus::Ok) return r;
    if (r.head.resultCode != 0) {
        r.action = ZrFrameAction::Refuse;
        r.error = refusal(r.head.resultText);
        return r;
    }
    switch (dispatch) {
    case ZrDispatchClass::Decoded: r.action = ZrFrameAction::Handle; break;
    case ZrDispatchClass::AnsweredWithoutBody: r.action = ZrFrameAction::AnswerWithoutBody; break;
    case ZrDispatchClass::Ignored: r.action = ZrFrameAction::Ignore; break;
    }
    return r;
}

std::optional<pf::Data> ZrResponseReader::unpackBigPicResp(const uint8_t* bytes, size_t length,
                                                           const ZrPackEnvironment& env) {
    PLENN::Frame frame;
    if (ZrBodyDecoder::read(bytes, length, frame) != ZrDecodeStatus::Ok) return std::nullopt;
    // A refusal carries no picture, though its body may read as an empty one.
    PLENN::Head head;
    if (PLENN::decodeHead(frame.head, frame.encryptType, head, env) != ZrDecodeStatus::Ok || head.resultCode != 0)
        return std::nullopt;
    PLENN::SCGetPicRet ret;
    if (PLENN::decodeSCGetPicRet(frame.body, frame.encryptType, ret, env) != ZrDecodeStatus::Ok) return std::nullopt;
    return std::move(ret.picData);
}

pf::Error ZrResponseReader::refusal(const std::string& text) {
    return pf::Error(kErrorDomain, kErrorRefused, pf::Dict{{pf::Error::kDescriptionKey, text}});
}
