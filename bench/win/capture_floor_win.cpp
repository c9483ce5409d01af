// capture_floor: the floor under the program's load while it only monitors.
// It captures the game window with the program's own capture (the desktop DC,
// the same bitmap and the same conversion into the image buffer) a given
// number of times per watch tick, on a timer re-armed after each tick's work
// as the program's watch timer is, and prints its own processor time beside
// the wall time. It does nothing else, so the difference between the program's
// share and this one is what monitoring costs beyond the captures.
//
//   capture_floor [--seconds S] [--per-tick N] [--tick-ms MS] [--title TEXT]
//
// Prints one line of key=value pairs; exits 1 when the window is not found
// or a capture fails, 2 on a bad option.
#include <windows.h>

#include <cstdio>
#include <string>

#include "screen/window_capture_win.h"
#include "screen/window_rules.h"
#include "tools/common/option_table.h"

namespace {

// The simulated game's title; the class is the browser's.
constexpr char kDefaultTitle[] = "Korvane - Quammo Games";
constexpr int kDefaultSeconds = 60;
constexpr int kDefaultPerTick = 1;
constexpr UINT kDefaultTickMs = 500;
constexpr UINT_PTR kTickTimer = 1;
constexpr double kHundredNsPerMs = 10000.0;

struct Options {
    int seconds = kDefaultSeconds;
    int perTick = kDefaultPerTick;
    UINT tickMs = kDefaultTickMs;
    std::string title = kDefaultTitle;
};

// Every option takes a value; all but the title a positive number.
constexpr int kMaxNumber = 100000;

constexpr OptionRow<Options> kOptionRows[] = {
    {"--title", true, SetText<&Options::title>},
    {"--seconds", true, SetWholeNumber<&Options::seconds, 1, kMaxNumber>},
    {"--per-tick", true, SetWholeNumber<&Options::perTick, 1, kMaxNumber>},
    {"--tick-ms", true, SetWholeNumber<&Options::tickMs, 1, kMaxNumber>},
};

// User plus kernel time of this process, in milliseconds.
double ProcessCpuMs() {
    FILETIME created = {};
    FILETIME exited = {};
    FILETIME kernel = {};
    FILETIME user = {};
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto value = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) |
                                   t.dwLowDateTime);
    };
    return (value(kernel) + value(user)) / kHundredNsPerMs;
}

double NowMs() {
    LARGE_INTEGER frequency = {};
    LARGE_INTEGER now = {};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string error;
    if (!ParseOptionTable(kOptionRows, ArgsAfterProgram(argc, argv), o, error)) {
        std::fprintf(stderr, "capture_floor: %s\n", error.c_str());
        return 2;
    }
    const HWND game = FindWindowA(kChromeClass, o.title.c_str());
    if (game == nullptr) {
        std::fprintf(stderr, "capture_floor: no window \"%s\" of class %s\n", o.title.c_str(),
                     kChromeClass);
        return 1;
    }
    RECT rc = {};
    GetWindowRect(game, &rc);

    // A thread timer, killed and set again after each tick's work as the
    // program's watch timer is, so that both tick at the same pace.
    UINT_PTR timer = SetTimer(nullptr, kTickTimer, o.tickMs, nullptr);
    const double wallStart = NowMs();
    const double cpuStart = ProcessCpuMs();
    const double wallEnd = wallStart + o.seconds * 1000.0;
    int captures = 0;
    int failures = 0;
    double captureMs = 0;
    WindowCapture capture;
    MSG msg;
    while (NowMs() < wallEnd && GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (msg.message != WM_TIMER || msg.hwnd != nullptr) {
            DispatchMessageA(&msg);
            continue;
        }
        KillTimer(nullptr, timer);
        for (int i = 0; i < o.perTick; ++i) {
            const double t0 = NowMs();
            if (capture.CaptureWindow(game)) {
                ++captures;
            } else {
                ++failures;
            }
            captureMs += NowMs() - t0;
        }
        timer = SetTimer(nullptr, kTickTimer, o.tickMs, nullptr);
    }
    KillTimer(nullptr, timer);
    const double cpuMs = ProcessCpuMs() - cpuStart;
    const double wallMs = NowMs() - wallStart;

    std::printf(
        "window=%ldx%ld captures=%d failures=%d per_tick=%d wall_ms=%.0f cpu_ms=%.0f "
        "share_pct=%.2f capture_ms=%.2f\n",
        rc.right - rc.left, rc.bottom - rc.top, captures, failures, o.perTick, wallMs, cpuMs,
        100.0 * cpuMs / wallMs, captures + failures > 0 ? captureMs / (captures + failures) : 0.0);
    return failures == 0 && captures > 0 ? 0 : 1;
}
