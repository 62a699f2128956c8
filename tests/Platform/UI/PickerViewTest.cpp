#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Core/Clock.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/MenuController.h"
#include "Platform/UI/PickerView.h"
#include "Platform/UI/SearchBar.h"
#include "Platform/UI/TextView.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/support/TestEnvironment.h"

using namespace pf::ui;
using pf::gfx::Rect;
using pf::gfx::Size;
namespace t = pf::ui::testing;

namespace {

// Two wheels, provinces and their cities, as the own-location picker has them.
class Places : public pf::Object, public PickerViewDataSource, public PickerViewDelegate {
public:
    std::vector<std::string> provinces = {"北京", "广东", "浙江"};
    std::vector<std::vector<std::string>> cities = {{"北京"}, {"广州", "深圳", "珠海", "汕头"}, {"杭州", "宁波"}};
    int province = 0;
    std::vector<std::string> selections;
    bool customViews = false;
    int reused = 0;
    double widths[2] = {120, 180};

    int numberOfComponentsInPickerView(PickerView&) override { return 2; }
    int pickerViewNumberOfRowsInComponent(PickerView&, int c) override {
        return c == 0 ? int(provinces.size()) : int(cities[size_t(province)].size());
    }
    double pickerViewWidthForComponent(PickerView&, int c) override { return widths[c]; }
    std::optional<std::string> pickerViewTitleForRowForComponent(PickerView&, int row, int c) override {
        return c == 0 ? provinces[size_t(row)] : cities[size_t(province)][size_t(row)];
    }
    std::shared_ptr<View> pickerViewViewForRowForComponentReusingView(PickerView&, int row, int c,
                                                                      std::shared_ptr<View> reusing) override {
        if (!customViews) return nullptr;
        auto label = std::dynamic_pointer_cast<Label>(reusing);
        if (label) ++reused;
        else label = std::make_shared<Label>(Rect(0, 0, 74, 30));
        label->setText("#" + std::to_string(c) + ":" + std::to_string(row));
        return label;
    }
    void pickerViewDidSelectRowInComponent(PickerView& p, int row, int c) override {
        selections.push_back(std::to_string(c) + ":" + std::to_string(row));
        if (c == 0) {
            province = row;
            p.reloadComponent(1);
            p.selectRowInComponentAnimated(0, 1, true);
        }
    }
};

// A panel under the picker that counts the touches reaching it.
class Panel : public View {
public:
    using View::View;
    int touchesEnded = 0;
    void touchesEndedWithEvent(const TouchSet&, const Event&) override { ++touchesEnded; }
};

class PickerViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        screen = t::makeScreen();
        panel = std::make_shared<Panel>(Rect(0, 0, 320, 416));
        screen->addSubview(panel);
        picker = std::make_shared<PickerView>(Rect(0, 200, 320, 216));
        places = std::make_shared<Places>();
        picker->setDataSource(places);
        picker->setDelegate(places);
        picker->setShowsSelectionIndicator(true);
        panel->addSubview(picker);
        t::runUntilIdle();
    }
    std::shared_ptr<pf::ui::Window> screen;
    std::shared_ptr<Panel> panel;
    std::shared_ptr<PickerView> picker;
    std::shared_ptr<Places> places;
};

TEST_F(PickerViewTest, WheelsTakeTheirShapeFromDataSourceAndDelegate) {
    EXPECT_EQ(picker->numberOfComponents(), 2);
    EXPECT_EQ(picker->numberOfRowsInComponent(0), 3);
    EXPECT_EQ(picker->numberOfRowsInComponent(1), 1);
    EXPECT_EQ(picker->numberOfRowsInComponent(7), 0);
    EXPECT_EQ(picker->rowSizeForComponent(1), (Size{180, PickerView::kDefaultRowHeight}));
    // Centred side by side.
    EXPECT_EQ(picker->rectForComponent(0).x(), 8);
    EXPECT_EQ(picker->rectForComponent(1).x(), 8 + 120 + 4);
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    // The selected row sits in the middle band.
    auto v = picker->viewForRowForComponent(0, 0);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->displayedText(), "北京");
    const Rect r = v->convertRectToView(v->bounds(), picker.get());
    EXPECT_DOUBLE_EQ(r.midY(), 108);
    EXPECT_FALSE(picker->viewForRowForComponent(2, 1));  // no such row
}

