// The real messaging contacts and signatures over an account's folders, with the requests they
// send recorded instead of going to a server.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/Message/BusinessCardDtoSig.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrGroupDBObject.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "tests/Classes/Kernel/Message/StoreFixture.h"
#include "tests/support/MessagingFakes.h"

namespace contactstest {

class ContactsTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        if (manualClock) pf::Clock::useManual();
        StoreTest::SetUp();
        NvFileManager::initAppDir();
        NvFileManager::initUserDir();
        engine = testsupport::MessagingFakes::installProtocolEngine();
        observer = std::make_shared<pf::Object>();
    }

    static ZrContactManager& contacts() { return ZrContactManager::GetInstance(); }
    static BusinessCardDtoSig& signatures() { return BusinessCardDtoSig::GetInstance(); }
    static std::shared_ptr<ZrGroupDBObject> table() { return ZrGroupDBObject::GenContactDB(); }

    // The arguments of the requests of that name sent so far.
    std::vector<pf::Value> sentArgs(const std::string& command) const {
        std::vector<pf::Value> out;
        for (const auto& s : engine->sent)
            if (s.command == command) out.push_back(s.arg);
        return out;
    }
    // Counts the notifications of that name and keeps their objects.
    std::vector<pf::Value>& watch(const std::string& name) {
        auto& seen = posted[name];
        pf::NotificationCenter::defaultCenter().addObserver(observer, name, nullptr,
                                                            [&seen](const pf::Notification& n) { seen.push_back(n.object); });
        return seen;
    }
    static void knowUuid(const std::string& tel, const std::string& uuid) {
        signatures().addUuidAndTelPair({pf::Dict{{"tel", tel}, {"uuid", uuid}}});
    }

    // Downloads over loopback keep real time.
    bool manualClock = true;
    std::shared_ptr<testsupport::FakeProtocolEngine> engine;
    std::shared_ptr<pf::Object> observer;
    std::map<std::string, std::vector<pf::Value>> posted;
};

}  // namespace contactstest
