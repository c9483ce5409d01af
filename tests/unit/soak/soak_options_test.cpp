// The soak's options: each read and checked, a bad one refused by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/soak/soak_options.h"

namespace soak {
namespace {

TEST(SoakOptions, ReadsEachOption) {
    SoakOptions o;
    std::string error;
    ASSERT_TRUE(ParseSoakOptions({}, o, error)) << error;
    EXPECT_EQ(o.minutes, kSoakDefaultMinutes);
    EXPECT_EQ(o.speed, 1);
    EXPECT_EQ(o.out, "soak.json");

    ASSERT_TRUE(
        ParseSoakOptions({"--minutes", "0.5", "--seed", "18446744073709551615", "--speed", "10",
                          "--out", "Z:\\a b.json", "--plan", "500", "--pause", "4000"},
                         o, error))
        << error;
    EXPECT_EQ(o.minutes, 0.5);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.speed, 10);
    EXPECT_EQ(o.out, "Z:\\a b.json");
    EXPECT_EQ(o.planOnly, kSoakPlanLength);
    EXPECT_EQ(o.pauseMaxMs, 4000);
}

// Each of these was once read as 0 or taken whole; now none starts a soak.
TEST(SoakOptions, RefusesWhatItCannotRun) {
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--minutes", "0"}, "--minutes needs a number of minutes above 0, at most 1440, got '0'"},
        {{"--minutes", "twenty"}, "got 'twenty'"},
        {{"--minutes", "1441"}, "got '1441'"},
        {{"--speed", "11"}, "--speed needs a whole number from 1 to 10, got '11'"},
        {{"--seed", "1x"}, "--seed needs a whole number from 0 to 18446744073709551615, got '1x'"},
        {{"--plan", "five"}, "--plan needs a whole number from 0 to 500, got 'five'"},
        {{"--pause", "-1"}, "--pause needs a whole number from 0 to 3600000, got '-1'"},
        {{"--out"}, "--out needs a value"},
        {{"--minutes=5"}, "unknown argument '--minutes=5'"},
    };
    for (const auto& c : cases) {
        SoakOptions o;
        std::string error;
        EXPECT_FALSE(ParseSoakOptions(c.args, o, error)) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace soak