TEST_F(PickerViewTest, FingersSelectAndCodeSelectsQuietly) {
    struct Step {
        std::string name;
        std::function<void()> act;
        int province, city;
        std::vector<std::string> heard;
    };
    const std::vector<Step> steps = {
        {"select in code", [&] { picker->selectRowInComponentAnimated(2, 0, false); }, 2, 0, {}},
        {"drag the province wheel back one row", [&] { t::pickRow(*picker, 1, 0); }, 1, 0, {"0:1"}},
        {"drag the city wheel down the list", [&] { t::pickRow(*picker, 3, 1); }, 1, 3, {"1:3"}},
        {"a small nudge settles back", [&] {
             const Rect w = picker->rectForComponent(1);
             t::drag(*picker, {w.midX(), w.midY()}, {w.midX(), w.midY() + 12});
         }, 1, 3, {}},
        {"tap the row below the middle", [&] {
             const Rect w = picker->rectForComponent(0);
             t::tapAt(picker->convertPointToView({w.midX(), w.midY() + 44}, nullptr));
         }, 2, 0, {"0:2"}},
        {"drag far past the end stops at the last row", [&] {
             const Rect w = picker->rectForComponent(1);
             t::drag(*picker, {w.midX(), w.midY()}, {w.midX(), w.midY() - 400});
         }, 2, 1, {"1:1"}},
    };
    for (const auto& s : steps) {
        places->selections.clear();
        s.act();
        EXPECT_EQ(picker->selectedRowInComponent(0), s.province) << s.name;
        EXPECT_EQ(picker->selectedRowInComponent(1), s.city) << s.name;
        EXPECT_EQ(places->selections, s.heard) << s.name;
    }
    // Touches on the wheels stay with the picker; the panel beside them hears its own.
    EXPECT_EQ(panel->touchesEnded, 0);
    t::tapAt({160, 100});
    EXPECT_EQ(panel->touchesEnded, 1);
}

TEST_F(PickerViewTest, CustomRowViewsAreReusedAndReloadKeepsSelections) {
    places->customViews = true;
    picker->reloadAllComponents();
    auto v = picker->viewForRowForComponent(0, 0);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->displayedText(), "#0:0");
    EXPECT_EQ(v->bounds().size, (Size{74, 30}));
    picker->selectRowInComponentAnimated(2, 0, false);
    picker->reloadAllComponents();
    EXPECT_EQ(picker->selectedRowInComponent(0), 2);
    EXPECT_GT(places->reused, 0);
    // Fewer rows after a reload: the selection moves to the last one.
    places->province = 1;
    picker->reloadComponent(1);
    picker->selectRowInComponentAnimated(3, 1, false);
    places->province = 2;
    picker->reloadComponent(1);
    EXPECT_EQ(picker->selectedRowInComponent(1), 1);
    EXPECT_EQ(picker->viewForRowForComponent(1, 1)->displayedText(), "#1:1");
}

TEST_F(PickerViewTest, PickerWithoutDataShowsNothing) {
    auto empty = std::make_shared<PickerView>();
    panel->addSubview(empty);
    t::runUntilIdle();
    EXPECT_EQ(empty->numberOfComponents(), 0);
    EXPECT_EQ(empty->selectedRowInComponent(0), -1);
    empty->selectRowInComponentAnimated(3, 0, true);
    EXPECT_FALSE(t::pickRow(*empty, 0, 0));
    EXPECT_EQ(empty->sizeThatFits(Size()).height, PickerView::kDefaultHeight);
}

TEST_F(PickerViewTest, ScreenshotOfSearchBarTextViewMenuAndPicker) {
    panel->setBackgroundColor(pf::gfx::Color::colorWithRGB255(220, 224, 230));
    auto bar = std::make_shared<SearchBar>(Rect(0, 20, 320, 44));
    bar->setPlaceholder("搜索联系人");
    bar->setShowsCancelButton(true);
    panel->addSubview(bar);
    auto text = std::make_shared<TextView>(Rect(10, 74, 300, 110));
    text->setFont(pf::gfx::Font::fontWithNameSize("Arial", 14));
    text->setText("今天下午三点在公司楼下见面，记得带上资料。\nSee you at three.");
    panel->addSubview(text);
    text->becomeFirstResponder();
    text->setSelectedRange({0, 2});
    auto& menu = MenuController::sharedMenuController();
    menu.setTargetRectInView(text->caretRectForIndex(0), text);
    menu.setMenuVisible(true);
    picker->selectRowInComponentAnimated(1, 0, false);
    t::advance(0.5);
    // Editing with the menu up, then the keyboard gone and the picker in view.
    for (const std::string name : {"search-text-menu", "picker"}) {
        const std::string path = testsupport::homePath() + "/" + name + ".png";
        ASSERT_TRUE(t::saveScreenshot(path));
        auto img = pf::gfx::Image::imageWithContentsOfFile(path);
        ASSERT_TRUE(img);
        EXPECT_EQ(img->pixelWidth(), 640);
        if (const char* keep = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
            std::filesystem::copy_file(path, std::string(keep) + "/" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
        menu.setMenuVisible(false);
        text->resignFirstResponder();
        picker->setFrame(Rect(0, 264, 320, 216));
        t::advance(0.5);
    }
}

}  // namespace
