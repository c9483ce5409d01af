// Test pictures for the screen reader.
#include "tests/unit/screen/fixtures.h"

#include <chrono>
#include <filesystem>
#include <random>
#include <utility>

namespace {

struct Size {
    unsigned id;
    int w, h;
};

constexpr Size kSizes[] = {
    {176, 19, 19}, {177, 13, 13}, {178, 13, 13}, {181, 98, 12},  {188, 19, 19},  {189, 24, 43},
    {190, 24, 43}, {191, 19, 19}, {199, 19, 19}, {200, 123, 13}, {201, 123, 13}, {204, 19, 19},
    {205, 49, 9},  {206, 49, 9},  {222, 19, 19}, {224, 60, 12},  {225, 60, 12},  {226, 19, 19},
    {227, 19, 19}, {228, 80, 15}, {229, 80, 15}, {981, 372, 9},  {982, 19, 19},  {983, 17, 17},
    {985, 19, 19}, {986, 83, 17}, {987, 83, 17}, {988, 23, 23},  {989, 15, 15},  {990, 17, 17},
    {991, 123, 8}, {992, 120, 7},
};

}  // namespace

std::string UniqueTempFolder(const std::string& stem) {
    std::random_device random;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return (std::filesystem::temp_directory_path() /
            (stem + "-" + std::to_string(random()) + "-" + std::to_string(now)))
        .string();
}

ImageBuffer PatternImage(int width, int height, unsigned seed) {
    ImageBuffer image(width, height);
    std::uint32_t state = seed * 2654435761u + 12345u;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            image.SetPixel(x, y, state >> 8);
        }
    }
    return image;
}

ImageBuffer SolidImage(int width, int height, ColorRef colour) {
    ImageBuffer image(width, height);
    image.FillRect({0, 0, width - 1, height - 1}, colour);
    return image;
}

void PaintAt(ImageBuffer& target, const ImageBuffer& picture, int left, int top) {
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            target.SetPixel(left + x, top + y, picture.GetPixel(x, y));
        }
    }
}

void PaintCentred(ImageBuffer& target, const ImageBuffer& picture, PixelPoint centre) {
    PaintAt(target, picture, centre.x - picture.GetWidth() / 2, centre.y - picture.GetHeight() / 2);
}

PatternTemplates::PatternTemplates() {
    for (const Size& s : kSizes) {
        ImageBuffer image = PatternImage(s.w, s.h, s.id);
        // Screen 1's anchor must not carry the blue that marks screen 2 around it.
        for (int y = 0; y < s.h; ++y) {
            for (int x = 0; x < s.w; ++x) {
                image.Row(y)[3 * x] &= 0x7F;
            }
        }
        m_templates.emplace(s.id, SearchTemplate(image));
    }
}

const SearchTemplate& PatternTemplates::Get(unsigned id) {
    auto it = m_templates.find(id);
    return it == m_templates.end() ? m_empty : it->second;
}
