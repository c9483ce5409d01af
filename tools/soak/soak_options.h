// The soak's command line.
#pragma once

#include <string>
#include <vector>

namespace soak {

// More than a 20-minute run can use; the run ends by the clock.
constexpr int kSoakPlanLength = 500;
constexpr double kSoakDefaultMinutes = 20.0;
// A quiet pause longer than this would leave a soak without disturbances.
constexpr int kSoakMaxPauseMs = 3600000;

struct SoakOptions {
    double minutes = kSoakDefaultMinutes;
    unsigned long long seed = 1;
    int speed = 1;
    std::string out = "soak.json";
    int planOnly = 0;    // 0: run the soak
    int pauseMaxMs = 0;  // 0: the plan's own pauses
};

// False with a one-line message on anything it does not understand. Every
// option takes a value.
bool ParseSoakOptions(const std::vector<std::string>& args, SoakOptions& options,
                      std::string& error);

constexpr const char* kSoakUsage =
    "usage: soak.exe [--minutes M] [--seed S] [--speed 1..10] [--out FILE] [--plan N] "
    "[--pause MS]\n";

}  // namespace soak
