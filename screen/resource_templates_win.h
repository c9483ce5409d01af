// The program's templates, from its bitmap resources.
#pragma once

#include <windows.h>

#include "screen/templates.h"

// A template from the program's bitmap resources; the caller deletes it.
HBITMAP LoadBitmapResource(UINT id);
// The program's templates, read from its resources once each.
TemplateSource& ResourceTemplates();
