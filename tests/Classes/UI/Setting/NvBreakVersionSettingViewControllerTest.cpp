// The jailbreak edition's switches and their property list in the documents folder.
#include "Classes/UI/Setting/NvBreakVersionSettingViewController.h"

#include <fstream>

#include "Platform/Core/Files.h"
#include "Platform/Core/HomeFolder.h"
#include "Platform/Core/PropertyList.h"
#include "tests/Classes/UI/Setting/SettingPagesFixture.h"

namespace {

using namespace settingpages;
using Page = NvBreakVersionSettingViewController;

class BreakVersionTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        ASSERT_TRUE(pf::HomeFolder::prepare());
    }
    static std::string path() { return pf::HomeFolder::documents() + "/" + Page::kConfigFileName; }
    static void store(const pf::Dict& values) {
        ASSERT_TRUE(pf::PropertyList::writeFile(path(), pf::Value(values), pf::PropertyList::Format::Xml));
    }
    static pf::Value stored() { return pf::PropertyList::readFile(path()).value_or(pf::Value()); }
    std::shared_ptr<Page> open() {
        page = push(std::make_shared<Page>());
        return page;
    }
    bool shownOn(int section) { return page->switchInSection(section)->isOn(); }
    std::shared_ptr<Page> page;
};

TEST_F(BreakVersionTest, TheFirstOpeningWritesBothDefaultsAndShowsBothOn) {
    ASSERT_FALSE(pf::Files::exists(path()));
    open();
    EXPECT_EQ(page->title(), "完整版设置");
    EXPECT_EQ(stored(), pf::Value(pf::Dict{{"IsShowLocationView", "YES"}, {"IsOpenDialVibrate", "YES"}}));
    ASSERT_EQ(page->listTableData().size(), 2u);
    EXPECT_EQ(page->listTableData()[0]->reuseIdentifier(), "ShowLocationSwitch");
    EXPECT_EQ(page->listTableData()[0]->textLabel()->text(), "来去电显示归宿地");
    EXPECT_EQ(page->listTableData()[1]->reuseIdentifier(), "OpenDialVibrateSwitch");
    EXPECT_EQ(page->listTableData()[1]->textLabel()->text(), "拨打电话接通振动");
    EXPECT_TRUE(shownOn(0));
    EXPECT_TRUE(shownOn(1));
    const auto& toggle = *page->switchInSection(0);
    EXPECT_EQ(toggle.frame().origin.y, 10);
    EXPECT_LE(toggle.convertRectToView(toggle.bounds(), nullptr).maxX(), 312) << "within the grouped row and its border";
    EXPECT_TRUE(t::findViewByText("有人说电话在接通之前，产生的辐射最大；开启此功能，即便听筒不贴着耳朵，也能轻松知道对方已接通"));
    ASSERT_TRUE(screenshot("jailbreak-settings.png"));
}

TEST_F(BreakVersionTest, AnyStoredValueOtherThanYesShowsOffAndAMissingKeyShowsOn) {
    struct Case {
        pf::Dict values;
        bool location, vibrate;
    };
    const Case cases[] = {
        {{{"IsShowLocationView", "NO"}, {"IsOpenDialVibrate", "YES"}}, false, true},
        {{{"IsShowLocationView", "yes"}, {"IsOpenDialVibrate", "maybe"}}, false, false},
        {{{"IsShowLocationView", 1}, {"IsOpenDialVibrate", true}}, false, false},
        {{{"IsOpenDialVibrate", "NO"}}, true, false},
        {{}, true, true},
    };
    for (const Case& c : cases) {
        store(c.values);
        EXPECT_EQ(Page::getSwitchValue(Page::kShowLocationSwitch), c.location) << pf::Value(c.values).description();
        EXPECT_EQ(Page::getSwitchValue(Page::kDialVibrateSwitch), c.vibrate) << pf::Value(c.values).description();
        EXPECT_EQ(stored(), pf::Value(c.values)) << "reading leaves the file as it is";
    }
    // Other switch numbers read as on and change nothing.
    EXPECT_TRUE(Page::getSwitchValue(3));
    Page::setSwitchValueForSwitch(false, 0);
    EXPECT_EQ(stored(), pf::Value(pf::Dict{}));
}

TEST_F(BreakVersionTest, ASwitchChangeRewritesItsKeyAndKeepsTheOther) {
    store({{"IsShowLocationView", "YES"}, {"IsOpenDialVibrate", "NO"}});
    open();
    EXPECT_FALSE(shownOn(1));
    t::tap(*page->switchInSection(0));
    EXPECT_FALSE(shownOn(0));
    EXPECT_EQ(stored(), pf::Value(pf::Dict{{"IsShowLocationView", "NO"}, {"IsOpenDialVibrate", "NO"}}));
    t::tap(*page->switchInSection(1));
    EXPECT_EQ(stored(), pf::Value(pf::Dict{{"IsShowLocationView", "NO"}, {"IsOpenDialVibrate", "YES"}}));
}

TEST_F(BreakVersionTest, AChangeAfterTheFileVanishedOrWentBadIsKeptWithTheOtherDefault) {
    open();
    ASSERT_TRUE(pf::Files::remove(path()));
    t::tap(*page->switchInSection(1));
    EXPECT_EQ(stored(), pf::Value(pf::Dict{{"IsShowLocationView", "YES"}, {"IsOpenDialVibrate", "NO"}}));

    const std::string cut = "<plist><dict><key>IsShow";
    std::ofstream(path(), std::ios::trunc) << cut;
    EXPECT_TRUE(Page::getSwitchValue(Page::kShowLocationSwitch));
    EXPECT_EQ(*pf::Files::read(path()), pf::Data(cut.begin(), cut.end())) << "a bad file is not replaced by reading it";
    t::tap(*page->switchInSection(0));
    EXPECT_EQ(stored(), pf::Value(pf::Dict{{"IsShowLocationView", "NO"}, {"IsOpenDialVibrate", "YES"}}));
}

}  // namespace
