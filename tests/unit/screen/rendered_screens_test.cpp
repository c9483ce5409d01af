// Screens drawn by the simulated game, read back with the program's own
// templates: for every look of the game, every screen code, several seeds,
// boards (every crystal at every cell among them), window sizes, the home
// icon and "Complete games", the screen code, origin, board text, board and
// the clicked rectangles of the elements found must be the renderer's truth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <sstream>

#include "app/screen_settle.h"
#include "engine/notation.h"
#include "screen/screen_reader.h"
#include "sim/look.h"
#include "sim/options.h"
#include "sim/render_cmd.h"
#include "sim/rules.h"
#include "state/program_settings.h"
#include "tests/unit/screen/fixtures.h"
#include "tools/cli/cli.h"

namespace {

namespace fs = std::filesystem;

struct Truth {
    int screen = 0;
    PixelPoint origin;
    std::string board;
    std::map<int, PixelRect> elements;
    bool moving = false;  // a move's frame before the board rests
};

Truth ParseTruth(const std::string& json) {
    Truth t;
    std::smatch m;
    if (!std::regex_search(
            json, m,
            std::regex(
                R"re("screen": (\d+), "origin": \[(-?\d+), (-?\d+)\], "board": "([^"]*)")re"))) {
        ADD_FAILURE() << "no truth in " << json;
        return t;
    }
    t.screen = std::stoi(m[1]);
    t.origin = {std::stoi(m[2]), std::stoi(m[3])};
    t.board = m[4];
    t.moving = json.find("\"moving\": true") != std::string::npos;
    const std::regex element(R"re("(\d+)": \[(-?\d+), (-?\d+), (-?\d+), (-?\d+)\])re");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), element);
         it != std::sregex_iterator(); ++it) {
        t.elements[std::stoi((*it)[1])] = {std::stoi((*it)[2]), std::stoi((*it)[3]),
                                           std::stoi((*it)[4]), std::stoi((*it)[5])};
    }
    return t;
}

// The board text the program must make of a screen with these elements.
std::string ExpectedText(const Truth& t, bool completeGames) {
    std::string text(30, '.');
    for (const auto& [e, rc] : t.elements) {
        if (t.screen == kScreenBoard && e == kElementExitButton && !completeGames) {
            continue;
        }
        const bool playAgain = t.screen == 3 && e == 5 && completeGames;
        text[playAgain ? kElementPlayAgain : e] = 'X';
    }
    return text;
}

class RenderedScreens : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests run in parallel: a folder of this one's own.
        m_dir = UniqueTempFolder("tallowin-rendered");
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    // Renders and returns the truth; the image goes to shot.bmp.
    Truth Render(std::vector<std::string> args) {
        args.insert(args.begin(), "render");
        args.push_back("--out");
        args.push_back(Shot());
        ksim::Options o;
        std::string error;
        EXPECT_TRUE(ksim::ParseOptions(args, o, error)) << error;
        if (!m_art) {
            m_art = std::make_unique<ksim::ArtStore>(ksim::PlatformArtLoader(o));
        }
        std::string json;
        EXPECT_TRUE(ksim::RunRender(o, *m_art, json, error)) << error;
        return ParseTruth(json);
    }
    std::string Shot() const { return (m_dir / "shot.bmp").string(); }

    fs::path m_dir;
    std::unique_ptr<ksim::ArtStore> m_art;
};

// What the program reads of a still window: area searches until an anchor
// is found, then two reads, so that the board's cells are read.
struct Read {
    bool found = false;
    std::string text;
    CellList cells;
};

Read ReadStill(ScreenReader& reader, const ImageBuffer& image, bool complete) {
    const Snapshot shot(image);
    Read r;
    for (int i = 0; i < kSectorCount && !r.found; ++i) {
        r.found = reader.SearchGameArea(shot, image.GetWidth(), image.GetHeight());
    }
    for (int i = 0; i < 2 && r.found; ++i) {
        r.found = reader.SearchGameArea(shot, image.GetWidth(), image.GetHeight());
        ReadEffects effects;
        r.cells.clear();
        r.text = reader.ClassifyScreen(shot, r.cells, effects, complete);
    }
    return r;
}

std::string BoardTokens(const CellList& cells) {
    Board board;
    return ToBoard(cells, board) ? FormatBoard(board) : std::string();
}

