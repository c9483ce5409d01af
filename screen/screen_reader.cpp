// The area search, screen classifier and board reader on one snapshot.
#include "screen/screen_reader.h"

#include <algorithm>

#include "state/board_text.h"

namespace {

// Sector masks: bit n set = searched in sector n.
constexpr unsigned Sectors(std::initializer_list<int> sectors) {
    unsigned mask = 0;
    for (int s : sectors) {
        mask |= 1u << s;
    }
    return mask;
}
constexpr unsigned kAllSectors = Sectors({1, 2, 3, 4, 5, 6, kSectorLocked});

struct TemplateTry {
    unsigned id;
    int percent;  // kExact for an exact search
};

struct AnchorRule {
    int tolerance;
    unsigned sectors;
    TemplateTry bitmaps[4];
    int bitmapCount;
    bool needsNoBlue;  // the extra condition that tells screen 1 from screen 2
    int screen;
};

// Tried in this order; the first anchor found decides the screen.
constexpr AnchorRule kAnchors[] = {
    {35, Sectors({2, kSectorLocked}), {{IDB_ANCHOR_SCREEN1, 15}}, 1, true, 1},
    {70,
     Sectors({2, kSectorLocked}),
     {{IDB_ANCHOR_SCREEN2_A, 10},
      {IDB_ANCHOR_SCREEN2_B, 15},
      {IDB_ANCHOR_SCREEN2_C, 10},
      {IDB_ANCHOR_SCREEN2_D, 10}},
     4,
     false,
     2},
    {45, kAllSectors, {{IDB_ANCHOR_SCREEN3, kExact}}, 1, false, 3},
    {45, Sectors({1, kSectorLocked}), {{IDB_ANCHOR_SCREEN8, 10}}, 1, false, 8},
    {45, kAllSectors, {{IDB_ANCHOR_SCREEN9, kExact}}, 1, false, 9},
    {45, kAllSectors, {{IDB_ANCHOR_SCREEN10, kExact}}, 1, false, 10},
    {45, kAllSectors, {{IDB_ANCHOR_SCREEN12, kExact}}, 1, false, 12},
    {35, Sectors({2, kSectorLocked}), {{IDB_ANCHOR_BOARD, 10}}, 1, false, kScreenBoard},
};

// Screen 1's anchor also shows on screen 2, where this blue lies around it.
constexpr ColorRef kScreen2Blue = MakeRgb(91, 160, 253);
constexpr int kScreen2BlueTolerance = 35;

// Around screen 1's anchor found at p.
constexpr PixelRect Screen2BlueBox(PixelPoint p) {
    return {p.x - 29, p.y - 42, p.x + 29, p.y + 19};
}

constexpr int kLockRadius = 25;
constexpr int kBandHalfWidth = 30;

// The home icon sits at the right edge of the game site's page.
constexpr int kHomeIconStripWidth = 60;
constexpr int kHomeIconTop = 70;
constexpr int kHomeIconBottom = 375;
constexpr int kHomeIconTolerance = 45;
constexpr int kHomeIconPercent = 15;
constexpr PixelRect HomeIconStrip(int width) {
    return {width - kHomeIconStripWidth, kHomeIconTop, width, kHomeIconBottom};
}

struct ElementRule {
    int element;
    int tolerance;
    int percent;
    TemplateTry bitmaps[2];
    int bitmapCount;
};

constexpr ElementRule kElementRules[] = {
    {1, 55, 20, {{IDB_ELEMENT1_A, 20}, {IDB_ELEMENT1_B, 20}}, 2},
    {2, 25, 10, {{IDB_ELEMENT2_A, 10}, {IDB_ELEMENT2_B, 10}}, 2},
    {3, 25, 10, {{IDB_ELEMENT3_A, 10}, {IDB_ELEMENT3_B, 10}}, 2},
    {4, 55, 15, {{IDB_ELEMENT4_A, 15}, {IDB_ELEMENT4_B, 15}}, 2},
    {5, 25, 10, {{IDB_ELEMENT5_A, 10}, {IDB_ELEMENT5_B, 10}}, 2},
    {9, 45, 10, {{IDB_ELEMENT9_A, 10}, {IDB_ELEMENT9_B, 10}}, 2},
    {15, 25, 10, {{IDB_ELEMENT15_A, 10}, {IDB_ELEMENT15_B, 10}}, 2},
    {17, 25, kExact, {{IDB_ELEMENT17, kExact}}, 1},
    {19, 25, 10, {{IDB_ELEMENT19_A, 10}, {IDB_ELEMENT19_B, 10}}, 2},
};

constexpr int kElementPlayAgainSource = 11;  // its rectangle holds screen 9's play-again button
constexpr int kElementScreen3Button = 5;
constexpr int kElementScreen1Button = 1;
constexpr int kElementScreen2Button = 4;
constexpr int kElementScreen10First = 2;
constexpr int kElementScreen10Second = 15;
constexpr int kElementScreen8Button = 9;
constexpr int kElementScreen12Button = 19;

// Element 4's wide bar is searched in a box of its own.
constexpr PixelRect Element4WideBox(PixelPoint a) {
    return {a.x - 560, a.y + 74, a.x - 68, a.y + 181};
}
// The clickable boxes of elements 1 and 4 around the bar found.
constexpr PixelRect Element1Box(PixelPoint p) {
    return {p.x - 25, p.y - 5, p.x + 110, p.y + 21};
}
constexpr PixelRect Element4Box(PixelPoint p) {
    return {p.x - 50, p.y - 4, p.x + 70, p.y + 29};
}

constexpr PixelRect kUnusedElement = {0, 10, 0, 10};

// Board geometry, relative to the game area origin.
constexpr int kCellPitch = 93;
constexpr int kCellLeft = -521;
constexpr int kCellTop = -43;
constexpr int kCellRight = 85;
constexpr int kCellBottom = 72;

struct ColourTest {
    ColorRef colour;
    int tolerance;
    int threshold;
    int result;
};

constexpr int kCellColourTolerance = 7;
constexpr int kCellColourThreshold = 10;
constexpr ColourTest kCellColours[] = {
    {MakeRgb(133, 179, 216), kCellColourTolerance, kCellColourThreshold, kColorBlue},
    {MakeRgb(162, 203, 133), kCellColourTolerance, kCellColourThreshold, kColorGreen},
    {MakeRgb(220, 204, 99), kCellColourTolerance, kCellColourThreshold, kColorYellow},
};

// Size: dark outline pixels in narrow strips at the right of the cell; the
// larger the crystal, the further right its outline reaches.
struct SizeTest {
    ColourTest test;
    int left, top, right, bottom;  // strip relative to the cell box's top-left
};
constexpr ColorRef kOutlineBlack = MakeRgb(0, 0, 0);
constexpr SizeTest kSizeTests[] = {
    {{kOutlineBlack, 55, 5, kSizeLarge}, 76, 8, 85, 46},
    {{MakeRgb(22, 38, 17), 15, 3, kSizeLarge}, 76, 8, 85, 46},
    {{kOutlineBlack, 55, 5, kSizeMedium}, 64, 10, 75, 44},
    {{kOutlineBlack, 55, 5, kSizeSmall}, 53, 10, 62, 44},
};

constexpr PixelRect StabilityRect(PixelPoint a) {
    return {a.x - 416, a.y + 80, a.x - 163, a.y + 279};
}

// Every pixel of box(p) for any point p in rc: box grows with p.
template <typename Box>
constexpr PixelRect BoxesAround(const PixelRect& rc, Box box) {
    const PixelRect first = box(PixelPoint{rc.left, rc.top});
    const PixelRect last = box(PixelPoint{rc.right, rc.bottom});
    return {first.left, first.top, last.right, last.bottom};
}

void PutMark(std::string& text, int position, bool shown) {
    text[position] = shown ? kElementShown : kElementHidden;
}

}  // namespace

