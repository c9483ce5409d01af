// The main window's size on screens of more than 96 dots per inch: the skin
// is drawn for 96, so the window grows by fixed factors chosen by the sum of
// the horizontal and vertical dots per inch.
#pragma once

struct WindowSize {
    int width = 0;
    int height = 0;
};

// Dots-per-inch sums at which the window grows, and by how much.
constexpr int kHighResolutionSum = 194;
constexpr int kLargerSum = 242;
constexpr int kLargestSum = 290;

// False on a screen of 96 dots per inch or less (the window keeps its size);
// otherwise the window's new size for a skin bitmap of skinWidth x skinHeight.
bool HighResolutionWindowSize(int logPixelsX, int logPixelsY, int skinWidth, int skinHeight,
                              WindowSize& size);

// Where the board display goes on such a screen, in client pixels.
constexpr int kHighResDisplayLeft = 8;
constexpr int kHighResDisplayTop = 11;
constexpr int kHighResDisplayWidth = 220;
constexpr int kHighResDisplayHeight = 180;
