#include "Classes/Kernel/ImProtocol/ZrEngine.h"

#include "Classes/Kernel/ImProtocol/OldProtocol/Context.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Platform/Core/Singletons.h"

ZrEngine& ZrEngine::GetInstance() { return pf::Singletons::get<ZrEngine>(); }

std::string ZrEngine::registrationKey(const std::string& key, int32_t seqNo) {
    if (key == "ReqUpLoadFile" || key == "ReqDownLoadFile" || key == "BusinessCardLoadData")
        return key + "_" + std::to_string(seqNo);
    // Filed where their replies are delivered.
    if (key == "ReqReported") return "RespReported";
    if (key == "BusinessCardSaveVellData") return "BusinessCardSaveData";
    return key;
}

int32_t ZrEngine::registerFunctionWithTargetSelectorKeyArg(const pf::Callback& callback, const std::string& key,
                                                           const pf::Value& arg) {
    const int32_t seqNo = ImProtocol::Context::Instance().oldSeq;
    // The older requests of the link, the friends and the bumps start here; other keys only
    // file the callback.
    auto& engine = ZrProtocolEngine::GetInstance();
    if (key == "connect")
        engine.ConnectToHost();
    else if (key == "ReqHello")
        engine.sendHello();
    else if (key == "ReqGetFriend")
        engine.ReqGetFriend(arg);
    else if (key == "ReqAddFriend")
        engine.ReqAddFriend(arg);
    else if (key == "ReqDelFriend")
        engine.ReqDelFriend(arg);
    else if (key == "ReqFriendBatchInfo")
        engine.ReqFriendBatchInfoTimeStamp(arg["friends"], arg["times"]);
    else if (key == "RespBumpForOtherMID")
        engine.ReqBumpForOtherBumpPosXBumpPosYBumpPrecisionWithDto(
            arg["UTCtime"].toInt(), static_cast<int32_t>(arg["GPSlat"].toInt()),
            static_cast<int32_t>(arg["GPSlon"].toInt()), static_cast<int32_t>(arg["Accuracy"].toInt()), arg["BusiDto"]);
    else if (key == "RespBumpForOtherConfirm")
        engine.ReqBumpForOtherConfirmConfirmCodeWithDto(static_cast<int8_t>(arg["confirmType"].toInt()),
                                                        arg["confirmCode"].toInt(), arg["BusiDto"]);
    registerFunctionWithTargetSelectorKey(callback, registrationKey(key, seqNo));
    return seqNo;
}
