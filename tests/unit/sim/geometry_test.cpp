// The simulated game's screens against the program's own geometry: every
// committed template is found where the program looks for it by a plain
// per-pixel comparison, and nowhere else, and every look shows its pixels
// there; buttons cover the rectangles the program clicks; crystals give the
// right colour and size counts in every look.
#include <gtest/gtest.h>

#include <map>

#include "sim/layout.h"
#include "sim/notation.h"
#include "sim/render.h"
#include "sim/render_cmd.h"
#include "sim/session.h"
#include "sim/site_art.h"

using namespace ksim;

namespace {

std::string Src(const std::string& rel) {
    return std::string(TALLOWIN_SOURCE_DIR) + "/" + rel;
}

const ArtStore& Art() {
    static ArtStore s_art = ArtStore::FromFolder(Src("sim/art"));
    return s_art;
}

Image Render(int screen, int hover = 0, bool bonus = false, bool homeIcon = false,
             int look = kFirstLook) {
    Game game(1, 25);
    SceneState s;
    s.screen = screen;
    s.grid = game.Board();
    s.hoverElement = hover;
    s.bonus = bonus;
    s.homeIcon = homeIcon;
    s.movesLeft = 25;
    s.look = look;
    return RenderWindow(Art(), s, WindowGeometry{});
}

Image Template(int id) {
    Image t;
    EXPECT_TRUE(ReadBmpFile(Src("resources/bitmaps/" + std::to_string(id) + ".bmp"), t)) << id;
    return t;
}

// The program's search: exact fails at the first pixel off by more than the
// tolerance; a percentage allows that share of the template's pixels to be off.
bool MatchAt(const Image& img, const Image& t, int x, int y, int tol, int percent) {
    const int budget =
        static_cast<int>(static_cast<float>(percent) / 100.0f * (t.width * t.height));
    int off = 0;
    for (int j = 0; j < t.height; ++j) {
        for (int i = 0; i < t.width; ++i) {
            const Rgb a = img.At(x + i, y + j), b = t.At(i, j);
            if (std::abs(a.r - b.r) > tol || std::abs(a.g - b.g) > tol ||
                std::abs(a.b - b.b) > tol) {
                if (percent == 0 || ++off > budget) {
                    return false;
                }
            }
        }
    }
    return true;
}

std::vector<Point> FindAll(const Image& img, const Image& t, int tol, int percent) {
    std::vector<Point> found;
    for (int y = 0; y + t.height <= img.height; ++y) {
        for (int x = 0; x + t.width <= img.width; ++x) {
            if (MatchAt(img, t, x, y, tol, percent)) {
                found.push_back({x, y});
            }
        }
    }
    return found;
}

Point TopLeftOf(const TemplateCut& c, const WindowGeometry& g = WindowGeometry{}) {
    Point p = g.StageToWindow(c.centre);
    return {p.x - c.width / 2, p.y - c.height / 2};
}

int CountColour(const Image& img, Rgb c, int l, int t, int r, int b, int tol) {
    int n = 0;
    for (int y = t; y <= b; ++y) {
        for (int x = l; x <= r; ++x) {
            Rgb p = img.Contains(x, y) ? img.At(x, y) : Rgb{};
            n += std::abs(p.r - c.r) <= tol && std::abs(p.g - c.g) <= tol &&
                 std::abs(p.b - c.b) <= tol;
        }
    }
    return n;
}

}  // namespace

TEST(SimGeometry, EachTemplateIsFoundAtItsPlaceAndNowhereElseOnItsScreen) {
    for (const TemplateCut& cut : TemplateCuts()) {
        Image screen = Render(cut.screen, cut.hoverElement, cut.popup);
        Image t = Template(cut.id);
        ASSERT_EQ(t.width, cut.width) << cut.id;
        ASSERT_EQ(t.height, cut.height) << cut.id;
        std::vector<Point> found = FindAll(screen, t, cut.tolerance, cut.percent);
        ASSERT_EQ(found.size(), 1u) << "template " << cut.id;
        EXPECT_EQ(found[0], TopLeftOf(cut)) << "template " << cut.id;
    }
}

