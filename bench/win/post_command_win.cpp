// post_command: presses a button of a running program's window from a
// script, as a click would, without a mouse: posts WM_COMMAND with the
// button's id (or WM_CLOSE) to the top-level window of the given title. The
// load benchmark turns automatic play on and ends the program with it.
//
//   post_command --title TEXT (--command ID | --close)
//
// Exits 1 when no such window exists, 2 on a bad option.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const char* title = nullptr;
    long command = -1;
    bool close = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--close") == 0) {
            close = true;
        } else if (std::strcmp(argv[i], "--title") == 0 && i + 1 < argc) {
            title = argv[++i];
        } else if (std::strcmp(argv[i], "--command") == 0 && i + 1 < argc) {
            char* end = nullptr;
            command = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || command < 0 || command > 0xFFFF) {
                command = -1;
            }
        } else {
            command = -1;
            close = false;
            break;
        }
    }
    if (title == nullptr || close == (command >= 0)) {
        std::fprintf(stderr, "usage: post_command --title TEXT (--command ID | --close)\n");
        return 2;
    }
    const HWND wnd = FindWindowA(nullptr, title);
    if (wnd == nullptr) {
        std::fprintf(stderr, "post_command: no window \"%s\"\n", title);
        return 1;
    }
    const BOOL posted = close ? PostMessageA(wnd, WM_CLOSE, 0, 0)
                              : PostMessageA(wnd, WM_COMMAND,
                                             MAKEWPARAM(static_cast<WORD>(command), BN_CLICKED), 0);
    return posted ? 0 : 1;
}
