// The main window's size on high-resolution screens.
#include "app/window_layout.h"

bool HighResolutionWindowSize(int logPixelsX, int logPixelsY, int skinWidth, int skinHeight,
                              WindowSize& size) {
    const int sum = logPixelsX + logPixelsY;
    if (sum < kHighResolutionSum) {
        return false;
    }
    const double heightFactor = sum >= kLargestSum ? 1.39 : sum >= kLargerSum ? 1.21 : 1.18;
    // Truncated to whole pixels.
    size.width = static_cast<int>(skinWidth * 1.03);
    size.height = static_cast<int>(skinHeight * heightFactor);
    return true;
}
