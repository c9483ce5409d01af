// The desktop lock the window tests rely on: while one holder has it, another
// taker gives up after its wait and knows it holds nothing; once it is freed,
// the next taker gets it.
#include "tests/win/input/desktop_lock.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

constexpr DWORD kShortWaitMs = 200;

// The mutex belongs to a thread, so a second taker must be another thread.
bool TakenElsewhere() {
    bool held = false;
    std::thread other([&held] { held = DesktopLock(kShortWaitMs).Held(); });
    other.join();
    return held;
}

TEST(DesktopLock, ASecondTakerWaitsInVainUntilTheFirstLetsGo) {
    {
        DesktopLock mine;
        ASSERT_TRUE(mine.Held());
        EXPECT_FALSE(TakenElsewhere());
    }
    EXPECT_TRUE(TakenElsewhere());
}

}  // namespace
