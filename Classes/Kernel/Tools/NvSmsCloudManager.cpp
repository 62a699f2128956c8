// The catalogue, the category and template requests and the merges of their replies.
#include "Classes/Kernel/Tools/NvSmsCloudManager.h"

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Tools/NvCloudMessageUtil.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/KeyedUnarchiver.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Singletons.h"

namespace {

// Ends a request and empties its slot; a null slot is left alone. The delegate is cleared before
// the cancel so that cancelling cannot call back into the manager as a failed request.
void drop(std::shared_ptr<pf::net::HttpRequest>& request) {
    if (!request) return;
    request->setDelegate({});
    request->cancel();
    request.reset();
}

}  // namespace

NvSmsCloudManager& NvSmsCloudManager::shareInstance() { return pf::Singletons::get<NvSmsCloudManager>(); }

NvSmsCloudManager::~NvSmsCloudManager() {
    drop(smsCloudClassUpdateConnection_);
    drop(smsCloudSmsContentUpdateConnection_);
}

// Gives the live catalogue, not a copy, and never null: the load puts an empty catalogue in place
// when nothing could be read.
std::shared_ptr<NvSmsCloudClassesModel> NvSmsCloudManager::getSmsCloudClassModel() {
    maybeLoadSmsCloudClassFromFile();
    return smsCloudClasses_;
}

// Tells whether a catalogue with categories was already in memory, so the call that reads the file
// returns false even when the load succeeds. A catalogue without categories counts as not loaded.
bool NvSmsCloudManager::maybeLoadSmsCloudClassFromFile() {
    if (smsCloudClasses_ && !smsCloudClasses_->smsCloudClasses.empty()) return true;
    loadSmsCloudClassFromFile();
    return false;
}

bool NvSmsCloudManager::loadSmsCloudClassFromFile() {
    NvSmsCloudClassesModel::registerArchiveClass();
    // Without a file the catalogue in memory, if there is one, stays as it is.
    if (const auto path = NvFileManager::fileForSmsCloudData(); path && pf::Files::exists(*path))
        smsCloudClasses_ = pf::KeyedUnarchiver::unarchiveFile(*path).object<NvSmsCloudClassesModel>();
    if (smsCloudClasses_) return true;
    smsCloudClasses_ = std::make_shared<NvSmsCloudClassesModel>();
    return false;
}

bool NvSmsCloudManager::saveSmsCloudClassFromFile() {
    const auto path = NvFileManager::fileForSmsCloudData();
    return path && pf::KeyedArchiver::archiveRootObjectToFile(pf::Value(getSmsCloudClassModel()), *path);
}

bool NvSmsCloudManager::deleteSmsCloudClassFileData() {
    const auto path = NvFileManager::fileForSmsCloudData();
    return path && pf::Files::exists(*path) && pf::Files::remove(*path);
}

std::shared_ptr<NvSmsCloudClassModel> NvSmsCloudManager::classModelWithClassID(int classId) {
    for (const auto& c : getSmsCloudClassModel()->smsCloudClasses)
        if (c->classid == classId) return c;
    return nullptr;
}

// Both caches are read from their files again at the next access. Running requests are not
// touched; their replies are merged into the reloaded catalogue.
void NvSmsCloudManager::releaseMemory() {
    iFavorModel_.reset();
    smsCloudClasses_.reset();
}

std::shared_ptr<pf::net::HttpRequest> NvSmsCloudManager::startRequest(const pf::Data& body) {
    auto request = pf::net::HttpRequest::requestWithURL(pf::Settings::string("StatisticsServerURL"));
    request->setRequestMethod("POST");
    request->setTimeOutSeconds(kTimeOutSeconds);
    request->appendPostData(body);
    request->setDelegate(sharedAs<NvSmsCloudManager>());
    request->startAsynchronous();
    return request;
}

void NvSmsCloudManager::requestSmsCloudClassUpdateCheck() {
    // A running check is dropped before the new one starts, so its late reply cannot be merged.
    drop(smsCloudClassUpdateConnection_);
    const int vertime = getSmsCloudClassModel()->vertime;
    smsCloudClassUpdateConnection_ = startRequest(NvCloudMessageUtil::requestDataForSmsCategoryWithLastVertime(vertime));
}

