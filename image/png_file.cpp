// PNG files through stb_image_write, kept to this file.
#include "image/png_file.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "image/stb.h"

namespace {

void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const ImageBuffer& image) {
    std::vector<std::uint8_t> png;
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    if (width <= 0 || height <= 0) {
        return png;
    }
    // The buffer keeps blue, green, red rows bottom-up; PNG wants red first, top-down.
    std::vector<std::uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = image.Row(y);
        std::uint8_t* out = rgb.data() + static_cast<size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            out[3 * x] = row[3 * x + 2];
            out[3 * x + 1] = row[3 * x + 1];
            out[3 * x + 2] = row[3 * x];
        }
    }
    if (stbi_write_png_to_func(&Append, &png, width, height, 3, rgb.data(), width * 3) == 0) {
        png.clear();
    }
    return png;
}

bool WritePngFile(const std::string& path, const ImageBuffer& image, std::string& error) {
    const std::vector<std::uint8_t> png = EncodePng(image);
    if (png.empty()) {
        error = "there is no picture to write";
        return false;
    }
    const std::string part = path + ".part";
    std::FILE* file = std::fopen(part.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write " + path;
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    const bool closed = std::fclose(file) == 0;
    std::error_code ec;
    if (!written || !closed) {
        std::filesystem::remove(part, ec);
        error = "cannot write " + path;
        return false;
    }
    std::filesystem::rename(part, path, ec);
    if (ec) {
        std::filesystem::remove(part, ec);
        error = "cannot write " + path;
        return false;
    }
    return true;
}
