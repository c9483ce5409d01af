// tallowin-cli image commands, run in-process: exact output formats, the read
// of a painted board screen, and refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "resources/resource_ids.h"
#include "tests/unit/screen/fixtures.h"
#include "tools/cli/cli.h"

namespace {

namespace fs = std::filesystem;

struct CliResult {
    int status;
    std::string out;
    std::string err;
};

CliResult RunTool(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

class CliImage : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = UniqueTempFolder("tallowin-cli-image");
        fs::create_directories(m_dir / "bitmaps");
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string Save(const ImageBuffer& image, const std::string& name) {
        const std::string path = (m_dir / name).string();
        EXPECT_TRUE(SaveBmpFile(image, path));
        return path;
    }
    fs::path m_dir;
};

TEST_F(CliImage, ChecksumCountAndFindFormats) {
    ImageBuffer abc(1, 1);
    abc.SetPixel(0, 0, MakeRgb('c', 'b', 'a'));
    const std::string one = Save(abc, "abc.bmp");
    EXPECT_EQ(RunTool({"checksum", one, "0", "0", "0", "0"}).out, "0xA6FFBCB0\n");
    EXPECT_EQ(RunTool({"checksum", one, "0", "0", "-1", "0"}).out, "0xFFFFFFFF\n");

    ImageBuffer image = SolidImage(50, 40, MakeRgb(10, 20, 30));
    const ImageBuffer tmpl = PatternImage(6, 5, 3);
    PaintAt(image, tmpl, 30, 20);
    const std::string path = Save(image, "image.bmp");
    const std::string tpath = Save(tmpl, "tmpl.bmp");
    // 10 x 10 of which 5 x 10 lie outside, black.
    EXPECT_EQ(RunTool({"count", path, "0", "0", "0", "0", "45", "0", "54", "9"}).out, "50\n");
    EXPECT_EQ(RunTool({"count", path, "12", "18", "30", "2", "0", "0", "9", "9"}).out, "100\n");
    EXPECT_EQ(RunTool({"find", path, tpath, "0", "0", "49", "39", "0"}).out,
              "{\"found\": true, \"x\": 33, \"y\": 22}\n");
    EXPECT_EQ(RunTool({"find", path, tpath, "0", "0", "34", "39", "0"}).out,
              "{\"found\": false}\n");
    // One pixel off: the exact search misses it, 4 % of 30 pixels allows it.
    image.SetPixel(31, 21, image.GetPixel(31, 21) ^ 0x808080);
    const std::string spoiled = Save(image, "spoiled.bmp");
    EXPECT_EQ(RunTool({"find", spoiled, tpath, "0", "0", "49", "39", "0"}).out,
              "{\"found\": false}\n");
    EXPECT_EQ(RunTool({"find", spoiled, tpath, "0", "0", "49", "39", "0", "3"}).out,
              "{\"found\": false}\n");
    EXPECT_EQ(RunTool({"find", spoiled, tpath, "0", "0", "49", "39", "0", "4"}).out,
              "{\"found\": true, \"x\": 33, \"y\": 22}\n");
}

TEST_F(CliImage, ReadsABoardScreenAndAnEmptyWindow) {
    PatternTemplates templates;
    for (unsigned id : {191u, 181u, 988u, 985u}) {
        SaveBmpFile(templates.Image(id),
                    (m_dir / "bitmaps" / (std::to_string(id) + ".bmp")).string());
    }
    const PixelPoint a = {700, 150};
    ImageBuffer window = SolidImage(1280, 700, MakeRgb(120, 120, 120));
    PaintCentred(window, templates.Image(IDB_ANCHOR_BOARD), a);
    PaintCentred(window, templates.Image(IDB_ELEMENT17), {a.x + 380, a.y - 40});
    // Cell 12: green, large.
    const int left = a.x - 521 + 93 * 2;
    const int top = a.y - 43 + 93 * 2;
    window.FillRect({left + 20, top + 20, left + 30, top + 30}, MakeRgb(162, 203, 133));
    window.FillRect({left + 78, top + 20, left + 80, top + 30}, 0);
    const std::string path = Save(window, "board.bmp");
    const std::string bitmaps = "--bitmaps=" + (m_dir / "bitmaps").string();

    CliResult r = RunTool({"read", path, bitmaps});
    ASSERT_EQ(r.status, kCliOk) << r.err;
    std::string cells;
    for (int i = 0; i < 25; ++i) {
        cells += std::string(i ? " " : "") + (i == 12 ? "G3" : ".0");
    }
    EXPECT_EQ(r.out, "{\"screen\": 13, \"origin\": [700, 150], \"text\": \"" +
                         std::string(17, '.') + "X" + std::string(12, '.') + "\", \"board\": \"" +
                         cells + "\"}\n");

    r = RunTool({"read", path, bitmaps, "--explain", "--complete-games"});
    ASSERT_EQ(r.status, kCliOk) << r.err;
    EXPECT_NE(r.out.find("\"explain\": [{\"bitmap\": 988, \"area\": [1220, 70, 1280, 375]"),
              std::string::npos)
        << r.out;
    EXPECT_NE(
        r.out.find("{\"bitmap\": 191, \"area\": [640, 0, 1280, 350], \"tolerance\": 35, "
                   "\"found\": true, \"best\": [700, 150], \"disagreeing\": 0, \"allowed\": 36}"),
        std::string::npos)
        << r.out;
    // Exit button templates are missing from this folder: searched, never found.
    EXPECT_NE(r.out.find("{\"bitmap\": 226, \"area\": [818, 24, 852, 57], \"tolerance\": 25, "
                         "\"found\": false, \"best\": null"),
              std::string::npos)
        << r.out;

    const std::string blank = Save(SolidImage(800, 600, 0), "blank.bmp");
    r = RunTool({"read", blank, bitmaps});
    EXPECT_EQ(r.status, kCliOk);
    EXPECT_EQ(r.out, "{\"screen\": 0, \"origin\": [0, 0], \"text\": \"" + std::string(30, '.') +
                         "\", \"board\": \"\"}\n");
}

TEST_F(CliImage, BadInputIsOneLineAndStatusTwo) {
    const std::string path = Save(SolidImage(8, 8, 0), "small.bmp");
    std::ofstream((m_dir / "text.bmp").string()) << "not a bitmap";
    const std::string text = (m_dir / "text.bmp").string();
    const std::string missing = (m_dir / "missing.bmp").string();
    const std::vector<std::vector<std::string>> cases = {
        {"read"},
        {"read", missing},
        {"read", text},
        {"read", path, "--fast"},
        {"read", path, path},
        {"checksum", path, "0", "0", "1"},
        {"checksum", path, "0", "0", "1", "x"},
        {"checksum", text, "0", "0", "1", "1"},
        {"count", path, "256", "0", "0", "1", "0", "0", "1", "1"},
        {"count", path, "0", "0", "0", "1", "0", "0", "1"},
        {"find", path, path, "0", "0", "7", "7"},
        {"find", path, missing, "0", "0", "7", "7", "0"},
        {"find", path, path, "0", "0", "7", "7", "0", "10", "3"},
    };
    for (const auto& args : cases) {
        const CliResult r = RunTool(args);
        EXPECT_EQ(r.status, kCliBadInput) << args.size() << " " << args.back();
        EXPECT_EQ(r.out, "");
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}

}  // namespace