const PlanarRegion& Snapshot::Planar(const PixelRect& rc) const {
    if (!m_bPlanarValid || !(m_planar.Rect() == rc)) {
        m_planar = PlanarRegion(m_image, rc);
        m_bPlanarValid = true;
    }
    return m_planar;
}

bool ScreenReader::Find(const Snapshot& snapshot, unsigned id, const PixelRect& rc, int tolerance,
                        int percent, PixelPoint& found) {
    const SearchTemplate& tmpl = m_templates.Get(id);
    const int budget = percent == kExact ? 0 : MismatchBudget(percent, tmpl.Width(), tmpl.Height());
    bool hit = false;
    const bool fits = !tmpl.IsEmpty() && tmpl.Width() <= rc.Width() && tmpl.Height() <= rc.Height();
    if (fits) {
        hit = SearchRegion(snapshot.Planar(rc), tmpl, tolerance, budget, found);
    }
    if (m_pExplain != nullptr) {
        SearchNote note;
        note.id = id;
        note.area = rc;
        note.tolerance = tolerance;
        note.allowed = budget;
        note.found = hit;
        if (fits) {
            note.best = FindBestCandidate(snapshot.Planar(rc), tmpl, tolerance);
        }
        m_pExplain->push_back(note);
    }
    return hit;
}

