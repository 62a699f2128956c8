// The result rows of the contacts tab's search: whichever part of a name matched, the row
// shows the whole name on its one line, with the matched letters lit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "Classes/UI/Contacts/NvContactMemberCell.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextFrame.h"
#include "Platform/Graphics/TextFramesetter.h"
#include "tests/Classes/UI/Contacts/ContactTabFixture.h"
#include "tests/support/TestEnvironment.h"

using namespace pf::ui;
namespace t = pf::ui::testing;

namespace {

// The characters drawn in the highlight colour, as a mask ("##..").
std::string litMask(const HighlightLabel& label) {
    const auto text = label.attributedText();
    std::string mask;
    for (int64_t i = 0; i < text.length(); ++i) {
        const auto& c = text.attributesAtIndex(i).foregroundColor;
        mask += c && *c == label.highlightColor() ? '#' : '.';
    }
    return mask;
}

// What the label draws on its one line: its text as laid out to draw, first line only.
std::string drawnLine(const HighlightLabel& label) {
    const auto text = label.attributedText();
    auto frame = pf::gfx::TextFramesetter(text).createFrame({0, 0}, label.layoutRect());
    if (frame->lines().empty()) return {};
    const auto range = frame->lines()[0].stringRange;
    std::string shown = pf::Text::utf16Substring(text.string(), size_t(range.location), size_t(range.length));
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    return shown;
}

class ContactSearchRowsTest : public ContactTabTest {
protected:
    void SetUp() override {
        ContactTabTest::SetUp();
        // Family name then given name, as a vCard's N: gives them.
        const std::vector<std::pair<std::string, std::string>> names = {
            {"Müller", "Robert"}, {"Łukasz", "Nowak"}, {"Nováková", "Jana"}, {"陈", "静"}, {"王", "Anna"}};
        int n = 0;
        for (auto& [last, first] : names) {
            testsupport::PersonFields fields;
            fields.lastName = last;
            fields.firstName = first;
            fields.phones = {{"_$!<Mobile>!$_", "1390000" + std::to_string(2000 + n++)}};
            fixture.addPerson(fields);
        }
        start(false);
        open();
        t::tap(*tab->searchBar()->textField());
        results = tab->searchController()->searchResultsTableView();
        ASSERT_TRUE(results);
    }
    // The result row of the contact with the given list name, after searching for the query.
    std::shared_ptr<NvContactMemberCell> rowFor(const std::string& query, const std::string& name) {
        tab->searchBar()->setText(query);
        t::runUntilIdle();
        auto& found = tab->searchRstArray();
        auto it = std::find_if(found.begin(), found.end(), [&](auto& r) { return r->name() == name; });
        if (it == found.end()) return nullptr;
        return std::dynamic_pointer_cast<NvContactMemberCell>(
            results->cellForRowAtIndexPath({0, int(it - found.begin())}));
    }
    std::shared_ptr<TableView> results;
};

}  // namespace

TEST_F(ContactSearchRowsTest, TheWholeNameShowsWithTheMatchedPartLit) {
    struct Case {
        const char* query;
        const char* name;     // as the list shows it
        const char* mainLit;  // lit characters of the name
        const char* reading;  // the matched reading shown after the name, "" when none
        const char* readingLit;
    } cases[] = {
        // Accented family names, typed plain or with the mark, and given names after them.
        {"mull", "Müller Robert", "####.........", "", ""},
        {"Mü", "Müller Robert", "##...........", "", ""},
        {"rob", "Müller Robert", ".......###", "", ""},
        {"luk", "Łukasz Nowak", "###.........", "", ""},
        {"now", "Łukasz Nowak", ".......###..", "", ""},
        {"nova", "Nováková Jana", "####.........", "", ""},
        {"jan", "Nováková Jana", ".........###.", "", ""},
        // Chinese names: the reading that matched follows the name, lit; the ideograph lights itself.
        {"cj", "陈 静", "...", "Chen Jing", "#....#...."},
        {"jing", "陈 静", "...", "Chen Jing", ".....####."},
        {"静", "陈 静", "..#", "", ""},
        // Mixed: a Latin given name after an ideograph.
        {"anna", "王 Anna", "..####", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.query) + " → " + c.name);
        auto row = rowFor(c.query, c.name);
        ASSERT_TRUE(row && row->mainLabel());
        auto& main = *row->mainLabel();
        EXPECT_EQ(main.text(), c.name);
        EXPECT_EQ(drawnLine(main), c.name);  // nothing wrapped onto a line out of sight
        std::string lit = litMask(main);
        lit.resize(std::string(c.mainLit).size(), '.');
        EXPECT_EQ(lit, c.mainLit);
        auto& after = *row->mainAfterLabel();
        std::string reading = after.text();
        while (!reading.empty() && reading.back() == ' ') reading.pop_back();
        EXPECT_EQ(reading, c.reading);
        if (*c.reading) {
            EXPECT_EQ(litMask(after), c.readingLit);
            EXPECT_EQ(drawnLine(after), c.reading);
        }
    }
    ASSERT_TRUE(t::tapCancel(*tab->searchBar()));
}

TEST_F(ContactSearchRowsTest, ScreenshotOfAccentedNamesFoundByEitherPart) {
    tab->searchBar()->setText("no");
    t::runUntilIdle();
    ASSERT_EQ(namesOf(tab->searchRstArray()), (std::set<std::string>{"Nováková Jana", "Łukasz Nowak"}));
    const std::string path = testsupport::homePath() + "/contacts-search-accented.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    auto image = pf::gfx::Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 640);
    if (const char* dir = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::string(dir) + "/contacts-search-accented.png",
                                   std::filesystem::copy_options::overwrite_existing);
}
