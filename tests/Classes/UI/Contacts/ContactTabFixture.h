// The contacts tab as the root of its navigation stack over the fixture address book, with
// helpers to choose a group, find a row and read the menu and what the tab presents.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/UI/Contacts/NvContactController.h"
#include "Classes/UI/Contacts/NvContactMemberCell.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Platform/UI/ActionSheet.h"
#include "tests/Classes/UI/Contacts/ContactScreensFixture.h"

// Titles come in button order. An empty result also stands for no sheet on screen, so it can be
// used to check that none is shown.
inline std::vector<std::string> sheetButtons() {
    auto sheet = pf::ui::testing::findViewOfClass<pf::ui::ActionSheet>();
    std::vector<std::string> titles;
    if (!sheet) return titles;
    for (int i = 0; i < sheet->numberOfButtons(); ++i) titles.push_back(sheet->buttonTitleAtIndex(i));
    return titles;
}

class ContactTabTest : public ContactScreensTest {
protected:
    void open() {
        tab = std::make_shared<NvContactController>();
        nav = NvNavigationController::withRootViewController(tab);
        window->setRootViewController(nav);
        pf::ui::testing::runUntilIdle();
    }
    // Opens the menu by its title button and walks the sections from the top; the first row with
    // the title wins. The 0.3 second steps let the menu open before the search and close after the
    // choice. A missing title fails the test but only leaves this helper.
    void chooseGroup(const std::string& rowTitle) {
        pf::ui::testing::tap(*tab->groupMenu()->currTitleButton());
        pf::ui::testing::advance(0.3);
        auto table = tab->groupMenu()->groupTableview();
        for (int s = 0; s < table->numberOfSections(); ++s)
            for (int r = 0; r < table->numberOfRowsInSection(s); ++r)
                if (table->groupNameForIndexPath(pf::ui::IndexPath{s, r}) == rowTitle) {
                    ASSERT_TRUE(pf::ui::testing::selectRow(*table, {s, r}));
                    pf::ui::testing::advance(0.3);
                    return;
                }
        FAIL() << "no row " << rowTitle;
    }
    // Names only, without order or duplicates: two shown members of the same name count once.
    std::set<std::string> shown() { return namesOf(tab->memberTable()->allRecords()); }
    // The row of the record, scrolled into view.
    std::shared_ptr<NvContactMemberCell> rowOf(const std::shared_ptr<VellABExpressRecord>& r) {
        auto& table = *tab->memberTable();
        auto& sections = table.memberGroupArray();
        for (size_t k = 0; k < sections.size(); ++k)
            for (size_t row = 0; row < sections[k].size(); ++row)
                if (sections[k][row] == r) {
                    pf::ui::IndexPath path{int(k), int(row)};
                    // The table has cells only for visible rows, so the row is scrolled in without
                    // animation and laid out before its cell is requested.
                    table.scrollToRowAtIndexPathAtScrollPositionAnimated(path, pf::ui::TableViewScrollPosition::None, false);
                    pf::ui::testing::runUntilIdle();
                    return std::dynamic_pointer_cast<NvContactMemberCell>(table.cellForRowAtIndexPath(path));
                }
        return nullptr;
    }

    // The screen presented over the tab, as T or as the top of its navigation stack.
    template <class T>
    std::shared_ptr<T> presented() {
        // The tab itself may present the screen or its navigation controller may, so both are
        // tried. The screen is then matched directly, and after that as the top of a presented
        // stack; if T is the navigation controller type, the stack itself is returned. With
        // nothing presented both casts give null.
        auto modal = tab->modalViewController() ? tab->modalViewController() : nav->modalViewController();
        if (auto screen = std::dynamic_pointer_cast<T>(modal)) return screen;
        auto stack = std::dynamic_pointer_cast<pf::ui::NavigationController>(modal);
        return stack ? std::dynamic_pointer_cast<T>(stack->topViewController()) : nullptr;
    }

    std::shared_ptr<NvContactController> tab;
    std::shared_ptr<NvNavigationController> nav;
};

