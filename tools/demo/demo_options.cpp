// Parsing the demo driver's options.
#include "tools/demo/demo_options.h"

#include "settings/program_settings.h"
#include "tools/common/option_table.h"

namespace {

constexpr char kFolder[] = "a folder";

constexpr OptionRow<DemoOptions> kOptions[] = {
    {"--help", false, SetFlag<&DemoOptions::help>},
    {"-h", false, SetFlag<&DemoOptions::help>},
    {"--games", true, SetWholeNumber<&DemoOptions::games, 1, kDemoMaxGames>},
    {"--speed", true, SetWholeNumber<&DemoOptions::speed, kPlaySpeedMin, kPlaySpeedMax>},
    {"--seed", true, SetWholeNumber<&DemoOptions::seed, 0, kDemoMaxSeed>},
    {"--moves", true, SetWholeNumber<&DemoOptions::moves, 1, kDemoMaxMoves>},
    {"--frames", true, SetWholeNumber<&DemoOptions::frames, 0, kDemoMaxFrames>},
    {"--out", true, SetNonEmptyText<&DemoOptions::outDir, kFolder>},
};

}  // namespace

bool ParseDemoOptions(const std::vector<std::string>& args, DemoOptions& options,
                      std::string& error) {
    return ParseOptionTable(kOptions, args, options, error, EqualsForm::Accepted);
}
