// The program's templates, from its bitmap resources.
#pragma once

#include <windows.h>

#include <map>

#include "screen/templates.h"

// A template from the program's bitmap resources; the caller deletes it.
HBITMAP LoadBitmapResource(UINT id);

// The program's templates, each read from its resources the first time it is
// asked for; one that does not exist is empty.
class ResourceTemplates : public TemplateSource {
public:
    const SearchTemplate& Get(unsigned id) override;

private:
    std::map<unsigned, SearchTemplate> m_cache;
};
