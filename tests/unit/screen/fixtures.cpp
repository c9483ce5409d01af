// Test pictures for the screen reader.
#include "tests/unit/screen/fixtures.h"

#include "resources/resource_ids.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <utility>

namespace {

struct Size {
    unsigned id;
    int w, h;
};

constexpr Size kSizes[] = {
    {IDB_ANCHOR_SCREEN12, 19, 19}, {IDB_ELEMENT19_A, 13, 13}, {IDB_ELEMENT19_B, 13, 13}, {IDB_ELEMENT17, 98, 12},  {IDB_ANCHOR_SCREEN10, 19, 19},  {IDB_ELEMENT15_A, 24, 43},
    {IDB_ELEMENT15_B, 24, 43}, {IDB_ANCHOR_BOARD, 19, 19}, {IDB_ANCHOR_SCREEN9, 19, 19}, {IDB_ELEMENT21_A, 123, 13}, {IDB_ELEMENT21_B, 123, 13}, {IDB_ANCHOR_SCREEN8, 19, 19},
    {IDB_ELEMENT9_A, 49, 9},  {IDB_ELEMENT9_B, 49, 9},  {IDB_ANCHOR_SCREEN3, 19, 19}, {IDB_ELEMENT5_A, 60, 12},  {IDB_ELEMENT5_B, 60, 12},  {IDB_ELEMENT3_A, 19, 19},
    {IDB_ELEMENT3_B, 19, 19}, {IDB_ELEMENT2_A, 80, 15}, {IDB_ELEMENT2_B, 80, 15}, {IDB_ELEMENT4_WIDE, 372, 9},  {IDB_ANCHOR_SCREEN2_C, 19, 19},  {IDB_ANCHOR_SCREEN2_D, 17, 17},
    {IDB_ANCHOR_SCREEN1, 19, 19}, {IDB_ELEMENT1_B, 83, 17}, {IDB_ELEMENT1_A, 83, 17}, {IDB_HOME_ICON, 23, 23},  {IDB_ANCHOR_SCREEN2_A, 15, 15},  {IDB_ANCHOR_SCREEN2_B, 17, 17},
    {IDB_ELEMENT4_A, 123, 8}, {IDB_ELEMENT4_B, 120, 7},
};

}  // namespace

std::string UniqueTempFolder(const std::string& stem) {
    std::random_device random;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return (std::filesystem::temp_directory_path() /
            (stem + "-" + std::to_string(random()) + "-" + std::to_string(now)))
        .string();
}

ImageBuffer PatternImage(int width, int height, unsigned seed) {
    ImageBuffer image(width, height);
    std::uint32_t state = seed * 2654435761u + 12345u;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            image.SetPixel(x, y, state >> 8);
        }
    }
    return image;
}

ImageBuffer SolidImage(int width, int height, ColorRef colour) {
    ImageBuffer image(width, height);
    image.FillRect({0, 0, width - 1, height - 1}, colour);
    return image;
}

void PaintAt(ImageBuffer& target, const ImageBuffer& picture, int left, int top) {
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            target.SetPixel(left + x, top + y, picture.GetPixel(x, y));
        }
    }
}

void PaintCentred(ImageBuffer& target, const ImageBuffer& picture, PixelPoint centre) {
    PaintAt(target, picture, centre.x - picture.GetWidth() / 2, centre.y - picture.GetHeight() / 2);
}

PatternTemplates::PatternTemplates() {
    for (const Size& s : kSizes) {
        ImageBuffer image = PatternImage(s.w, s.h, s.id);
        // Screen 1's anchor must not carry the blue that marks screen 2 around it.
        for (int y = 0; y < s.h; ++y) {
            for (int x = 0; x < s.w; ++x) {
                image.Row(y)[3 * x] &= 0x7F;
            }
        }
        m_templates.emplace(s.id, SearchTemplate(image));
    }
}

const SearchTemplate& PatternTemplates::Get(unsigned id) {
    auto it = m_templates.find(id);
    return it == m_templates.end() ? m_empty : it->second;
}

ImageBuffer Shifted(const ImageBuffer& image, int dx, int dy) {
    ImageBuffer moved(image.GetWidth(), image.GetHeight());
    PaintAt(moved, image, dx, dy);
    return moved;
}

