// The window's size on high-resolution screens.
#include <gtest/gtest.h>

#include "app/window_layout.h"

namespace {

TEST(WindowLayout, HighResolutionFactors) {
    struct Case {
        int dpi;
        bool grows;
        int width, height;
    };
    // Skin 227 x 328: width x 1.03, height x 1.18 / 1.21 / 1.39, truncated.
    const Case cases[] = {{96, false, 0, 0},     {97, true, 233, 387},  {120, true, 233, 387},
                          {121, true, 233, 396}, {144, true, 233, 396}, {145, true, 233, 455},
                          {150, true, 233, 455}};
    for (const Case& c : cases) {
        WindowSize size;
        EXPECT_EQ(HighResolutionWindowSize(c.dpi, c.dpi, 227, 328, size), c.grows) << c.dpi;
        if (c.grows) {
            EXPECT_EQ(size.width, c.width) << c.dpi;
            EXPECT_EQ(size.height, c.height) << c.dpi;
        }
    }
    WindowSize size;
    EXPECT_FALSE(HighResolutionWindowSize(96, 97, 227, 328, size));  // sum 193
    EXPECT_TRUE(HighResolutionWindowSize(96, 98, 227, 328, size));   // sum 194
}

}  // namespace