TEST(SimGeometry, EveryLookShowsEachTemplatePixelForPixelWhereItIsCut) {
    for (int look = kFirstLook; look <= kLastLook; ++look) {
        for (const TemplateCut& cut : TemplateCuts()) {
            const Image screen = Render(cut.screen, cut.hoverElement, cut.popup, false, look);
            const Point tl = TopLeftOf(cut);
            const Image t = Template(cut.id);
            int differ = 0;
            for (int j = 0; j < t.height; ++j) {
                for (int i = 0; i < t.width; ++i) {
                    differ += !(screen.At(tl.x + i, tl.y + j) == t.At(i, j));
                }
            }
            EXPECT_EQ(differ, 0) << "template " << cut.id << " in look " << look;
        }
    }
}

TEST(SimGeometry, NoAnchorShowsOnAnotherScreen) {
    std::map<int, Image> screens;
    for (int code : kScreenCodes) {
        screens[code] = Render(code, 0, code == kBoardScreen, true);
    }
    for (const TemplateCut& cut : TemplateCuts()) {
        if (!cut.anchor) {
            continue;
        }
        Image t = Template(cut.id);
        for (const auto& [code, img] : screens) {
            if (code == cut.screen) {
                continue;
            }
            EXPECT_TRUE(FindAll(img, t, cut.tolerance, cut.percent).empty())
                << "anchor " << cut.id << " on screen " << code;
        }
    }
}

TEST(SimGeometry, NoBrightBlueAroundTheNoticeBadge) {
    // Screen 1 is told from screen 2 by the absence of this blue near its badge.
    WindowGeometry g;
    Point p = g.StageToWindow(LayoutOf(1).origin);
    for (int look = kFirstLook; look <= kLastLook; ++look) {
        Image img = Render(1, 0, false, false, look);
        EXPECT_EQ(
            CountColour(img, MakeRgb(91, 160, 253), p.x - 29, p.y - 42, p.x + 29, p.y + 19, 35), 0)
            << "look " << look;
    }
}

TEST(SimGeometry, AnchorsLieInTheSectorsTheProgramSearches) {
    // Sector 1 is the top-left quarter, 2 the top-right; the others may be anywhere.
    const std::map<int, int> sectorOf = {{985, 2}, {989, 2}, {990, 2}, {982, 2},
                                         {983, 2}, {204, 1}, {191, 2}};
    for (const WindowGeometry& g : {WindowGeometry{}, WindowGeometry{1200, 800}}) {
        const int w = g.windowWidth, h = g.windowHeight;
        for (const TemplateCut& cut : TemplateCuts()) {
            auto it = sectorOf.find(cut.id);
            if (it == sectorOf.end()) {
                continue;
            }
            Point tl = TopLeftOf(cut, g);
            Rect sector = it->second == 1 ? Rect{0, 0, w / 2, h / 2} : Rect{w / 2, 0, w, h / 2};
            EXPECT_TRUE(sector.Contains(tl.x, tl.y) &&
                        sector.Contains(tl.x + cut.width - 1, tl.y + cut.height - 1))
                << cut.id << " in a " << w << "x" << h << " window";
        }
    }
}

TEST(SimGeometry, HomeIconAtTheRightEdgeOnlyWhenShown) {
    Image t = Template(988);
    WindowGeometry g;
    for (int look = kFirstLook; look <= kLastLook; ++look) {
        for (bool shown : {false, true}) {
            Image img = Render(kBoardScreen, 0, false, shown, look);
            std::vector<Point> found = FindAll(img, t, 45, 15);
            if (!shown) {
                EXPECT_TRUE(found.empty()) << "look " << look;
                continue;
            }
            ASSERT_EQ(found.size(), 1u) << "look " << look;
            Point c{found[0].x + 11, found[0].y + 11};
            EXPECT_TRUE((Rect{g.windowWidth - 60, 70, g.windowWidth, 375}).Contains(c.x, c.y));
        }
    }
}

