// What the game shows, decided from one snapshot of its window: the search
// for the game area (search sectors, the lock on the last anchor, the home
// icon, the anchor table, the element layout), the screen classifier that
// writes the board text, and the board reader that reads the crystals. No
// window system here: GameScreen gathers the window's facts and the
// snapshot and carries out the effects.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/board.h"
#include "screen/pixels.h"
#include "screen/templates.h"
#include "state/board_text.h"

constexpr int kElementCount = kBoardTextLength;

// Screen codes the anchors give; 0 until the first anchor is found.
constexpr int kScreenNone = 0;
constexpr int kScreenBoard = 13;

// Search sectors 1..6 visited in turn; 7 is the neighbourhood of the last
// anchor, searched while the area is locked.
constexpr int kSectorCount = 6;
constexpr int kSectorLocked = 7;

// A snapshot of the game window's outer rectangle and the colour-plane copy
// of the last rectangle searched, shared by the searches of one area.
class Snapshot {
public:
    Snapshot() = default;
    explicit Snapshot(ImageBuffer image) : m_image(std::move(image)) {}

    const ImageBuffer& Image() const { return m_image; }
    const PlanarRegion& Planar(const PixelRect& rc) const;
    // Gives the image up and leaves the snapshot empty, for a capture that
    // paints the next snapshot into the same storage.
    ImageBuffer Release() {
        m_bPlanarValid = false;
        return std::exchange(m_image, ImageBuffer());
    }

private:
    ImageBuffer m_image;
    mutable PlanarRegion m_planar;
    mutable bool m_bPlanarValid = false;
};

// One template search, as --explain shows it.
struct SearchNote {
    unsigned id = 0;
    PixelRect area;
    int tolerance = 0;
    int allowed = 0;  // disagreeing pixels a match may have; 0 for an exact search
    bool found = false;
    BestCandidate best;
};

// What one board-text read did besides the text, for the window side to
// carry out with its bitmaps.
struct ReadEffects {
    bool boardScreen = false;                       // capture the board picture
    std::array<bool, kElementCount> dropPicture{};  // captured anew: the element moved
};

class ScreenReader {
public:
    explicit ScreenReader(TemplateSource& templates) : m_templates(templates) {}

    // Area search on a fresh snapshot: advances the search sector, looks for
    // the home icon and the anchors, and lays the elements out on a find.
    // width and height are those of the window's outer rectangle.
    bool SearchGameArea(const Snapshot& snapshot, int width, int height);
    // The rectangle the next unlocked (or locked) search looks at.
    PixelRect SearchArea(int width, int height) const;
    // Every rectangle the next search reads while the area is locked, so that
    // a capture of these alone reads as the whole window does; empty while
    // unlocked, when the search needs the whole window.
    std::vector<PixelRect> SearchRegions(int width, int height) const;
    // Every rectangle ClassifyScreen, the board reader and the pictures taken
    // after them read on the screen the last successful search found.
    std::vector<PixelRect> ClassifyRegions(bool completeGames) const;
    void LayoutElements(int width, int height);

    // No window to search: the area is unknown and the lock ends.
    void LoseArea();
    void ClearLock() { m_bAreaLocked = false; }

    // The board text of the screen found by the last successful search
    // (call only then), filling or emptying board. completeGames is the
    // "complete games by exiting" setting.
    std::string ClassifyScreen(const Snapshot& snapshot, CellList& board, ReadEffects& effects,
                               bool completeGames);
    // The 25 cells when the middle of the board is as it was at the previous
    // read; board is emptied first and stays empty otherwise.
    void ReadCells(const Snapshot& snapshot, CellList& board);
    PixelRect BoardRect() const;

    // The text kept between reads; what a read returns while the user holds the mouse button.
    const std::string& LastText() const { return m_strBoardText; }
    bool HasLastText() const { return !m_strBoardText.empty(); }
    void StartLastText(const std::string& text) { m_strBoardText = text; }

    void SetExplainLog(std::vector<SearchNote>* log) { m_pExplain = log; }

    // Game area origin: the centre of the last anchor found; (0, 0) when not located.
    PixelPoint Area() const { return m_ptArea; }
    // Element rectangles, index = element number.
    const std::array<PixelRect, kElementCount>& Elements() const { return m_rcElement; }
    // Where a click on the element goes, from a random value: a point of its
    // rectangle that a random pick of it can reach (never its right or bottom
    // edge) and that lies on the picture the last read found of the element,
    // on a pixel of seen that agrees with that picture, every such point
    // equally likely. Something over part of a button (a notice) is so never
    // pressed. With no picture found, any point of the rectangle. False when
    // no point qualifies: nothing of the button found shows in its rectangle.
    bool PickPressPoint(int element, const ImageBuffer& seen, std::uint32_t random,
                        PixelPoint& point) const;
    // A click at the window point lands on what the last read found of the
    // element whose rectangle holds it: inside the picture found, on a pixel
    // that agrees with it. Something over part of a button (a notice) can
    // leave the picture found. A point in no found element's rectangle is no
    // click on a button: true.
    bool PressOnFoundPicture(const ImageBuffer& seen, PixelPoint point) const;
    int Screen() const { return m_nScreen; }
    bool IsAreaLocked() const { return m_bAreaLocked; }
    int SearchSector() const { return m_nSearchSector; }
    bool HomeIconSeen() const { return m_bHomeIconSeen; }
    PixelPoint HomeIcon() const { return m_ptHomeIcon; }

private:
    bool Find(const Snapshot& snapshot, unsigned id, const PixelRect& rc, int tolerance,
              int percent, PixelPoint& found);
    bool DetectElement(const Snapshot& snapshot, int element, ReadEffects& effects);
    bool SearchAnchors(const Snapshot& snapshot, const PixelRect& area);

    PixelPoint m_ptArea;
    std::array<PixelRect, kElementCount> m_rcElement{};
    // The picture the last read found of each element (id 0: none).
    struct FoundPicture {
        unsigned id = 0;
        PixelPoint centre;
        int tolerance = 0;
    };
    std::array<FoundPicture, kElementCount> m_found{};
    PixelRect FoundRect(const FoundPicture& found) const;

    // State of the area search between calls.
    int m_nScreen = kScreenNone;
    bool m_bAreaLocked = false;
    PixelPoint m_ptAnchorFound;
    int m_nSearchSector = 0;
    bool m_bHomeIconSeen = false;
    PixelPoint m_ptHomeIcon;
    // State of the classifier and the board reader between calls.
    std::string m_strBoardText;
    std::uint32_t m_dwBoardChecksum = 0;

    TemplateSource& m_templates;
    std::vector<SearchNote>* m_pExplain = nullptr;
    int m_nWindowWidth = 0;
    int m_nWindowHeight = 0;
};

// The crystal colour (kColorBlue, kColorGreen, kColorYellow) whose reading
// colour the pixel shows, or kColorNone.
int CrystalColourOf(ColorRef pixel);
// The box a cell's colour is read in, from the centre the reader gave the cell.
PixelRect CellBoxAt(PixelPoint centre);

// Search percent meaning an exact search.
constexpr int kExact = -1;
