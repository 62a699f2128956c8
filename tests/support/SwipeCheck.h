#pragma once
// Whether a list offers swipe-to-delete on a row: the row is scrolled into view and swiped the
// way a finger does, and the answer is whether its delete button came up.
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/testing/UITesting.h"

namespace testsupport {

inline bool swipeOffersDelete(pf::ui::TableView& table, pf::ui::IndexPath row) {
    table.scrollToRowAtIndexPathAtScrollPositionAnimated(row, pf::ui::TableViewScrollPosition::Middle, false);
    pf::ui::testing::runUntilIdle();
    auto cell = table.cellForRowAtIndexPath(row);
    if (!cell || !cell->window()) return false;
    pf::ui::testing::swipe(*cell, unsigned(pf::ui::SwipeDirection::Left));
    const bool offered = cell->deleteConfirmationButton() && cell->deleteConfirmationButton()->window();
    // A second swipe puts an offered button away again.
    if (offered) pf::ui::testing::swipe(*cell, unsigned(pf::ui::SwipeDirection::Left));
    return offered;
}

}  // namespace testsupport