TEST(SimGeometry, ElementPicturesLieInsideTheirRectangles) {
    // The rectangles the program searches, from the found origin (ax, ay).
    struct Box {
        int l, t, r, b;
    };
    const std::map<int, Box> boxOf = {
        {987, {-339, 464, 26, 540}},  {986, {-339, 464, 26, 540}},  {228, {-18, 360, 88, 433}},
        {229, {-18, 360, 88, 433}},   {226, {118, -126, 152, -93}}, {227, {118, -126, 152, -93}},
        {991, {-501, 76, -106, 186}}, {992, {-501, 76, -106, 186}}, {981, {-560, 74, -68, 181}},
        {224, {49, 406, 123, 458}},   {225, {49, 406, 123, 458}},   {205, {379, 436, 436, 474}},
        {206, {379, 436, 436, 474}},  {200, {-107, 390, 38, 441}},  {201, {-107, 390, 38, 441}},
        {189, {53, 390, 197, 441}},   {190, {53, 390, 197, 441}},   {181, {285, -84, 476, 12}},
        {177, {424, 56, 453, 84}},    {178, {424, 56, 453, 84}},
    };
    WindowGeometry g;
    for (const TemplateCut& cut : TemplateCuts()) {
        if (cut.anchor) {
            continue;
        }
        const Box& b = boxOf.at(cut.id);
        Point o = g.StageToWindow(LayoutOf(cut.screen).origin);
        Rect r{o.x + b.l, o.y + b.t, o.x + b.r, o.y + b.b};
        Point tl = TopLeftOf(cut);
        EXPECT_TRUE(r.Contains(tl.x, tl.y) &&
                    r.Contains(tl.x + cut.width - 1, tl.y + cut.height - 1))
            << cut.id;
    }
}

TEST(SimGeometry, ButtonsCoverTheRectanglesTheProgramClicks) {
    WindowGeometry g;
    for (int code : kScreenCodes) {
        Options o;
        o.start = code;
        Session s(o, 0);
        ASSERT_EQ(s.Screen(), code);
        Point origin = g.StageToWindow(LayoutOf(code).origin);
        for (const ElementTruth& e : ElementRects(code, origin, g, false)) {
            // The program's click lands at left + rnd % (right - left): never on the far edges.
            for (int y = e.rect.top; y < e.rect.bottom; y += 2) {
                for (int x = e.rect.left; x < e.rect.right; x += 2) {
                    Point stage{x - (origin.x - LayoutOf(code).origin.x),
                                y - (origin.y - LayoutOf(code).origin.y)};
                    s.MouseMove(stage);
                    int hit = s.Scene(false).hoverElement;
                    // On screen 10 the first button lies over part of the second's rectangle.
                    bool ok = hit == e.element || (code == 10 && e.element == 15 && hit == 2);
                    ASSERT_TRUE(ok) << "screen " << code << " element " << e.element << " at " << x
                                    << "," << y << " hits " << hit;
                }
            }
        }
    }
    Point origin = g.StageToWindow(LayoutOf(kBoardScreen).origin);
    for (const ElementTruth& e : ElementRects(kBoardScreen, origin, g, true)) {
        if (e.element == 17) {
            Rect hit = g.StageToWindow(kBonusBox.hit);
            EXPECT_TRUE(hit.Contains(e.rect.left, e.rect.top) &&
                        hit.Contains(e.rect.right, e.rect.bottom));
        }
    }
}

