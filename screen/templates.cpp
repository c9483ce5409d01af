// Templates read from .bmp files.
#include "screen/templates.h"

#include <cstdlib>

const SearchTemplate& FolderTemplates::Get(unsigned id) {
    auto it = m_cache.find(id);
    if (it == m_cache.end()) {
        std::string error;
        const ImageBuffer image =
            LoadBmpFile(m_strFolder + "/" + std::to_string(id) + ".bmp", error);
        it = m_cache.emplace(id, SearchTemplate(image)).first;
    }
    return it->second;
}

std::string DefaultTemplateFolder() {
    if (const char* folder = std::getenv("TALLOWIN_BITMAPS"); folder != nullptr && *folder != 0) {
        return folder;
    }
#ifdef TALLOWIN_SOURCE_DIR
    return std::string(TALLOWIN_SOURCE_DIR) + "/resources/bitmaps";
#else
    return "resources/bitmaps";
#endif
}
