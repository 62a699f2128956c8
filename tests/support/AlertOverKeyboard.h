// An alert shown while a field types through the on-screen keyboard: the keyboard goes
// first, the alert's button takes the finger that falls on it and the keys type nowhere.
//
//   testsupport::expectAlertTakesTheFinger("请输入自定义IP号码", *field);
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Platform/UI/AlertView.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/testing/UITesting.h"

namespace testsupport {

inline void expectAlertTakesTheFinger(const std::string& message, pf::ui::TextField& field) {
    namespace t = pf::ui::testing;
    auto alert = t::findViewOfClass<pf::ui::AlertView>();
    ASSERT_TRUE(alert && alert->isVisible());
    EXPECT_EQ(alert->message(), message);
    EXPECT_FALSE(pf::ui::Keyboard::shared().isVisible()) << "the keyboard went first";
    EXPECT_FALSE(field.isFirstResponder());
    t::advance(0.5);
    const std::string typed = field.text();
    t::typeText("5");
    EXPECT_EQ(field.text(), typed) << "no key types into the field behind the alert";
    ASSERT_FALSE(alert->buttons().empty());
    t::tapOnScreen(*alert->buttons().front());
    t::advance(0.5);
    EXPECT_FALSE(alert->isVisible()) << "its button took the finger";
}

}  // namespace testsupport
