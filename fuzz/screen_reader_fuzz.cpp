// Fuzz target: the screen reader on pictures it was never meant for, with the
// program's real templates. A picture is one of the simulated game's screens
// cut and painted over, a canvas with real templates pasted on it (some
// changed a little), or raw bytes; then a few changes between reads. Two
// readers read it as the watch loop does, one the whole picture, the other
// only the regions it names under the lock, as the program captures them:
// they must agree on everything. The text, the cells, the screen code, the
// search sector and the found origin must keep their shapes, and a reading
// from cold (the bug report's, without its notes) must end with a text and
// cells of those shapes too, its picture drawn over without fault.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/board.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "resources/resource_ids.h"
#include "screen/pixels.h"
#include "screen/screen_explain.h"
#include "screen/screen_reader.h"
#include "screen/seen_picture.h"
#include "screen/templates.h"
#include "sim/art.h"
#include "sim/layout.h"
#include "sim/render.h"
#include "sim/rules.h"

namespace {

// The templates the reader searches for, pasted onto canvases.
constexpr unsigned kTemplateIds[] = {
    IDB_ANCHOR_SCREEN1,   IDB_ANCHOR_SCREEN2_A, IDB_ANCHOR_SCREEN2_B, IDB_ANCHOR_SCREEN2_C,
    IDB_ANCHOR_SCREEN2_D, IDB_ANCHOR_SCREEN3,   IDB_ANCHOR_SCREEN8,   IDB_ANCHOR_SCREEN9,
    IDB_ANCHOR_SCREEN10,  IDB_ANCHOR_SCREEN12,  IDB_ANCHOR_BOARD,     IDB_HOME_ICON,
    IDB_ELEMENT1_A,       IDB_ELEMENT1_B,       IDB_ELEMENT2_A,       IDB_ELEMENT2_B,
    IDB_ELEMENT3_A,       IDB_ELEMENT3_B,       IDB_ELEMENT4_A,       IDB_ELEMENT4_B,
    IDB_ELEMENT4_WIDE,    IDB_ELEMENT5_A,       IDB_ELEMENT5_B,       IDB_ELEMENT9_A,
    IDB_ELEMENT9_B,       IDB_ELEMENT15_A,      IDB_ELEMENT15_B,      IDB_ELEMENT17,
    IDB_ELEMENT19_A,      IDB_ELEMENT19_B,      IDB_ELEMENT21_A,      IDB_ELEMENT21_B,
};
// Screen codes the anchors give (0: none found yet).
constexpr int kScreenCodes[] = {kScreenNone, 1, 2, 3, 8, 9, 10, 12, 13};
// Seeds of the rendered screens: two boards per screen.
constexpr int kRenderSeeds[] = {3, 11};
constexpr int kMovesPerGame = 25;
// Pictures stay within the part of a game window that holds its board and
// the board's anchor: a reading's searches take time in proportion to the
// area, many times more under the sanitizers, and on a dark picture each
// place of a fuzzy search is compared in full.
constexpr int kMinPartWidth = 120;
constexpr int kMinPartHeight = 90;
constexpr int kMaxPartWidth = 600;
constexpr int kMaxPartHeight = 460;
constexpr int kMaxCanvasWidth = 480;
constexpr int kMaxCanvasHeight = 360;
constexpr int kMaxRawWidth = 64;
constexpr int kMaxRawHeight = 48;
constexpr int kMaxPastes = 6;
constexpr int kMaxChanges = 6;
// Reads of one picture: from cold (a quarter of it each time), then under
// the lock. Each read of a screen tries every element's picture, the costly
// part: a few reads are enough to meet every state.
constexpr int kMaxReads = 3;
constexpr std::int64_t kMaxColdReadArea = 320 * 240;
// Few levels make equal and near pixels common, so that searches find things.
constexpr std::uint8_t kLevels[] = {0, 1, 40, 90, 128, 200, 254, 255};

constexpr int kRenderedScreens = static_cast<int>(std::size(ksim::kScreenCodes) * std::size(kRenderSeeds));

// What every input uses: the templates, and the game's screens, each drawn
// the first time an input asks for it (drawing all of them would cost every
// short run seconds).
struct Stage {
    FolderTemplates templates{std::string(TALLOWIN_SOURCE_DIR) + "/resources/bitmaps"};
    ksim::ArtStore art = ksim::ArtStore::FromFolder(std::string(TALLOWIN_SOURCE_DIR) + "/sim/art");
    std::vector<ImageBuffer> screens = std::vector<ImageBuffer>(kRenderedScreens);
};

ImageBuffer ToImageBuffer(const ksim::Image& image) {
    ImageBuffer out(image.width, image.height);
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* row = out.Row(y);
        for (int x = 0; x < image.width; ++x) {
            const ksim::Rgb& p = image.At(x, y);
            row[3 * x] = p.b;
            row[3 * x + 1] = p.g;
            row[3 * x + 2] = p.r;
        }
    }
    return out;
}

