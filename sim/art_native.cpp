// Natively the game's art is read from the art folder of the source tree.
#include "sim/art.h"
#include "sim/image.h"
#include "sim/render_cmd.h"

namespace ksim {

BlobLoader PlatformArtLoader(const Options& o) {
    std::string folder = o.artDir.empty() ? std::string(KORVANE_SIM_ART_DIR) : o.artDir;
    return [folder](const std::string& file, std::vector<uint8_t>& bytes) {
        return ReadWholeFile(folder + "/" + file, bytes);
    };
}

}  // namespace ksim
