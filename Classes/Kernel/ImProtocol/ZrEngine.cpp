#include "Classes/Kernel/ImProtocol/ZrEngine.h"

#include "Classes/Kernel/ImProtocol/OldProtocol/Context.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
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
    // The older requests of friends, cards, files and verify codes start here as they are
    // built; until then their keys only file the callback.
    if (key == "connect")
        ZrProtocolEngine::GetInstance().ConnectToHost();
    else if (key == "ReqHello")
        ZrProtocolEngine::GetInstance().sendHello();
    else if (key == "BusinessCardLoadData")
        ZrProtocolEngine::GetInstance().loadBusinessCardFrom(
            arg["mobile"].isNull() ? std::nullopt : std::optional<std::string>(arg["mobile"].toString()),
            int32_t(arg["time"].toInt()));
    else if (auto card = arg.object<BusinessCardDTO>(); card && key == "BusinessCardSaveData")
        ZrProtocolEngine::GetInstance().saveBusinessCard(*card);
    else if (card && key == "BusinessCardSaveVellData")
        ZrProtocolEngine::GetInstance().saveBusinessCardVell(*card);
    registerFunctionWithTargetSelectorKey(callback, registrationKey(key, seqNo));
    return seqNo;
}
