// The cloud-store session over the real engine and the loopback login and account servers:
// the record file and its keychain entry, login outcomes, the status answer, counts, logout
// and the result texts.
#include "Classes/UI/Sync/VellOstrelUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Sync/PBAccountCryptUtil.h"
#include "Classes/Kernel/Sync/VellOstrelCommonFunction.h"
#include "Classes/Kernel/Sync/VellOstrelEngineLogRecorder.h"
#include "Classes/Kernel/Sync/VellOstrelEngineSyncStatics.h"
#include "Classes/UI/Sync/VellOstrelUserInfo.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/KeyedUnarchiver.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Security/Keychain.h"
#include "tests/Classes/UI/Sync/SyncLoginScreenRig.h"
#include "tests/support/AddressBookFixture.h"
#include "tests/support/OstrelEngineRig.h"
#include "tests/support/TestEnvironment.h"

namespace {

using ostreltest::LoginReply;
using synctest::kOwn;
using synctest::OwnAccount;
using synctest::OwnCardManager;

std::optional<std::string> keptSession() {
    return pf::sec::Keychain::passwordForService(VellOstrelUtil::kSessionService, VellOstrelUtil::kSessionAccount);
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The file of an earlier version: the same record with its session id inside.
struct EarlierUserInfo : pf::Object, pf::Coding {
    std::string archiveClassName() const override { return VellOstrelUserInfo::kClassName; }
    void encodeWithCoder(pf::KeyedArchiver& c) const override {
        VellOstrelUserInfo::encodeValueForKeyWithCoder("10001", "_account", c);
        c.encode("ismobileaccount", false);
        VellOstrelUserInfo::encodeValueForKeyWithCoder("sid-old", "ostrelsid", c);
    }
    bool initWithCoder(const pf::KeyedUnarchiver&) override { return true; }
};

class VellOstrelUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        VellOstrelEngine::defaultOstrelEngine().setOstrelEngineCallBackMode(2);
        contacts = std::make_shared<OwnCardManager>();
        pf::Singletons::install<ZrContactManager>(contacts);
        pf::Singletons::install<ZrDataCenter>(std::make_shared<OwnAccount>());
    }
    VellOstrelEngine& engine() { return VellOstrelEngine::defaultOstrelEngine(); }
    VellOstrelUtil& util() { return VellOstrelUtil::sharedInstance(); }
    std::string path() { return *util().userInfoFilePath(); }
    void login(const std::string& account, bool mobile = false, std::optional<std::string> areaCode = std::nullopt) {
        util().loginOstrelEngineWithAccountPasswordVerifyCodeOstrelPasswordIsMobileAccountWithAreaCode(
            account, "secret", std::nullopt, std::nullopt, mobile, areaCode);
    }
    bool waitFor(const std::string& entry) {
        const size_t before = log.count(entry);
        return ostreltest::RunUntil([&] { return log.count(entry) > before; });
    }

    ostreltest::ServerRig rig;
    ostreltest::NotificationLog log;
    std::shared_ptr<OwnCardManager> contacts;
};

