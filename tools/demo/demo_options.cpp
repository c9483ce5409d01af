// Parsing the demo driver's options.
#include "tools/demo/demo_options.h"

#include <charconv>

#include "state/program_settings.h"

namespace {

bool ParseNumber(const std::string& text, uint64_t max, uint64_t& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end && value <= max;
}

bool ParseInt(const std::string& name, const std::string& text, int min, int max, int& value,
              std::string& error) {
    uint64_t number = 0;
    if (!ParseNumber(text, static_cast<uint64_t>(max), number) ||
        number < static_cast<uint64_t>(min)) {
        error = name + " wants a number from " + std::to_string(min) + " to " +
                std::to_string(max) + ", not \"" + text + "\"";
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

}  // namespace

bool ParseDemoOptions(const std::vector<std::string>& args, DemoOptions& options,
                      std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool hasValue = false;
        const size_t eq = name.find('=');
        if (name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
            hasValue = true;
        }
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        const bool known = name == "--games" || name == "--speed" || name == "--seed" ||
                           name == "--moves" || name == "--frames" || name == "--out";
        if (!known) {
            error = "unknown option \"" + args[i] + "\"";
            return false;
        }
        if (!hasValue) {
            if (i + 1 == args.size()) {
                error = name + " wants a value";
                return false;
            }
            value = args[++i];
        }
        bool ok = true;
        if (name == "--games") {
            ok = ParseInt(name, value, 1, kDemoMaxGames, options.games, error);
        } else if (name == "--speed") {
            ok = ParseInt(name, value, kPlaySpeedMin, kPlaySpeedMax, options.speed, error);
        } else if (name == "--moves") {
            ok = ParseInt(name, value, 1, kDemoMaxMoves, options.moves, error);
        } else if (name == "--frames") {
            ok = ParseInt(name, value, 0, kDemoMaxFrames, options.frames, error);
        } else if (name == "--seed") {
            ok = ParseNumber(value, kDemoMaxSeed, options.seed);
            if (!ok) {
                error = "--seed wants a number from 0 to " + std::to_string(kDemoMaxSeed) +
                        ", not \"" + value + "\"";
            }
        } else if (value.empty()) {
            error = "--out wants a folder";
            ok = false;
        } else {
            options.outDir = value;
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}