// libFuzzer calls LLVMFuzzerTestOneInput with nothing but the input: the
// templates and renderer, costly to build, are made once on the first call
// and held here for the process, the only place such an entry leaves.
Stage& TheStage() {
    static Stage stage;
    return stage;
}

// Screen index k: code k / seeds, seed k % seeds; the first seed with the home icon.
const ImageBuffer& RenderedScreen(int k) {
    Stage& stage = TheStage();
    ImageBuffer& screen = stage.screens[k];
    if (screen.IsEmpty()) {
        const int seed = kRenderSeeds[k % std::size(kRenderSeeds)];
        ksim::Game game(seed, kMovesPerGame);
        ksim::SceneState scene;
        scene.screen = ksim::kScreenCodes[k / std::size(kRenderSeeds)];
        scene.grid = game.Board();
        scene.homeIcon = seed == kRenderSeeds[0];
        screen = ToImageBuffer(ksim::RenderWindow(stage.art, scene, ksim::WindowGeometry{}));
        FUZZ_CHECK(stage.art.Missing().empty());
    }
    return screen;
}

std::uint8_t Level(FuzzInput& in) {
    return kLevels[in.Byte() % std::size(kLevels)];
}

// Values are read into names first throughout: the order in which a call's
// arguments are worked out is the compiler's, and an input must mean the
// same picture in every build.
ColorRef Colour(FuzzInput& in) {
    const std::uint8_t red = Level(in);
    const std::uint8_t green = Level(in);
    const std::uint8_t blue = Level(in);
    return MakeRgb(red, green, blue);
}

void Fill(ImageBuffer& image, const PixelRect& rc, FuzzInput& in, bool noise) {
    const ColorRef colour = Colour(in);
    for (int y = std::max(rc.top, 0); y <= std::min(rc.bottom, image.GetHeight() - 1); ++y) {
        std::uint8_t* row = image.Row(y);
        for (int x = std::max(rc.left, 0); x <= std::min(rc.right, image.GetWidth() - 1); ++x) {
            const ColorRef c = noise ? Colour(in) : colour;
            row[3 * x] = static_cast<std::uint8_t>(BlueOf(c));
            row[3 * x + 1] = static_cast<std::uint8_t>(GreenOf(c));
            row[3 * x + 2] = static_cast<std::uint8_t>(RedOf(c));
        }
    }
}

void Paste(ImageBuffer& image, const ImageBuffer& picture, int left, int top) {
    for (int y = 0; y < picture.GetHeight(); ++y) {
        const int ty = top + y;
        if (ty < 0 || ty >= image.GetHeight()) {
            continue;
        }
        for (int x = 0; x < picture.GetWidth(); ++x) {
            const int tx = left + x;
            if (tx < 0 || tx >= image.GetWidth()) {
                continue;
            }
            std::copy_n(picture.Row(y) + 3 * x, 3, image.Row(ty) + 3 * tx);
        }
    }
}

PixelRect SomeRect(FuzzInput& in, const ImageBuffer& image) {
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    const int left = static_cast<int>(in.IntIn(-8, w));
    const int top = static_cast<int>(in.IntIn(-8, h));
    return {left, top, left + static_cast<int>(in.IntIn(0, w / 2 + 8)),
            top + static_cast<int>(in.IntIn(0, h / 2 + 8))};
}

// A real template at a place of the input's, a few of its pixels changed.
void PasteTemplate(ImageBuffer& image, FuzzInput& in, TemplateSource& templates) {
    ImageBuffer picture =
        templates.Get(kTemplateIds[in.Byte() % std::size(kTemplateIds)]).Image();
    if (picture.IsEmpty()) {
        return;
    }
    const int changes = in.Byte() % 4;
    for (int i = 0; i < changes; ++i) {
        const int x = static_cast<int>(in.IntIn(0, picture.GetWidth() - 1));
        const int y = static_cast<int>(in.IntIn(0, picture.GetHeight() - 1));
        const int channel = in.Byte() % 3;
        picture.Row(y)[3 * x + channel] = Level(in);
    }
    const int left = static_cast<int>(in.IntIn(-picture.GetWidth(), image.GetWidth()));
    const int top = static_cast<int>(in.IntIn(-picture.GetHeight(), image.GetHeight()));
    Paste(image, picture, left, top);
}