PixelRect ScreenReader::SearchArea(int width, int height) const {
    if (m_bAreaLocked) {
        const PixelPoint p = m_ptAnchorFound;
        return {p.x - kLockRadius, p.y - kLockRadius, p.x + kLockRadius, p.y + kLockRadius};
    }
    const int halfW = width / 2;
    const int halfH = height / 2;
    switch (m_nSearchSector) {
        case 1:
            return {0, 0, halfW, halfH};
        case 2:
            return {halfW, 0, width, halfH};
        case 3:
            return {0, halfH, halfW, height};
        case 4:
            return {halfW, halfH, width, height};
        case 5:
            return {halfW - kBandHalfWidth, 0, halfW + kBandHalfWidth, height};
        default:
            return {0, halfH - kBandHalfWidth, width, halfH + kBandHalfWidth};
    }
}

std::vector<PixelRect> ScreenReader::SearchRegions(int width, int height) const {
    if (!m_bAreaLocked) {
        return {};
    }
    const PixelRect area = SearchArea(width, height);
    return {HomeIconStrip(width), area, BoxesAround(area, Screen2BlueBox)};
}

std::vector<PixelRect> ScreenReader::ClassifyRegions(bool completeGames) const {
    const auto& rc = m_rcElement;
    switch (m_nScreen) {
        case kScreenBoard: {
            // The board picture holds every cell and the stability region.
            std::vector<PixelRect> regions = {BoardRect(), rc[kElementBoardControl]};
            if (completeGames) {
                regions.push_back(rc[kElementExitButton]);
            }
            return regions;
        }
        case 1:
            // The picture is taken around the bar found, wherever in its rectangle.
            return {BoxesAround(rc[kElementScreen1Button], Element1Box)};
        case 2:
            return {BoxesAround(rc[kElementScreen2Button], Element4Box),
                    BoxesAround(Element4WideBox(m_ptArea), Element4Box)};
        case 3:
            return {rc[kElementScreen3Button]};
        case 8:
            return {rc[kElementScreen8Button]};
        case 9:
            return {rc[kElementPlayAgainSource]};
        case 10:
            return {rc[kElementScreen10First], rc[kElementScreen10Second]};
        case 12:
            return {rc[kElementScreen12Button]};
        default:
            return {};
    }
}

