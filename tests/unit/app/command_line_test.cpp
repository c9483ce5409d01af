// The command line: the trace switch and what it ignores.
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace {

TEST(CommandLine, TraceSwitchAndWhatItIgnores) {
    struct Case {
        std::vector<std::string> args;
        std::string trace;
        std::vector<std::string> ignored;
    };
    const Case cases[] = {
        {{}, "", {}},
        {{"--trace", "C:\\t.jsonl"}, "C:\\t.jsonl", {}},
        {{"--trace=out file.jsonl"}, "out file.jsonl", {}},
        {{"--trace"}, "", {"--trace"}},
        {{"--trace", ""}, "", {"--trace", ""}},
        {{"--trace="}, "", {"--trace="}},
        {{"/x", "--trace", "a", "b"}, "a", {"/x", "b"}},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.tracePath, c.trace);
        EXPECT_EQ(line.ignored, c.ignored);
    }
}

}  // namespace
