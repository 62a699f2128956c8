#include "Platform/UI/PhoneCallScreen.h"

#include <cmath>
#include <cstdio>

#include "Platform/AddressBook/AddressBook.h"
#include "Platform/AddressBook/Person.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Core/Timer.h"
#include "Platform/Telephony/CallCenter.h"
#include "Platform/Telephony/PhoneSimulator.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Window.h"

namespace pf::ui {

namespace {

std::string digitsOf(const std::string& number) {
    std::string digits;
    for (char c : number)
        if (c >= '0' && c <= '9') digits.push_back(c);
    return digits;
}

// The name the phone's contact store gives the number, compared by its last eleven digits.
std::string nameInContacts(const std::string& number) {
    std::string wanted = digitsOf(number);
    if (wanted.size() > 11) wanted = wanted.substr(wanted.size() - 11);
    if (wanted.empty()) return {};
    auto book = ab::AddressBook::create();
    if (!book) return {};
    for (const auto& person : book->copyArrayOfAllPeople()) {
        const auto phones = person->copyValue(ab::Property::Phone);
        const auto* list = std::get_if<ab::MultiValue>(&phones);
        if (!list) continue;
        for (int i = 0; i < list->count(); ++i) {
            const std::string digits = digitsOf(list->stringAt(i));
            if (digits.size() >= wanted.size() && digits.compare(digits.size() - wanted.size(), wanted.size(), wanted) == 0)
                return person->compositeName();
        }
    }
    return {};
}

std::shared_ptr<Label> line(double y, double height, double size, bool bold) {
    auto label = std::make_shared<Label>(gfx::Rect{20, y, 280, height});
    label->setFont(bold ? gfx::Font::boldSystemFontOfSize(size) : gfx::Font::systemFontOfSize(size));
    label->setTextColor(gfx::Color::whiteColor());
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setBackgroundColor(gfx::Color::clearColor());
    return label;
}

}  // namespace

PhoneCallScreen& PhoneCallScreen::install() {
    auto& screen = Singletons::get<PhoneCallScreen>();
    if (!screen.center_) screen.listen();
    return screen;
}

void PhoneCallScreen::listen() {
    center_ = tel::CallCenter::create();
    std::weak_ptr<PhoneCallScreen> weak = sharedAs<PhoneCallScreen>();
    center_->setCallEventHandler([weak](const std::shared_ptr<tel::Call>& call) {
        const std::string state = call->callState();
        RunLoop::main().post([weak, state] {
            if (auto self = weak.lock()) self->callChanged(state);
        });
    });
    tel::PhoneSimulator::instance().setRefusalHandler([weak](const std::string& number) {
        RunLoop::main().post([weak, number] {
            if (auto self = weak.lock()) self->refused(number);
        });
    });
}

void PhoneCallScreen::callChanged(const std::string& state) {
    auto& phone = tel::PhoneSimulator::instance();
    if (state == tel::kCallStateDisconnected) return hide();
    if (state == tel::kCallStateDialing || state == tel::kCallStateIncoming) {
        show(phone.activeNumber(), state == tel::kCallStateIncoming);
    } else if (state == tel::kCallStateConnected && window_) {
        // The clock restarts with the call, so each second shown is a whole second talked.
        connectedAt_ = Clock::monotonic();
        if (clock_) clock_->invalidate();
        clock_ = Timer::scheduled(1, Action(sharedAs<PhoneCallScreen>(), &PhoneCallScreen::tick), {}, true);
        tick();
    }
}

void PhoneCallScreen::show(const std::string& number, bool incoming) {
    incoming_ = incoming;
    connectedAt_ = -1;
    window_ = std::make_shared<Window>();
    window_->setFrame(Screen::mainScreen().bounds());
    window_->setWindowLevel(WindowLevel::Alert);
    window_->setBackgroundColor(gfx::Color::colorWithRGB255(28, 32, 38, 0.96));
    const std::string name = nameInContacts(number);
    name_ = line(90, 40, 30, true);
    name_->setText(name.empty() ? number : name);
    number_ = line(134, 22, 17, false);
    number_->setText(name.empty() ? "" : number);
    state_ = line(164, 22, 17, false);
    state_->setText(incoming ? "来电" : "正在呼叫…");
    notice_ = line(330, 22, 15, false);
    notice_->setTextColor(gfx::Color::colorWithRGB255(255, 204, 102));
    end_ = std::make_shared<Button>(gfx::Rect{60, 390, 200, 50});
    end_->setBackgroundColor(gfx::Color::colorWithRGB255(220, 50, 50));
    end_->layer().setCornerRadius(25);
    end_->setTitleForState("结束通话", ControlState::Normal);
    end_->setTitleColorForState(gfx::Color::whiteColor(), ControlState::Normal);
    end_->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(20));
    end_->addTargetActionForControlEvents(Action(sharedAs<PhoneCallScreen>(), &PhoneCallScreen::endCall),
                                          ControlEvent::TouchUpInside);
    for (const auto& v : {std::static_pointer_cast<View>(name_), std::static_pointer_cast<View>(number_),
                          std::static_pointer_cast<View>(state_), std::static_pointer_cast<View>(notice_),
                          std::static_pointer_cast<View>(end_)})
        window_->addSubview(v);
    window_->setHidden(false);
    if (clock_) clock_->invalidate();
    clock_ = Timer::scheduled(1, Action(sharedAs<PhoneCallScreen>(), &PhoneCallScreen::tick), {}, true);
}

void PhoneCallScreen::tick() {
    if (!state_ || connectedAt_ < 0) return;
    // Ticks fall on whole seconds of the call; rounding keeps 64.999… from showing as 64.
    const int seconds = int(std::lround(Clock::monotonic() - connectedAt_));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    state_->setText(text);
}

void PhoneCallScreen::refused(const std::string&) {
    if (!notice_) return;
    notice_->setText("通话中，无法再拨打其他号码");
    if (noticeTimer_) noticeTimer_->invalidate();
    std::weak_ptr<Label> label = notice_;
    noticeTimer_ = Timer::scheduled(kNoticeSeconds, [label](Timer&) {
        if (auto l = label.lock()) l->setText("");
    });
}

void PhoneCallScreen::endCall() {
    // As the host's F5: the call ends and the program is active again.
    tel::PhoneSimulator::instance().hangUp();
    Application::sharedApplication().becomeActive();
}

void PhoneCallScreen::hide() {
    if (clock_) clock_->invalidate();
    clock_.reset();
    if (noticeTimer_) noticeTimer_->invalidate();
    noticeTimer_.reset();
    if (window_) window_->setHidden(true);
    window_.reset();
    name_.reset();
    number_.reset();
    state_.reset();
    notice_.reset();
    end_.reset();
}

}  // namespace pf::ui
