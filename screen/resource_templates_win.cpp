// The program's templates, from its bitmap resources.
#include "screen/resource_templates_win.h"

#include "image/image_buffer_win.h"
#include "win/gdi.h"

HBITMAP LoadBitmapResource(UINT id) {
    return LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
}

const SearchTemplate& ResourceTemplates::Get(unsigned id) {
    auto it = m_cache.find(id);
    if (it == m_cache.end()) {
        UniqueBitmap bitmap(LoadBitmapResource(id));
        it = m_cache.emplace(id, SearchTemplate(ImageFromBitmap(bitmap.Get()))).first;
    }
    return it->second;
}
