#include "Classes/Kernel/ImProtocol/ZrFrameBuilder.h"

#include "Classes/Kernel/ImProtocol/Plenn/Frame.h"
#include "Classes/Kernel/ImProtocol/ZrBareCodec.h"
#include "Classes/Kernel/ImProtocol/ZrBuildRequestHead.h"
#include "Classes/Kernel/ImProtocol/ZrFrameCipher.h"
#include "Classes/Kernel/ImProtocol/ZrPackEnvironment.h"
#include "Classes/Kernel/ImProtocol/ZrSequenceCounter.h"

namespace {

void putBig32(uint8_t* at, uint32_t v) {
    at[0] = static_cast<uint8_t>(v >> 24);
    at[1] = static_cast<uint8_t>(v >> 16);
    at[2] = static_cast<uint8_t>(v >> 8);
    at[3] = static_cast<uint8_t>(v);
}

// The flag and length in front of a payload already behind them.
void putPrefix(pf::Data& out, int32_t flag) {
    putBig32(out.data(), static_cast<uint32_t>(flag));
    putBig32(out.data() + 4, static_cast<uint32_t>(out.size() - 8 + 4));
}

}  // namespace

int32_t ZrFrameBuilder::build(const marsk::KirazStructBase& body, pf::Data& out, int32_t cmd, int32_t encryptType,
                              int32_t flag, ZrSequenceCounter& counter, const ZrPackEnvironment& env) {
    out.clear();
    // Plain and sealed head and body are only passed through: their buffers are kept per thread.
    thread_local pf::Data head, bodyBytes;
    thread_local PLENN::Frame frame;
    head.clear();
    bodyBytes.clear();
    ZrBuildRequestHead(head, env);
    ZrBareCodec::encode(body, bodyBytes);
    if (!ZrFrameCipher::encryptPair(head, bodyBytes, encryptType, env, frame.head, frame.body)) return -1;

    frame.uin = env.uin();
    frame.seqNo = counter.next();
    frame.cmd = cmd;
    frame.encryptType = static_cast<int8_t>(encryptType);
    // The payload goes straight behind the room for the prefix; the fields around the two byte
    // lists take a few dozen bytes.
    out.reserve(8 + frame.head.size() + frame.body.size() + 64);
    out.assign(8, 0);
    frame.encode(out);
    putPrefix(out, flag);
    return frame.seqNo;
}

void ZrFrameBuilder::frameOnLink(const pf::Data& payload, int32_t flag, pf::Data& out) {
    out.clear();
    out.reserve(payload.size() + 8);
    out.assign(8, 0);
    out.insert(out.end(), payload.begin(), payload.end());
    putPrefix(out, flag);
}
