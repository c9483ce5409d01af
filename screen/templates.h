// Template bitmaps by resource id (resources/resource_ids.h): the anchors that locate the game area and
// the pictures of the game's buttons. The program takes them from its own
// bitmap resources (resource_templates_win.h); tools and tests read the same pictures
// from the .bmp files in resources/bitmaps.
#pragma once

#include <map>
#include <string>

#include "resources/resource_ids.h"
#include "screen/pixels.h"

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