void NvSmsCloudManager::requestSmsCloudSmsContentUpdateCheckWithClassIndexWithMode(size_t index, bool more) {
    const auto& classes = getSmsCloudClassModel()->smsCloudClasses;
    if (index >= classes.size()) return;
    const std::shared_ptr<NvSmsCloudClassModel> model = classes[index];
    // Held back silently, without a notification, and before the running request is dropped, so a
    // refresh that comes too early disturbs nothing. With a last reply at 10000, a refresh at
    // 17199 returns here and one at 17200 goes out.
    if (!more && pf::Clock::wallTime() - model->lastRequestTime < kRefreshPeriod) return;
    drop(smsCloudSmsContentUpdateConnection_);
    // Remembered for the reply, whose handler chooses between appending and replacing by it. One
    // flag is enough because a single template request runs at a time.
    isMoreUpdate_ = more;
    // The next page is asked for from the last cached template, a refresh from the first, and 0
    // stands for an empty cache. With cached ids 50, 42 and 31, the next page sends 31 and a
    // refresh sends 50.
    int beginId = 0;
    if (!model->smsContentModels.empty())
        beginId = (more ? model->smsContentModels.back() : model->smsContentModels.front())->smsid;
    smsCloudSmsContentUpdateConnection_ = startRequest(
        NvCloudMessageUtil::requestDataForSmsContentWithCmdIsMoreWithClassIDWithBeginIDWithVertimeWithNeedNum(
            more, model->classid, beginId, model->vertime, kPageSize));
}

// Finds the position of the category and passes it on; an id that is not in the catalogue sends
// nothing.
void NvSmsCloudManager::requestSmsCloudSmsContentUpdateCheckWithClassIDWithMode(int classId, bool more) {
    const auto& classes = getSmsCloudClassModel()->smsCloudClasses;
    for (size_t i = 0; i < classes.size(); ++i) {
        if (classes[i]->classid != classId) continue;
        requestSmsCloudSmsContentUpdateCheckWithClassIndexWithMode(i, more);
        return;
    }
}

// A reply is matched to its kind by comparing it with the two slots, so one from a request that is
// no longer in a slot is ignored.
void NvSmsCloudManager::requestFinished(const std::shared_ptr<pf::net::HttpRequest>& request) {
    if (request == smsCloudClassUpdateConnection_) finishClassRequest(request, false);
    if (request == smsCloudSmsContentUpdateConnection_) finishSmsRequest(request, false);
}

void NvSmsCloudManager::requestFailed(const std::shared_ptr<pf::net::HttpRequest>& request) {
    if (request == smsCloudClassUpdateConnection_) finishClassRequest(request, true);
    if (request == smsCloudSmsContentUpdateConnection_) finishSmsRequest(request, true);
}

// The status is not looked at: a body that does not decipher parses to nothing.
void NvSmsCloudManager::finishClassRequest(const std::shared_ptr<pf::net::HttpRequest>& request, bool failed) {
    // Emptied before the reply is handled, so that isUpdatingClasses() is already false when
    // observers are notified and they may start another check.
    smsCloudClassUpdateConnection_.reset();
    // Taken before the merge, to tell afterwards whether the handler has changed the version and
    // so posted the notification itself. With version 5 cached, a merged reply of version 7 is
    // announced by the handler, while a reply of version 5 is announced here.
    const int before = getSmsCloudClassModel()->vertime;
    const bool read = !failed && handleSmsCloudClassWithResponseInfo(
                                     NvCloudMessageUtil::responseDataForSmsCategory(request->responseData()));
    // Told when nothing changed or the update failed too, so a screen waiting for it stops.
    if (!read || getSmsCloudClassModel()->vertime == before)
        pf::NotificationCenter::defaultCenter().postNotification(kHasChangedNotification);
}

// A failed request and a reply that cannot be used both end in kRequestFailedNotification, the
// first directly and the second through the reply handler.
void NvSmsCloudManager::finishSmsRequest(const std::shared_ptr<pf::net::HttpRequest>& request, bool failed) {
    smsCloudSmsContentUpdateConnection_.reset();
    if (failed)
        handleSmsCloudSmsWithResponseInfoFailed();
    else
        handleSmsCloudSmsWithResponseInfo(NvCloudMessageUtil::responseDataForSmsContent(request->responseData()));
}