TEST(VellOstrelUtilTexts, ResultCodesAndSummaries) {
    const std::pair<int, std::string> login[] = {
        {0, "登录成功"},
        {2, "网络错误,请检查网络是否连通."},
        {7, "未知错误,错误码:7"},
        {18, "帐号密码有误,再试下吧"},
        {40, "登录失败,请重试\n错误码:40"},
        {201, "登录失败,请重试"},
        {1004, "通讯录密码错误"},
        {-5, "未知错误,错误码:-5"},
    };
    for (const auto& [code, text] : login) EXPECT_EQ(VellOstrelUtil::loginFailedReason(code), text) << code;
    const std::pair<int, std::string> sync[] = {
        {1, "网络错误,请检查网络是否连通."}, {20002, "未知错误:错误码20002"}, {-32215, "认证失败"},
        {-32212, "本地map文件损坏"},         {-33006, "本地空间不足"},
    };
    for (const auto& [code, text] : sync) EXPECT_EQ(VellOstrelUtil::syncFailedReason(code), text) << code;

    struct Case {
        VellOstrelEngineSyncStatics s;
        bool backup;
        std::string line;
    };
    auto counts = [](int ca, int cm, int cd, int sa, int sm, int sd) {
        VellOstrelEngineSyncStatics s;
        s.clientAdd = ca, s.clientMdf = cm, s.clientDel = cd, s.serverAdd = sa, s.serverMdf = sm, s.serverDel = sd;
        s.clientFail = s.serverFail = 9;  // never shown
        return s;
    };
    const Case cases[] = {
        {counts(0, 0, 0, 3, 0, 2), true, "云端联系人添加:3 删除:2 "},
        {counts(1, 0, 0, 5, 0, 0), true, "本地联系人添加:1 "},
        {counts(0, 4, 0, 0, 0, 0), false, "本地联系人修改:4 "},
        {counts(0, 0, 0, 0, 0, 0), true, "您的本地联系人已全部备份,云端无更新."},
        {counts(0, 0, 0, 0, 0, 0), false, "您的本地联系人无更新."},
    };
    for (const auto& c : cases) EXPECT_EQ(VellOstrelUtil::syncResultMessageWithStaticsIsBackup(c.s, c.backup), c.line);
}

TEST(VellOstrelUtilTexts, TheRecordCipherPairAgrees) {
    const std::vector<std::string> plains = {"1", "10001", "+8613800000000", "中国帐号", std::string(300, 'z')};
    for (const std::string& plain : plains) {
        const auto cipher =
            VellOstrelCommonFunction::TeaEncryptAndLength(reinterpret_cast<const uint8_t*>(plain.data()), int(plain.size()));
        ASSERT_TRUE(cipher);
        EXPECT_NE(std::string(cipher->begin(), cipher->end()), plain);
        const auto back = VellOstrelCommonFunction::TeaDecrypt(cipher);
        ASSERT_TRUE(back);
        EXPECT_EQ(std::string(back->begin(), back->end()), plain);
    }
}

TEST_F(VellOstrelUtilTest, ALoginIsStoredEncipheredWithItsSessionInTheKeychain) {
    rig.account.setLoginKey("key-7");
    login("+8613800000000", true, "+86");
    EXPECT_EQ(util().account(), "+8613800000000");
    EXPECT_EQ(util().mobileNumber(), "13800000000");
    EXPECT_EQ(util().areaCode(), "+86");
    EXPECT_TRUE(pf::UserDefaults::standard().boolean("isLastLoginTypeMobile"));
    EXPECT_FALSE(util().canWeakLogin());
    ASSERT_TRUE(waitFor("LoginSuccess"));
    EXPECT_TRUE(pf::UserDefaults::standard().boolean("hasShowNewMobileAccountSystem"));
    EXPECT_EQ(keptSession(), "key-7");

    const std::string stored = fileText(path());
    for (const char* key : {"_account", "_areacode", "ismobileaccount", "VellOstrelUserInfo"})
        EXPECT_NE(stored.find(key), std::string::npos) << key;
    for (const char* clear : {"ostrelsid", "key-7", "13800000000"}) EXPECT_EQ(stored.find(clear), std::string::npos) << clear;

    // Read back as a new start would.
    util().readLoginInfoFromDisk();
    EXPECT_EQ(util().account(), "+8613800000000");
    EXPECT_EQ(util().areaCode(), "+86");
    EXPECT_TRUE(util().isMobileAccount());
    EXPECT_EQ(util().ostrelSID(), "key-7");
    engine().logout();
    ASSERT_TRUE(util().weakLogin());
    EXPECT_TRUE(engine().isLogon());
    EXPECT_TRUE(engine().isMobileAccount());
    EXPECT_EQ(engine().ostrelSID(), "key-7");
}

