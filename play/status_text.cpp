// The texts of the status line.
#include "play/status_text.h"

#include <cstdio>

std::string GamesText(int games) {
    char text[32];
    std::snprintf(text, sizeof text, "Games: %d", games);
    return text;
}

std::string ElapsedText(std::int64_t seconds) {
    // The clock set back during play gives a negative span; show none.
    if (seconds < 0) {
        seconds = 0;
    }
    const int h = static_cast<int>(seconds / 3600 % 24);
    const int m = static_cast<int>(seconds / 60 % 60);
    const int s = static_cast<int>(seconds % 60);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, s);
    return text;
}

std::string DiagnosticsText(int screen, int originX, int originY) {
    char text[64];
    std::snprintf(text, sizeof text, "Screen: %d:%d,%d", screen, originX, originY);
    return text;
}
