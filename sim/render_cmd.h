// `korvane-sim render`: one screen to a BMP, and the truth about it as JSON.
#pragma once

#include <string>

#include "sim/art.h"
#include "sim/options.h"

namespace ksim {

// Writes the image (when --out is given) and returns the JSON line; false with
// a message for a bad board or an unwritable file.
bool RunRender(const Options& o, const ArtStore& art, std::string& json, std::string& error);

// The game's art for this platform: the art folder natively, resources on Windows.
BlobLoader PlatformArtLoader(const Options& o);

}  // namespace ksim
