// Which pictures a screen shows, the display conditions and the expiry timer.
#include <climits>

#include "Classes/Common/Util/NvTools/TimeUtils.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Sync/PBAccountCryptUtil.h"
#include "Classes/Kernel/Tools/ZrPushbannarManager.h"
#include "Platform/Core/Text.h"
#include "Platform/Core/Timer.h"
#include "Platform/Core/UserDefaults.h"

std::optional<pf::Array> ZrPushbannarManager::checkToolBarTopHasPushbannar() {
    return checkHasPushbannarInPosForImgLocation(kCloudMsgLocation, kToolBarLocation);
}

std::optional<pf::Array> ZrPushbannarManager::checkCloudMsgHasPushBannar() {
    return checkHasPushbannarInPosForImgLocation(kToolBarLocation, kCloudMsgLocation);
}

// The position is the banner's own placement; the selection does not restrict by it.
std::optional<pf::Array> ZrPushbannarManager::checkHasPushbannarInPosForImgLocation(int /*position*/, int location) {
    if (downloading_) return std::nullopt;
    pf::Array result;
    const int64_t now = TimeUtils::GetCurUtcTime();
    int64_t earliest = INT32_MAX;
    if (const pf::Array* list = banners()) {
        for (const pf::Value& v : *list) {
            const pf::Dict& entry = v.asDict();
            const int64_t end = entry["kPushBannarValidEndTime"].toInt();
            // An expired banner waits for the next save to go; those after it still count.
            if (end < now) continue;
            const int64_t type = entry["kPushBannarExcType"].toInt();
            if (type != 1 && type != 9999) continue;
            if (entry["kPushBannarbEngross"].toBool()) {
                result.clear();
                packageToolBarTopPushBannarInfoArrayForImgLoc(entry, result, location, now);
                earliest = std::min(earliest, end);
                break;
            }
            packageToolBarTopPushBannarInfoArrayForImgLoc(entry, result, location, now);
            earliest = std::min(earliest, end);
        }
    }
    killPushBannarOutDateTimer();
    if (!result.empty() && earliest != INT32_MAX) startPushBannarOutDateTimer(double(earliest - now));
    return result;
}

void ZrPushbannarManager::packageToolBarTopPushBannarInfoArrayForImgLoc(const pf::Dict& entry, pf::Array& result,
                                                                       int location, int64_t now) {
    const pf::Value& detail = entry["kPushBannarCmdDetail"];
    if (!detail.isArray()) return;
    bool pass = true;
    for (const pf::Value& cmd : detail.asArray())
        if (cmd["kPushBannarCmdCmdType"].toInt() == 303)
            pass = checkMatchTipsConditionFlag(int(cmd["kPushBannarTipConditionUseBits"].toInt()),
                                               int(cmd["kPushBannarTipConditionBitflag"].toInt()));
    if (!pass) return;
    for (const pf::Value& cmd : detail.asArray()) {
        const std::string path = cmd["kPushBannarImgAdsLocalUrl"].toString();
        if (cmd["kPushBannarCmdCmdType"].toInt() != 302 || !checkImgFileExit(path)) continue;
        pf::Dict picture{{"kBanarImgLoction", cmd["kPushBannarImgAdsLocation"].toInt()},
                         {"kBanarShowTime", cmd["kPushBannarImgAdsShowTime"].toInt()},
                         {"kBanarSeqID", std::to_string(cmd["kPushBannarCmdSeqID"].toInt())}};
        const auto putText = [&picture](const char* key, const pf::Value& value) {
            if (!value.toString().empty()) picture[key] = value.toString();
        };
        putText("kPicLocalPath", cmd["kPushBannarImgAdsLocalUrl"]);
        putText("kPicLinkUrl", cmd["kPushBannarImgAdsLinkUrl"]);
        putText("kBanarID", entry["kPushBannarBaseInfo"]);
        putText("kBanarName", entry["kPushBannarTipsTitle"]);
        if (cmd.contains("kPushBannarImgAdsTitle")) picture["kBanarTitle"] = cmd["kPushBannarImgAdsTitle"].toString();
        const int64_t showTime = cmd["kPushBannarImgAdsShowTime"].toInt();
        if (cmd["kPushBannarImgAdsLocation"].toInt() == location && (location == 0 || showTime == 0 || now >= showTime))
            result.push_back(std::move(picture));
    }
}

bool ZrPushbannarManager::checkMatchTipsConditionFlag(int useBits, int bitflag) {
    return checkIsOpenPlennFlag(useBits, bitflag) && checkIsBindVellFlag(useBits, bitflag);
}

bool ZrPushbannarManager::checkIsOpenPlennFlag(int useBits, int bitflag) {
    if (!(useBits & 1)) return true;
    auto& center = ZrDataCenter::GetInstance();
    const bool usable = pf::Text::utf16Length(center.mobile().value_or("")) >= 3 && center.isTesvarCanUse();
    return usable == bool(bitflag & 1);
}

bool ZrPushbannarManager::checkIsBindVellFlag(int useBits, int bitflag) {
    if (!(useBits & 2)) return true;
    const auto password = PBAccountCryptUtil::storedAccountPassword();
    const bool bound = !pf::UserDefaults::standard().string(PBAccountCryptUtil::kUserNameKey).empty() && password &&
                       !password->empty();
    return bound == bool(bitflag & 2);
}

void ZrPushbannarManager::startPushBannarOutDateTimer(double seconds) {
    killPushBannarOutDateTimer();
    outDateTimer_ = pf::Timer::scheduled(seconds, pf::Action(sharedAs<ZrPushbannarManager>(), &ZrPushbannarManager::timeOutAction));
}

void ZrPushbannarManager::killPushBannarOutDateTimer() {
    if (outDateTimer_) outDateTimer_->invalidate();
    outDateTimer_.reset();
}

void ZrPushbannarManager::timeOutAction() {
    killPushBannarOutDateTimer();
    savePushBannarInfo(false);
    postRefreshToolBarBannarInfoNoitfy();
}
