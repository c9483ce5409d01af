// The night's record: lines that read back as written, foreign and cut lines
// skipped, a line a crash cut never glued to the next, and a file that keeps
// to its bound with the newest whole lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/night_record.h"

namespace {

namespace fs = std::filesystem;

RecordLine Game(int n) {
    RecordLine line;
    line.kind = "game";
    line.start = 1765900000 + n * 300;
    line.end = line.start + 280;
    line.moves = 25;
    line.forecast = 140 + n;
    line.waitedS = n % 3 == 0 ? 12 : 0;
    line.waitCause = n % 3 == 0 ? "not answering" : "";
    line.areaLost = n % 2;
    line.notInFront = 1;
    line.refused = n % 5;
    line.cause = "automatic";
    return line;
}

class NightRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = (fs::temp_directory_path() / (std::string("tallowin_record_") + info->name() +
                                               ".csv"))
                     .string();
        fs::remove(m_path);
    }
    void TearDown() override { fs::remove(m_path); }

    std::string FileText() const {
        std::ifstream in(m_path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteFile(const std::string& text) const {
        std::ofstream(m_path, std::ios::binary) << text;
    }

    std::string m_path;
};

TEST_F(NightRecordTest, LinesReadBackAsWrittenUnderTheHeader) {
    NightRecord record(m_path);
    RecordLine on;
    on.kind = "on";
    on.start = on.end = 1765900000;
    on.cause = "button";
    RecordLine off = on;
    off.kind = "off";
    off.cause = "end of game";
    ASSERT_TRUE(record.Append(on));
    ASSERT_TRUE(record.Append(Game(1)));
    ASSERT_TRUE(record.Append(Game(3)));
    ASSERT_TRUE(record.Append(off));
    EXPECT_EQ(record.Read(), (std::vector<RecordLine>{on, Game(1), Game(3), off}));
    const std::string text = FileText();
    EXPECT_EQ(text.rfind(std::string(kRecordHeader) + "\n", 0), 0u) << text;
    EXPECT_EQ(text.find(kRecordHeader, 1), std::string::npos) << "one header";
}

TEST_F(NightRecordTest, ForeignBadAndCutLinesAreSkipped) {
    const std::string good = FormatRecordLine(Game(2));
    const std::string text = std::string(kRecordHeader) + "\n" + good + "\r\n" +
                             "name,score\n" +                                   // another program's
                             "game,2026-12-17 01:00:00,x,1,2,3,,0,0,0,automatic\n" +  // a bad time
                             "game,2026-13-17 01:00:00,2026-12-17 01:00:00,1,2,3,,0,0,0,a\n" +
                             "game,2026-12-17 01:00:00,2026-12-17 01:00:00,-1,2,3,,0,0,0,a\n" +
                             "move,2026-12-17 01:00:00,2026-12-17 01:00:00,1,2,3,,0,0,0,a\n" +
                             "game,2026-12-17 01:00:00,2026-12-17 01:00:00,1,2,3,,0,0,0\n" +
                             std::string(3, '\0') + "\n" + good + "\n" +
                             good.substr(0, good.size() / 2);  // cut by a crash
    EXPECT_EQ(ParseRecord(text), (std::vector<RecordLine>{Game(2), Game(2)}));
}

TEST_F(NightRecordTest, ALineACrashCutIsNotGluedToTheNext) {
    const std::string good = FormatRecordLine(Game(1));
    WriteFile(std::string(kRecordHeader) + "\n" + good + "\n" + good.substr(0, 20));
    NightRecord record(m_path);
    ASSERT_TRUE(record.Append(Game(4)));
    EXPECT_EQ(record.Read(), (std::vector<RecordLine>{Game(1), Game(4)}));
}

TEST_F(NightRecordTest, WordsCannotAddColumns) {
    RecordLine line = Game(1);
    line.cause = "a,b\nc";
    line.waitCause = "\"x\"";
    RecordLine read;
    ASSERT_TRUE(ParseRecordLine(FormatRecordLine(line), read));
    EXPECT_EQ(read.cause, "a b c");
    EXPECT_EQ(read.waitCause, " x ");
}

TEST_F(NightRecordTest, TheFileKeepsToItsBoundWithTheNewestWholeLines) {
    constexpr std::uint64_t kBound = 4000;
    NightRecord record(m_path, kBound);
    for (int n = 0; n < 300; ++n) {
        ASSERT_TRUE(record.Append(Game(n))) << n;
        ASSERT_LE(fs::file_size(m_path), kBound) << n;
    }
    const std::string text = FileText();
    EXPECT_EQ(text.rfind(std::string(kRecordHeader) + "\n", 0), 0u);
    const std::vector<RecordLine> lines = record.Read();
    ASSERT_GT(lines.size(), 10u);
    // The newest, in order, none missing between them, every line whole.
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i], Game(static_cast<int>(300 - lines.size() + i))) << i;
    }
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
              static_cast<long>(lines.size() + 1));
}

TEST_F(NightRecordTest, AFileThatCannotBeWrittenIsSaidSo) {
    fs::create_directory(m_path);
    NightRecord record(m_path);
    EXPECT_FALSE(record.Append(Game(1)));
    EXPECT_TRUE(record.Read().empty());
    fs::remove(m_path);
}

}  // namespace