// Every colour and size of crystal at every cell, and empty cells, in every
// look: the reader's counts give the crystal and nothing else. In the second
// look the reference colours lie away from the cell's centre: the 7 x 7
// pixels around it show none.
TEST(SimGeometry, CrystalsGiveTheirColourAndSizeAndNothingElse) {
    const Rgb blue = MakeRgb(133, 179, 216), green = MakeRgb(162, 203, 133),
              yellow = MakeRgb(220, 204, 99), black = MakeRgb(0, 0, 0),
              darkGreen = MakeRgb(22, 38, 17);
    const char* kinds[] = {"G1", "G2", "G3", "Y1", "Y2", "Y3", "B1", "B2", "B3", ".0"};
    constexpr int kKinds = 10;
    WindowGeometry g;
    Point o = g.StageToWindow(LayoutOf(kBoardScreen).origin);
    for (int look = kFirstLook; look <= kLastLook; ++look) {
        for (int shift = 0; shift < kKinds; ++shift) {
            std::string text;
            for (int c = 0; c < kCells; ++c) {
                text += std::string(c ? " " : "") + kinds[(c + shift) % kKinds];
            }
            SceneState s;
            s.screen = kBoardScreen;
            s.look = look;
            std::string error;
            ASSERT_TRUE(ParseGrid(text, s.grid, error));
            Image img = RenderWindow(Art(), s, g);
            for (int c = 0; c < kCells; ++c) {
                const int L = o.x - 521 + 93 * (c % 5), T = o.y - 43 + 93 * (c / 5);
                const int nBlue = CountColour(img, blue, L, T, L + 85, T + 72, 7);
                const int nGreen = CountColour(img, green, L, T, L + 85, T + 72, 7);
                const int nYellow = CountColour(img, yellow, L, T, L + 85, T + 72, 7);
                const int s3 = CountColour(img, black, L + 76, T + 8, L + 85, T + 46, 55);
                const int s3g = CountColour(img, darkGreen, L + 76, T + 8, L + 85, T + 46, 15);
                const int s2 = CountColour(img, black, L + 64, T + 10, L + 75, T + 44, 55);
                const int s1 = CountColour(img, black, L + 53, T + 10, L + 62, T + 44, 55);
                const Cell& cell = s.grid[c];
                const char col = cell.HasCrystal() ? cell.color : '.';
                const int size = cell.HasCrystal() ? cell.size : 0;
                SCOPED_TRACE("look " + std::to_string(look) + ": " + text + " cell " +
                             std::to_string(c));
                EXPECT_EQ(nBlue >= 10, col == 'B');
                EXPECT_EQ(nGreen >= 10, col == 'G');
                EXPECT_EQ(nYellow >= 10, col == 'Y');
                EXPECT_EQ(s3 >= 5 || s3g >= 3, size == 3);
                if (size < 3) {
                    EXPECT_EQ(s3, 0);
                    EXPECT_EQ(s3g, 0);
                }
                if (size < 2) {
                    EXPECT_EQ(s2, 0);
                }
                if (size == 2) {
                    EXPECT_GE(s2, 5);
                }
                if (size == 1) {
                    EXPECT_GE(s1, 5);
                }
                if (size == 0) {
                    EXPECT_EQ(s1, 0);
                }
                if (look != kFirstLook) {
                    const int cx = L + 43, cy = T + 36;
                    for (Rgb ref : {blue, green, yellow}) {
                        EXPECT_EQ(CountColour(img, ref, cx - 3, cy - 3, cx + 3, cy + 3, 7), 0);
                    }
                }
            }
        }
    }
}

TEST(SimRender, PrintsTheTruthAndRefusesABadBoard) {
    Options o;
    o.render = true;
    o.screen = kBoardScreen;
    o.boardSet = true;
    o.board = "G1 G2 G3 Y1 Y2 Y3 B1 B2 B3 .0 G1 G2 G3 Y1 Y2 Y3 B1 B2 B3 .0 G1 G2 G3 Y1 Y2";
    o.bonus = true;
    std::string json, error;
    ASSERT_TRUE(RunRender(o, Art(), json, error)) << error;
    WindowGeometry g;
    Point origin = g.StageToWindow(LayoutOf(kBoardScreen).origin);
    EXPECT_EQ(json, "{\"screen\": 13, \"origin\": [" + std::to_string(origin.x) + ", " +
                        std::to_string(origin.y) + "], \"board\": \"" + o.board +
                        "\", \"elements\": {\"3\": [" + std::to_string(origin.x + 118) + ", " +
                        std::to_string(origin.y - 126) + ", " + std::to_string(origin.x + 152) +
                        ", " + std::to_string(origin.y - 93) + "], \"17\": [" +
                        std::to_string(origin.x + 285) + ", " + std::to_string(origin.y - 84) +
                        ", " + std::to_string(origin.x + 476) + ", " +
                        std::to_string(origin.y + 12) + "]}}");
    o.board = "G1 G2";
    EXPECT_FALSE(RunRender(o, Art(), json, error));
    EXPECT_NE(error.find("25 tokens"), std::string::npos);
    o.screen = 9;
    o.boardSet = false;
    o.windowWidth = 1300;
    o.windowHeight = 800;
    ASSERT_TRUE(RunRender(o, Art(), json, error));
    EXPECT_NE(json.find("\"board\": \"\""), std::string::npos);
    EXPECT_NE(json.find("\"21\": ["), std::string::npos);
}

