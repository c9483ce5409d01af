// The area search, the classifier and the board reader on painted windows:
// sectors and the lock, the anchor table and its extra condition, each screen
// code's elements with and without "Complete games", the home icon's layout
// of element 4, the moving rectangles of elements 1 and 4, and the board
// reader's colour and size rules and its stability check.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "state/program_settings.h"
#include "tests/unit/screen/fixtures.h"

namespace {

constexpr int kW = 1280;
constexpr int kH = 1024;
constexpr ColorRef kBackground = MakeRgb(120, 120, 120);

class Scene {
public:
    Scene(PatternTemplates& templates, int width = kW, int height = kH)
        : m_templates(templates), m_image(SolidImage(width, height, kBackground)) {}
    Scene& Put(unsigned id, PixelPoint centre) {
        PaintCentred(m_image, m_templates.Image(id), centre);
        return *this;
    }
    ImageBuffer& Image() { return m_image; }
    Snapshot Shot() const { return Snapshot(m_image); }

private:
    PatternTemplates& m_templates;
    ImageBuffer m_image;
};

class ScreenReaderTest : public ::testing::Test {
protected:

    // Successive searches of an unchanging window until one finds an anchor.
    bool Locate(ScreenReader& reader, const Snapshot& shot, int width = kW, int height = kH) {
        for (int i = 0; i < kSectorCount; ++i) {
            if (reader.SearchGameArea(shot, width, height)) {
                return true;
            }
        }
        return false;
    }
    std::string Classify(ScreenReader& reader, const Snapshot& shot) {
        ReadEffects effects;
        return reader.ClassifyScreen(shot, m_board, effects, m_bCompleteGames);
    }
    static std::string Marks(std::initializer_list<int> positions) {
        std::string text(30, '.');
        for (int p : positions) {
            text[p] = 'X';
        }
        return text;
    }

    PatternTemplates m_templates;
    CellList m_board;
    bool m_bCompleteGames = false;
};

TEST_F(ScreenReaderTest, SectorsCycleAndTheLockFollowsTheAnchor) {
    ScreenReader reader(m_templates);
    std::vector<SearchNote> notes;
    reader.SetExplainLog(&notes);
    const Scene empty(m_templates, 1000, 800);
    const PixelRect expected[] = {{0, 0, 500, 400},      {500, 0, 1000, 400}, {0, 400, 500, 800},
                                  {500, 400, 1000, 800}, {470, 0, 530, 800},  {0, 370, 1000, 430}};
    for (int i = 0; i < 7; ++i) {
        reader.SetExplainLog(i == 0 ? &notes : nullptr);
        EXPECT_FALSE(reader.SearchGameArea(empty.Shot(), 1000, 800));
        EXPECT_EQ(reader.SearchSector(), i % 6 + 1);
        EXPECT_EQ(reader.SearchArea(1000, 800), expected[i % 6]);
    }
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes[0].id, 988u);
    EXPECT_EQ(notes[0].area, (PixelRect{940, 70, 1000, 375}));
    // Sector 2 next, where the board anchor is searched.
    Scene board(m_templates, 1000, 800);
    board.Put(191, {700, 150});
    EXPECT_TRUE(reader.SearchGameArea(board.Shot(), 1000, 800));
    EXPECT_EQ(reader.Area(), (PixelPoint{700, 150}));
    EXPECT_EQ(reader.Screen(), kScreenBoard);
    EXPECT_TRUE(reader.IsAreaLocked());
    // Locked: only around the last anchor.
    EXPECT_TRUE(reader.SearchGameArea(board.Shot(), 1000, 800));
    EXPECT_EQ(reader.SearchSector(), kSectorLocked);
    EXPECT_EQ(reader.SearchArea(1000, 800), (PixelRect{675, 125, 725, 175}));
    // Moved by 30 pixels: out of the locked area, the lock ends, the code stays.
    Scene moved(m_templates, 1000, 800);
    moved.Put(191, {730, 150});
    EXPECT_FALSE(reader.SearchGameArea(moved.Shot(), 1000, 800));
    EXPECT_FALSE(reader.IsAreaLocked());
    EXPECT_EQ(reader.Area(), (PixelPoint{0, 0}));
    EXPECT_EQ(reader.Screen(), kScreenBoard);
    EXPECT_FALSE(reader.SearchGameArea(moved.Shot(), 1000, 800));
    EXPECT_EQ(reader.SearchSector(), 1);
    EXPECT_TRUE(reader.SearchGameArea(moved.Shot(), 1000, 800));
    EXPECT_EQ(reader.Area(), (PixelPoint{730, 150}));
}

