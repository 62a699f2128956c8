// The card-exchange screen pushed onto a navigation stack over the real contact manager and
// data centre (the history on the home folder's SQLite store), a request engine that records
// what is sent, the simulated positioning service and the shared accelerometer, on the
// manual clock.
#pragma once

#include <gtest/gtest.h>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/UI/Contacts/NvBumpBasketView.h"
#include "Classes/UI/Contacts/NvBumpCardView.h"
#include "Classes/UI/Contacts/NvBumpController.h"
#include "Classes/UI/Contacts/NvBumpRecvController.h"
#include "Platform/Audio/SystemSounds.h"
#include "Platform/Core/Settings.h"
#include "Platform/UI/Accelerometer.h"
#include "tests/Classes/UI/Contacts/ContactScreensFixture.h"

class BumpTest : public ContactScreensTest {
protected:
    static constexpr const char* kOwn = "13800138000";

    void SetUp() override {
        ContactScreensTest::SetUp();
        engine = testsupport::MessagingFakes::installProtocolEngine();
        ZrDataCenter::initData();
        ZrDataCenter::GetInstance().setMobile(std::string(kOwn));
        NvFileManager::initUserDir();
        contacts->addSelfWithMobile(card(kOwn, "我自己", "字节跳跃科技", "工程师"), kOwn);
        pf::Settings::set("LocationLatitude", 39.9876549);
        pf::Settings::set("LocationLongitude", -116.4000009);
        pf::Settings::set("LocationAccuracy", 50.0);
    }
    static std::shared_ptr<BusinessCardDTO> card(const std::string& number, const std::string& nickname,
                                                 const std::string& company = "", const std::string& title = "") {
        auto c = std::make_shared<BusinessCardDTO>();
        c->setMobile(number);
        c->setNickname(nickname);
        if (!company.empty()) c->setValueForType({company}, 10);
        if (!title.empty()) c->setValueForType({title}, 12);
        return c;
    }
    // Address-book people with these numbers, then the screen pushed and located.
    std::shared_ptr<NvBumpController> open(const std::vector<std::string>& numbers = {}, bool locate = true) {
        for (const auto& number : numbers) {
            testsupport::PersonFields person;
            person.firstName = "联系人" + number.substr(number.size() - 2);
            person.phones = {{"mobile", number}};
            fixture.addPerson(person);
        }
        start(false);
        nav = NvNavigationController::withRootViewController(std::make_shared<NvCommonController>());
        window->setRootViewController(nav);
        pf::ui::testing::runUntilIdle();
        screen = std::make_shared<NvBumpController>();
        nav->pushViewControllerAnimated(screen, false);
        if (locate) pf::ui::testing::runUntilIdle();
        return screen;
    }
    static void sample(double x, double y, double z) {
        pf::ui::Accelerometer::sharedAccelerometer().deliverSample(x, y, z);
        pf::ui::testing::runUntilIdle();
    }
    // A strong swing, each one the other way, so that the filtered gravity never catches up.
    void strong() { sample((swings_++ % 2) ? -3.5 : 3.5, 0, -1); }
    int searches() const { return sent("CMD_CSGetNearbyFriends"); }
    int sends() const { return sent("CMD_CSExChangeBusinessCards"); }
    int sent(const std::string& command) const {
        return int(std::count_if(engine->sent.begin(), engine->sent.end(),
                                 [&](const auto& s) { return s.command == command; }));
    }
    void answer(const std::string& event, int code, pf::Value param = {}) {
        contacts->notifyBumpEventResultParamStrResult(event, code, param, code ? " " : "");
        pf::ui::testing::runUntilIdle();
    }
    void nearby(int count) {
        pf::Array cards;
        for (int i = 0; i < count; ++i)
            cards.push_back(pf::Value(card("1390000000" + std::to_string(i), "用户" + std::to_string(i + 1))));
        answer("BUMP_EVNET_NEARBYFRIEND", 0, pf::Value(std::move(cards)));
    }
    static int vibrations() { return pf::audio::SystemSounds::instance().vibrations(); }
    // A drag of the own card upwards by `distance` points over `seconds`.
    void flick(double distance, double seconds) {
        auto& area = *screen->moveScrollView();
        area.delegate()->scrollViewWillBeginDragging(area);
        pf::RunLoop::main().advance(seconds);
        area.setContentOffset({0, distance});
        area.delegate()->scrollViewDidEndDraggingWillDecelerate(area, false);
        pf::ui::testing::runUntilIdle();
    }

    int swings_ = 0;
    std::shared_ptr<testsupport::FakeProtocolEngine> engine;
    std::shared_ptr<NvNavigationController> nav;
    std::shared_ptr<NvBumpController> screen;
};
