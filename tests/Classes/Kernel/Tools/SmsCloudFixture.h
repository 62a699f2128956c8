// The SMS template cloud under test: an account folder, the manual clock, the manager's
// notifications recorded, and builders of models and of server replies.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Tools/CategoryResponse.h"
#include "Classes/Kernel/Tools/NvCloudMessageUtil.h"
#include "Classes/Kernel/Tools/NvSmsCloudManager.h"
#include "Classes/Kernel/Tools/SMSResponse.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "tests/support/StatisticsServer.h"

namespace smscloudtest {

// Template 3 gets the text "t3" here but "s3" in smsReply, so the text tells a cached template
// from a replied one. An empty text means the default.
inline std::shared_ptr<NvSmsCloudSmsContentModel> sms(int id, const std::string& text = "") {
    auto s = std::make_shared<NvSmsCloudSmsContentModel>();
    s->smsid = id;
    s->sms = text.empty() ? "t" + std::to_string(id) : text;
    return s;
}

// A category as it would lie in the cache. Its name is "c1" for id 1, unlike the name that
// categoryInfo gives, and a last request time of 0 leaves a refresh due.
inline std::shared_ptr<NvSmsCloudClassModel> category(int id, int vertime, std::vector<int> smsIds = {},
                                                     double lastRequestTime = 0) {
    auto c = std::make_shared<NvSmsCloudClassModel>();
    c->classid = id;
    c->name = "c" + std::to_string(id);
    c->vertime = vertime;
    c->lastRequestTime = lastRequestTime;
    for (int s : smsIds) c->smsContentModels.push_back(sms(s));
    return c;
}

inline std::vector<int> idsOf(const std::vector<std::shared_ptr<NvSmsCloudSmsContentModel>>& smses) {
    std::vector<int> ids;
    for (const auto& s : smses) ids.push_back(s->smsid);
    return ids;
}

// A category as the server describes it. Without a picture address there is nothing to download.
inline VELLOSTREL::CategoryInfo categoryInfo(int id, int vertime, const std::string& picUrl = "") {
    VELLOSTREL::CategoryInfo info;
    info.classid = id;
    info.name = "分类" + std::to_string(id);
    info.vertime = vertime;
    info.picUrl = picUrl;
    return info;
}

// This version belongs to the catalogue as a whole and is separate from the version inside each
// category.
inline VELLOSTREL::CategoryResponse categoryReply(int vertime, std::vector<VELLOSTREL::CategoryInfo> classes) {
    VELLOSTREL::CategoryResponse r;
    r.vertime = vertime;
    r.classes = std::move(classes);
    return r;
}

inline VELLOSTREL::SMSResponse smsReply(int classId, int vertime, std::vector<int> ids) {
    VELLOSTREL::SMSResponse r;
    r.classID = classId;
    r.vertime = vertime;
    for (int id : ids) {
        VELLOSTREL::SMSInfo info;
        info.smsid = id;
        info.sms = "s" + std::to_string(id);
        // Keeps the stars between 0 and 5: id 11 gives 5 and id 12 gives 0.
        info.star = id % 6;
        r.smses.push_back(info);
    }
    return r;
}

// A reply body as the server sends it.
template <class T>
pf::Data replyBody(const std::string& function, const std::string& attribute, const T& record) {
    const auto a = testsupport::StatisticsServer::replyPacket(function, attribute, record);
    return pf::Data(a.body.begin(), a.body.end());
}

// The notifications the manager posted, in order.
struct Heard : pf::Object {
    // Keeps a copy of the notification, so its userInfo can be read after the post is over.
    void on(const pf::Notification& n) { notes.push_back(n); }
    // Counts one name, while notes.size() counts the three names together.
    int count(const std::string& name) const {
        int c = 0;
        for (const auto& n : notes) c += n.name == name;
        return c;
    }
    std::vector<pf::Notification> notes;
};

class SmsCloudTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        NvFileManager::setUinSource([] { return std::optional<std::string>("10001"); });
        NvFileManager::initUserDir();
        auto& nc = pf::NotificationCenter::defaultCenter();
        // The three names share one recorder, so notes also shows the order between different
        // kinds of notification.
        for (const char* name : {NvSmsCloudManager::kHasChangedNotification, NvSmsCloudManager::kSmsHasChangedNotification,
                                 NvSmsCloudManager::kRequestFailedNotification})
            nc.addObserver(heard, &Heard::on, name);
    }
    void TearDown() override { NvFileManager::setUinSource(nullptr); }

    static NvSmsCloudManager& manager() { return NvSmsCloudManager::shareInstance(); }
    // Asked for anew on each call instead of being kept, so the helpers still work after the
    // singletons are reset or the memory is released.
    static std::shared_ptr<NvSmsCloudClassesModel> catalogue() { return manager().getSmsCloudClassModel(); }
    // Installs a catalogue as if it had been merged before.
    static void cache(int vertime, std::vector<std::shared_ptr<NvSmsCloudClassModel>> classes) {
        // Changes the manager's own catalogue object in place and writes nothing to disk itself.
        // The previous categories are dropped.
        auto c = catalogue();
        c->vertime = vertime;
        c->smsCloudClasses = std::move(classes);
    }
    static std::vector<int> classIds() {
        std::vector<int> ids;
        for (const auto& c : catalogue()->smsCloudClasses) ids.push_back(c->classid);
        return ids;
    }
    // Waits until n notifications of this name have been heard since the recorder was last
    // cleared, not n further ones. Returns false when the time runs out.
    bool waitFor(const std::string& name, int n, double seconds = 10) {
        return pf::RunLoop::main().runUntil([&] { return heard->count(name) >= n; }, seconds);
    }

    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
};

}  // namespace smscloudtest
