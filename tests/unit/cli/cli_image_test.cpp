// tallowin-cli image commands, run in-process: exact output formats, the read
// of a painted board screen, and refusals.
#include <gtest/gtest.h>

#include <cstdio>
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

    // The picture of what was seen, in either spelling of the option.
    for (const std::string& option : {std::string("--picture"), std::string("--picture=")}) {
        const std::string png = (m_dir / "seen.png").string();
        fs::remove(png);
        r = option == "--picture" ? RunTool({"read", path, bitmaps, "--picture", png})
                                  : RunTool({"read", path, bitmaps, option + png});
        ASSERT_EQ(r.status, kCliOk) << r.err;
        EXPECT_EQ(r.out.rfind("{\"screen\": 13, \"origin\": [700, 150]", 0), 0u) << r.out;
        std::ifstream in(png, std::ios::binary);
        std::string head(4, '\0');
        in.read(head.data(), 4);
        EXPECT_EQ(head, "\x89PNG") << option;
    }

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
        {"read", path, "--picture"},
        {"read", path, "--picture", (m_dir / "no-such-folder" / "seen.png").string()},
        {"read", path, "--picture=" + m_dir.string()},
        {"checksum", path, "0", "0", "1"},
        {"checksum", path, "0", "0", "1", "x"},
        {"checksum", text, "0", "0", "1", "1"},
        {"count", path, "256", "0", "0", "1", "0", "0", "1", "1"},
        {"count", path, "0", "0", "0", "1", "0", "0", "1"},
        {"find", path, path, "0", "0", "7", "7"},
        {"find", path, missing, "0", "0", "7", "7", "0"},
        {"find", path, path, "0", "0", "7", "7", "0", "10", "3"},
        // Numbers beyond int are refused, never wrapped.
        {"checksum", path, "0", "0", "2147483648", "1"},
        {"checksum", path, "-2147483649", "0", "1", "1"},
        {"checksum", path, "0", "0", "99999999999999999999", "1"},
        // Coordinates beyond the documented bound, and negative sizes.
        {"checksum", path, "0", "0", "1000000001", "1"},
        {"checksum", path, "0", "-1000000001", "1", "1"},
        {"checksum", path, "5", "0", "3", "1"},
        {"checksum", path, "0", "5", "1", "3"},
        {"count", path, "0", "0", "0", "0", "0", "0", "-2", "1"},
        {"count", path, "0", "0", "0", "0", "-1000000001", "0", "1", "1"},
        {"find", path, path, "7", "0", "0", "7", "0"},
        {"find", path, path, "0", "0", "7", "2147483647", "0"},
        // Tolerances outside 0 to 255, percentages outside 0 to 100.
        {"count", path, "0", "0", "0", "2147483647", "0", "0", "1", "1"},
        {"count", path, "0", "0", "0", "256", "0", "0", "1", "1"},
        {"count", path, "0", "0", "0", "-1", "0", "0", "1", "1"},
        {"find", path, path, "0", "0", "100000", "100000", "-1"},
        {"find", path, path, "0", "0", "100000", "100000", "256"},
        {"find", path, path, "0", "0", "7", "7", "0", "101"},
        {"find", path, path, "0", "0", "7", "7", "0", "-1"},
        {"find", path, path, "0", "0", "7", "7", "0", "2147483648"},
    };
    for (const auto& args : cases) {
        std::string shown;
        for (const auto& a : args) {
            shown += a + " ";
        }
        const CliResult r = RunTool(args);
        EXPECT_EQ(r.status, kCliBadInput) << shown;
        EXPECT_EQ(r.out, "") << shown;
        ASSERT_FALSE(r.err.empty()) << shown;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << shown << r.err;
    }
    // A picture that could not be written left nothing behind.
    EXPECT_FALSE(fs::exists(m_dir.string() + ".part"));
    EXPECT_FALSE(fs::exists(m_dir / "no-such-folder"));
}