void ScreenReader::LayoutElements(int width, int height) {
    m_rcElement.fill(kUnusedElement);
    const int ax = m_ptArea.x;
    const int ay = m_ptArea.y;
    const int cx = (width + 1) / 2;
    m_rcElement[1] = {ax - 339, ay + 464, ax + 26, ay + 540};
    m_rcElement[2] = {ax - 18, ay + 360, ax + 88, ay + 433};
    m_rcElement[3] = {ax + 118, ay - 126, ax + 152, ay - 93};
    // On the game site's own page the button sits centred at the bottom of the window.
    m_rcElement[4] = m_bHomeIconSeen ? PixelRect{cx - 150, height - 115, cx + 100, height}
                                     : PixelRect{ax - 501, ay + 76, ax - 106, ay + 186};
    m_rcElement[5] = {ax + 49, ay + 406, ax + 123, ay + 458};
    m_rcElement[9] = {ax + 379, ay + 436, ax + 436, ay + 474};
    m_rcElement[11] = {ax - 107, ay + 390, ax + 38, ay + 441};
    m_rcElement[15] = {ax + 53, ay + 390, ax + 197, ay + 441};
    m_rcElement[17] = {ax + 285, ay - 84, ax + 476, ay + 12};
    m_rcElement[19] = {ax + 424, ay + 56, ax + 453, ay + 84};
    m_rcElement[21] = {ax + 249, ay + 261, ax + 520, ay + 315};
}

void ScreenReader::LoseArea() {
    m_bAreaLocked = false;
    m_ptArea = {0, 0};
}

bool ScreenReader::SearchAnchors(const Snapshot& snapshot, const PixelRect& area) {
    const unsigned sectorBit = 1u << m_nSearchSector;
    for (const AnchorRule& rule : kAnchors) {
        if ((rule.sectors & sectorBit) == 0) {
            continue;
        }
        for (int i = 0; i < rule.bitmapCount; ++i) {
            PixelPoint p;
            if (!Find(snapshot, rule.bitmaps[i].id, area, rule.tolerance, rule.bitmaps[i].percent,
                      p)) {
                continue;
            }
            if (rule.needsNoBlue && CountColor(snapshot.Image(), kScreen2Blue, Screen2BlueBox(p),
                                               kScreen2BlueTolerance) != 0) {
                break;
            }
            m_ptAnchorFound = p;
            m_ptArea = p;
            LayoutElements(m_nWindowWidth, m_nWindowHeight);
            m_nScreen = rule.screen;
            m_bAreaLocked = true;
            return true;
        }
    }
    return false;
}

bool ScreenReader::SearchGameArea(const Snapshot& snapshot, int width, int height) {
    m_nWindowWidth = width;
    m_nWindowHeight = height;
    if (++m_nSearchSector >= kSectorLocked) {
        m_nSearchSector = 1;
    }
    if (m_bAreaLocked) {
        m_nSearchSector = kSectorLocked;
    }
    const PixelRect area = SearchArea(width, height);

    PixelPoint icon = m_ptHomeIcon;
    m_bHomeIconSeen = Find(snapshot, IDB_HOME_ICON, HomeIconStrip(width), kHomeIconTolerance,
                           kHomeIconPercent, icon);
    m_ptHomeIcon = icon;

    if (SearchAnchors(snapshot, area)) {
        return true;
    }
    LoseArea();
    return false;
}

bool ScreenReader::DetectElement(const Snapshot& snapshot, int element, ReadEffects& effects) {
    for (const ElementRule& rule : kElementRules) {
        if (rule.element != element) {
            continue;
        }
        const bool moves = element == kElementScreen1Button || element == kElementScreen2Button;
        if (moves) {
            effects.dropPicture[element] = true;
        }
        PixelPoint p;
        bool found = false;
        unsigned id = 0;
        for (int i = 0; i < rule.bitmapCount && !found; ++i) {
            id = rule.bitmaps[i].id;
            found = Find(snapshot, id, m_rcElement[element], rule.tolerance,
                         rule.bitmaps[i].percent, p);
        }
        if (!found && element == kElementScreen2Button) {
            id = IDB_ELEMENT4_WIDE;
            found = Find(snapshot, id, Element4WideBox(m_ptArea), rule.tolerance, rule.percent, p);
        }
        if (found) {
            m_found[element] = {id, p, rule.tolerance};
        }
        if (found && element == kElementScreen1Button) {
            m_rcElement[element] = Element1Box(p);
        } else if (found && element == kElementScreen2Button) {
            m_rcElement[element] = Element4Box(p);
        }
        return found;
    }
    return false;
}

