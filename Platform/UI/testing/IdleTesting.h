#pragma once
// What an idle application costs, for tests on the manual clock.
//
//   EXPECT_LT(pf::ui::testing::countWakeUps(60), 60);

namespace pf::ui::testing {

// Moves the manual clock on by `seconds` as the host's event loop would see it, and counts
// the loop's wake-ups on the way: each due timer and each frame an animation on screen asks
// for (the host's once-a-second check is not counted).
int countWakeUps(double seconds);

}  // namespace pf::ui::testing