// Each look of the game (sim/look.h), read by the same program.
class RenderedLooks : public RenderedScreens, public ::testing::WithParamInterface<int> {
protected:
    Truth RenderLook(std::vector<std::string> args) {
        args.push_back("--look");
        args.push_back(std::to_string(GetParam()));
        return Render(args);
    }
    ImageBuffer Shot() {
        std::string error;
        ImageBuffer image = LoadBmpFile(RenderedScreens::Shot(), error);
        EXPECT_FALSE(image.IsEmpty()) << error;
        return image;
    }
};

TEST_P(RenderedLooks, ReaderAgreesWithTheRendererOnEveryScreen) {
    const std::vector<std::vector<std::string>> variants = {
        {"--seed", "1"},
        {"--seed", "7", "--window", "1280x1024"},
        {"--seed", "12", "--window", "1000x760"},
        {"--seed", "5", "--home-icon"},
        {"--seed", "9", "--window", "1400x900", "--home-icon"},
    };
    FolderTemplates templates(DefaultTemplateFolder());
    int boards = 0;
    for (int screen : {1, 2, 3, 8, 9, 10, 12, 13}) {
        for (size_t v = 0; v < variants.size(); ++v) {
            for (bool complete : {false, true}) {
                std::vector<std::string> args = {"--screen", std::to_string(screen)};
                args.insert(args.end(), variants[v].begin(), variants[v].end());
                if (screen == kScreenBoard && v % 2 == 1) {
                    args.push_back("--bonus");
                }
                const Truth truth = RenderLook(args);
                const std::string label = "look " + std::to_string(GetParam()) + " screen " +
                                          std::to_string(screen) + " variant " + std::to_string(v) +
                                          (complete ? " complete" : "");
                ScreenReader reader(templates);
                const Read read = ReadStill(reader, Shot(), complete);
                ASSERT_TRUE(read.found) << label;
                EXPECT_EQ(reader.Screen(), truth.screen) << label;
                EXPECT_EQ(reader.Area(), truth.origin) << label;
                EXPECT_EQ(read.text, ExpectedText(truth, complete)) << label;
                const std::string tokens = BoardTokens(read.cells);
                boards += !tokens.empty();
                EXPECT_EQ(tokens, truth.board) << label;
                // The rectangle the input driver would click.
                for (const auto& [e, rc] : truth.elements) {
                    const int at = (screen == 3 && complete) ? kElementPlayAgain : e;
                    if (read.text[at] == 'X') {
                        EXPECT_EQ(reader.Elements()[at], rc) << label << " element " << e;
                    }
                }
            }
        }
    }
    EXPECT_EQ(boards, 10);
}

TEST_P(RenderedLooks, EveryCrystalIsReadAtEveryCell) {
    // Board k holds kind (c + k) mod 10 at cell c: each kind, an empty cell
    // among them, comes to every cell once.
    const char* kinds[] = {"G1", "G2", "G3", "Y1", "Y2", "Y3", "B1", "B2", "B3", ".0"};
    constexpr int kKinds = 10;
    FolderTemplates templates(DefaultTemplateFolder());
    for (int shift = 0; shift < kKinds; ++shift) {
        std::string tokens;
        for (int c = 0; c < kCellCount; ++c) {
            tokens += std::string(c ? " " : "") + kinds[(c + shift) % kKinds];
        }
        const Truth truth = RenderLook({"--screen", "13", "--board", tokens});
        ASSERT_EQ(truth.board, tokens);
        ScreenReader reader(templates);
        const Read read = ReadStill(reader, Shot(), false);
        ASSERT_TRUE(read.found) << tokens;
        EXPECT_EQ(BoardTokens(read.cells), tokens) << "look " << GetParam();
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, RenderedLooks,
                         ::testing::Range(ksim::kFirstLook, ksim::kLastLook + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Look" + std::to_string(info.param);
                         });

TEST_F(RenderedScreens, CliReadPrintsTheTruth) {
    const Truth truth = Render({"--screen", "13", "--seed", "4", "--board",
                                "G1 G2 G3 Y1 Y2 Y3 B1 B2 B3 G1 G2 G3 Y1 Y2 Y3 B1 B2 B3 G1 G2 G3 "
                                "Y1 Y2 Y3 B1"});
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunCli({"read", Shot(), "--complete-games"}, out, err), kCliOk) << err.str();
    std::string text(30, '.');
    text[3] = 'X';
    EXPECT_EQ(out.str(), "{\"screen\": 13, \"origin\": [" + std::to_string(truth.origin.x) + ", " +
                             std::to_string(truth.origin.y) + "], \"text\": \"" + text +
                             "\", \"board\": \"" + truth.board + "\"}\n");
    EXPECT_EQ(truth.board,
              "G1 G2 G3 Y1 Y2 Y3 B1 B2 B3 G1 G2 G3 Y1 Y2 Y3 B1 B2 B3 G1 G2 G3 Y1 Y2 Y3 B1");
}

