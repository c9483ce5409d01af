// Debian's stb headers (libstb-dev) with the warnings they raise under the
// project's flags turned off for them alone. The one file that defines
// STB_IMAGE_WRITE_IMPLEMENTATION (and STB_IMAGE_WRITE_STATIC) before this
// include holds the PNG writer's code; the font's functions are static.
#pragma once

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_easy_font.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
