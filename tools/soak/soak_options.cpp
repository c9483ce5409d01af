// Reading the soak's options.
#include "tools/soak/soak_options.h"

#include <limits>

#include "settings/program_settings.h"
#include "tools/common/option_table.h"

namespace soak {
namespace {

// A day: longer is a mistake, and the run's clock counts in milliseconds.
constexpr int kMaxMinutes = 1440;

// Minutes need not be whole: a quick look runs for a fraction of one.
bool Minutes(const std::string& name, const std::string& value, SoakOptions& options,
             std::string& error) {
    double minutes = 0;
    if (!ReadNumber(value, minutes) || !(minutes > 0) || minutes > kMaxMinutes) {
        error = name + " needs a number of minutes above 0, at most " +
                std::to_string(kMaxMinutes) + ", got '" + value + "'";
        return false;
    }
    options.minutes = minutes;
    return true;
}

constexpr OptionRow<SoakOptions> kOptions[] = {
    {"--minutes", true, Minutes},
    {"--seed", true,
     SetWholeNumber<&SoakOptions::seed, 0, std::numeric_limits<unsigned long long>::max()>},
    {"--speed", true, SetWholeNumber<&SoakOptions::speed, kPlaySpeedMin, kPlaySpeedMax>},
    {"--out", true, SetText<&SoakOptions::out>},
    {"--pause", true, SetWholeNumber<&SoakOptions::pauseMaxMs, 0, kSoakMaxPauseMs>},
    {"--plan", true, SetWholeNumber<&SoakOptions::planOnly, 0, kSoakPlanLength>},
};

}  // namespace

bool ParseSoakOptions(const std::vector<std::string>& args, SoakOptions& options,
                      std::string& error) {
    return ParseOptionTable(kOptions, args, options, error);
}

}  // namespace soak