TEST_F(RenderedScreens, ReadingOnlyTheNamedRegionsReadsAsTheWholeWindow) {
    std::vector<std::vector<std::string>> variants = {
        {"--seed", "11", "--window", "1000x760", "--home-icon"},
        {"--seed", "3"},
        {"--seed", "8", "--window", "1280x1024", "--bonus"},
        {"--seed", "6", "--window", "1400x900", "--home-icon"},
    };
    if (kSanitizedBuild) {
        variants.resize(1);
    }
    const int screens[] = {kScreenBoard, 1, 2, 3, 8, 9, 10, 12};
    constexpr ColorRef kCover = MakeRgb(212, 208, 200);
    FolderTemplates templates(DefaultTemplateFolder());
    for (size_t v = 0; v < variants.size(); ++v) {
        std::map<int, ImageBuffer> windows;
        for (int screen : screens) {
            std::vector<std::string> args = {"--screen", std::to_string(screen)};
            args.insert(args.end(), variants[v].begin(), variants[v].end());
            Render(args);
            std::string error;
            windows[screen] = LoadBmpFile(Shot(), error);
            ASSERT_FALSE(windows[screen].IsEmpty()) << error;
        }
        for (bool complete : {false, true}) {
            const std::string variant =
                "variant " + std::to_string(v) + (complete ? " complete" : "");
            RegionReadPair pair(templates, complete);
            for (int screen : screens) {
                const ImageBuffer& window = windows[screen];
                const std::string label = variant + " screen " + std::to_string(screen);
                // Found (the whole window searched), then read under the lock,
                // twice so that the board's cells are read.
                EXPECT_EQ(pair.Locate(window), "") << label;
                const PixelPoint a = pair.Reader().Area();
                for (int i = 0; i < 2; ++i) {
                    EXPECT_EQ(pair.Read(window), "") << label << " locked";
                }
                // The game moved within the lock, and out of it: the lock follows
                // it or is lost and the whole window is searched again.
                for (const PixelPoint d : {PixelPoint{7, -5}, PixelPoint{40, 0}}) {
                    const ImageBuffer moved = Shifted(window, d.x, d.y);
                    const std::string at =
                        label + " moved " + std::to_string(d.x) + "," + std::to_string(d.y);
                    EXPECT_EQ(pair.Read(moved), "") << at;
                    EXPECT_EQ(pair.Locate(moved), "") << at;
                    EXPECT_EQ(pair.Read(moved), "") << at << " locked";
                }
                EXPECT_EQ(pair.Locate(window), "") << label << " back";
                // Off the screen's left edge (black there), and another window
                // over the board, the anchor, or everything but the anchor.
                const ImageBuffer covered[] = {
                    Painted(window, {0, 0, a.x - 300, window.GetHeight()}, MakeRgb(0, 0, 0)),
                    Painted(window, {a.x - 400, a.y, a.x - 100, a.y + 600}, kCover),
                    Painted(window, {a.x - 10, a.y - 10, a.x + 10, a.y + 10}, kCover),
                    Painted(Painted(window, {0, 0, window.GetWidth(), a.y - 20}, kCover),
                            {0, a.y + 20, window.GetWidth(), window.GetHeight()}, kCover),
                };
                for (size_t c = 0; c < std::size(covered); ++c) {
                    for (int i = 0; i < 2; ++i) {
                        EXPECT_EQ(pair.Read(covered[c]), "") << label << " covered " << c;
                    }
                    EXPECT_EQ(pair.Locate(window), "") << label << " uncovered " << c;
                }
                EXPECT_EQ(pair.Read(window), "") << label << " last";
            }
            // The sequence read every screen under the lock, the board's cells too.
            EXPECT_GT(pair.LockedReads(), 0) << variant;
            EXPECT_TRUE(pair.CellsReadUnderLock()) << variant;
        }
    }
}

}  // namespace

