// Chat cells over a real data centre in the test's home (own number 13800138000, uin 424242),
// the fake contact manager (names by number; head images through cached cards), a key window
// to touch them in, and the manual clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/UI/UIMessage/VellChatViewCell.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/Window.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/Classes/Kernel/Message/StoreFixture.h"
#include "tests/support/MessagingFakes.h"

namespace celltest {

using Entity = std::shared_ptr<ZrMessageEntity>;
using E = ZrMessageEntity;
namespace t = pf::ui::testing;
constexpr const char* kPeer = "13900139000";
constexpr const char* kOwn = storetest::kOwnMobile;

// Notifications of one name, with their objects.
class Seen : public pf::Object {
public:
    static std::shared_ptr<Seen> of(const std::string& name) {
        auto s = std::make_shared<Seen>();
        pf::NotificationCenter::defaultCenter().addObserver(s, name, nullptr,
                                                            [raw = s.get()](const pf::Notification& n) {
                                                                raw->objects.push_back(n.object);
                                                            });
        return s;
    }
    std::vector<pf::Value> objects;
};

class ChatCellTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        StoreTest::SetUp();
        contacts = testsupport::MessagingFakes::installContactManager();
        window = t::makeScreen();
    }

    static Entity message(int type, int flag, int state = 1, const std::string& content = "hi",
                          std::optional<std::string> time = std::nullopt, const std::string& mobile = kPeer) {
        static int64_t next = 5000;
        auto m = storetest::entity(mobile, ++next, flag, state, 1000, type, content);
        m->formatedTime = std::move(time);
        return m;
    }
    static Entity own(int type, const std::string& content = "hi", int state = 1) {
        return message(type, E::kFlagSent, state, content);
    }
    static Entity received(int type, const std::string& content = "hi", int state = 1) {
        return message(type, E::kFlagReceived, state, content);
    }

    // A head picture and a messaging name for the number, through a cached card.
    void giveCard(const std::string& number, const std::string& nickname, bool head = true) {
        auto card = std::make_shared<BusinessCardDTO>();
        card->setMobile(number);
        card->setNickname(nickname);
        if (head) card->avatarImage = testsupport::MessagingFakes::image(44, 44);
        contacts->AddNewContactDto(card);
    }

    // A cell of the content type in the window, `height` points high at y 20, bound and laid out.
    std::shared_ptr<VellChatViewCell> show(const Entity& entity, double height = 200, double y = 20) {
        auto cell = VellChatViewCell::initWithStyleReuseIdentifier(pf::ui::TableViewCellStyle::Default,
                                                                   std::to_string(entity->contentType));
        cell->setFrame({0, y, 320, height});
        window->addSubview(cell);
        bind(*cell, entity);
        return cell;
    }
    static void bind(VellChatViewCell& cell, const Entity& entity) {
        cell.setEntity(entity);
        cell.setNeedsLayout();
        cell.layoutIfNeeded();
    }
    template <class T>
    static std::shared_ptr<T> content(const VellChatViewCell& cell) {
        return std::dynamic_pointer_cast<T>(cell.chatView());
    }

    // A finger put down at a point of a view, and lifted or moved later.
    std::shared_ptr<pf::ui::Touch> touchDown(const pf::ui::View& view, pf::gfx::Point inView) {
        auto touch = std::make_shared<pf::ui::Touch>();
        send(touch, pf::ui::TouchPhase::Began, view.convertPointToView(inView, window.get()));
        return touch;
    }
    void touchMove(const std::shared_ptr<pf::ui::Touch>& touch, pf::gfx::Point inWindow) {
        send(touch, pf::ui::TouchPhase::Moved, inWindow);
    }
    void touchUp(const std::shared_ptr<pf::ui::Touch>& touch) {
        send(touch, pf::ui::TouchPhase::Ended, touch->locationInView(window.get()));
    }
    void send(const std::shared_ptr<pf::ui::Touch>& touch, pf::ui::TouchPhase phase, pf::gfx::Point p) {
        touch->update(phase, p, pf::Clock::monotonic());
        window->sendTouch(touch);
    }

    std::shared_ptr<testsupport::FakeContactManager> contacts;
    std::shared_ptr<pf::ui::Window> window;
};

}  // namespace celltest