// Merges a category reply into the catalogue. The result says whether the reply could be read, so
// it is true for an unchanged version as well, in which case nothing is saved or posted here.
bool NvSmsCloudManager::handleSmsCloudClassWithResponseInfo(const std::optional<pf::Dict>& info) {
    if (!info || info->size() < 2) return false;
    auto catalogue = getSmsCloudClassModel();
    const int vertime = int((*info)[NvCloudMessageUtil::kCategoryVertime].toInt());
    if (vertime == catalogue->vertime) return true;
    catalogue->lastRequestTime = pf::Clock::wallTime();
    // Built in the order of the reply. A cached category that the reply leaves out disappears
    // together with its templates.
    std::vector<std::shared_ptr<NvSmsCloudClassModel>> merged;
    const pf::Value& reply = (*info)[NvCloudMessageUtil::kCategoryClasses];
    for (const pf::Value& v : reply.isArray() ? reply.asArray() : pf::Array{}) {
        auto fresh = v.object<NvSmsCloudClassModel>();
        if (!fresh) continue;
        std::shared_ptr<NvSmsCloudClassModel> cached;
        for (const auto& c : catalogue->smsCloudClasses)
            if (c->isEqual(*fresh)) {
                cached = c;
                break;
            }
        if (cached) {
            // The cached templates and their version stay; a category whose templates changed
            // on the server is refreshed at its next opening.
            fresh->smsContentModels = cached->smsContentModels;
            // Time 0 lifts the refresh limit, while the old version is kept to show that the
            // templates are outdated. If the cache has version 3 and the reply says 4, the
            // category keeps 3 with time 0; the next refresh goes out at once, and a template
            // reply of version 4 then replaces the list.
            fresh->lastRequestTime = fresh->vertime == cached->vertime ? cached->lastRequestTime : 0;
            fresh->vertime = cached->vertime;
        } else {
            // The version in the reply is set aside because no templates are cached yet; with 0
            // here, a first template reply of any other version fills the list.
            fresh->vertime = 0;
            fresh->lastRequestTime = 0;
        }
        maybeDownloadClassImg(fresh);
        merged.push_back(std::move(fresh));
    }
    // The merged list holds new category objects, so category pointers obtained earlier no longer
    // belong to the catalogue. List and version are set before the save and the notification, so
    // that both see the merged state.
    catalogue->smsCloudClasses = std::move(merged);
    catalogue->vertime = vertime;
    saveSmsCloudClassFromFile();
    pf::NotificationCenter::defaultCenter().postNotification(kHasChangedNotification);
    return true;
}

// Merges a page or a refresh of templates into its category. The failure handler returns true, so
// its negation makes this method return false after the failure has been announced.
bool NvSmsCloudManager::handleSmsCloudSmsWithResponseInfo(const std::optional<pf::Dict>& info) {
    if (!info || info->size() < 3) return !handleSmsCloudSmsWithResponseInfoFailed();
    const auto model = classModelWithClassID(int((*info)[NvCloudMessageUtil::kSmsClassID].toInt()));
    // The category may have left the catalogue through an update that arrived while the request
    // was running.
    if (!model) return !handleSmsCloudSmsWithResponseInfoFailed();
    const int vertime = int((*info)[NvCloudMessageUtil::kSmsVertime].toInt());
    const pf::Value& stored = (*info)[NvCloudMessageUtil::kSmsInfoes];
    const pf::Array replied = stored.isArray() ? stored.asArray() : pf::Array{};
    std::vector<std::shared_ptr<NvSmsCloudSmsContentModel>> smses;
    for (const pf::Value& v : replied)
        if (auto sms = v.object<NvSmsCloudSmsContentModel>()) smses.push_back(std::move(sms));
    if (isMoreUpdate_) {
        for (const auto& sms : smses) {
            bool known = false;
            // Compared with the growing list, so a template that occurs twice in the same reply is
            // added once.
            for (const auto& c : model->smsContentModels) known = known || c->isEqual(*sms);
            if (!known) model->smsContentModels.push_back(sms);
        }
    } else {
        // An equal version keeps the cached list with the further pages already loaded; a
        // different one replaces all of it. Only this branch sets version and time, so loading
        // further pages does not put off the next refresh.
        if (model->vertime != vertime) model->smsContentModels = smses;
        model->vertime = vertime;
        model->lastRequestTime = pf::Clock::wallTime();
    }
    saveSmsCloudClassFromFile();
    // Observers get the elements as replied, including templates that were already known, and not
    // just those added to the cache.
    pf::NotificationCenter::defaultCenter().postNotification(kSmsHasChangedNotification, {},
                                                             pf::Dict{{"smsContent", replied}, {"isMore", isMoreUpdate_}});
    return true;
}

bool NvSmsCloudManager::handleSmsCloudSmsWithResponseInfoFailed() {
    pf::NotificationCenter::defaultCenter().postNotification(kRequestFailedNotification);
    return true;
}
