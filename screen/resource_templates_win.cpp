// The program's templates, from its bitmap resources.
#include "screen/resource_templates_win.h"

#include <map>

#include "screen/image_buffer_win.h"
#include "win/gdi.h"

namespace {

class ResourceTemplateSource : public TemplateSource {
public:
    const SearchTemplate& Get(unsigned id) override {
        auto it = m_cache.find(id);
        if (it == m_cache.end()) {
            UniqueBitmap bitmap(LoadBitmapResource(id));
            it = m_cache.emplace(id, SearchTemplate(ImageFromBitmap(bitmap.Get()))).first;
        }
        return it->second;
    }

private:
    std::map<unsigned, SearchTemplate> m_cache;
};

}  // namespace

HBITMAP LoadBitmapResource(UINT id) {
    return LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
}

TemplateSource& ResourceTemplates() {
    // Loaded once per process: the resources never change while it runs.
    static ResourceTemplateSource s_templates;
    return s_templates;
}