TEST_F(ScreenReaderTest, AnchorTableOrderSectorsAndScreenOneBlueCheck) {
    struct Case {
        std::vector<std::pair<unsigned, PixelPoint>> put;
        bool blue;
        int screen;  // 0: nothing found in six searches
    };
    const Case cases[] = {
        {{{985, {900, 200}}}, false, 1},
        {{{985, {900, 200}}}, true, 0},                       // blue around it: not screen 1
        {{{985, {900, 200}}, {983, {1000, 300}}}, true, 2},   // then order 2 finds its gem
        {{{985, {900, 200}}, {983, {1000, 300}}}, false, 1},  // order 1 before order 2
        {{{990, {900, 200}}}, false, 2},
        {{{222, {300, 700}}}, false, 3},  // any sector
        {{{204, {900, 200}}}, false, 0},  // sector 1 only
        {{{204, {300, 200}}}, false, 8},
        {{{199, {640, 900}}}, false, 9},
        {{{188, {300, 700}}}, false, 10},
        {{{176, {1000, 700}}}, false, 12},
        {{{191, {300, 200}}}, false, 0},                     // sector 2 only
        {{{222, {900, 200}}, {191, {700, 150}}}, false, 3},  // order 3 before order 8
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        Scene scene(m_templates);
        for (const auto& [id, at] : cases[i].put) {
            scene.Put(id, at);
        }
        if (cases[i].blue) {
            scene.Image().SetPixel(900 + 29, 200 - 42, MakeRgb(91 + 35, 160 - 35, 253));
        }
        ScreenReader reader(m_templates);
        const bool found = Locate(reader, scene.Shot());
        EXPECT_EQ(found, cases[i].screen != 0) << "case " << i;
        if (found) {
            EXPECT_EQ(reader.Screen(), cases[i].screen) << "case " << i;
        }
    }
}

TEST_F(ScreenReaderTest, EachScreenMarksItsElements) {
    const PixelPoint a = {700, 150};
    struct Case {
        int screen;
        unsigned anchor;
        bool completeGames;
        std::vector<std::pair<unsigned, PixelPoint>> put;
        std::string text;
    };
    const Case cases[] = {
        {1, 985, false, {{986, {a.x - 150, a.y + 500}}}, Marks({1})},
        {2, 989, false, {{992, {a.x - 300, a.y + 130}}}, Marks({4})},
        {2, 989, false, {{981, {a.x - 320, a.y + 170}}}, Marks({4})},
        {2, 989, false, {}, Marks({})},
        {3, 222, false, {{225, {a.x + 86, a.y + 430}}}, Marks({5})},
        {3, 222, true, {{225, {a.x + 86, a.y + 430}}}, Marks({21})},
        {8, 204, false, {{206, {a.x + 405, a.y + 455}}}, Marks({9})},
        {9, 199, false, {{201, {a.x - 35, a.y + 415}}}, Marks({21})},
        {10,
         188,
         false,
         {{228, {a.x + 35, a.y + 395}}, {190, {a.x + 125, a.y + 415}}},
         Marks({2, 15})},
        {10, 188, false, {{190, {a.x + 125, a.y + 415}}}, Marks({15})},
        {12, 176, false, {{177, {a.x + 438, a.y + 70}}}, Marks({19})},
        {13,
         191,
         false,
         {{181, {a.x + 380, a.y - 40}}, {226, {a.x + 135, a.y - 110}}},
         Marks({17})},
        {13,
         191,
         true,
         {{181, {a.x + 380, a.y - 40}}, {226, {a.x + 135, a.y - 110}}},
         Marks({3, 17})},
        {13, 191, true, {}, Marks({})},
        // Another screen's button in the same place is not looked for.
        {12, 176, false, {{206, {a.x + 405, a.y + 455}}}, Marks({})},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const PixelPoint origin = c.screen == 8 ? PixelPoint{600, 150} : a;
        const PixelPoint shift = {origin.x - a.x, origin.y - a.y};
        Scene scene(m_templates);
        scene.Put(c.anchor, origin);
        for (const auto& [id, at] : c.put) {
            scene.Put(id, {at.x + shift.x, at.y + shift.y});
        }
        m_bCompleteGames = c.completeGames;
        ScreenReader reader(m_templates);
        ASSERT_TRUE(Locate(reader, scene.Shot())) << "case " << i;
        ASSERT_EQ(reader.Screen(), c.screen) << "case " << i;
        m_board.assign(25, crystals());
        EXPECT_EQ(Classify(reader, scene.Shot()), c.text) << "case " << i;
        if (c.screen != kScreenBoard) {
            EXPECT_TRUE(m_board.empty()) << "case " << i;
        }
        if (c.screen == 3 && c.completeGames) {
            EXPECT_EQ(reader.Elements()[21], reader.Elements()[5]);
        }
        if (c.screen == 9) {
            EXPECT_EQ(reader.Elements()[21], reader.Elements()[11]);
        }
    }
}

