// Test pictures for the screen reader: deterministic patterns in the sizes of
// the real templates, a painter that puts a template where the game would
// show it, and a pair of readers that shows whether a capture of only the
// regions the reader names reads as the whole window.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "screen/screen_reader.h"
#include "screen/templates.h"

// Templates of the real sizes filled with a pattern of their own id.
class PatternTemplates : public TemplateSource {
public:
    PatternTemplates();
    const SearchTemplate& Get(unsigned id) override;
    const ImageBuffer& Image(unsigned id) { return Get(id).Image(); }
    void Remove(unsigned id) { m_templates.erase(id); }

private:
    std::map<unsigned, SearchTemplate> m_templates;
    SearchTemplate m_empty;
};

// True in the sanitizer build, where rendering and reading whole windows is
// many times slower: the tests that go through many rendered windows check
// their rule on fewer of them there (memory faults show on any).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizedBuild = true;
#else
constexpr bool kSanitizedBuild = false;
#endif

// A folder name under the temporary folder that no other test process uses.
std::string UniqueTempFolder(const std::string& stem);

// Random-looking pixels, the same for the same seed.
ImageBuffer PatternImage(int width, int height, unsigned seed);
ImageBuffer SolidImage(int width, int height, ColorRef colour);
// Copies picture so that its centre (left + w / 2, top + h / 2) lands on centre.
void PaintCentred(ImageBuffer& target, const ImageBuffer& picture, PixelPoint centre);
void PaintAt(ImageBuffer& target, const ImageBuffer& picture, int left, int top);

// The game drawn dx, dy away within the window (a scrolled page), black where it left.
ImageBuffer Shifted(const ImageBuffer& image, int dx, int dy);
// The image with rc filled, as another window over it or black off the screen.
ImageBuffer Painted(const ImageBuffer& image, const PixelRect& rc, ColorRef colour);
// Copies the regions, cut to the image, from full into into, as the window
// side captures them.
void CopyRegions(const ImageBuffer& full, const std::vector<PixelRect>& regions, ImageBuffer& into);

// Two readers fed the same windows: one reads the whole window, the other a
// black window holding only the regions it names, as the program captures
// them under the lock. Each read returns what differed between the two (the
// search's state, the board text, the cells, the effects, the pictures the
// window side cuts afterwards); empty when nothing did.
class RegionReadPair {
public:
    RegionReadPair(TemplateSource& templates, bool completeGames)
        : m_whole(templates), m_sparse(templates), m_bCompleteGames(completeGames) {}

    std::string Read(const ImageBuffer& window);
    // Reads until the area is found, as the timer does; "not found" when it is not.
    std::string Locate(const ImageBuffer& window);

    const ScreenReader& Reader() const { return m_whole; }
    bool LastFound() const { return m_bLastFound; }
    // Reads that captured only the named regions, and whether one read cells.
    int LockedReads() const { return m_nLockedReads; }
    bool CellsReadUnderLock() const { return m_bCellsRead; }

private:
    std::string StateDifference() const;

    ScreenReader m_whole;
    ScreenReader m_sparse;
    bool m_bCompleteGames;
    bool m_bLastFound = false;
    int m_nLockedReads = 0;
    bool m_bCellsRead = false;
};