ImageBuffer Painted(const ImageBuffer& image, const PixelRect& rc, ColorRef colour) {
    ImageBuffer painted = image;
    painted.FillRect(rc, colour);
    return painted;
}

void CopyRegions(const ImageBuffer& full, const std::vector<PixelRect>& regions,
                 ImageBuffer& into) {
    for (const PixelRect& rc : regions) {
        for (int y = std::max(rc.top, 0); y <= std::min(rc.bottom, full.GetHeight() - 1); ++y) {
            for (int x = std::max(rc.left, 0); x <= std::min(rc.right, full.GetWidth() - 1); ++x) {
                into.SetPixel(x, y, full.GetPixel(x, y));
            }
        }
    }
}

namespace {

bool SamePixels(const ImageBuffer& whole, const ImageBuffer& sparse, const PixelRect& rc) {
    const ImageBuffer a = CutRegion(whole, rc);
    const ImageBuffer b = CutRegion(sparse, rc);
    const size_t size = static_cast<size_t>(a.GetBytesPerRow()) * a.GetHeight();
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
           std::equal(a.GetBits(), a.GetBits() + size, b.GetBits());
}

}  // namespace

std::string RegionReadPair::StateDifference() const {
    std::string diff;
    auto note = [&diff](bool same, const char* what) {
        if (!same) {
            diff += std::string(what) + " ";
        }
    };
    note(m_sparse.Screen() == m_whole.Screen(), "screen");
    note(m_sparse.Area() == m_whole.Area(), "area");
    note(m_sparse.IsAreaLocked() == m_whole.IsAreaLocked(), "lock");
    note(m_sparse.SearchSector() == m_whole.SearchSector(), "sector");
    note(m_sparse.HomeIconSeen() == m_whole.HomeIconSeen() &&
             m_sparse.HomeIcon() == m_whole.HomeIcon(),
         "home-icon");
    note(m_sparse.Elements() == m_whole.Elements(), "elements");
    return diff;
}

std::string RegionReadPair::Read(const ImageBuffer& window) {
    const int w = window.GetWidth();
    const int h = window.GetHeight();
    const std::vector<PixelRect> searched = m_sparse.SearchRegions(w, h);
    ImageBuffer sparse = window;
    if (!searched.empty()) {
        sparse = ImageBuffer(w, h);
        CopyRegions(window, searched, sparse);
    }
    m_bLastFound = m_whole.SearchGameArea(Snapshot(window), w, h);
    const bool sparseFound = m_sparse.SearchGameArea(Snapshot(sparse), w, h);
    std::string diff = StateDifference();
    if (sparseFound != m_bLastFound) {
        return diff + "found";
    }
    if (!m_bLastFound) {
        return diff;
    }
    if (!searched.empty()) {
        CopyRegions(window, m_sparse.ClassifyRegions(m_bCompleteGames), sparse);
        ++m_nLockedReads;
    }
    CellList wholeCells;
    CellList sparseCells;
    ReadEffects wholeEffects;
    ReadEffects sparseEffects;
    const std::string text =
        m_whole.ClassifyScreen(Snapshot(window), wholeCells, wholeEffects, m_bCompleteGames);
    if (m_sparse.ClassifyScreen(Snapshot(sparse), sparseCells, sparseEffects, m_bCompleteGames) !=
        text) {
        diff += "text ";
    }
    if (sparseCells != wholeCells) {
        diff += "cells ";
    }
    if (sparseEffects.boardScreen != wholeEffects.boardScreen ||
        sparseEffects.dropPicture != wholeEffects.dropPicture) {
        diff += "effects ";
    }
    m_bCellsRead = m_bCellsRead || (!wholeCells.empty() && !searched.empty());
    diff += StateDifference();
    if (wholeEffects.boardScreen && !SamePixels(window, sparse, m_whole.BoardRect())) {
        diff += "board-picture ";
    }
    for (int e = 0; e < kElementCount; ++e) {
        if (text[e] == kElementShown && !SamePixels(window, sparse, m_whole.Elements()[e])) {
            diff += "picture-" + std::to_string(e) + " ";
        }
    }
    return diff;
}

std::string RegionReadPair::Locate(const ImageBuffer& window) {
    for (int i = 0; i <= kSectorCount; ++i) {
        const std::string diff = Read(window);
        if (!diff.empty() || m_bLastFound) {
            return diff;
        }
    }
    return "not found";
}