// The found centre of a find answer moved by (dx, dy); other answers as they are.
std::string Shifted(const std::string& answer, int dx, int dy) {
    int x = 0;
    int y = 0;
    if (std::sscanf(answer.c_str(), "{\"found\": true, \"x\": %d, \"y\": %d}", &x, &y) != 2) {
        return answer;
    }
    return "{\"found\": true, \"x\": " + std::to_string(x + dx) +
           ", \"y\": " + std::to_string(y + dy) + "}\n";
}

TEST_F(CliImage, BeyondTheImageAnswersAsIfTheBlackWereThere) {
    // The same picture alone, and inside a black frame wide enough that every
    // rectangle below lies on real pixels: the answers must agree.
    constexpr int kFrame = 300;
    ImageBuffer image = SolidImage(50, 40, MakeRgb(10, 20, 30));
    const ImageBuffer tmpl = PatternImage(6, 5, 3);
    PaintAt(image, tmpl, 30, 20);
    ImageBuffer framed = SolidImage(50 + 2 * kFrame, 40 + 2 * kFrame, 0);
    PaintAt(framed, image, kFrame, kFrame);
    ImageBuffer nearlyBlack = SolidImage(6, 5, 0);
    nearlyBlack.SetPixel(2, 2, MakeRgb(200, 0, 0));
    const std::string path = Save(image, "image.bmp");
    const std::string fpath = Save(framed, "framed.bmp");
    const std::string tpath = Save(tmpl, "tmpl.bmp");
    const std::string black = Save(SolidImage(6, 5, 0), "black.bmp");
    const std::string nearly = Save(nearlyBlack, "nearly.bmp");
    // Black but for one side in the picture's colour: found only where that
    // side lies on the picture's outermost column or row.
    std::vector<std::string> edges;
    const PixelRect sides[] = {{0, 0, 0, 4}, {5, 0, 5, 4}, {0, 0, 5, 0}, {0, 4, 5, 4}};
    for (const PixelRect& side : sides) {
        ImageBuffer edge = SolidImage(6, 5, 0);
        edge.FillRect(side, MakeRgb(10, 20, 30));
        edges.push_back(Save(edge, "edge" + std::to_string(edges.size()) + ".bmp"));
    }

    const std::vector<std::vector<std::string>> commands = {
        {"checksum", "IMAGE"},
        {"count", "IMAGE", "0", "0", "0", "0"},
        {"count", "IMAGE", "10", "20", "30", "5"},
        {"find", "IMAGE", tpath, "0"},
        {"find", "IMAGE", black, "0"},
        {"find", "IMAGE", black, "30"},  // the picture's colour is near black too
        {"find", "IMAGE", nearly, "0"},
        {"find", "IMAGE", nearly, "0", "4"},
        {"find", "IMAGE", edges[0], "0"},
        {"find", "IMAGE", edges[1], "0"},
        {"find", "IMAGE", edges[2], "0"},
        {"find", "IMAGE", edges[3], "0"},
    };
    const PixelRect rects[] = {
        {-kFrame, -kFrame, 49 + kFrame, 39 + kFrame},
        {-5, -3, 60, 45},
        {-kFrame, 10, 20, 30},
        {10, -kFrame + 10, kFrame + 40, 20},
        {45, 0, kFrame, 39},
        {0, 38, 49, kFrame},
        {0, 0, 49, 44},  // room for one row of candidates below the picture
        {100, 100, kFrame, kFrame},  // wholly outside
        {-kFrame, -kFrame, -1, -1},
    };
    for (const PixelRect& rc : rects) {
        for (const auto& command : commands) {
            std::vector<std::string> alone = command;
            std::vector<std::string> inFrame = command;
            alone[1] = path;
            inFrame[1] = fpath;
            const size_t at = command[0] == "checksum" ? 2 : command[0] == "count" ? 6 : 3;
            const int coords[4] = {rc.left, rc.top, rc.right, rc.bottom};
            for (int i = 0; i < 4; ++i) {
                alone.insert(alone.begin() + at + i, std::to_string(coords[i]));
                inFrame.insert(inFrame.begin() + at + i, std::to_string(coords[i] + kFrame));
            }
            const CliResult a = RunTool(alone);
            const CliResult f = RunTool(inFrame);
            ASSERT_EQ(a.status, kCliOk) << a.err;
            std::string shown;
            for (const auto& arg : alone) {
                shown += arg + " ";
            }
            EXPECT_EQ(Shifted(a.out, kFrame, kFrame), f.out) << shown;
        }
    }
}

