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

namespace {

struct Request {
    const char* title = nullptr;
    long command = -1;  // none
    bool close = false;
};

struct OptionRow {
    const char* name;
    bool takesValue;
    void (*apply)(const char* v, Request& r);
};

constexpr OptionRow kOptionRows[] = {
    {"--close", false, [](const char*, Request& r) { r.close = true; }},
    {"--title", true, [](const char* v, Request& r) { r.title = v; }},
    {"--command", true,
     [](const char* v, Request& r) {
         char* end = nullptr;
         r.command = std::strtol(v, &end, 10);
         if (*end != '\0' || r.command < 0 || r.command > 0xFFFF) {
             r.command = -1;
         }
     }},
};

// False on an option it does not know or one without its value.
bool ParseRequest(int argc, char** argv, Request& r) {
    for (int i = 1; i < argc; ++i) {
        const OptionRow* row = nullptr;
        for (const OptionRow& o : kOptionRows) {
            if (std::strcmp(argv[i], o.name) == 0) {
                row = &o;
            }
        }
        if (row == nullptr || (row->takesValue && i + 1 >= argc)) {
            return false;
        }
        row->apply(row->takesValue ? argv[++i] : nullptr, r);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Request r;
    if (!ParseRequest(argc, argv, r) || r.title == nullptr || r.close == (r.command >= 0)) {
        std::fprintf(stderr, "usage: post_command --title TEXT (--command ID | --close)\n");
        return 2;
    }
    const HWND wnd = FindWindowA(nullptr, r.title);
    if (wnd == nullptr) {
        std::fprintf(stderr, "post_command: no window \"%s\"\n", r.title);
        return 1;
    }
    const BOOL posted =
        r.close ? PostMessageA(wnd, WM_CLOSE, 0, 0)
                : PostMessageA(wnd, WM_COMMAND,
                               MAKEWPARAM(static_cast<WORD>(r.command), BN_CLICKED), 0);
    return posted ? 0 : 1;
}