TEST_F(VellOstrelUtilTest, AccountShapesAndEmptyStrings) {
    // Not stored yet: only in memory while the login runs.
    login("0085212345678", true, "+852");
    EXPECT_EQ(util().mobileNumber(), "0085212345678");
    login("10001", false, "+86");
    EXPECT_EQ(util().mobileNumber(), std::nullopt);
    EXPECT_EQ(util().areaCode(), std::nullopt);
    ASSERT_TRUE(waitFor("LoginSuccess"));

    EXPECT_TRUE(util().canWeakLogin());

    // An empty session id is not kept: no weak login afterwards.
    rig.server.loginReply = LoginReply(0, "", "");
    login("10001", false, "");
    ASSERT_TRUE(waitFor("LoginSuccess"));
    EXPECT_EQ(fileText(path()).find("_areacode"), std::string::npos);
    util().readLoginInfoFromDisk();
    EXPECT_EQ(util().account(), "10001");
    EXPECT_EQ(util().ostrelSID(), std::nullopt);
    EXPECT_EQ(keptSession(), std::nullopt);
    EXPECT_FALSE(util().canWeakLogin());
    EXPECT_FALSE(util().weakLogin());

    // Empty strings are not stored and read back nil.
    auto record = std::make_shared<VellOstrelUserInfo>();
    record->account = "";
    record->areaCode = "";
    const auto bytes = pf::KeyedArchiver::archivedData(pf::Value(record));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()).find("_account"), std::string::npos);
    const auto back = pf::KeyedUnarchiver::unarchiveData(*bytes).object<VellOstrelUserInfo>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->account, std::nullopt);
    EXPECT_EQ(back->areaCode, std::nullopt);
}

// The record follows what the engine holds after a failed login, now and at the next start: a
// refused login leaves nobody logged on (no silent login of the earlier account later); one lost
// in transport keeps the earlier session in both.
TEST_F(VellOstrelUtilTest, AFailedLoginLeavesTheStateTheEngineHolds) {
    login("10001");
    ASSERT_TRUE(waitFor("LoginSuccess"));
    rig.account.setDrop("mobileLogin");
    login("+8613900000000", true, "+86");
    ASSERT_TRUE(waitFor("LoginFailed 1"));
    EXPECT_TRUE(engine().isLogon());
    EXPECT_EQ(engine().currentLogonAccount(), "10001");
    EXPECT_EQ(util().account(), "10001");
    EXPECT_FALSE(util().isMobileAccount());
    EXPECT_EQ(keptSession(), "sid-42");
    util().readLoginInfoFromDisk();
    EXPECT_TRUE(util().canWeakLogin());

    rig.account.setDrop("mobileLogin", false);
    rig.account.setResult("mobileLogin", 18);
    login("+8613900000000", true, "+86");
    ASSERT_TRUE(waitFor("LoginFailed 18"));
    EXPECT_FALSE(engine().isLogon());
    EXPECT_EQ(util().account(), "+8613900000000");
    EXPECT_EQ(util().ostrelSID(), std::nullopt);
    EXPECT_EQ(keptSession(), std::nullopt);
    // The next start finds nobody to log in.
    testsupport::simulateRelaunch();
    EXPECT_EQ(util().account(), "+8613900000000");
    EXPECT_TRUE(util().isMobileAccount());
    EXPECT_FALSE(util().canWeakLogin());
    EXPECT_FALSE(util().weakLogin());
    EXPECT_FALSE(engine().isLogon());
}

TEST_F(VellOstrelUtilTest, ALoginThatStillNeedsTheSyncPasswordIsKept) {
    rig.server.loginReply = LoginReply(1003, "sid-43");
    login("10003");
    ASSERT_TRUE(waitFor("LoginNeedOstrelPassword"));
    EXPECT_EQ(keptSession(), "sid-43");
    util().readLoginInfoFromDisk();
    EXPECT_EQ(util().account(), "10003");
}

