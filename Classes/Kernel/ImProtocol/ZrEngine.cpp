#include "Classes/Kernel/ImProtocol/ZrEngine.h"

#include "Classes/Common/Util/NvTools/DeviceDetection.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/Context.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolSettings.h"
#include "Platform/Core/Device.h"
#include "Platform/Core/Singletons.h"

namespace {

void startMicroBlog(ZrProtocolEngine& engine, const std::string& key, const pf::Value& arg) {
    if (key == "ReqMbLogin")
        engine.loginCorvantaMicroBlogPwd(arg["aCount"].toString(), arg["pwd"].toString());
    else if (key == "ReqMbSendVerify")
        engine.CorvantaMicroVerifyVerifyCodeVerifyKey(arg["aCount"].toString(), arg["VerifyCode"].toString(),
                                                      arg["VerifyKey"].toString());
    else if (key == "ReqMbSendTextMsg")
        engine.CorvantaMicroPostMsgPicUrl(arg["TextContent"].toString(), arg["UrlContent"].toString());
    else if (key == "ReqMbSendPicMsg")
        engine.CorvantaMicroPostPicMsgPicTypePicData(arg["TextContent"].toString(),
                                                     static_cast<int8_t>(arg["picType"].toInt()),
                                                     arg["picContent"].isData() ? arg["picContent"].asData() : pf::Data{});
}

}  // namespace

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
    // The older requests of the link, the verify picture, the device report, offline messages, friends, bumps,
    // cards, files and the microblog start here; other keys only file the callback.
    auto& engine = ZrProtocolEngine::GetInstance();
    if (key == "connect")
        engine.ConnectToHost();
    else if (key == "ReqHello")
        engine.sendHello();
    else if (key == "CheckVerifyCode")
        engine.reqCheckVerifyCode(arg.toString());
    else if (key == "RefreshVerifyCode")
        engine.reqFreshVerifyCode();
    else if (key == "ReqReported")
        engine.reqReportedwithappIdImeiModelsManufactorSystemWidthHeight(
            ZrProtocolSettings::productCode(), DeviceDetection::deviceID(), pf::Device::model(), "apple",
            pf::Device::systemVersion(), int16_t(pf::Device::kScreenWidth), int16_t(pf::Device::kScreenHeight));
    else if (key == "ReqGetOffLineMsg")
        engine.reqGetOffLineMsg(int32_t(arg.toInt()));
    else if (key == "ReqGetFriend")
        ReqGetFriend(arg);
    else if (key == "ReqAddFriend")
        ReqAddFriend(arg);
    else if (key == "ReqDelFriend")
        ReqDelFriend(arg);
    else if (key == "ReqFriendBatchInfo")
        ReqFriendBatchInfo(arg);
    else if (key == "RespBumpForOtherMID")
        engine.ReqBumpForOtherBumpPosXBumpPosYBumpPrecisionWithDto(
            arg["UTCtime"].toInt(), static_cast<int32_t>(arg["GPSlat"].toInt()),
            static_cast<int32_t>(arg["GPSlon"].toInt()), static_cast<int32_t>(arg["Accuracy"].toInt()), arg["BusiDto"]);
    else if (key == "RespBumpForOtherConfirm")
        engine.ReqBumpForOtherConfirmConfirmCodeWithDto(static_cast<int8_t>(arg["confirmType"].toInt()),
                                                        arg["confirmCode"].toInt(), arg["BusiDto"]);
    else if (key == "BusinessCardLoadData")
        engine.loadBusinessCardFrom(
            arg["mobile"].isNull() ? std::nullopt : std::optional<std::string>(arg["mobile"].toString()),
            int32_t(arg["time"].toInt()));
    else if ((key == "BusinessCardSaveData" || key == "BusinessCardSaveVellData") &&
             engine.saveCarriedBusinessCard(arg, key == "BusinessCardSaveVellData")) {
        // A key without a card goes on down the list like any other.
    }
    else if (key == "ReqUpLoadFile")
        engine.ReqUpLoadFileToGroupType(arg["ToMid"].toString(), arg["ToGroup"].toString(),
                                        static_cast<int16_t>(arg["Type"].toInt()));
    else if (key == "ReqDownLoadFile")
        engine.ReqDownLoadFileFromGroupTypeFileKey(arg["FromMid"].toString(), arg["FromGroup"].toString(),
                                                   static_cast<int16_t>(arg["Type"].toInt()),
                                                   arg["FileKey"].toString());
    else if (arg["ToMb"].toString() == "corvanta")
        startMicroBlog(engine, key, arg);
    registerFunctionWithTargetSelectorKey(callback, registrationKey(key, seqNo));
    return seqNo;
}

int32_t ZrEngine::ReqFriendBatchInfo(const pf::Value& arg) {
    return ZrProtocolEngine::GetInstance().ReqFriendBatchInfoTimeStamp(arg["friends"], arg["times"]);
}

void ZrEngine::ReqAddFriend(const pf::Value& arg) { ZrProtocolEngine::GetInstance().ReqAddFriend(arg); }

void ZrEngine::ReqGetFriend(const pf::Value& arg) { ZrProtocolEngine::GetInstance().ReqGetFriend(arg); }

void ZrEngine::ReqDelFriend(const pf::Value& arg) { ZrProtocolEngine::GetInstance().ReqDelFriend(arg); }

int ZrEngine::genPenDrawMsgWithDataOutArray(const pf::Data& data, std::vector<std::shared_ptr<PenDrawItem>>& items,
                                            std::vector<pf::Data>& glyphs) {
    return ZrProtocolEngine::genPenDrawMsgWithDataOutArray(data, items, glyphs);
}

void ZrEngine::genPenDrawMsgWithArrayOutData(const std::vector<pf::Data>& glyphs, pf::Data& out) {
    ZrProtocolEngine::genPenDrawMsgWithArrayOutData(glyphs, out);
}

void ZrEngine::genPenDrawMsgWithArrayWHOutData(const std::vector<Graffiti::Stroke>& strokes, int32_t w, int32_t h,
                                               pf::Data& out) {
    ZrProtocolEngine::genPenDrawMsgWithArrayWHOutData(strokes, w, h, out);
}
