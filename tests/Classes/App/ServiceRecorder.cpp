#include "tests/Classes/App/ServiceRecorder.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "Classes/BugReport/CrashReporter.h"
#include "Classes/Kernel/Contacts/VellABSystem.h"
#include "Classes/Kernel/Dialup/DwConfigUpdateEngine.h"
#include "Classes/Kernel/Dialup/VellTelNumLocationMgr.h"
#include "Classes/Kernel/Dialup/ZrIpDailControlCenter.h"
#include "Classes/Kernel/ImProtocol/CIMEngine.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/Message/CSFBigPicSocketManager.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/Kernel/Message/ZrMsgManager.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Classes/Kernel/Sync/VellOstrelEngine.h"
#include "Classes/Kernel/Sync/VellOstrelSyncEnv.h"
#include "Classes/Kernel/Tools/ZrPushbannarManager.h"
#include "Classes/Kernel/Voip/SondeUserManager.h"
#include "Classes/Kernel/Voip/VoipSessionManager.h"
#include "Classes/UI/Sync/VellOstrelUtil.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Singletons.h"

namespace {

std::mutex& lock() {
    static std::mutex m;
    return m;
}
std::vector<std::string>& log() {
    static std::vector<std::string> v;
    return v;
}
void rec(const std::string& call) { ServiceRecorder::record(call); }

ServiceRecorder::Answers& ans() { return ServiceRecorder::answers(); }

struct FakeState : ZrApplicationState {
    bool isactived() const override { return ans().activated; }
    void startUp() override { rec("ZrApplicationState initState"); }
    void setToken(const std::string& token) override { rec("ZrApplicationState setToken " + token); }
    void startNetWork() override { rec("ZrApplicationState startNetWork"); }
    void setBShowTopMsg(bool show) override { rec(std::string("ZrApplicationState setBShowTopMsg ") + (show ? "YES" : "NO")); }
};
struct FakeDataCenter : ZrDataCenter {
    void startUp() override { rec("ZrDataCenter initData"); }
    void doLoadMessageInfo() override { rec("ZrDataCenter doLoadMessageInfo"); }
    int64_t svrid() override { return 77; }
    bool dbCallRecordCallInTelphoneTimeSince1970NameCallType(int id, const std::string& number, int64_t,
                                                             const std::string& name, int type) override {
        rec("ZrDataCenter callRecord " + std::string(id < 0 ? "pseudo" : std::to_string(id)) + " " + number + " " + name +
            " " + std::to_string(type));
        return true;
    }
    void addMessage(const std::shared_ptr<ZrMessageEntity>& m) override {
        rec("ZrDataCenter addMessage " + std::to_string(m->contentType) + " " + m->content + " " + m->mobile + " " +
            std::to_string(m->svrid) + " " + std::to_string(m->flag) + " " + std::to_string(m->state));
    }
};
struct FakeMsgManager : ZrMsgManager {
    void startUp() override { rec("ZrMsgManager initMng"); }
};
struct FakeContactManager : ZrContactManager {
    void clearUnuseImage() override { rec("ZrContactManager clearUnuseImage"); }
    void saveSDDataToFile() override { rec("ZrContactManager saveSDDataToFile"); }
};
struct FakeEngine : ZrProtocolEngine {
    void processSondePushPayload(const std::string& p) override { rec("ZrProtocolEngine processSondePushPayload " + p); }
    void processExPushPayload(const std::string& p) override { rec("ZrProtocolEngine processExPushPayload " + p); }
    void saveRecevieMsgToFile() override { rec("ZrProtocolEngine saveRecevieMsgToFile"); }
};
struct FakeConnection : CIMEngine {
    void DisConnectToHost() override { rec("CIMEngine DisConnectToHost"); }
    int stype() const override { return ans().networkType; }
};
struct FakePictures : CSFBigPicSocketManager {
    void closeSocket() override { rec("CSFBigPicSocketManager closeSocket"); }
};
struct FakeReport : ZrReportManager {
    void startUp() override { rec("ZrReportManager initMgr"); }
    void addDataToReportManagerWithDataTypeTimeInterval(const pf::Value&, const std::string& type, double interval) override {
        rec("ZrReportManager add " + type + " " + std::to_string(int(interval)));
    }
    void saveReportDicToFile() override { rec("ZrReportManager saveReportDicToFile"); }
    bool didEnterBackGroud() const override { return true; }
    void saveSocketLen() override { rec("ZrReportManager saveSocketLen"); }
};
struct FakeCrash : CrashReporter {
    void installUploadAtomatic(const std::string& user, bool upload) override {
        rec("CrashReporter install " + user + (upload ? " YES" : " NO"));
    }
    bool cleanCrashRecord() override {
        rec("CrashReporter cleanCrashRecord");
        return true;
    }
};
struct FakeLocation : VellTelNumLocationMgr {
    void startUp() override { rec("VellTelNumLocationMgr startSystem"); }
};
struct FakeIpDial : ZrIpDailControlCenter {
    void startUp() override { rec("ZrIpDailControlCenter initDailControlCenter"); }
};
struct FakeConfig : DwConfigUpdateEngine {
    bool checkAndUpdateAllConfigFile() override {
        rec("DwConfigUpdateEngine checkAndUpdateAllConfigFile");
        return true;
    }
};
struct FakeVoip : VoipSessionManager {
    void startListeningCall() override { rec("VoipSessionManager startListeningCall"); }
    void hungUpCall() override { rec("VoipSessionManager hungUpCall"); }
    void reqCall(const std::string& number) override { rec("VoipSessionManager reqCall " + number); }
    int _voipStatus() const override { return ans().voipStatus; }
};
struct FakeSonde : SondeUserManager {
    void registerObsrs() override { rec("SondeUserManager registerObsrs"); }
    bool isSondeOnline(const std::string&) const override { return ans().online; }
};
struct FakeSyncEnv : VellOstrelSyncEnv {
    void startUp() override { rec("VellOstrelSyncEnv setupConfig"); }
};
struct FakeOstrel : VellOstrelEngine {
    void setOstrelEngineCallBackMode(int mode) override { rec("VellOstrelEngine setOstrelEngineCallBackMode " + std::to_string(mode)); }
};
struct FakeUtil : VellOstrelUtil {
    void startUp() override {}
    bool canWeakLogin() const override {
        rec("VellOstrelUtil canWeakLogin");
        return false;
    }
    void loginOstrelEngineWithAccountPasswordVerifyCodeOstrelPasswordIsMobileAccountWithAreaCode(
        const std::string& account, const std::string& password, const std::optional<std::string>&,
        const std::optional<std::string>&, bool, const std::optional<std::string>&) override {
        rec("VellOstrelUtil login " + account + " " + password);
    }
};
struct FakeBanners : ZrPushbannarManager {
    void LoadPushBannarInfo() override { rec("ZrPushbannarManager LoadPushBannarInfo"); }
    void savePushBannarInfo(bool stop) override { rec(std::string("ZrPushbannarManager savePushBannarInfo ") + (stop ? "YES" : "NO")); }
};

// The contacts model is no single instance to fake: its start shows as the first load of a
// new running system, which the model announces before startSystem returns.
struct ContactsStart : pf::Object {
    std::weak_ptr<VellABSystem> seen;
    void loaded(const pf::Notification&) {
        auto running = VellABSystem::instance();
        if (!running || running == seen.lock()) return;
        seen = running;
        rec("VellABSystem startSystem");
    }
};

std::shared_ptr<ContactsStart>& contactsStart() {
    static std::shared_ptr<ContactsStart> observer;
    return observer;
}

}  // namespace