std::string ScreenReader::ClassifyScreen(const Snapshot& snapshot, CellList& board,
                                         ReadEffects& effects, bool completeGames) {
    effects = ReadEffects();
    m_found.fill(FoundPicture());
    m_strBoardText = EmptyBoardText();
    // Writes go to fixed positions below 30; never let a short template shift them out of range.
    m_strBoardText.resize(kBoardTextLength, kElementHidden);
    std::string& text = m_strBoardText;
    // Most elements are marked where their own picture is found in their own rectangle.
    auto detect = [&](int element) {
        PutMark(text, element, DetectElement(snapshot, element, effects));
    };
    if (m_nScreen == kScreenBoard) {
        if (completeGames) {
            detect(kElementExitButton);
        }
        detect(kElementBoardControl);
        ReadCells(snapshot, board);
        effects.boardScreen = true;
        return text;
    }
    board.clear();
    switch (m_nScreen) {
        case 1:
            detect(kElementScreen1Button);
            break;
        case 2:
            detect(kElementScreen2Button);
            break;
        case 3:
            if (completeGames) {
                m_rcElement[kElementPlayAgain] = m_rcElement[kElementScreen3Button];
                PutMark(text, kElementPlayAgain,
                        DetectElement(snapshot, kElementScreen3Button, effects));
                m_found[kElementPlayAgain] = m_found[kElementScreen3Button];
            } else {
                detect(kElementScreen3Button);
            }
            break;
        case 8:
            detect(kElementScreen8Button);
            break;
        case 9: {
            m_rcElement[kElementPlayAgain] = m_rcElement[kElementPlayAgainSource];
            PixelPoint p;
            const PixelRect& rc = m_rcElement[kElementPlayAgainSource];
            unsigned id = IDB_ELEMENT21_A;
            bool found = Find(snapshot, id, rc, 25, 10, p);
            if (!found) {
                id = IDB_ELEMENT21_B;
                found = Find(snapshot, id, rc, 25, 10, p);
            }
            if (found) {
                m_found[kElementPlayAgain] = {id, p, 25};
            }
            PutMark(text, kElementPlayAgain, found);
            break;
        }
        case 10:
            detect(kElementScreen10First);
            detect(kElementScreen10Second);
            break;
        case 12:
            detect(kElementScreen12Button);
            break;
        default:
            break;
    }
    return text;
}

PixelRect ScreenReader::FoundRect(const FoundPicture& found) const {
    const SearchTemplate& tmpl = m_templates.Get(found.id);
    const int left = found.centre.x - tmpl.Width() / 2;
    const int top = found.centre.y - tmpl.Height() / 2;
    return {left, top, left + tmpl.Width() - 1, top + tmpl.Height() - 1};
}

bool ScreenReader::PickPressPoint(int element, const ImageBuffer& seen, std::uint32_t random,
                                  PixelPoint& point) const {
    if (element < 0 || element >= kElementCount) {
        return false;
    }
    const PixelRect& rc = m_rcElement[element];
    PixelRect area = {rc.left, rc.top, rc.right - 1, rc.bottom - 1};
    const FoundPicture& found = m_found[element];
    const bool hasPicture = found.id != 0;
    PixelRect picture;
    if (hasPicture) {
        picture = FoundRect(found);
        area = {std::max({area.left, picture.left, 0}), std::max({area.top, picture.top, 0}),
                std::min({area.right, picture.right, seen.GetWidth() - 1}),
                std::min({area.bottom, picture.bottom, seen.GetHeight() - 1})};
    }
    if (area.right < area.left || area.bottom < area.top) {
        return false;
    }
    const ImageBuffer* tmpl = hasPicture ? &m_templates.Get(found.id).Image() : nullptr;
    const auto agrees = [&](int x, int y) {
        return tmpl == nullptr || ColoursNear(tmpl->GetPixel(x - picture.left, y - picture.top),
                                              seen.GetPixel(x, y), found.tolerance);
    };
    // Two passes over at most one rectangle: count, then take the chosen one.
    long long count = 0;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            count += agrees(x, y) ? 1 : 0;
        }
    }
    if (count == 0) {
        return false;
    }
    long long chosen = static_cast<long long>(random % static_cast<std::uint64_t>(count));
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            if (agrees(x, y) && chosen-- == 0) {
                point = {x, y};
                return true;
            }
        }
    }
    return false;
}

