// A settings page pushed on a navigation stack in the test's window, on the manual clock, and
// screenshots kept when BREVIX_KEEP_SCREENSHOTS names a folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>

#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Files.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Window.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/support/TestEnvironment.h"

namespace settingpages {

namespace t = pf::ui::testing;

// Over another fixture when the page needs its set-up; that fixture starts the manual clock.
template <class Base = ::testing::Test>
class PageTestOver : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        if constexpr (std::is_same_v<Base, ::testing::Test>) pf::Clock::useManual();
        window = t::makeScreen();
    }

    template <class T>
    std::shared_ptr<T> push(std::shared_ptr<T> page) {
        nav = NvNavigationController::withRootViewController(std::make_shared<NvCommonController>());
        window->setRootViewController(nav);
        t::runUntilIdle();
        nav->pushViewControllerAnimated(page, false);
        t::advance(0.5);
        return page;
    }

    // The screen as a picture, saved under the home folder (and kept when asked).
    static std::shared_ptr<pf::gfx::Image> screenshot(const std::string& name) {
        const std::string path = testsupport::homePath() + "/" + name;
        t::advance(0.5);
        if (!t::saveScreenshot(path)) return nullptr;
        if (const char* dir = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
            std::filesystem::copy_file(path, std::string(dir) + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
        // In points, whatever the screen's scale.
        const pf::Data bytes = pf::Files::read(path).value_or(pf::Data{});
        auto plain = pf::gfx::Image::imageWithData(bytes);
        return plain ? pf::gfx::Image::imageWithData(bytes, plain->pixelWidth() / 320.0) : nullptr;
    }

    std::shared_ptr<pf::ui::Window> window;
    std::shared_ptr<NvNavigationController> nav;
};

using PageTest = PageTestOver<>;

}  // namespace settingpages