// One change between reads: what a page, a notice or another window does.
void Change(ImageBuffer& image, FuzzInput& in, TemplateSource& templates) {
    switch (in.Byte() % 4) {
        case 0:
            Fill(image, SomeRect(in, image), in, false);
            break;
        case 1:
            Fill(image, SomeRect(in, image), in, true);
            break;
        case 2:
            PasteTemplate(image, in, templates);
            break;
        default: {
            // The game moved within the window (a scroll): a part copied elsewhere.
            const PixelRect rc = SomeRect(in, image);
            const ImageBuffer part = CutRegion(image, rc);
            const int dx = static_cast<int>(in.IntIn(-40, 40));
            const int dy = static_cast<int>(in.IntIn(-40, 40));
            Paste(image, part, rc.left + dx, rc.top + dy);
            break;
        }
    }
}

ImageBuffer MakePicture(FuzzInput& in, TemplateSource& templates) {
    switch (in.Byte() % 3) {
        case 0: {
            // A part of a screen of the game, as a window of that size (black
            // where it reaches past the screen).
            const ImageBuffer& screen = RenderedScreen(in.Byte() % kRenderedScreens);
            const int width = static_cast<int>(in.IntIn(kMinPartWidth, kMaxPartWidth));
            const int height = static_cast<int>(in.IntIn(kMinPartHeight, kMaxPartHeight));
            const int left =
                static_cast<int>(in.IntIn(-width / 4, screen.GetWidth() - 3 * width / 4));
            const int top =
                static_cast<int>(in.IntIn(-height / 4, screen.GetHeight() - 3 * height / 4));
            return CutRegion(screen, {left, top, left + width - 1, top + height - 1});
        }
        case 1: {
            const int width = static_cast<int>(in.IntIn(1, kMaxCanvasWidth));
            const int height = static_cast<int>(in.IntIn(1, kMaxCanvasHeight));
            ImageBuffer canvas(width, height);
            Fill(canvas, {0, 0, canvas.GetWidth() - 1, canvas.GetHeight() - 1}, in, in.Bool());
            const int pastes = in.Byte() % (kMaxPastes + 1);
            for (int i = 0; i < pastes; ++i) {
                PasteTemplate(canvas, in, templates);
            }
            return canvas;
        }
        default: {
            const int width = static_cast<int>(in.IntIn(1, kMaxRawWidth));
            const int height = static_cast<int>(in.IntIn(1, kMaxRawHeight));
            ImageBuffer raw(width, height);
            for (int y = 0; y < raw.GetHeight(); ++y) {
                for (int i = 0; i < 3 * raw.GetWidth(); ++i) {
                    raw.Row(y)[i] = in.Byte();
                }
            }
            return raw;
        }
    }
}

bool IsScreenCode(int code) {
    return std::find(std::begin(kScreenCodes), std::end(kScreenCodes), code) !=
           std::end(kScreenCodes);
}

void CheckShapes(const std::string& text, const CellList& cells) {
    FUZZ_CHECK(text.size() == static_cast<size_t>(kBoardTextLength));
    for (char c : text) {
        FUZZ_CHECK(c == kElementShown || c == kElementHidden);
    }
    FUZZ_CHECK(cells.empty() || cells.size() == static_cast<size_t>(kCellCount));
}

void CheckState(const ScreenReader& reader, int width, int height) {
    FUZZ_CHECK(IsScreenCode(reader.Screen()));
    FUZZ_CHECK(reader.SearchSector() >= 1 && reader.SearchSector() <= kSectorLocked);
    if (reader.IsAreaLocked()) {
        // The centre of a template found with at least one of its pixels on the picture.
        const PixelPoint area = reader.Area();
        FUZZ_CHECK(area.x > -width && area.x < 2 * width);
        FUZZ_CHECK(area.y > -height && area.y < 2 * height);
    }
}

// The two readers' states, side by side.
void CheckSameState(const ScreenReader& whole, const ScreenReader& sparse) {
    FUZZ_CHECK(sparse.Screen() == whole.Screen());
    FUZZ_CHECK(sparse.Area() == whole.Area());
    FUZZ_CHECK(sparse.IsAreaLocked() == whole.IsAreaLocked());
    FUZZ_CHECK(sparse.SearchSector() == whole.SearchSector());
    FUZZ_CHECK(sparse.HomeIconSeen() == whole.HomeIconSeen());
    FUZZ_CHECK(sparse.HomeIcon() == whole.HomeIcon());
    FUZZ_CHECK(sparse.Elements() == whole.Elements());
}

