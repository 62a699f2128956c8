// The banner request, its reply and the merge into the store.
#include "Classes/Kernel/Tools/ZrPushbannarManager.h"

#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Tools/CPushBannarUtil.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Core/Timer.h"

namespace {

constexpr int kNotifyId = 10;
constexpr int kClientVersion = 2;
constexpr int kBuildNumber = 1280;

}  // namespace

ZrPushbannarManager& ZrPushbannarManager::GetInstance() { return pf::Singletons::get<ZrPushbannarManager>(); }

ZrPushbannarManager::~ZrPushbannarManager() {
    if (outDateTimer_) outDateTimer_->invalidate();
    if (bannerRequest_) bannerRequest_->cancel();
    if (imageRequest_) imageRequest_->cancel();
}

void ZrPushbannarManager::requestPushBannarInfo() {
    CPushBannarClientVersionInfo info;
    info.iNoiftyID = kNotifyId;
    info.iClientVersion = kClientVersion;
    info.iExtContent = "buildno=" + std::to_string(kBuildNumber) +
                       "&version=" + pf::Bundle::infoValue("CFBundleVersion").toString() + "&productid=4";
    if (auto body = CPushBannarUtil::packageRequestNewPushBannar({info})) sendrequestPushBannarInfoDate(*body);
}

void ZrPushbannarManager::registerObsrs() {
    if (registered_) return;
    registered_ = true;
    pf::NotificationCenter::defaultCenter().addObserver(sharedAs<ZrPushbannarManager>(),
                                                        &ZrPushbannarManager::networkStarted,
                                                        ZrApplicationState::kNetworkStartedNotification);
}

void ZrPushbannarManager::networkStarted(const pf::Notification&) { requestPushBannarInfo(); }

void ZrPushbannarManager::sendrequestPushBannarInfoDate(const pf::Data& body) {
    // Each request has its own reply: an older one still under way is dropped.
    if (bannerRequest_) bannerRequest_->cancel();
    bannerRequest_ = CPushBannarUtil::makeRequest(body);
    bannerRequest_->setDelegate(sharedAs<ZrPushbannarManager>());
    bannerRequest_->startAsynchronous();
}

void ZrPushbannarManager::requestFinished(const std::shared_ptr<pf::net::HttpRequest>& request) {
    if (request == imageRequest_) {
        imageRequest_.reset();
        saveDownloadAdsImgPathLocalPath(request->url(), saveDownloadImg(request));
        return;
    }
    if (request != bannerRequest_) return;
    bannerRequest_.reset();
    if (auto reply = CPushBannarUtil::unpackagePushBannarData(request->responseData()))
        MergePushBannarInfoPushbannar(reply->iNextCheckTime, reply->pCmdInfoArray);
}

void ZrPushbannarManager::requestFailed(const std::shared_ptr<pf::net::HttpRequest>& request) {
    if (request == imageRequest_) {
        imageRequest_.reset();
        saveDownloadAdsImgPathLocalPath(request->url(), std::nullopt);
    } else if (request == bannerRequest_) {
        bannerRequest_.reset();
    }
}

void ZrPushbannarManager::MergePushBannarInfoPushbannar(int nextCheckTime, const std::vector<CPushBannarCloudInfo>& infos) {
    pf::Array* list = banners();
    if (!list) return;
    if (store_->has("kNextTimeUpdateInterVal")) (*store_)["kNextTimeUpdateInterVal"] = nextCheckTime;
    std::vector<std::string> pictures;
    for (const CPushBannarCloudInfo& info : infos) {
        bool known = false;
        for (const pf::Value& entry : *list) known = known || entry["kPushBannarBaseInfo"].toString() == info.iBaseInfo;
        if (known) continue;
        list->push_back(copyCloudInfoToDictionary(info));
        for (const CPushBannarCloudCmd& cmd : info.iDetaiArray)
            if (const auto* ads = std::get_if<CPushBannarImageAds>(&cmd.iCloudInfoqID)) pictures.push_back(ads->iPicUrl);
    }
    if (!pictures.empty())
        pushtoDownloadAdsImgArray(pictures);
    else
        postRefreshToolBarBannarInfoNoitfy();
}

pf::Dict ZrPushbannarManager::copyCloudInfoToDictionary(const CPushBannarCloudInfo& info) {
    pf::Array commands;
    for (const CPushBannarCloudCmd& cmd : info.iDetaiArray) {
        pf::Dict c{{"kPushBannarCmdCmdType", cmd.iCloudCmd}, {"kPushBannarCmdSeqID", cmd.iSeqID}};
        if (const auto* ads = std::get_if<CPushBannarImageAds>(&cmd.iCloudInfoqID)) {
            c["kPushBannarImgAdsPicUrl"] = ads->iPicUrl;
            c["kPushBannarImgAdsLinkUrl"] = ads->iLinkUrl;
            c["kPushBannarImgAdsLocation"] = ads->iImgLocation;
            c["kPushBannarImgAdsShowTime"] = ads->iShowTime;
            c["kPushBannarImgAdsTitle"] = ads->iTitle;
        } else if (const auto* condition = std::get_if<CPushBannarTipsCondition>(&cmd.iCloudInfoqID)) {
            c["kPushBannarTipConditionUseBits"] = condition->iuseBits;
            c["kPushBannarTipConditionBitflag"] = condition->ibitflag;
        }
        commands.push_back(std::move(c));
    }
    return pf::Dict{
        {"kPushBannarBaseInfo", info.iBaseInfo},     {"kPushBannarExcType", info.iExcType},
        {"kPushBannarExectime", info.iExectime},     {"kPushBannarValidEndTime", info.iValidEndTime},
        {"kPushBannarbEngross", info.ibEngross},     {"kPushBannarTipsTitle", info.iTipsTitle},
        {"kPushBannarTipsMsg", info.iTipsMsg},       {"kPushBannarBannarPos", info.iBannarPos},
        {"kPushBannarActType", info.iActType},       {"kPushBannarCmdDetail", std::move(commands)},
    };
}

void ZrPushbannarManager::postRefreshToolBarBannarInfoNoitfy() {
    if (auto d = pushBannarDelegate()) d->NotifyRefreshToolBarBannarInfo();
}
