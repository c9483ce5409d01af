// Fuzz target: the .bmp reader. Any bytes end in an image or a reason; an image
// has a size within the reader's limits and survives writing and reading back.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "image/image_buffer.h"

namespace {

// The reader's own limit on a side.
constexpr int kMaxSide = 32768;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::vector<std::uint8_t> file(data, data + size);
    std::string error;
    const ImageBuffer image = DecodeBmp(file, error);
    if (image.IsEmpty()) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(image.GetWidth() >= 1 && image.GetWidth() <= kMaxSide);
    FUZZ_CHECK(image.GetHeight() >= 1 && image.GetHeight() <= kMaxSide);
    FUZZ_CHECK(image.GetBytesPerRow() == ImageBuffer::BytesPerRowFor(image.GetWidth()));

    const ImageBuffer again = DecodeBmp(EncodeBmp(image), error);
    FUZZ_CHECK(again.GetWidth() == image.GetWidth());
    FUZZ_CHECK(again.GetHeight() == image.GetHeight());
    FUZZ_CHECK(!again.IsPaletteImage());
    const size_t rowBytes = static_cast<size_t>(image.GetWidth()) * 3;
    for (int y = 0; y < image.GetHeight(); ++y) {
        FUZZ_CHECK(std::memcmp(again.Row(y), image.Row(y), rowBytes) == 0);
    }
    return 0;
}
