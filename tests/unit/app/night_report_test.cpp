// The night report: what it works out from the record, a page that nothing
// in the record or the library can break out of, and, in Debian's chromium
// run headless, a page from a night's record that draws every chart with no
// script error.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/night_report.h"

namespace {

namespace fs = std::filesystem;

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

RecordLine Line(const char* kind, std::time_t start, std::time_t end, int moves, int waited,
                const char* cause) {
    RecordLine line;
    line.kind = kind;
    line.start = start;
    line.end = end;
    line.moves = moves;
    line.forecast = moves * 6;
    line.waitedS = waited;
    line.waitCause = waited > 0 ? "not answering" : "";
    line.cause = cause;
    return line;
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

TEST(NightReport, SummaryFillsEveryHourAndSplitsPlayingFromWaiting) {
    // Local midnight of a day, so that hours are whole in any time zone.
    std::tm day = {};
    day.tm_year = 126;
    day.tm_mon = 11;
    day.tm_mday = 17;
    day.tm_isdst = -1;
    const std::time_t t0 = std::mktime(&day);
    const std::vector<RecordLine> lines = {
        Line("on", t0, t0, 0, 0, "button"),
        Line("game", t0 + 60, t0 + 360, 25, 0, "automatic"),
        Line("game", t0 + 400, t0 + 700, 25, 40, "automatic"),
        Line("off", t0 + 700, t0 + 700, 0, 0, "no window"),
        Line("game", t0 + 3 * 3600 + 10, t0 + 3 * 3600 + 300, 0, 0, "watched"),
    };
    const NightSummary night = SummariseNight(lines);
    EXPECT_EQ(night.games, 3);
    EXPECT_EQ(night.moves, 50);
    ASSERT_EQ(night.hours.size(), 4u);  // 00:00 to 03:00, the empty ones too
    EXPECT_EQ(night.hours[0].games, 2);
    EXPECT_EQ(night.hours[0].moves, 50);
    EXPECT_EQ(night.hours[1].games, 0);
    EXPECT_EQ(night.hours[3].games, 1);
    EXPECT_EQ(night.hours[0].label, RecordTime(t0).substr(0, 16));
    // Only automatic play's games count as playing; their waiting apart.
    EXPECT_EQ(night.playingS, 300 + 300 - 40);
    ASSERT_EQ(night.waitingS.size(), 1u);
    EXPECT_EQ(night.waitingS[0], (std::pair<std::string, long long>{"not answering", 40}));
    ASSERT_EQ(night.stops.size(), 1u);
    EXPECT_EQ(night.stops[0].second, "no window");
    EXPECT_EQ(night.forecast, (std::vector<long long>{150, 150, 0}));
}

TEST(NightReport, NothingInTheRecordOrTheLibraryEndsItsScripts) {
    RecordLine stop = Line("off", 1765900000, 1765900000, 0, 0, "</script><b>x</b>");
    const std::string page =
        NightReportHtml({stop}, "var s = \"</script><script>alert(1)</script>\";", 1765900000);
    // The page's own three: the error catcher, the library, the charts.
    EXPECT_EQ(Count(page, "</script>"), 3u);
    // The table shows the cause as text.
    EXPECT_NE(page.find("<td>&lt;/script&gt;&lt;b&gt;x&lt;/b&gt;</td>"), std::string::npos);
    EXPECT_NE(page.find("No game has been recorded yet."), std::string::npos);
}

// Debian's chromium, headless, opens a page made from a recorded run (the
// record a 92-minute soak at speed 4 left: 140 games through 244 disturbances
// of every kind) with Debian's Chart.js inside: no script error, and every
// chart drew its data.
TEST(NightReport, ChromiumDrawsEveryChartOfARecordedNight) {
    const std::string library = FileText(TALLOWIN_CHART_JS);
    ASSERT_FALSE(library.empty()) << TALLOWIN_CHART_JS;
    const std::vector<RecordLine> night =
        ParseRecord(FileText(TALLOWIN_SOURCE_DIR "/tests/unit/app/data/soak-record.csv"));
    ASSERT_GT(night.size(), 10u);
    const fs::path page = fs::temp_directory_path() / "tallowin_night_report_test.html";
    std::ofstream(page, std::ios::binary) << NightReportHtml(night, library, 1765950000);
    const fs::path profile = fs::temp_directory_path() / "tallowin_night_report_chromium";
    const std::string command =
        "chromium --headless=new --no-sandbox --disable-gpu --no-first-run --user-data-dir='" +
        profile.string() + "' --virtual-time-budget=10000 --dump-dom 'file://" + page.string() +
        "#check' 2>/dev/null";
    std::string dom;
    if (std::FILE* out = popen(command.c_str(), "r")) {
        std::array<char, 65536> buf;
        size_t n = 0;
        while ((n = std::fread(buf.data(), 1, buf.size(), out)) > 0) {
            dom.append(buf.data(), n);
        }
        pclose(out);
    }
    fs::remove(page);
    fs::remove_all(profile);
    std::smatch check;
    ASSERT_TRUE(std::regex_search(dom, check, std::regex("<pre id=\"check\">([^<]*)</pre>")))
        << "chromium gave no page: " << dom.substr(0, 500);
    const std::string result = check[1];
    EXPECT_NE(result.find("\"errors\":[]"), std::string::npos) << result;
    for (const char* id : {"perHour", "time", "points", "stops"}) {
        std::smatch chart;
        ASSERT_TRUE(std::regex_search(
            result, chart,
            std::regex(std::string("\"id\":\"") + id + "\"[^}]*\"inked\":([0-9]+),\"elements\":([0-9]+)")))
            << id << ": " << result;
        EXPECT_GT(std::stol(chart[1]), 1000) << id << ": " << result;
        EXPECT_GT(std::stol(chart[2]), 0) << id << ": " << result;
    }
}

}  // namespace