TEST(SimRender, AMoveCanBeCaughtInMotion) {
    Options o;
    o.render = true;
    o.screen = kBoardScreen;
    o.seed = 1;
    o.moveFrom = 12;
    o.moveTo = 13;
    std::string json, error;
    const std::string dir = ::testing::TempDir();
    o.out = dir + "ksim-rest.bmp";
    ASSERT_TRUE(RunRender(o, Art(), json, error)) << error;
    EXPECT_NE(json.find("\"moving\": false"), std::string::npos);
    o.atMs = 80;
    o.out = dir + "ksim-moving.bmp";
    ASSERT_TRUE(RunRender(o, Art(), json, error)) << error;
    EXPECT_NE(json.find("\"moving\": true"), std::string::npos);
    Image rest, moving;
    ASSERT_TRUE(ReadBmpFile(dir + "ksim-rest.bmp", rest));
    ASSERT_TRUE(ReadBmpFile(dir + "ksim-moving.bmp", moving));
    // The middle of the board, where the program checks that the board rests.
    Point o13 = WindowGeometry{}.StageToWindow(LayoutOf(kBoardScreen).origin);
    int differ = 0;
    for (int y = o13.y + 80; y <= o13.y + 279; ++y) {
        for (int x = o13.x - 416; x <= o13.x - 163; ++x) {
            differ += !(rest.At(x, y) == moving.At(x, y));
        }
    }
    EXPECT_GT(differ, 0);
    o.moveFrom = 0;
    o.moveTo = 1;
    EXPECT_FALSE(RunRender(o, Art(), json, error));
    EXPECT_NE(error.find("not on the cross"), std::string::npos);
}

