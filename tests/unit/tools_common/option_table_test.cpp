// The option table the tools and benches read their command lines with: what
// it takes, and the message for each mistake.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/common/option_table.h"

namespace {

struct Target {
    int count = 7;
    uint64_t big = 1;
    bool flag = false;
    std::string name = "default";
    std::string dir = ".";
};

constexpr int kMaxCount = 100;
constexpr char kFolder[] = "a folder";

constexpr OptionRow<Target> kRows[] = {
    {"--count", true, SetWholeNumber<&Target::count, 1, kMaxCount>},
    {"--big", true, SetWholeNumber<&Target::big, 0, UINT64_MAX>},
    {"--flag", false, SetFlag<&Target::flag>},
    {"-f", false, SetFlag<&Target::flag>},
    {"--name", true, SetText<&Target::name>},
    {"--dir", true, SetNonEmptyText<&Target::dir, kFolder>},
};

struct Case {
    const char* what;
    std::vector<std::string> args;
    EqualsForm equals;
    const char* error;  // empty when the arguments are taken
    Target expected;
};

constexpr auto kApart = EqualsForm::Refused;
constexpr auto kJoined = EqualsForm::Accepted;
const Target kDefaults;

Target With(int count, uint64_t big, bool flag, std::string name) {
    return Target{count, big, flag, std::move(name), "."};
}

TEST(OptionTable, TakesWhatItKnowsAndNamesTheFirstMistake) {
    const Case cases[] = {
        {"nothing given", {}, kApart, "", kDefaults},
        {"each kind",
         {"--count", "100", "--flag", "--name", "x y", "--big", "18446744073709551615"},
         kApart,
         "",
         With(100, UINT64_MAX, true, "x y")},
        {"a flag takes no value from the next argument",
         {"-f", "--count", "1"},
         kApart,
         "",
         With(1, 1, true, "default")},
        {"a value that looks like an option is still the value",
         {"--name", "--flag"},
         kApart,
         "",
         With(7, 1, false, "--flag")},
        {"value missing at the end",
         {"--flag", "--count"},
         kApart,
         "--count needs a value",
         kDefaults},
        {"below the range",
         {"--count", "0"},
         kApart,
         "--count needs a whole number from 1 to 100, got '0'",
         kDefaults},
        {"above the range",
         {"--count", "101"},
         kApart,
         "--count needs a whole number from 1 to 100, got '101'",
         kDefaults},
        {"negative",
         {"--count", "-3"},
         kApart,
         "--count needs a whole number from 1 to 100, got '-3'",
         kDefaults},
        {"not a number",
         {"--count", "5x"},
         kApart,
         "--count needs a whole number from 1 to 100, got '5x'",
         kDefaults},
        {"empty",
         {"--count", ""},
         kApart,
         "--count needs a whole number from 1 to 100, got ''",
         kDefaults},
        {"a sign on an unsigned number",
         {"--big", "-1"},
         kApart,
         "--big needs a whole number from 0 to 18446744073709551615, got '-1'",
         kDefaults},
        {"past the type",
         {"--big", "18446744073709551616"},
         kApart,
         "--big needs a whole number from 0 to 18446744073709551615, got "
         "'18446744073709551616'",
         kDefaults},
        {"an empty text where one is needed",
         {"--dir", ""},
         kApart,
         "--dir needs a folder",
         kDefaults},
        {"unknown option", {"--fast"}, kApart, "unknown argument '--fast'", kDefaults},
        {"the first mistake is the one named",
         {"--count", "0", "--fast"},
         kApart,
         "--count needs a whole number from 1 to 100, got '0'",
         kDefaults},
        {"joined where not allowed",
         {"--count=3"},
         kApart,
         "unknown argument '--count=3'",
         kDefaults},
        {"joined where allowed",
         {"--count=3", "--name=a=b", "--big", "4"},
         kJoined,
         "",
         With(3, 4, false, "a=b")},
        {"joined and empty", {"--name="}, kJoined, "", With(7, 1, false, "")},
        {"joined and empty where text is needed",
         {"--dir="},
         kJoined,
         "--dir needs a folder",
         kDefaults},
        {"a flag joined to a value is still the flag",
         {"--flag=yes"},
         kJoined,
         "",
         With(7, 1, true, "default")},
        {"joined, checked as apart",
         {"--count=0"},
         kJoined,
         "--count needs a whole number from 1 to 100, got '0'",
         kDefaults},
        {"unknown, joined, named whole",
         {"--fast=1"},
         kJoined,
         "unknown argument '--fast=1'",
         kDefaults},
        {"only a double dash joins", {"-f=1"}, kJoined, "unknown argument '-f=1'", kDefaults},
    };
    for (const Case& c : cases) {
        Target target;
        std::string error;
        const bool ok = ParseOptionTable(kRows, c.args, target, error, c.equals);
        EXPECT_EQ(ok, std::string(c.error).empty()) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        if (ok) {
            EXPECT_EQ(target.count, c.expected.count) << c.what;
            EXPECT_EQ(target.big, c.expected.big) << c.what;
            EXPECT_EQ(target.flag, c.expected.flag) << c.what;
            EXPECT_EQ(target.name, c.expected.name) << c.what;
            EXPECT_EQ(target.dir, c.expected.dir) << c.what;
        } else {
            // A refused number leaves the field as it was.
            EXPECT_EQ(target.count, kDefaults.count) << c.what;
            EXPECT_EQ(target.big, kDefaults.big) << c.what;
        }
    }
}

TEST(OptionTable, ArgumentsAfterTheProgramsName) {
    char program[] = "tool";
    char option[] = "--count";
    char value[] = "3";
    char* argv[] = {program, option, value, nullptr};
    EXPECT_EQ(ArgsAfterProgram(3, argv), (std::vector<std::string>{"--count", "3"}));
    EXPECT_TRUE(ArgsAfterProgram(1, argv).empty());
    EXPECT_TRUE(ArgsAfterProgram(0, argv).empty());
}

}  // namespace
