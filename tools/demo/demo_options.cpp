// Parsing the demo driver's options.
#include "tools/demo/demo_options.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "settings/program_settings.h"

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

template <int DemoOptions::*field, int min, int max>
bool SetInt(const std::string& name, const std::string& value, DemoOptions& options,
            std::string& error) {
    return ParseInt(name, value, min, max, options.*field, error);
}

bool Seed(const std::string&, const std::string& value, DemoOptions& options,
          std::string& error) {
    if (!ParseNumber(value, kDemoMaxSeed, options.seed)) {
        error = "--seed wants a number from 0 to " + std::to_string(kDemoMaxSeed) + ", not \"" +
                value + "\"";
        return false;
    }
    return true;
}

bool Out(const std::string&, const std::string& value, DemoOptions& options,
         std::string& error) {
    if (value.empty()) {
        error = "--out wants a folder";
        return false;
    }
    options.outDir = value;
    return true;
}

bool Help(const std::string&, const std::string&, DemoOptions& options, std::string&) {
    options.help = true;
    return true;
}

struct DemoOption {
    const char* name;
    bool takesValue;
    bool (*apply)(const std::string& name, const std::string& value, DemoOptions& options,
                  std::string& error);
};

constexpr DemoOption kOptions[] = {
    {"--help", false, Help},
    {"-h", false, Help},
    {"--games", true, SetInt<&DemoOptions::games, 1, kDemoMaxGames>},
    {"--speed", true, SetInt<&DemoOptions::speed, kPlaySpeedMin, kPlaySpeedMax>},
    {"--seed", true, Seed},
    {"--moves", true, SetInt<&DemoOptions::moves, 1, kDemoMaxMoves>},
    {"--frames", true, SetInt<&DemoOptions::frames, 0, kDemoMaxFrames>},
    {"--out", true, Out},
};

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
        const auto row = std::find_if(std::begin(kOptions), std::end(kOptions),
                                      [&](const DemoOption& o) { return name == o.name; });
        if (row == std::end(kOptions)) {
            error = "unknown option \"" + args[i] + "\"";
            return false;
        }
        if (row->takesValue && !hasValue) {
            if (i + 1 == args.size()) {
                error = name + " wants a value";
                return false;
            }
            value = args[++i];
        }
        if (!row->apply(name, value, options, error)) {
            return false;
        }
    }
    return true;
}