// The first move of a seed's opening board that scores, by the game's own
// rules ("from,to" as the renderer takes it; empty when there is none).
std::string ScoringMove(int seed) {
    const ksim::Options o;
    const ksim::Game start(static_cast<std::uint64_t>(seed), o.moves);
    for (int from = 0; from < ksim::kCells; ++from) {
        for (int to = 0; to < ksim::kCells; ++to) {
            const bool sameRow = from / ksim::kSide == to / ksim::kSide;
            const ksim::DragVerdict v =
                ksim::JudgeDrag(from, sameRow ? to % ksim::kSide - from % ksim::kSide : 0,
                                sameRow ? 0 : to / ksim::kSide - from / ksim::kSide);
            if (!v.accepted || v.move.to != to) {
                continue;
            }
            ksim::Game trial = start;
            if (trial.Play(v.move).points > 0) {
                return std::to_string(from) + "," + std::to_string(to);
            }
        }
    }
    return "";
}

// While a move's animation runs, what a read makes of the board can stand
// still for a moment: a merge holds a crystal's size for half its time, cells
// stay empty while the crystals above wait to fall. Automatic play must not
// take such a moment for a board at rest, so every stretch of one unchanged
// read inside an animation, at reads every frame and at the settle read
// interval, is shorter than the confirmation interval for that read.
TEST_F(RenderedScreens, NoStillStretchInsideAMoveLastsTheConfirmationInterval) {
    constexpr int kFrameMs = 16;  // the game draws a frame this often
    FolderTemplates templates(DefaultTemplateFolder());
    const int strides[] = {1, static_cast<int>((kSettleReadMs + kFrameMs - 1) / kFrameMs)};
    int longestFull = 0;
    int longestGaps = 0;
    int moves = 0;
    const int seeds = kSanitizedBuild ? 2 : 8;
    for (int seed = 1; seed <= seeds; ++seed) {
        // A move of this seed's board that scores, so that merges, explosions
        // and falls follow its slide: each frame of it up to the first at rest.
        const std::string move = ScoringMove(seed);
        const std::string label = "seed " + std::to_string(seed) + " move " + move;
        ASSERT_FALSE(move.empty()) << label;
        std::vector<ImageBuffer> frames;
        for (int at = 0;; at += kFrameMs) {
            const Truth truth = Render({"--screen", "13", "--seed", std::to_string(seed), "--move",
                                        move, "--at", std::to_string(at)});
            std::string error;
            const ImageBuffer frame = LoadBmpFile(Shot(), error);
            ASSERT_FALSE(frame.IsEmpty()) << error;
            frames.push_back(frame);
            if (!truth.moving) {
                break;
            }
        }
        ASSERT_GE(frames.size(), 2u) << label;
        ++moves;
        for (const int stride : strides) {
            // Reads from the move's first frame on, the area found there.
            ScreenReader reader(templates);
            const Snapshot first(frames.front());
            bool found = false;
            for (int i = 0; i < kSectorCount && !found; ++i) {
                found = reader.SearchGameArea(first, first.Image().GetWidth(),
                                              first.Image().GetHeight());
            }
            ASSERT_TRUE(found) << label;
            std::string signature;
            int since = 0;
            const int last = static_cast<int>(frames.size()) - 1;
            for (int f = 0; f <= last; f += stride) {
                const Snapshot shot(frames[static_cast<size_t>(f)]);
                ASSERT_TRUE(
                    reader.SearchGameArea(shot, shot.Image().GetWidth(), shot.Image().GetHeight()))
                    << label << " frame " << f;
                CellList cells;
                ReadEffects effects;
                const std::string text = reader.ClassifyScreen(shot, cells, effects, false);
                const std::string now = ReadSignature(text, cells);
                if (now != signature) {
                    signature = now;
                    since = f;
                } else if (!cells.empty() && f < last) {
                    // Still inside the animation: the stretch so far.
                    const int stretch = (f - since) * kFrameMs;
                    const bool full = SettleConfirmMs(cells) == kSettleConfirmMs;
                    int& record = full ? longestFull : longestGaps;
                    record = std::max(record, stretch);
                    EXPECT_LT(stretch, static_cast<int>(SettleConfirmMs(cells)))
                        << label << " frames " << since << " to " << f << " every " << stride;
                }
            }
        }
    }
    EXPECT_EQ(moves, seeds);
    std::printf(
        "longest still stretch inside an animation: full board %d ms (confirmation %u ms), "
        "board with gaps %d ms (%u ms)\n",
        longestFull, static_cast<unsigned>(kSettleConfirmMs), longestGaps,
        static_cast<unsigned>(kSettleConfirmGapsMs));
}
