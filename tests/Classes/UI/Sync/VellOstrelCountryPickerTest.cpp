// The calling-code picker over a small list file and over the bundle's own list: line rules,
// sections and index, the choice, the search and its highlighted results.
#include "Classes/UI/Sync/VellOstrelCountryPickerController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "Classes/Kernel/Contacts/NvT9SearchBaseClass.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/UI/Sync/VellOstrelCountryPickerCell.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIBase/Widget/NvSearchBar.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Files.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/support/AddressBookFixture.h"
#include "tests/support/TestEnvironment.h"

using namespace pf::ui;
namespace t = pf::ui::testing;
using Picker = VellOstrelCountryPickerController;

namespace {

// Runs the picker over small lists written into a bundle of the test's own, and once over the
// default bundle, checking the parser, the table, the choice and the search. Lines go through the
// parser into 27 sections: 0 for the common countries, led by six built-in ones, and 1 to 26 for A
// to Z. The search covers the letter sections only. A list must be in place before the picker is
// shown. What the picker tells its delegate is recorded as text and compared.
void keep(const std::string& path, const std::string& name) {
    if (const char* dir = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::string(dir) + "/" + name, std::filesystem::copy_options::overwrite_existing);
}

// Joins code, text and index path into one string, such as "+86 中国(+86) 0/0", so that a whole call
// is compared at once.
struct Choice : VellOstrelCountryPickerDelegate {
    void countrySelectedAndShowStringIndexPath(const std::string& code, const std::string& text, IndexPath p) override {
        chosen.push_back(code + " " + text + " " + std::to_string(p.section) + "/" + std::to_string(p.row));
    }
    std::vector<std::string> chosen;
};

TEST(VellOstrelCountryPickerLines, EachLineParsesByItsRules) {
    // A line needs at least four fields, divided by single blanks or tabs, and the fourth must be
    // one capital letter or a star; further fields are ignored. With a doubled blank an empty
    // field slips in, so "双空  1 2 S" has 2 in fourth place and is dropped. A name with # is cut
    // there and gets no code.
    struct Case {
        const char* line;
        const char* name;  // nullptr: dropped
        // The star gives section 0 and a letter its place in the alphabet: A is 1, D is 4, J is
        // 10.
        int section;
    } cases[] = {
        {"中国 86 11 *", "中国(+86)", 0},
        {"巴西 55 10|11 B", "巴西(+55)", 2},
        {"Australia 61 9 A", "Australia(+61)", 1},  // no longer loses "Aus"
        {"德国 49 10 D extra fields", "德国(+49)", 4},
        {"斐济\t679\t7\tF", "斐济(+679)", 6},
        {"甲#乙 1 2 J", "甲", 10},
        {"三个 1 2", nullptr, 0},
        {"双空  1 2 S", nullptr, 0},
        {"小写 1 2 s", nullptr, 0},
        {"两字 1 2 AB", nullptr, 0},
        {"井号 1 2 #", nullptr, 0},
        {"", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto country = Picker::parseLine(c.line);
        if (!c.name) {
            EXPECT_FALSE(country);
            continue;
        }
        ASSERT_TRUE(country);
        EXPECT_EQ(country->name, c.name);
        EXPECT_EQ(country->section, c.section);
        EXPECT_FALSE(country->builtIn);
    }
    // The code is read back out of the brackets in the shown name, so a name without brackets
    // gives an empty string.
    EXPECT_EQ(Picker::callingCodeOfName("中国(+86)"), "+86");
    EXPECT_EQ(Picker::callingCodeOfName("甲"), "");
    // The text mixes a Windows line end, an empty line and a line with too few fields. Only the
    // first line counts, which makes seven with the six built-in countries. The carriage return
    // must not stick to the B, or the field would no longer be a single letter.
    const auto all = Picker::countriesFromText("巴西 55 11 B\r\n\n坏 1\n");
    ASSERT_EQ(all.size(), 7u);
    EXPECT_TRUE(all[0].builtIn);
    EXPECT_EQ(all[0].name, "中国(+86)");
    EXPECT_EQ(all[5].name, "中国澳门(+853)");
    EXPECT_EQ(all[6].name, "巴西(+55)");
}

class VellOstrelCountryPickerTest : public ::testing::Test {
protected:
    // The fixture is saved before the address book starts, and TearDown closes the book again. If
    // saving fails, the rest of SetUp is skipped, but googletest still calls TearDown.
    void SetUp() override {
        pf::Clock::useManual();
        ASSERT_TRUE(fixture.save());
        VellABAddressBook::startup();
        window = t::makeScreen();
    }
    void TearDown() override { VellABAddressBook::cleanup(); }

    // A bundle of its own holding the list `lines` (nullptr: no list file).
    void useList(const char* lines) {
        const std::string dir = testsupport::homePath() + "/bundle";
        // The directory is made even without a list, so the nullptr case is a real bundle that
        // just lacks the file.
        std::filesystem::create_directories(dir + "/resource/html");
        if (lines) {
            const std::string text = lines;
            ASSERT_TRUE(pf::Files::writeAtomically(dir + "/" + Picker::kListFile, pf::Data(text.begin(), text.end())));
        }
        // The switch comes last, when the list is already written.
        pf::Bundle::setResourcePath(dir);
    }
    // Puts a plain screen under the picker, so the top of the stack tells whether the picker has
    // closed itself. The delegate and the row to select are set before the push. Each call builds
    // a new stack, so one test can show several pickers.
    std::shared_ptr<Picker> show(std::optional<IndexPath> autoSelect = std::nullopt) {
        auto picker = std::make_shared<Picker>();
        picker->setCpdelegate(choice);
        picker->setAutoSelectIndexPath(autoSelect);
        nav = NvNavigationController::withRootViewController(std::make_shared<NvCommonController>());
        window->setRootViewController(nav);
        t::runUntilIdle();
        nav->pushViewControllerAnimated(picker, false);
        t::runUntilIdle();
        return picker;
    }
    // Keeps the order of the entries, since the tests compare the order within a section as well.
    static std::vector<std::string> names(const std::vector<Picker::Entry>& entries) {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(e->name());
        return out;
    }
    // Returns an empty list both when nothing matched and when there is no result array. A test
    // that must tell these apart asks countrysResultArray itself.
    std::vector<std::string> search(Picker& picker, const std::string& text) {
        EXPECT_TRUE(t::searchFor(*picker.searchBar(), text));
        t::runUntilIdle();
        return picker.countrysResultArray() ? names(*picker.countrysResultArray()) : std::vector<std::string>{};
    }

    testsupport::AddressBookFixture fixture;
    std::shared_ptr<Window> window;
    std::shared_ptr<NvNavigationController> nav;
    std::shared_ptr<Choice> choice = std::make_shared<Choice>();
};

// China stands under Z here and is built in as well, so it should show up twice. The line with 999
// belongs to the common section alone, and the last two lines are to be dropped.
constexpr const char* kFixture =
    "中国 86 11 Z\n"
    "巴西 55 11 B\n"
    "Australia 61 9 A\n"
    "阿尔巴尼亚 355 9 A\n"
    "常用国 999 9 *\n"
    "三个字段 1 2\n"
    "双空格  1 2 S\n";

TEST_F(VellOstrelCountryPickerTest, SectionsIndexAndTheChoice) {
    useList(kFixture);
    auto picker = show();
    EXPECT_EQ(picker->title(), "选择国家地区");
    auto& table = *picker->tableView();
    // The line marked with a star comes after the six built-in countries, which keep their fixed
    // order.
    EXPECT_EQ(names(picker->section(0)), (std::vector<std::string>{"中国(+86)", "美国(+1)", "日本(+81)", "中国香港(+852)",
                                                                    "中国台湾(+886)", "中国澳门(+853)", "常用国(+999)"}));
    EXPECT_EQ(names(picker->section(1)), (std::vector<std::string>{"Australia(+61)", "阿尔巴尼亚(+355)"}));
    EXPECT_EQ(names(picker->section(2)), std::vector<std::string>{"巴西(+55)"});
    EXPECT_EQ(names(picker->section(26)), std::vector<std::string>{"中国(+86)"});
    EXPECT_TRUE(picker->section(19).empty()) << "no line with a doubled blank or three fields";
    // The searched entries follow the sections and not the file: China, first in the file, is last
    // here because it is under Z. The common country with 999 is absent.
    EXPECT_EQ(names(picker->countrysSearchArray()),
              (std::vector<std::string>{"Australia(+61)", "阿尔巴尼亚(+355)", "巴西(+55)", "中国(+86)"}));

    // Empty letters count too: one common section and 26 letters make 27. An empty section only
    // loses its header text, as C does below.
    EXPECT_EQ(picker->numberOfSectionsInTableView(table), 27);
    EXPECT_EQ(picker->tableViewTitleForHeaderInSection(table, 0), "常用");
    EXPECT_EQ(picker->tableViewTitleForHeaderInSection(table, 2), "B");
    EXPECT_EQ(picker->tableViewTitleForHeaderInSection(table, 3), "");
    const auto titles = picker->sectionIndexTitlesForTableView(table);
    // The glass comes before the 27 section titles, so a title's index is one more than its
    // section: Z is title 27 and section 26.
    ASSERT_EQ(titles.size(), 28u);
    EXPECT_EQ(titles[0], "{search}");
    EXPECT_EQ(titles[1], "常");
    EXPECT_EQ(titles[27], "Z");
    auto cell = table.cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel()->text(), "中国(+86)");
    EXPECT_EQ(cell->textLabel()->font()->pointSize(), 18);

    // Letters jump to their section; the glass to the very top, to no section.
    table.touchSectionIndexAt(3);
    t::runUntilIdle();
    // Title 3 is B, which is section 2. Nine rows lie above it, seven common ones and two under A,
    // so the table must have scrolled well past 100.
    EXPECT_GT(table.contentOffset().y, 100);
    table.touchSectionIndexAt(0);
    t::runUntilIdle();
    EXPECT_EQ(table.contentOffset().y, 0);
    // The title matters and not just the index: 5 is the place of D, yet "#" gives -1.
    EXPECT_EQ(picker->tableViewSectionForSectionIndexTitleAtIndex(table, "#", 5), -1);

    ASSERT_TRUE(t::selectRow(table, {0, 0}));
    t::runUntilIdle();
    // The first row under A comes after seven common rows, so it is brought to the top before it
    // is selected, without animation so that no clock step is needed.
    table.scrollToRowAtIndexPathAtScrollPositionAnimated({1, 0}, TableViewScrollPosition::Top, false);
    t::runUntilIdle();
    ASSERT_TRUE(t::selectRow(table, {1, 0}));
    t::runUntilIdle();
    EXPECT_EQ(choice->chosen, (std::vector<std::string>{"+86 中国(+86) 0/0", "+61 Australia(+61) 1/0"}));
    EXPECT_FALSE(table.indexPathForSelectedRow()) << "deselected";
    EXPECT_EQ(nav->topViewController(), picker) << "the delegate closes it, not the picker";
}

TEST_F(VellOstrelCountryPickerTest, SearchByLettersAndByKeypadOverTheLetterSectionsOnly) {
    useList(kFixture);
    auto picker = show();
    // The letters zg are the initials of the reading zhong guo.
    EXPECT_EQ(search(*picker, "zg"), std::vector<std::string>{"中国(+86)"});
    auto results = picker->searchController()->searchResultsTableView();
    auto cell = std::dynamic_pointer_cast<VellOstrelCountryPickerCell>(results->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell && cell->isSearchCell() && cell->highlightLabel());
    EXPECT_TRUE(cell->textLabel()->isHidden());
    EXPECT_EQ(cell->highlightLabel()->text(), "中国(+86)");
    EXPECT_EQ(cell->highlightLabel()->highlightRange().location, 0u);
    // The range counts characters and not bytes: the two of 中国 are highlighted, and the code in
    // brackets is not.
    EXPECT_EQ(cell->highlightLabel()->highlightRange().length, 2u);
    // The highlighted label stands in for the hidden one, so it must cover exactly the same place.
    EXPECT_EQ(cell->highlightLabel()->frame(), cell->textLabel()->frame());

    ASSERT_TRUE(t::selectRow(*results, {0, 0}));
    // The path is the row in the result table. China is in section 26 of the full list, but the
    // delegate is told 0/0, so the code and the text are what identify the country.
    EXPECT_EQ(choice->chosen, std::vector<std::string>{"+86 中国(+86) 0/0"});
    // Cancelling ends the search and drops the result array, so the next search starts from
    // nothing.
    ASSERT_TRUE(t::tapCancel(*picker->searchBar()));
    t::runUntilIdle();
    EXPECT_FALSE(picker->countrysResultArray());

    // "94" spells "zg" (and "xi") on the keypad; the common line ("cyg") is not searched.
    const auto keypad = search(*picker, "94");
    // Both countries must be found, but they are compared as a set because their order is not part
    // of this check.
    EXPECT_EQ(std::set<std::string>(keypad.begin(), keypad.end()), (std::set<std::string>{"中国(+86)", "巴西(+55)"}));
    ASSERT_TRUE(t::tapCancel(*picker->searchBar()));
    t::runUntilIdle();
    EXPECT_EQ(search(*picker, "cyg"), std::vector<std::string>{});
    // An empty key given directly leaves an empty array, unlike a cancelled search, which leaves
    // none.
    picker->updateCountrySearchKey("");
    EXPECT_TRUE(picker->countrysResultArray()->empty());
}

TEST_F(VellOstrelCountryPickerTest, AMissingFileLeavesTheBuiltInsAndAutoSelectionStaysInTheList) {
    useList(nullptr);
    // Section 3 exists but has no rows without a list, so the wish to select its first row has to
    // be dropped.
    auto picker = show(IndexPath{3, 0});
    EXPECT_EQ(picker->section(0).size(), 6u);
    EXPECT_TRUE(picker->countrysSearchArray().empty());
    EXPECT_FALSE(picker->tableView()->indexPathForSelectedRow());
    EXPECT_EQ(search(*picker, "zg"), std::vector<std::string>{});
    ASSERT_TRUE(t::tapCancel(*picker->searchBar()));

    // The six built-in rows run from 0 to 5, so row 6 is one past the end and nothing is selected.
    // Row 4, asked for next, is within the list.
    auto second = show(IndexPath{0, 6});
    EXPECT_FALSE(second->tableView()->indexPathForSelectedRow());
    auto third = show(IndexPath{0, 4});
    EXPECT_EQ(third->tableView()->indexPathForSelectedRow(), (IndexPath{0, 4}));
}

TEST_F(VellOstrelCountryPickerTest, PictureOfASearch) {
    // useList is not called, so the picker reads the list of the bundle already in use.
    auto picker = show();
    ASSERT_GT(picker->countrysSearchArray().size(), 200u) << "the bundle's list";
    const std::string list = testsupport::homePath() + "/country-picker.png";
    ASSERT_TRUE(t::saveScreenshot(list));
    keep(list, "country-picker.png");
    const auto found = search(*picker, "ying");
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0], "英国(+44)");
    const std::string path = testsupport::homePath() + "/country-picker-search.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    keep(path, "country-picker-search.png");
    auto image = pf::gfx::Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(image);
    // The window is 320 points wide and the picture 640 pixels, two pixels to a point. The loops
    // below rely on that factor.
    ASSERT_EQ(image->pixelWidth(), 640);
    // The first result's highlighted reading is drawn orange somewhere in its row.
    auto results = picker->searchController()->searchResultsTableView();
    auto cell = std::dynamic_pointer_cast<VellOstrelCountryPickerCell>(results->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    // The label's bounds are converted to window coordinates, which are those of the screenshot
    // once doubled.
    const pf::gfx::Rect row = cell->highlightLabel()->convertRectToView(cell->highlightLabel()->bounds(), nullptr);
    int orange = 0;
    for (int y = int(row.minY() * 2); y < int(row.maxY() * 2); ++y)
        for (int x = int(row.minX() * 2); x < int(row.maxX() * 2); ++x) {
            const uint32_t p = image->pixelARGB(x, y);
            const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // Each match adds one to the count. White background fails on blue and black text on
            // red, so neither is taken for orange.
            orange += r > 200 && g > 70 && g < 150 && b < 60;
        }
    // More than twenty pixels are asked for, so that a few blended edge pixels do not pass for a
    // highlight.
    EXPECT_GT(orange, 20);
}

}  // namespace