void CopyRegions(const ImageBuffer& from, const std::vector<PixelRect>& regions, ImageBuffer& to) {
    for (const PixelRect& rc : regions) {
        Paste(to, CutRegion(from, rc), rc.left, rc.top);
    }
}

// One read as the watch loop makes it, by both readers. Unlocked, both would
// search the same whole picture: the sparse reader is then made the whole
// one's copy instead, which halves the time of a read from cold.
void ReadBoth(ScreenReader& whole, std::optional<ScreenReader>& sparse, const ImageBuffer& window,
              bool completeGames, FuzzInput& in) {
    const int w = window.GetWidth();
    const int h = window.GetHeight();
    const std::vector<PixelRect> searched = sparse->SearchRegions(w, h);
    ImageBuffer part = window;
    const bool found = whole.SearchGameArea(Snapshot(window), w, h);
    if (searched.empty()) {
        sparse.emplace(whole);
    } else {
        part = ImageBuffer(w, h);
        CopyRegions(window, searched, part);
        FUZZ_CHECK(sparse->SearchGameArea(Snapshot(part), w, h) == found);
    }
    CheckSameState(whole, *sparse);
    CheckState(whole, w, h);
    if (!found) {
        return;
    }
    if (!searched.empty()) {
        CopyRegions(window, sparse->ClassifyRegions(completeGames), part);
    }
    CellList wholeCells;
    CellList sparseCells;
    ReadEffects wholeEffects;
    ReadEffects sparseEffects;
    const std::string text =
        whole.ClassifyScreen(Snapshot(window), wholeCells, wholeEffects, completeGames);
    FUZZ_CHECK(sparse->ClassifyScreen(Snapshot(part), sparseCells, sparseEffects, completeGames) ==
               text);
    FUZZ_CHECK(sparseCells == wholeCells);
    FUZZ_CHECK(sparseEffects.boardScreen == wholeEffects.boardScreen);
    FUZZ_CHECK(sparseEffects.dropPicture == wholeEffects.dropPicture);
    CheckSameState(whole, *sparse);
    CheckShapes(text, wholeCells);
    // What the program does next with the read: the cells again, the clicks.
    CellList cells;
    whole.ReadCells(Snapshot(window), cells);
    FUZZ_CHECK(cells.empty() || cells.size() == static_cast<size_t>(kCellCount));
    // A press point chosen for a button lies in its rectangle.
    const int element = static_cast<int>(in.IntIn(0, kElementCount - 1));
    PixelPoint picked{};
    if (whole.PickPressPoint(element, window, in.U32(), picked)) {
        const PixelRect& rc = whole.Elements()[element];
        FUZZ_CHECK(picked.x >= rc.left && picked.x <= rc.right && picked.y >= rc.top &&
                   picked.y <= rc.bottom);
    }
    const PixelPoint press = {static_cast<int>(in.IntIn(-4, w + 4)),
                              static_cast<int>(in.IntIn(-4, h + 4))};
    (void)whole.PressOnFoundPicture(window, press);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    TemplateSource& templates = TheStage().templates;
    const bool completeGames = in.Bool();
    ImageBuffer window = MakePicture(in, templates);
    if (window.IsEmpty()) {
        return 0;
    }
    ScreenReader whole(templates);
    std::optional<ScreenReader> sparse(std::in_place, templates);
    const int reads = 1 + in.Byte() % kMaxReads;
    for (int r = 0; r < reads; ++r) {
        ReadBoth(whole, sparse, window, completeGames, in);
        const int changes = in.Byte() % (kMaxChanges + 1);
        for (int c = 0; c < changes; ++c) {
            Change(window, in, templates);
        }
    }
    // The bug report's reading from cold and its picture, without the notes
    // of the closest candidates (those search every place of every area in
    // full: seconds a picture here), on pictures up to a page's size (a
    // whole window's reads from cold are the readers' above).
    if (static_cast<std::int64_t>(window.GetWidth()) * window.GetHeight() > kMaxColdReadArea) {
        return 0;
    }
    const ScreenExplanation seen = ExplainScreen(Snapshot(window), templates, completeGames, false);
    FUZZ_CHECK(IsScreenCode(seen.screen));
    CheckShapes(seen.text, seen.cells);
    FUZZ_CHECK(!ExplanationJson(seen, false).empty());
    const ImageBuffer drawn = DrawSeen(window, seen);
    FUZZ_CHECK(drawn.GetWidth() == window.GetWidth() && drawn.GetHeight() == window.GetHeight());
    return 0;
}
