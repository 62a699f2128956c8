#include "Classes/UI/UIBase/Widget/NSFileLog.h"

#include <gtest/gtest.h>

#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Platform/Core/Files.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Window.h"
#include "Platform/UI/testing/UITesting.h"

namespace {

namespace t = pf::ui::testing;

struct CountingDelegate : NvApplicationDelegate {
    std::shared_ptr<pf::ui::Window> window() const override { return nullptr; }
    std::shared_ptr<NvTabViewController> tab() const override { return nullptr; }
    void setWindowKeyAndVisible() override { ++calls; }
    void showVuziDuziViewControllerExpressRecord(const std::string&,
                                                 const std::shared_ptr<VellABExpressRecord>&) override {}
    int calls = 0;
};

TEST(NSFileLogTest, TheWindowShowsTheFileAndItsButtonEmptiesIt) {
    auto& log = NSFileLog::getinstance();
    ASSERT_TRUE(pf::Files::exists(log.filepath()));
    log.NSFileWriteString("not written");
    EXPECT_EQ(pf::Files::read(log.filepath())->size(), 0u);

    log.NSFileReadString();  // an empty file: an empty scroll area and the button
    ASSERT_TRUE(log.bgWindow());
    EXPECT_TRUE(log.bgWindow()->isKeyWindow());
    EXPECT_EQ(log.bgWindow()->frame().origin.y, 64);
    EXPECT_TRUE(t::findViewOfClass<pf::ui::ScrollView>(log.bgWindow().get()));
    ASSERT_TRUE(log.deleteButton());

    pf::Files::writeAtomically(log.filepath(), pf::Data{'a', 'b'});
    t::tap(*log.deleteButton());
    EXPECT_TRUE(pf::Files::exists(log.filepath()));
    EXPECT_EQ(pf::Files::read(log.filepath())->size(), 0u);
    EXPECT_EQ(log.deleteButton()->titleForState(pf::ui::ControlState::Normal), NSFileLog::kDeletedTitle);
}

TEST(NSFileLogTest, ClosingWithoutAWindowAsksNothingOfTheDelegate) {
    auto delegate = std::make_shared<CountingDelegate>();
    pf::ui::Application::sharedApplication().setDelegate(delegate);
    auto& log = NSFileLog::getinstance();
    log.removeFromWind();
    EXPECT_EQ(delegate->calls, 1);  // the hidden window made at start
    log.removeFromWind();
    EXPECT_EQ(delegate->calls, 1);
    NSFileLog::NSFileDelete();
    EXPECT_FALSE(pf::Files::exists(log.filepath()));
}

}  // namespace