TEST_F(VellOstrelUtilTest, TheServerForgettingTheSessionDropsIt) {
    login("10001");
    ASSERT_TRUE(waitFor("LoginSuccess"));
    rig.account.setResult("loginStatusQuery", 1);
    ASSERT_TRUE(engine().verifyLoginState());
    ASSERT_TRUE(waitFor("LoginStatusQuerySuccess 20003"));
    EXPECT_TRUE(util().canWeakLogin());
    rig.account.setResult("loginStatusQuery", 2);
    ASSERT_TRUE(engine().verifyLoginState());
    ASSERT_TRUE(waitFor("LoginStatusQuerySuccess 20002"));
    EXPECT_FALSE(util().canWeakLogin());
    EXPECT_EQ(keptSession(), std::nullopt);
    util().readLoginInfoFromDisk();
    EXPECT_EQ(util().account(), "10001");
    EXPECT_EQ(util().ostrelSID(), std::nullopt);
}

TEST_F(VellOstrelUtilTest, AnEarlierFileHandsItsSessionToTheKeychainOnce) {
    const std::string file = *VellOstrelEngineConfigUtil::defaultConfigUtil().saveDirection() + "/VellOstrel.user";
    ASSERT_TRUE(pf::KeyedArchiver::archiveRootObjectToFile(pf::Value(std::make_shared<EarlierUserInfo>()), file));
    EXPECT_TRUE(util().canWeakLogin());
    EXPECT_EQ(util().ostrelSID(), "sid-old");
    EXPECT_EQ(keptSession(), "sid-old");
    EXPECT_EQ(fileText(file).find("ostrelsid"), std::string::npos);
    util().readLoginInfoFromDisk();
    EXPECT_EQ(util().account(), "10001");
    EXPECT_EQ(util().ostrelSID(), "sid-old");
}

TEST_F(VellOstrelUtilTest, AFileThatIsNoRecordReadsAsEmpty) {
    const std::string file = *VellOstrelEngineConfigUtil::defaultConfigUtil().saveDirection() + "/VellOstrel.user";
    login("10001");
    ASSERT_TRUE(waitFor("LoginSuccess"));
    const std::string good = fileText(file);
    const std::string notArchive = "not an archive";
    const std::vector<pf::Data> bad = {
        pf::Data(good.begin(), good.begin() + good.size() / 2),
        pf::Data(notArchive.begin(), notArchive.end()),
        *pf::KeyedArchiver::archivedData(pf::Dict{{"_account", "10001"}}),  // no record at its root
    };
    for (const auto& bytes : bad) {
        ASSERT_TRUE(pf::Files::writeAtomically(file, bytes));
        util().readLoginInfoFromDisk();
        EXPECT_EQ(util().account(), std::nullopt);
        EXPECT_FALSE(util().canWeakLogin());
    }
}

TEST_F(VellOstrelUtilTest, CountsAndTheLastBackupDate) {
    testsupport::AddressBookFixture fixture;
    fixture.addNumbered(3, 1);
    ASSERT_TRUE(fixture.save());
    util().requeryLocalContanctsTotalCount();
    EXPECT_EQ(util().localTotalContactsCount(), 3);
    EXPECT_FALSE(util().clientStatics());
    engine().startQueryLocalTotalCount();
    ASSERT_TRUE(waitFor("QueryUtilLocalResult"));
    ASSERT_TRUE(util().clientStatics());
    EXPECT_EQ(util().clientStatics(),
              log.infos.back()[kNotificationOstrelEngineStatiesKey].object<VellOstrelEngineSyncStatics>());

    login("10001");
    ASSERT_TRUE(waitFor("LoginSuccess"));
    auto& defaults = pf::UserDefaults::standard();
    ASSERT_TRUE(engine().startOstrelEngineWithSyncTypeWithMode(0, 203));
    ASSERT_TRUE(waitFor("SyncSuccess"));
    ASSERT_TRUE(defaults.object("LAST_BACKUP_DATE").isDate());
    const pf::Date earlier{1000};
    defaults.set("LAST_BACKUP_DATE", earlier);
    fixture.addNumbered(1, 1);
    ASSERT_TRUE(fixture.save());
    ASSERT_TRUE(engine().startOstrelEngineWithSyncTypeWithMode(0, 213));
    ASSERT_TRUE(waitFor("SyncSuccess"));
    EXPECT_EQ(defaults.object("LAST_BACKUP_DATE").asDate(), earlier);
    EXPECT_EQ(util().localTotalContactsCount(), int32_t(fixture.book()->copyArrayOfAllPeople().size()));
}

