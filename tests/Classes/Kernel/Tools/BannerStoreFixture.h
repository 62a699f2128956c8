// A banner store written as the manager keeps it, with picture files, on the manual clock.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Common/Util/NvTools/TimeUtils.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Tools/ZrPushbannarManager.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Core/Singletons.h"

namespace bannertest {

struct OwnAccount : ZrDataCenter {
    std::optional<std::string> mobile() const override { return own; }
    bool isTesvarCanUse() const override { return usable; }
    std::optional<std::string> own;
    bool usable = false;
};

struct Refreshes : ZrPushbannarManagerDelegate {
    void NotifyRefreshToolBarBannarInfo() override { ++count; }
    int count = 0;
};

class BannerStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        pf::Singletons::install<ZrDataCenter>(account);
        manager().setPushBannarDelegate(refreshes);
    }

    static ZrPushbannarManager& manager() { return ZrPushbannarManager::GetInstance(); }
    static int64_t now() { return TimeUtils::GetCurUtcTime(); }
    static std::string docs() { return *NvFileManager::docPath(); }
    static std::string storeFile() { return docs() + "/pushBannarInfo"; }
    static std::string imageFolder() { return docs() + "/pushBannarImg"; }

    // A downloaded picture ad; its file exists unless `file` is empty.
    static pf::Dict picture(int seq, int location = 0, int64_t showTime = 0, const std::string& file = "auto") {
        pf::Dict cmd{{"kPushBannarCmdCmdType", 302},         {"kPushBannarCmdSeqID", seq},
                     {"kPushBannarImgAdsPicUrl", "http://127.0.0.1:1/p" + std::to_string(seq) + ".png"},
                     {"kPushBannarImgAdsLinkUrl", "http://link/" + std::to_string(seq)},
                     {"kPushBannarImgAdsLocation", location}, {"kPushBannarImgAdsShowTime", showTime},
                     {"kPushBannarImgAdsTitle", "t" + std::to_string(seq)}};
        if (!file.empty()) {
            const std::string path = imageFolder() + "/" + (file == "auto" ? "1_p" + std::to_string(seq) + ".png" : file);
            pf::Files::createDirectories(imageFolder());
            pf::Files::writeAtomically(path, pf::Data{1, 2, 3});
            cmd["kPushBannarImgAdsLocalUrl"] = path;
        }
        return cmd;
    }
    static pf::Dict condition(int seq, int useBits, int bitflag) {
        return {{"kPushBannarCmdCmdType", 303},
                {"kPushBannarCmdSeqID", seq},
                {"kPushBannarTipConditionUseBits", useBits},
                {"kPushBannarTipConditionBitflag", bitflag}};
    }
    // A banner valid for `life` seconds from now (none: no end time).
    static pf::Dict entry(const std::string& id, std::optional<int64_t> life, pf::Array cmds, int type = 1,
                          bool engross = false) {
        pf::Dict e{{"kPushBannarBaseInfo", id},       {"kPushBannarExcType", type},
                   {"kPushBannarExectime", 0},        {"kPushBannarbEngross", engross},
                   {"kPushBannarTipsTitle", "B" + id}, {"kPushBannarTipsMsg", ""},
                   {"kPushBannarBannarPos", 4301},    {"kPushBannarActType", 0},
                   {"kPushBannarCmdDetail", std::move(cmds)}};
        if (life) e["kPushBannarValidEndTime"] = now() + *life;
        return e;
    }
    static void writeStore(pf::Array entries) {
        ASSERT_TRUE(pf::PropertyList::writeFile(
            storeFile(), pf::Dict{{"kNextTimeUpdateInterVal", 0}, {"kPushBannarInfo", std::move(entries)}},
            pf::PropertyList::Format::Xml));
    }
    static pf::Array storedEntries() {
        auto v = pf::PropertyList::readFile(storeFile());
        return v ? (*v)["kPushBannarInfo"].asArray() : pf::Array{};
    }
    // The sequence ids of the offered pictures, or {-1} for none (nil).
    static std::vector<int> offered(int location) {
        auto pictures = location == 0 ? manager().checkToolBarTopHasPushbannar() : manager().checkCloudMsgHasPushBannar();
        if (!pictures) return {-1};
        std::vector<int> seqs;
        for (const auto& p : *pictures) seqs.push_back(int(p["kBanarSeqID"].toInt()));
        return seqs;
    }

    std::shared_ptr<OwnAccount> account = std::make_shared<OwnAccount>();
    std::shared_ptr<Refreshes> refreshes = std::make_shared<Refreshes>();
};

}  // namespace bannertest
