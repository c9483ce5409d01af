// The trace's file: a file that holds anything but a trace is never
// overwritten, and a trace grows within its bound, moving to FILE.1 and
// starting again, no line lost across the move.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/trace.h"

namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteWhole(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A file of the test's own under the temporary folder, removed with its .1.
class TraceFile : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = fs::temp_directory_path() / (std::string("tallowin_trace_") + info->name() + ".jsonl");
        Remove();
    }
    void TearDown() override { Remove(); }
    void Remove() {
        std::error_code ignored;
        fs::remove(m_path, ignored);
        fs::remove(Older(), ignored);
    }
    fs::path Older() const { return fs::path(m_path.string() + ".1"); }

    fs::path m_path;
};

TEST(Trace, WhatCountsAsATrace) {
    struct Case {
        const char* head;
        bool trace;
    };
    const Case cases[] = {
        {"", true},
        {"{\"t\": 0, \"event\": \"settings\", \"when\": \"start\"}\n", true},
        {"{\"t\": 123456, \"event\": \"st", true},  // cut inside its first line
        {"[SPEED]\r\nPlaySpeed:=4\r\n", false},
        {"{\"t\": , \"event\": \"x\"}", false},
        {"{\"t\": 5}\n", false},
        {"{\"t\":5, \"event\": \"x\"}", false},
        {"{\"time\": 5, \"event\": \"x\"}", false},
        {" {\"t\": 5, \"event\": \"x\"}", false},
        {"Dear Sir,\n", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LooksLikeTrace(c.head), c.trace) << c.head;
    }
}

TEST_F(TraceFile, AFileThatIsNoTraceIsLeftAsItIs) {
    const std::string settings = "[SPEED]\r\nPlaySpeed:=4\r\n";
    WriteWhole(m_path, settings);
    {
        Trace trace;
        EXPECT_FALSE(trace.Open(m_path.string()));
        EXPECT_FALSE(trace.IsOn());
        trace.Write(JsonLine("status"));
    }
    EXPECT_EQ(ReadWhole(m_path), settings);
}

TEST_F(TraceFile, AnEarlierTraceOrAnEmptyFileIsStartedAfresh) {
    for (const std::string& before : {std::string("{\"t\": 7, \"event\": \"exit\"}\n"), std::string()}) {
        WriteWhole(m_path, before);
        {
            Trace trace;
            ASSERT_TRUE(trace.Open(m_path.string())) << before;
            trace.Write(JsonLine("open"));
        }
        const std::vector<std::string> lines = Lines(ReadWhole(m_path));
        ASSERT_EQ(lines.size(), 1u) << before;
        EXPECT_NE(lines[0].find("\"event\": \"open\""), std::string::npos) << lines[0];
    }
}

TEST_F(TraceFile, GrowsWithinItsBoundIntoOneOlderFile) {
    // Lines of some 40 bytes, a dozen to a file.
    constexpr std::uint64_t kBound = 500;
    constexpr int kLines = 35;
    {
        Trace trace(kBound);
        ASSERT_TRUE(trace.Open(m_path.string()));
        for (int i = 0; i < kLines; ++i) {
            char number[8];
            std::snprintf(number, sizeof number, "%04d", i);
            trace.Write(JsonLine("line").Str("n", number));
            const auto size = fs::file_size(m_path);
            EXPECT_LE(size, kBound) << "after line " << i;
            if (fs::exists(Older())) {
                EXPECT_LE(fs::file_size(Older()), kBound) << "after line " << i;
            }
        }
    }
    // The newest lines, in order and without a gap across the two files;
    // what went before the older file is gone.
    const std::vector<std::string> older = Lines(ReadWhole(Older()));
    const std::vector<std::string> newer = Lines(ReadWhole(m_path));
    ASSERT_FALSE(older.empty());
    ASSERT_FALSE(newer.empty());
    std::vector<std::string> all = older;
    all.insert(all.end(), newer.begin(), newer.end());
    const int first = kLines - static_cast<int>(all.size());
    EXPECT_GT(first, 0) << "the bound held every line";
    for (size_t k = 0; k < all.size(); ++k) {
        char number[8];
        std::snprintf(number, sizeof number, "%04d", first + static_cast<int>(k));
        EXPECT_NE(all[k].find(std::string("\"n\": \"") + number + "\""), std::string::npos)
            << k << ": " << all[k];
        EXPECT_TRUE(LooksLikeTrace(all[k])) << all[k];
    }
    EXPECT_TRUE(LooksLikeTrace(ReadWhole(Older())));
}

}  // namespace
