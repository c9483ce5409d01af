// Template bitmaps by resource id: the anchors that locate the game area and
// the pictures of the game's buttons. The program takes them from its own
// bitmap resources (templates_win.h); tools and tests read the same pictures
// from the .bmp files in resources/bitmaps.
#pragma once

#include <map>
#include <string>

#include "screen/pixels.h"

// Resource ids of the templates.
enum TemplateId : unsigned {
    kBmpAnchorScreen12 = 176,
    kBmpElement19A = 177,
    kBmpElement19B = 178,
    kBmpElement17 = 181,
    kBmpAnchorScreen10 = 188,
    kBmpElement15A = 189,
    kBmpElement15B = 190,
    kBmpAnchorBoard = 191,
    kBmpAnchorScreen9 = 199,
    kBmpPlayAgainA = 200,
    kBmpPlayAgainB = 201,
    kBmpAnchorScreen8 = 204,
    kBmpElement9A = 205,
    kBmpElement9B = 206,
    kBmpAnchorScreen3 = 222,
    kBmpElement5A = 224,
    kBmpElement5B = 225,
    kBmpElement3A = 226,
    kBmpElement3B = 227,
    kBmpElement2A = 228,
    kBmpElement2B = 229,
    kBmpElement4Wide = 981,
    kBmpAnchorScreen2A = 982,
    kBmpAnchorScreen2B = 983,
    kBmpAnchorScreen1 = 985,
    kBmpElement1A = 986,
    kBmpElement1B = 987,
    kBmpHomeIcon = 988,
    kBmpAnchorScreen2C = 989,
    kBmpAnchorScreen2D = 990,
    kBmpElement4A = 991,
    kBmpElement4B = 992,
};

class TemplateSource {
public:
    virtual ~TemplateSource() = default;
    // An empty template when the picture cannot be had: it is never found.
    virtual const SearchTemplate& Get(unsigned id) = 0;
};

// Reads <folder>/<id>.bmp once per id.
class FolderTemplates : public TemplateSource {
public:
    explicit FolderTemplates(std::string folder) : m_strFolder(std::move(folder)) {}
    const SearchTemplate& Get(unsigned id) override;
    const std::string& Folder() const { return m_strFolder; }

private:
    std::string m_strFolder;
    std::map<unsigned, SearchTemplate> m_cache;
};

// The template folder of the source tree, unless TALLOWIN_BITMAPS names another.
std::string DefaultTemplateFolder();