TEST_F(CliImage, HugeRectanglesAreAnsweredWithoutWalkingTheOutside) {
    ImageBuffer image = SolidImage(50, 40, MakeRgb(10, 20, 30));
    const ImageBuffer tmpl = PatternImage(6, 5, 3);
    PaintAt(image, tmpl, 30, 20);
    const std::string path = Save(image, "image.bmp");
    const std::string tpath = Save(tmpl, "tmpl.bmp");
    const std::string black = Save(SolidImage(6, 5, 0), "black.bmp");
    const std::string far = "1000000000";
    const std::string nfar = "-1000000000";

    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    const std::vector<Case> cases = {
        // (2 000 000 001)^2 pixels less the 2 000 that are not black.
        {{"count", path, "0", "0", "0", "0", nfar, nfar, far, far}, "4000000003999998001\n"},
        {{"count", path, "0", "0", "0", "0", "0", "0", "99999", "99999"}, "9999998000\n"},
        {{"count", path, "10", "20", "30", "0", nfar, nfar, far, far}, "1970\n"},
        {{"find", path, tpath, "0", "0", "100000", "100000", "0"},
         "{\"found\": true, \"x\": 33, \"y\": 22}\n"},
        {{"find", path, tpath, nfar, nfar, far, far, "0", "10"},
         "{\"found\": true, \"x\": 33, \"y\": 22}\n"},
        {{"find", path, tpath, "1000", "1000", far, far, "0"}, "{\"found\": false}\n"},
        // Black everywhere outside: the first candidate in search order wins.
        {{"find", path, black, nfar, nfar, far, far, "0"},
         "{\"found\": true, \"x\": -999999997, \"y\": -999999998}\n"},
        // First row meets the picture: the first black candidate is right of it.
        {{"find", path, black, "0", "0", "100000", "100000", "0"},
         "{\"found\": true, \"x\": 53, \"y\": 2}\n"},
        // No room right of it: the first row below it.
        {{"find", path, black, "0", "0", "49", far, "0"},
         "{\"found\": true, \"x\": 3, \"y\": 42}\n"},
    };
    for (const Case& c : cases) {
        const CliResult r = RunTool(c.args);
        EXPECT_EQ(r.status, kCliOk) << r.err;
        EXPECT_EQ(r.out, c.out) << c.args[0] << " " << c.args[2] << " " << c.args.size();
    }

    // Pixels outside count as black: a black image of any size gives the same
    // checksum of a huge rectangle around it, and one changed pixel changes it.
    ImageBuffer blackImage = SolidImage(8, 8, 0);
    const std::string one = Save(SolidImage(1, 1, 0), "one.bmp");
    const std::string eight = Save(blackImage, "eight.bmp");
    blackImage.SetPixel(7, 7, MakeRgb(0, 0, 1));
    const std::string spoiled = Save(blackImage, "spoiled.bmp");
    for (const std::vector<std::string>& rc :
         {std::vector<std::string>{nfar, nfar, far, far},
          std::vector<std::string>{"0", "0", "99999999", "99999999"}}) {
        auto checksum = [&](const std::string& file) {
            const CliResult r = RunTool({"checksum", file, rc[0], rc[1], rc[2], rc[3]});
            EXPECT_EQ(r.status, kCliOk) << r.err;
            return r.out;
        };
        EXPECT_EQ(checksum(one), checksum(eight));
        EXPECT_NE(checksum(eight), checksum(spoiled));
    }
}

}  // namespace