// Every point a click on the element can be given, over all random values
// that tell them apart (the picks repeat past the number of candidates).
std::set<std::pair<int, int>> PressPoints(const ScreenReader& reader, int element,
                                          const ImageBuffer& seen, int tries) {
    std::set<std::pair<int, int>> points;
    for (int r = 0; r < tries; ++r) {
        PixelPoint p;
        if (reader.PickPressPoint(element, seen, static_cast<std::uint32_t>(r), p)) {
            points.insert({p.x, p.y});
        }
    }
    return points;
}

std::set<std::pair<int, int>> PointsOf(const PixelRect& rc) {
    std::set<std::pair<int, int>> points;
    for (int y = rc.top; y <= rc.bottom; ++y) {
        for (int x = rc.left; x <= rc.right; ++x) {
            points.insert({x, y});
        }
    }
    return points;
}

PixelRect Overlap(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

TEST_F(ScreenReaderTest, AButtonIsClickedInItsRectangleOnlyOnThePictureFoundOfIt) {
    const PixelPoint a = {600, 150};
    const PixelPoint centre = {a.x + 405, a.y + 455};  // screen 8's button
    Scene scene(m_templates);
    scene.Put(204, a).Put(206, centre);
    ScreenReader reader(m_templates);
    ASSERT_TRUE(Locate(reader, scene.Shot()));
    ASSERT_EQ(Classify(reader, scene.Shot()), Marks({9}));
    // Every point of the picture, and only those: it lies inside the element's rectangle.
    const PixelRect element = reader.Elements()[9];
    const ImageBuffer& button = m_templates.Image(206);
    const PixelRect picture = {centre.x - button.GetWidth() / 2, centre.y - button.GetHeight() / 2,
                               centre.x - button.GetWidth() / 2 + button.GetWidth() - 1,
                               centre.y - button.GetHeight() / 2 + button.GetHeight() - 1};
    ASSERT_TRUE(picture.left > element.left && picture.right < element.right &&
                picture.top > element.top && picture.bottom < element.bottom);
    const ImageBuffer& seen = scene.Image();
    const int area = picture.Width() * picture.Height();
    EXPECT_EQ(PressPoints(reader, 9, seen, 2 * area), PointsOf(picture));
    EXPECT_TRUE(reader.PressOnFoundPicture(seen, centre));
    EXPECT_TRUE(reader.PressOnFoundPicture(seen, {10, 10})) << "no button there";
    EXPECT_FALSE(reader.PressOnFoundPicture(seen, {element.left, centre.y}))
        << "in the rectangle, beside the picture";
    // An element not found has no picture: any point of its rectangle but the
    // right and bottom edges, which a random pick never reaches.
    const PixelRect rc5 = reader.Elements()[5];
    const PixelRect reach = {rc5.left, rc5.top, rc5.right - 1, rc5.bottom - 1};
    EXPECT_EQ(PressPoints(reader, 5, seen, 2 * reach.Width() * reach.Height()), PointsOf(reach));

    // A notice over a corner of the button, small enough that it is still found.
    const PixelRect corner = {picture.left, picture.top, picture.left + 3, picture.top + 3};
    scene.Image() = Painted(scene.Image(), corner, MakeRgb(250, 250, 250));
    ASSERT_EQ(Classify(reader, scene.Shot()), Marks({9}));
    EXPECT_FALSE(reader.PressOnFoundPicture(scene.Image(), {corner.left + 1, corner.top + 1}));
    EXPECT_TRUE(reader.PressOnFoundPicture(scene.Image(), centre));
    const auto points = PressPoints(reader, 9, scene.Image(), 2 * area);
    EXPECT_EQ(points.size(), static_cast<size_t>(area - 16));
    EXPECT_EQ(points.count({corner.left + 1, corner.top + 1}), 0u);
    // Covered whole since the read: no point to press.
    PixelPoint p;
    EXPECT_FALSE(reader.PickPressPoint(9, Painted(scene.Image(), picture, MakeRgb(250, 250, 250)),
                                       7, p));
}

// Elements 1 and 4 are clicked inside the box around the bar found, where
// the bar shows: the box does not hold the whole bar, nor the bar the box.
TEST_F(ScreenReaderTest, ElementsOneAndFourAreClickedInsideTheBoxAroundTheBarFound) {
    const PixelPoint a = {700, 150};
    const int cx = (kW + 1) / 2;
    struct Case {
        const char* name;
        unsigned anchor;
        unsigned bar;
        PixelPoint at;  // where the bar is put, relative to the anchor
        int element;
        bool homeIcon;
    };
    const Case cases[] = {
        {"element 1, bar 987 mid-rectangle", 985, 987, {-100, 480}, 1, false},
        {"element 1, bar 986 at the rectangle's top left", 985, 986, {-339 + 41, 464 + 8}, 1,
         false},
        {"element 1, bar 987 at the rectangle's bottom right", 985, 987, {26 - 41, 540 - 8}, 1,
         false},
        {"element 4, bar 991", 989, 991, {-300, 130}, 4, false},
        {"element 4, bar 992", 989, 992, {-300, 130}, 4, false},
        {"element 4, wide bar 981", 989, 981, {-300, 130}, 4, false},
        {"element 4, wide bar 981 with the home icon", 989, 981, {-300, 130}, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene(m_templates);
        const PixelPoint p = {a.x + c.at.x, a.y + c.at.y};
        scene.Put(c.anchor, a).Put(c.bar, p);
        if (c.homeIcon) {
            scene.Put(988, {kW - 20, 200});
        }
        ScreenReader reader(m_templates);
        ASSERT_TRUE(Locate(reader, scene.Shot()));
        ASSERT_EQ(Classify(reader, scene.Shot()), Marks({c.element}));
        if (c.homeIcon) {
            ASSERT_TRUE(reader.HomeIconSeen());
            ASSERT_FALSE(p.x >= cx - 150 && p.y >= kH - 115) << "found by the wide search";
        }
        const PixelRect box = c.element == 1
                                  ? PixelRect{p.x - 25, p.y - 5, p.x + 110, p.y + 21}
                                  : PixelRect{p.x - 50, p.y - 4, p.x + 70, p.y + 29};
        ASSERT_EQ(reader.Elements()[c.element], box);
        const ImageBuffer& bar = m_templates.Image(c.bar);
        const PixelRect picture = {p.x - bar.GetWidth() / 2, p.y - bar.GetHeight() / 2,
                                   p.x - bar.GetWidth() / 2 + bar.GetWidth() - 1,
                                   p.y - bar.GetHeight() / 2 + bar.GetHeight() - 1};
        // A random point of the box never reaches its right or bottom edge.
        const PixelRect reach = {box.left, box.top, box.right - 1, box.bottom - 1};
        const PixelRect where = Overlap(reach, picture);
        const auto points =
            PressPoints(reader, c.element, scene.Image(), 2 * where.Width() * where.Height());
        EXPECT_EQ(points, PointsOf(where));
        for (const auto& [x, y] : points) {
            ASSERT_TRUE(x >= box.left && x < box.right && y >= box.top && y < box.bottom)
                << x << "," << y;
        }
    }
}

TEST_F(ScreenReaderTest, OverlappingButtonsAreEachClickableOnTheirPicture) {
    const PixelPoint a = {700, 150};
    // The second button's picture at the left of its rectangle, where the
    // first button's rectangle reaches over it.
    const PixelPoint second = {a.x + 70 + m_templates.Image(190).GetWidth() / 2, a.y + 415};
    Scene scene(m_templates);
    const PixelPoint first = {a.x - 17 + m_templates.Image(228).GetWidth() / 2, a.y + 395};
    ASSERT_LT(first.x + m_templates.Image(228).GetWidth() / 2, a.x + 70) << "apart";
    scene.Put(188, a).Put(228, first).Put(190, second);
    ScreenReader reader(m_templates);
    ASSERT_TRUE(Locate(reader, scene.Shot()));
    ASSERT_EQ(Classify(reader, scene.Shot()), Marks({2, 15}));
    // A point of the second picture inside the first element's rectangle.
    const PixelRect firstElement = reader.Elements()[2];
    const int left = second.x - m_templates.Image(190).GetWidth() / 2;
    const PixelPoint p = {left + 2, second.y};
    ASSERT_TRUE(p.x <= firstElement.right && p.y >= firstElement.top &&
                p.y <= firstElement.bottom);
    EXPECT_TRUE(reader.PressOnFoundPicture(scene.Image(), p));
    EXPECT_EQ(PressPoints(reader, 15, scene.Image(), 4000).count({p.x, p.y}), 1u);
}

TEST_F(ScreenReaderTest, ElementsOneAndFourMoveToTheBarFound) {
    const PixelPoint a = {700, 150};
    Scene scene(m_templates);
    scene.Put(985, a).Put(987, {a.x - 100, a.y + 480});
    ScreenReader reader(m_templates);
    ASSERT_TRUE(Locate(reader, scene.Shot()));
    EXPECT_EQ(reader.Elements()[1], (PixelRect{a.x - 339, a.y + 464, a.x + 26, a.y + 540}));
    ReadEffects effects;
    EXPECT_EQ(reader.ClassifyScreen(scene.Shot(), m_board, effects, false)[1], 'X');
    EXPECT_EQ(reader.Elements()[1], (PixelRect{a.x - 125, a.y + 475, a.x + 10, a.y + 501}));
    EXPECT_TRUE(effects.dropPicture[1]);
    // The next area search lays it out afresh.
    ASSERT_TRUE(reader.SearchGameArea(scene.Shot(), kW, kH));
    EXPECT_EQ(reader.Elements()[1], (PixelRect{a.x - 339, a.y + 464, a.x + 26, a.y + 540}));

    // Element 4 with the home icon at the right edge: bottom-centred in the window.
    Scene home(m_templates);
    const int cx = (kW + 1) / 2;
    home.Put(989, a).Put(988, {kW - 20, 200}).Put(991, {cx - 20, kH - 60});
    ScreenReader reader4(m_templates);
    ASSERT_TRUE(Locate(reader4, home.Shot()));
    EXPECT_TRUE(reader4.HomeIconSeen());
    EXPECT_EQ(reader4.HomeIcon(), (PixelPoint{kW - 20, 200}));
    EXPECT_EQ(reader4.Elements()[4], (PixelRect{cx - 150, kH - 115, cx + 100, kH}));
    EXPECT_EQ(reader4.ClassifyScreen(home.Shot(), m_board, effects, false), Marks({4}));
    EXPECT_EQ(reader4.Elements()[4], (PixelRect{cx - 70, kH - 64, cx + 50, kH - 31}));
    EXPECT_TRUE(effects.dropPicture[4]);
}

// Under the lock the game moved as far as the lock follows it, with what the
// read looks at put at the far edges of where it may be: a capture of only
// the regions the reader names must read as the whole window.
TEST_F(ScreenReaderTest, ARegionReadHoldsWhatTheReadTakesAtItsEdges) {
    const PixelPoint a = {700, 150};
    constexpr int kFollow = 16;  // the anchor still wholly inside the lock's square
    const ColorRef screen2Blue = MakeRgb(91 + 35, 160 - 35, 253);
    struct Case {
        const char* name;
        unsigned anchor;
        PixelPoint move;
        // Templates put relative to the moved anchor.
        std::vector<std::pair<unsigned, PixelPoint>> put;
        // A pixel of screen 2's blue relative to the moved anchor, when set.
        bool blue;
        PixelPoint blueAt;
        int screen;             // after the read; 0 when the area was lost
        bool homeIcon = false;  // element 4 then sits at the window's bottom
    };
    const int cx = (kW + 1) / 2;
    const Case cases[] = {
        // Element 1's bar at its rectangle's bottom-right: the picture reaches past it.
        {"bar 1 bottom right", 985, {kFollow, kFollow}, {{987, {26 - 41, 540 - 8}}}, false, {}, 1},
        {"bar 1 top left", 985, {-kFollow, -kFollow}, {{987, {-339 + 41, 464 + 8}}}, false, {}, 1},
        // Element 4's wide bar at the corners of its own box.
        {"wide bar bottom right",
         989,
         {kFollow, -kFollow},
         {{981, {-68 - 185, 181 - 4}}},
         false,
         {},
         2},
        {"wide bar top left",
         989,
         {-kFollow, kFollow},
         {{981, {-560 + 186, 74 + 4}}},
         false,
         {},
         2},
        // With the home icon, element 4's rectangle is the window's, away from its box.
        {"home wide bar bottom right",
         989,
         {kFollow, -kFollow},
         {{981, {-68 - 185, 181 - 4}}},
         false,
         {},
         2,
         true},
        {"home bar 4 bottom right",
         989,
         {kFollow, -kFollow},
         {{991, {cx + 100 - 61 - (a.x + kFollow), kH - 4 - (a.y - kFollow)}}},
         false,
         {},
         2,
         true},
        // Screen 2's blue at the far corners of where it is looked for around screen 1's anchor.
        {"blue top left", 985, {-kFollow, -kFollow}, {}, true, {-29, -42}, 0},
        {"blue bottom right", 985, {kFollow, kFollow}, {}, true, {29, 19}, 0},
        // The board at the lock's edge: every cell and the stability region.
        {"board",
         191,
         {kFollow, -kFollow},
         {{181, {380, -40}}, {226, {135, -110}}},
         false,
         {},
         kScreenBoard},
    };
    for (bool complete : {false, true}) {
        for (const Case& c : cases) {
            Scene first(m_templates);
            first.Put(c.anchor, a);
            const PixelPoint moved = {a.x + c.move.x, a.y + c.move.y};
            Scene second(m_templates);
            // A pattern rather than a plain colour, so that every missing pixel
            // shows; without screen 2's blue, as the templates are.
            second.Image() = PatternImage(kW, kH, 7);
            for (int y = 0; y < kH; ++y) {
                for (int x = 0; x < kW; ++x) {
                    second.Image().Row(y)[3 * x] &= 0x7F;
                }
            }
            second.Put(c.anchor, moved);
            if (c.homeIcon) {
                first.Put(IDB_HOME_ICON, {kW - 20, 200});
                second.Put(IDB_HOME_ICON, {kW - 20, 200});
            }
            for (const auto& [id, at] : c.put) {
                second.Put(id, {moved.x + at.x, moved.y + at.y});
            }
            if (c.blue) {
                second.Image().SetPixel(moved.x + c.blueAt.x, moved.y + c.blueAt.y, screen2Blue);
            }
            const std::string label = std::string(c.name) + (complete ? " complete" : "");
            RegionReadPair pair(m_templates, complete);
            ASSERT_EQ(pair.Locate(first.Image()), "") << label;
            for (int i = 0; i < 2; ++i) {
                EXPECT_EQ(pair.Read(second.Image()), "") << label;
            }
            EXPECT_EQ(pair.Reader().Screen() * (pair.LastFound() ? 1 : 0), c.screen) << label;
        }
    }
}

// Cell (r, c) of the board at origin a: its box's top-left corner.
PixelPoint CellCorner(PixelPoint a, int r, int c) {
    return {a.x - 521 + 93 * c, a.y - 43 + 93 * r};
}

void Dots(ImageBuffer& image, PixelPoint corner, int dx, int dy, int count, ColorRef colour) {
    for (int i = 0; i < count; ++i) {
        image.SetPixel(corner.x + dx + i % 4, corner.y + dy + 2 * (i / 4), colour);
    }
}

TEST_F(ScreenReaderTest, BoardReaderColoursSizesAndStability) {
    const PixelPoint a = {700, 150};
    Scene scene(m_templates);
    scene.Put(191, a);
    ImageBuffer& image = scene.Image();
    const ColorRef blue = MakeRgb(133 + 7, 179 - 7, 216);
    const ColorRef green = MakeRgb(162, 203, 133 - 7);
    const ColorRef yellow = MakeRgb(220, 204, 99);
    const ColorRef black = MakeRgb(55, 0, 55);
    const ColorRef darkGreen = MakeRgb(22 + 15, 38, 17 - 15);
    // Cell 0: blue and green, blue wins; strip 3 with 4 black and 3 dark green:
    // large, by the first test, since dark green is within 55 of black too.
    Dots(image, CellCorner(a, 0, 0), 10, 10, 10, blue);
    Dots(image, CellCorner(a, 0, 0), 20, 10, 10, green);
    Dots(image, CellCorner(a, 0, 0), 77, 8, 4, black);
    Dots(image, CellCorner(a, 0, 0), 77, 30, 3, darkGreen);
    // Cell 1: 9 blue, 10 green: green; strips 2 and 1 both dark: medium.
    Dots(image, CellCorner(a, 0, 1), 10, 10, 9, blue);
    Dots(image, CellCorner(a, 0, 1), 20, 10, 10, green);
    Dots(image, CellCorner(a, 0, 1), 64, 10, 5, black);
    Dots(image, CellCorner(a, 0, 1), 53, 10, 5, black);
    // Cell 2: yellow, strip 1 only: small.
    Dots(image, CellCorner(a, 0, 2), 10, 10, 10, yellow);
    Dots(image, CellCorner(a, 0, 2), 53, 36, 5, black);
    // Cell 3: too little of anything: no colour, no size.
    Dots(image, CellCorner(a, 0, 3), 10, 10, 9, yellow);
    Dots(image, CellCorner(a, 0, 3), 76, 8, 4, black);
    Dots(image, CellCorner(a, 0, 3), 64, 10, 4, black);
    // Cell 24: a size without a colour.
    Dots(image, CellCorner(a, 4, 4), 80, 40, 5, black);

    ScreenReader reader(m_templates);
    ASSERT_TRUE(Locate(reader, scene.Shot()));
    m_board.assign(3, crystals());
    reader.ReadCells(scene.Shot(), m_board);
    EXPECT_TRUE(m_board.empty());  // first look
    reader.ReadCells(scene.Shot(), m_board);
    ASSERT_EQ(m_board.size(), 25u);
    const int expected[][2] = {{kColorBlue, 3}, {kColorGreen, 2}, {kColorYellow, 1}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m_board[i].color, expected[i][0]) << i;
        EXPECT_EQ(m_board[i].size, expected[i][1]) << i;
    }
    EXPECT_EQ(m_board[24].color, 0);
    EXPECT_EQ(m_board[24].size, 3);
    EXPECT_EQ(m_board[0].posX, a.x - 478);
    EXPECT_EQ(m_board[0].posY, a.y - 7);
    EXPECT_EQ(m_board[24].posX, a.x - 106);
    EXPECT_EQ(m_board[24].posY, a.y + 365);
    EXPECT_FALSE(m_board[5].exploding || m_board[5].refill || m_board[5].marked);

    // A change in the middle of the board: empty, then empty again only if it keeps moving.
    image.SetPixel(a.x - 300, a.y + 200, MakeRgb(1, 2, 3));
    reader.ReadCells(scene.Shot(), m_board);
    EXPECT_TRUE(m_board.empty());
    image.SetPixel(a.x - 300, a.y + 200, MakeRgb(4, 5, 6));
    reader.ReadCells(scene.Shot(), m_board);
    EXPECT_TRUE(m_board.empty());
    reader.ReadCells(scene.Shot(), m_board);
    EXPECT_EQ(m_board.size(), 25u);
    // A change outside the middle is not a reason to wait.
    image.SetPixel(a.x - 500, a.y - 30, MakeRgb(1, 2, 3));
    reader.ReadCells(scene.Shot(), m_board);
    EXPECT_EQ(m_board.size(), 25u);

    // The classifier reads the cells on the board screen, and empties the board elsewhere.
    ReadEffects effects;
    Classify(reader, scene.Shot());
    EXPECT_EQ(m_board.size(), 25u);
    EXPECT_EQ(reader.BoardRect(), (PixelRect{a.x - 524, a.y - 46, a.x - 61, a.y + 416}));
}

// Every pixel within 15 of the dark green (22, 38, 17) is also within 55 of
// black, so the second large test decides only where strip 3 holds fewer than
// 5 dark pixels in all: 3 or 4 of them dark green.
TEST_F(ScreenReaderTest, SecondLargeTestDecidesBelowFiveDarkPixels) {
    const PixelPoint a = {700, 150};
    const ColorRef black = MakeRgb(55, 0, 55);
    const ColorRef greenHigh = MakeRgb(22 + 15, 38 + 15, 17 - 15);
    const ColorRef greenLow = MakeRgb(22 - 15, 38 - 15, 17 + 15);
    const ColorRef nearGreen = MakeRgb(22, 38 + 16, 17);  // dark, but not within 15
    struct Case {
        const char* name;
        int black;
        int green;
        ColorRef shade;
        int size;
    };
    // Strip 2 has 5 black pixels in every cell: a cell that is not large is medium.
    const Case cases[] = {
        {"3 dark green and 1 black", 1, 3, greenHigh, kSizeLarge},
        {"4 dark green alone", 0, 4, greenLow, kSizeLarge},
        {"2 dark green and 2 black", 2, 2, greenHigh, kSizeMedium},
        {"3 pixels 16 off the dark green and 1 black", 1, 3, nearGreen, kSizeMedium},
        {"3 dark green and 2 black: the first test", 2, 3, greenLow, kSizeLarge},
    };
    Scene scene(m_templates);
    scene.Put(191, a);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const PixelPoint corner = CellCorner(a, 1, i);
        Dots(scene.Image(), corner, 77, 8, cases[i].black, black);
        Dots(scene.Image(), corner, 77, 30, cases[i].green, cases[i].shade);
        Dots(scene.Image(), corner, 64, 10, 5, black);
    }
    ScreenReader reader(m_templates);
    ASSERT_TRUE(Locate(reader, scene.Shot()));
    reader.ReadCells(scene.Shot(), m_board);
    reader.ReadCells(scene.Shot(), m_board);
    ASSERT_EQ(m_board.size(), 25u);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        EXPECT_EQ(m_board[5 + i].size, cases[i].size) << cases[i].name;
    }
}

TEST_F(ScreenReaderTest, MissingTemplateIsNeverFound) {
    Scene scene(m_templates);
    scene.Put(222, {300, 300});
    m_templates.Remove(222);
    ScreenReader reader(m_templates);
    EXPECT_FALSE(Locate(reader, scene.Shot()));
}

}  // namespace
