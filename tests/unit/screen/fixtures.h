// Test pictures for the screen reader: deterministic patterns in the sizes of
// the real templates, and a painter that puts a template where the game
// would show it.
#pragma once

#include <map>
#include <string>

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

// A folder name under the temporary folder that no other test process uses.
std::string UniqueTempFolder(const std::string& stem);

// Random-looking pixels, the same for the same seed.
ImageBuffer PatternImage(int width, int height, unsigned seed);
ImageBuffer SolidImage(int width, int height, ColorRef colour);
// Copies picture so that its centre (left + w / 2, top + h / 2) lands on centre.
void PaintCentred(ImageBuffer& target, const ImageBuffer& picture, PixelPoint centre);
void PaintAt(ImageBuffer& target, const ImageBuffer& picture, int left, int top);
