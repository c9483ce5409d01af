// Fuzz target: the simulated game's own parsers, chosen by the first byte:
// its board notation, its command-line options and its .bmp reader. Any input
// ends in a result or a reason; a result holds only what the parser promises
// and, for a board or an image, survives writing and reading back.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "sim/image.h"
#include "sim/layout.h"
#include "sim/notation.h"
#include "sim/options.h"

namespace {

// The reader's own limit on a side.
constexpr int kMaxBmpSide = 16384;
constexpr int kLastCell = ksim::kCells - 1;

void FuzzGrid(std::string_view text) {
    ksim::Grid grid;
    std::string error;
    if (!ksim::ParseGrid(text, grid, error)) {
        FUZZ_CHECK(!error.empty());
        return;
    }
    for (const ksim::Cell& cell : grid) {
        FUZZ_CHECK(cell.color == '.' || cell.color == 'G' || cell.color == 'Y' ||
                   cell.color == 'B');
        FUZZ_CHECK(cell.size >= 0 && cell.size <= 3);
        FUZZ_CHECK(cell.color != '.' || cell.size == 0);
    }
    const std::string printed = ksim::FormatGrid(grid);
    ksim::Grid again;
    FUZZ_CHECK(ksim::ParseGrid(printed, again, error));
    FUZZ_CHECK(ksim::FormatGrid(again) == printed);
}

void FuzzOptions(const std::vector<std::string>& args) {
    ksim::Options o;
    std::string error;
    if (!ksim::ParseOptions(args, o, error)) {
        FUZZ_CHECK(!error.empty());
        return;
    }
    FUZZ_CHECK(o.render == (!args.empty() && args[0] == "render"));
    FUZZ_CHECK(ksim::IsScreenCode(o.start) && ksim::IsScreenCode(o.screen));
    FUZZ_CHECK(!o.flow.empty());
    for (int code : o.flow) {
        FUZZ_CHECK(ksim::IsScreenCode(code));
    }
    FUZZ_CHECK(o.zoom >= 25 && o.zoom <= 500);
    FUZZ_CHECK(o.moves >= 0 && o.timeLimit >= 0 && o.bonusAfter >= 0 && o.hover >= 0);
    FUZZ_CHECK((o.windowWidth == 0 && o.windowHeight == 0) ||
               (o.windowWidth >= 200 && o.windowWidth <= 8000 && o.windowHeight >= 200 &&
                o.windowHeight <= 8000));
    FUZZ_CHECK(
        (o.moveFrom == -1 && o.moveTo == -1) ||
        (o.moveFrom >= 0 && o.moveFrom <= kLastCell && o.moveTo >= 0 && o.moveTo <= kLastCell));
}

void FuzzBmp(const std::uint8_t* data, size_t size) {
    ksim::Image image;
    if (!ksim::DecodeBmp(data, size, image)) {
        return;
    }
    FUZZ_CHECK(image.width >= 1 && image.width <= kMaxBmpSide);
    FUZZ_CHECK(image.height >= 1 && image.height <= kMaxBmpSide);
    FUZZ_CHECK(image.pixels.size() == static_cast<size_t>(image.width) * image.height);
    const std::vector<std::uint8_t> file = ksim::EncodeBmp(image);
    ksim::Image again;
    FUZZ_CHECK(ksim::DecodeBmp(file.data(), file.size(), again));
    FUZZ_CHECK(again.width == image.width && again.height == image.height);
    FUZZ_CHECK(again.pixels == image.pixels);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    switch (in.Byte() % 3) {
        case 0:
            FuzzGrid(in.Rest());
            break;
        case 1:
            // One argument per line, as a shell would hand them over.
            FuzzOptions(in.RestAsArgs('\n'));
            break;
        default:
            FuzzBmp(size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0);
            break;
    }
    return 0;
}