bool ScreenReader::PressOnFoundPicture(const ImageBuffer& seen, PixelPoint point) const {
    const auto inside = [&point](const PixelRect& rc) {
        return point.x >= rc.left && point.x <= rc.right && point.y >= rc.top &&
               point.y <= rc.bottom;
    };
    // Two elements' rectangles may overlap: the point must lie on one of
    // the pictures found there.
    bool inElement = false;
    for (int e = 0; e < kElementCount; ++e) {
        const FoundPicture& found = m_found[e];
        if (found.id == 0 || !inside(m_rcElement[e])) {
            continue;
        }
        inElement = true;
        const PixelRect rc = FoundRect(found);
        if (!inside(rc)) {
            continue;
        }
        const ColorRef want = m_templates.Get(found.id).Image().GetPixel(point.x - rc.left,
                                                                         point.y - rc.top);
        if (ColoursNear(want, seen.GetPixel(point.x, point.y), found.tolerance)) {
            return true;
        }
    }
    return !inElement;
}

int CrystalColourOf(ColorRef pixel) {
    for (const ColourTest& test : kCellColours) {
        if (ColoursNear(pixel, test.colour, test.tolerance)) {
            return test.result;
        }
    }
    return kColorNone;
}

PixelRect CellBoxAt(PixelPoint centre) {
    // The inverse of RectCenter on a box of kCellRight x kCellBottom.
    const int left = centre.x - (kCellRight + 1) / 2;
    const int top = centre.y - (kCellBottom + 1) / 2;
    return {left, top, left + kCellRight, top + kCellBottom};
}

PixelRect ScreenReader::BoardRect() const {
    const PixelPoint a = m_ptArea;
    return {a.x - 524, a.y - 46, a.x - 61, a.y + 416};
}

void ScreenReader::ReadCells(const Snapshot& snapshot, CellList& board) {
    board.clear();
    const ImageBuffer& image = snapshot.Image();
    const std::uint32_t checksum = RegionChecksum(image, StabilityRect(m_ptArea));
    if (checksum != m_dwBoardChecksum) {
        // Still moving, or the first look at this board: read it next time.
        m_dwBoardChecksum = checksum;
        return;
    }
    for (int r = 0; r < kBoardSide; ++r) {
        for (int c = 0; c < kBoardSide; ++c) {
            const int left = m_ptArea.x + kCellLeft + kCellPitch * c;
            const int top = m_ptArea.y + kCellTop + kCellPitch * r;
            const PixelRect box = {left, top, left + kCellRight, top + kCellBottom};
            crystals cell;
            const PixelPoint centre = RectCenter(box);
            cell.posX = centre.x;
            cell.posY = centre.y;
            for (const ColourTest& test : kCellColours) {
                if (CountColorUpTo(image, test.colour, box, test.tolerance, test.threshold) >=
                    test.threshold) {
                    cell.color = test.result;
                    break;
                }
            }
            for (const SizeTest& strip : kSizeTests) {
                const PixelRect rc = {left + strip.left, top + strip.top, left + strip.right,
                                      top + strip.bottom};
                if (CountColorUpTo(image, strip.test.colour, rc, strip.test.tolerance,
                                   strip.test.threshold) >= strip.test.threshold) {
                    cell.size = strip.test.result;
                    break;
                }
            }
            board.push_back(cell);
        }
    }
}