TEST_F(VellOstrelUtilTest, LogoutClearsEveryTraceButTheLocalCount) {
    auto card = std::make_shared<BusinessCardDTO>();
    card->setMobile(kOwn);
    card->setValueForType({"10001", "20002"}, 3);
    card->setValueForType({"a@b.c"}, 4);
    contacts->card = card;
    auto& defaults = pf::UserDefaults::standard();
    defaults.set(PBAccountCryptUtil::kUserNameKey, "10001");
    ASSERT_TRUE(pf::sec::Keychain::setPassword("old pw", PBAccountCryptUtil::kPasswordService, "10001"));
    defaults.set(PBAccountCryptUtil::kPasswordKey, *PBAccountCryptUtil::encodeKeys("older pw"));
    login("10001");
    ASSERT_TRUE(waitFor("LoginSuccess"));
    defaults.set("isLastLoginTypeMobile", true);
    defaults.set("LAST_BACKUP_DATE", pf::Date{1000});
    auto& history = VellOstrelEngineLogRecorder::sharedInstance();
    ASSERT_TRUE(history.addRecordOnUINStateTotalFluxAddCountDeleteCountModifyCountFaildCount("10001", 0, 1, 1, 0, 0, 0));
    ASSERT_TRUE(history.addRecordOnUINStateTotalFluxAddCountDeleteCountModifyCountFaildCount("10009", 0, 1, 1, 0, 0, 0));
    const std::string dir = *VellOstrelEngineConfigUtil::defaultConfigUtil().saveDirection();
    ASSERT_TRUE(pf::Files::writeAtomically(dir + "/10001.map", pf::Data{1}));
    engine().startQueryLocalTotalCount();
    ASSERT_TRUE(waitFor("QueryUtilLocalResult"));
    const int32_t local = util().localTotalContactsCount();

    util().logout();
    ASSERT_EQ(contacts->uploads.size(), 1u);
    EXPECT_EQ(contacts->uploads[0]->getStringForType(3), "20002");
    EXPECT_EQ(contacts->uploads[0]->getStringForType(4), "a@b.c");
    EXPECT_FALSE(defaults.contains(PBAccountCryptUtil::kUserNameKey));
    EXPECT_FALSE(defaults.contains(PBAccountCryptUtil::kPasswordKey));
    EXPECT_EQ(pf::sec::Keychain::passwordForService(PBAccountCryptUtil::kPasswordService, "10001"), std::nullopt);
    EXPECT_TRUE(history.getAllRecordOnUIN("10001")->empty());
    EXPECT_EQ(history.getAllRecordOnUIN("10009")->size(), 1u);
    EXPECT_FALSE(engine().isLogon());
    EXPECT_FALSE(util().clientStatics());
    EXPECT_FALSE(std::filesystem::exists(dir + "/10001.map"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/VellOstrel.user"));
    EXPECT_EQ(keptSession(), std::nullopt);
    EXPECT_EQ(util().account(), std::nullopt);
    EXPECT_FALSE(util().canWeakLogin());
    EXPECT_EQ(util().localTotalContactsCount(), local);
    EXPECT_TRUE(defaults.boolean("isLastLoginTypeMobile"));
    EXPECT_TRUE(defaults.boolean("hasShowNewMobileAccountSystem"));
    EXPECT_EQ(defaults.object("LAST_BACKUP_DATE").asDate(), pf::Date{1000});

    // Again, with nobody logged on and no card: nothing left to do.
    contacts->card = nullptr;
    util().logout();
    EXPECT_EQ(contacts->uploads.size(), 1u);
    EXPECT_FALSE(util().canWeakLogin());
}

}  // namespace