TEST(SimGeometry, CornerNoticesCoverTheButtonsTheirCommentNames) {
    const struct {
        NoticePlace place;
        int screen, element;
        bool whole;
    } covered[] = {
        {NoticePlace::BottomRight, 8, 9, true},    {NoticePlace::BottomRight, 3, 5, false},
        {NoticePlace::BottomRight, 10, 15, false}, {NoticePlace::BottomLeft, 1, 1, false},
        {NoticePlace::BottomLeft, 9, 21, false},   {NoticePlace::BottomLeft, 10, 2, false},
    };
    auto overlaps = [](const Rect& a, const Rect& b) {
        return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
    };
    for (const auto& c : covered) {
        const Rect n = NoticeBox(c.place);
        const Rect* hit = nullptr;
        for (const ButtonPlace& b : LayoutOf(c.screen).buttons) {
            hit = b.element == c.element ? &b.hit : hit;
        }
        ASSERT_NE(hit, nullptr) << c.element;
        const bool whole = n.Contains(hit->left, hit->top) && n.Contains(hit->right, hit->bottom);
        EXPECT_TRUE(overlaps(n, *hit)) << "screen " << c.screen << " element " << c.element;
        EXPECT_EQ(whole, c.whole) << "screen " << c.screen << " element " << c.element;
    }
    // Out of a bottom corner's reach, as the comment says.
    std::vector<Rect> upper = {kExitButton.hit, kBonusBox.hit};
    for (int code : {2, 12}) {
        for (const ButtonPlace& b : LayoutOf(code).buttons) {
            upper.push_back(b.hit);
        }
    }
    for (const Rect& r : upper) {
        EXPECT_FALSE(overlaps(NoticeBox(NoticePlace::BottomLeft), r));
        EXPECT_FALSE(overlaps(NoticeBox(NoticePlace::BottomRight), r));
    }
    // The board's notice: the centres of cells 15, 16, 17, 20, 21 and 22, no other.
    for (int c = 0; c < kCells; ++c) {
        const Rect box = CellBox(c);
        const bool under = NoticeBox(NoticePlace::Board)
                               .Contains((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        EXPECT_EQ(under, c == 15 || c == 16 || c == 17 || c == 20 || c == 21 || c == 22) << c;
    }
}

TEST(SimRender, AScrolledPageShowsTheStageHigherAndTheSiteBelowIt) {
    SceneState s;
    s.grid = Game(1, 25).Board();
    s.movesLeft = 25;
    const int w = kDefaultPageWidth, h = kDefaultPageHeight, by = 120;
    const Image still = RenderPage(Art(), s, w, h);
    s.scroll = by;
    const Image moved = RenderPage(Art(), s, w, h);
    int differ = 0;
    for (int y = 0; y + by < h; ++y) {
        for (int x = 0; x < w; ++x) {
            differ += !(moved.At(x, y) == still.At(x, y + by));
        }
    }
    EXPECT_EQ(differ, 0);
    // Under the stage the site's light page, none of the night sky.
    int dark = 0;
    for (int y = kStageMargin + kStageHeight - by; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgb p = moved.At(x, y);
            dark += p.r + p.g + p.b < 300;
        }
    }
    EXPECT_EQ(dark, 0);
}

TEST(SimRender, TheNoticeLiesWhereTheLogSaysOverTheScrolledStage) {
    SceneState s;
    s.grid = Game(1, 25).Board();
    s.notice = true;
    s.scroll = 70;
    const Rgb border = MakeRgb(120, 124, 131);
    for (NoticePlace place :
         {NoticePlace::BottomRight, NoticePlace::BottomLeft, NoticePlace::Board}) {
        s.noticeBox = NoticeBox(place);
        const Image img = RenderWindow(Art(), s, WindowGeometry{});
        PageView view;
        view.scroll = s.scroll;
        const Rect r = view.StageToWindow(s.noticeBox);
        EXPECT_EQ(img.At(r.left, r.top), border);
        EXPECT_EQ(img.At(r.right, r.bottom), border);
        EXPECT_EQ(img.At(r.left + 1, r.bottom - 1), border);
        EXPECT_NE(img.At(r.left - 1, r.top), border);
        EXPECT_NE(img.At(r.right + 1, r.bottom), border);
        EXPECT_NE(img.At(r.right, r.top - 1), border);
    }
}

TEST(SimRender, NothingOfTheBrowsersOwnLooksLikeTheGame) {
    // Another tab, the site below the game and a notice on an empty page: no
    // anchor the program knows the game by is found on any of them.
    SceneState s;
    s.shown = PageShown::OtherTab;
    std::vector<Image> pages = {RenderWindow(Art(), s, WindowGeometry{})};
    for (int look = kFirstLook; look <= kLastLook; ++look) {
        Image site(kStageWidth, kSiteContentHeight, SitePageColour(look));
        DrawSiteContent(site, 0, 0, look);
        pages.push_back(site);
    }
    for (NoticePlace place : {NoticePlace::BottomRight, NoticePlace::Board}) {
        Rect n = NoticeBox(place);
        DrawNotice(pages.back(), {0, 0, n.right - n.left, n.bottom - n.top});
    }
    for (const TemplateCut& cut : TemplateCuts()) {
        if (!cut.anchor) {
            continue;
        }
        const Image t = Template(cut.id);
        for (const Image& page : pages) {
            EXPECT_TRUE(FindAll(page, t, cut.tolerance, cut.percent).empty()) << cut.id;
        }
    }
    s.shown = PageShown::Blank;
    const Image blank = RenderPage(Art(), s, 300, 200);
    EXPECT_EQ(CountColour(blank, MakeRgb(255, 255, 255), 0, 0, 299, 199, 0), 300 * 200);
}