ServiceRecorder::Answers& ServiceRecorder::answers() {
    static Answers a;
    return a;
}

void ServiceRecorder::install() {
    clear();
    answers() = Answers();
    pf::Singletons::install<ZrApplicationState>(std::make_shared<FakeState>());
    pf::Singletons::install<ZrDataCenter>(std::make_shared<FakeDataCenter>());
    pf::Singletons::install<ZrMsgManager>(std::make_shared<FakeMsgManager>());
    pf::Singletons::install<ZrContactManager>(std::make_shared<FakeContactManager>());
    pf::Singletons::install<ZrProtocolEngine>(std::make_shared<FakeEngine>());
    pf::Singletons::install<CIMEngine>(std::make_shared<FakeConnection>());
    pf::Singletons::install<CSFBigPicSocketManager>(std::make_shared<FakePictures>());
    pf::Singletons::install<ZrReportManager>(std::make_shared<FakeReport>());
    pf::Singletons::install<CrashReporter>(std::make_shared<FakeCrash>());
    pf::Singletons::install<VellTelNumLocationMgr>(std::make_shared<FakeLocation>());
    pf::Singletons::install<ZrIpDailControlCenter>(std::make_shared<FakeIpDial>());
    pf::Singletons::install<DwConfigUpdateEngine>(std::make_shared<FakeConfig>());
    pf::Singletons::install<VoipSessionManager>(std::make_shared<FakeVoip>());
    pf::Singletons::install<SondeUserManager>(std::make_shared<FakeSonde>());
    pf::Singletons::install<VellOstrelSyncEnv>(std::make_shared<FakeSyncEnv>());
    pf::Singletons::install<VellOstrelEngine>(std::make_shared<FakeOstrel>());
    pf::Singletons::install<VellOstrelUtil>(std::make_shared<FakeUtil>());
    pf::Singletons::install<ZrPushbannarManager>(std::make_shared<FakeBanners>());
    auto& center = pf::NotificationCenter::defaultCenter();
    if (contactsStart()) center.removeObserver(contactsStart().get());
    contactsStart() = std::make_shared<ContactsStart>();
    center.addObserver(contactsStart(), &ContactsStart::loaded, "Notification_UpdateContactList");
}

void ServiceRecorder::record(const std::string& call) {
    std::lock_guard g(lock());
    log().push_back(call);
}

std::vector<std::string> ServiceRecorder::calls() {
    std::lock_guard g(lock());
    return log();
}

void ServiceRecorder::clear() {
    std::lock_guard g(lock());
    log().clear();
}

int ServiceRecorder::count(const std::string& call) {
    auto all = calls();
    return int(std::count(all.begin(), all.end(), call));
}

bool ServiceRecorder::waitFor(const std::string& call, int n) {
    for (int i = 0; i < 500; ++i) {
        if (count(call) >= n) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}
