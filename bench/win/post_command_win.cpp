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
#include <optional>
#include <string>

#include "tools/common/option_table.h"

namespace {

// The largest command id a WM_COMMAND carries.
constexpr long kMaxCommand = 0xFFFF;

struct Request {
    std::optional<std::string> title;
    long command = -1;  // none
    bool close = false;
};

constexpr OptionRow<Request> kOptionRows[] = {
    {"--close", false, SetFlag<&Request::close>},
    {"--title", true, SetText<&Request::title>},
    {"--command", true, SetWholeNumber<&Request::command, 0, kMaxCommand>},
};

}  // namespace

int main(int argc, char** argv) {
    Request r;
    std::string error;
    const bool parsed = ParseOptionTable(kOptionRows, ArgsAfterProgram(argc, argv), r, error);
    if (!parsed || !r.title || r.close == (r.command >= 0)) {
        if (!parsed) {
            std::fprintf(stderr, "post_command: %s\n", error.c_str());
        }
        std::fprintf(stderr, "usage: post_command --title TEXT (--command ID | --close)\n");
        return 2;
    }
    const HWND wnd = FindWindowA(nullptr, r.title->c_str());
    if (wnd == nullptr) {
        std::fprintf(stderr, "post_command: no window \"%s\"\n", r.title->c_str());
        return 1;
    }
    const BOOL posted =
        r.close ? PostMessageA(wnd, WM_CLOSE, 0, 0)
                : PostMessageA(wnd, WM_COMMAND,
                               MAKEWPARAM(static_cast<WORD>(r.command), BN_CLICKED), 0);
    return posted ? 0 : 1;
}
