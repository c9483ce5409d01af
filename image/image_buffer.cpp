// The portable image buffer and the .bmp file format.
#include "image/image_buffer.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

constexpr std::uint16_t kBmpMagic = 0x4D42;  // "BM"
constexpr size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kCompressionNone = 0;
constexpr std::uint32_t kCompressionBitfields = 3;
// Far beyond any screen; keeps a hostile header from asking for gigabytes.
constexpr int kMaxSide = 32768;

std::uint32_t Read32(const std::vector<std::uint8_t>& b, size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t Read16(const std::vector<std::uint8_t>& b, size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}
void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

ImageBuffer Fail(std::string& error, const char* why) {
    error = why;
    return ImageBuffer();
}

}  // namespace

ImageBuffer::ImageBuffer(int width, int height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    m_nWidth = width;
    m_nHeight = height;
    m_nBytesPerRow = BytesPerRowFor(width);
    m_bytes.assign(static_cast<size_t>(m_nBytesPerRow) * height, 0);
}

ColorRef ImageBuffer::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) {
        return 0;
    }
    const std::uint8_t* p = Row(y) + 3 * x;
    return MakeRgb(p[2], p[1], p[0]);
}

void ImageBuffer::SetPixel(int x, int y, ColorRef colour) {
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) {
        return;
    }
    std::uint8_t* p = Row(y) + 3 * x;
    p[0] = static_cast<std::uint8_t>(BlueOf(colour));
    p[1] = static_cast<std::uint8_t>(GreenOf(colour));
    p[2] = static_cast<std::uint8_t>(RedOf(colour));
}

void ImageBuffer::FillRect(const PixelRect& rc, ColorRef colour) {
    for (int y = rc.top; y <= rc.bottom; ++y) {
        for (int x = rc.left; x <= rc.right; ++x) {
            SetPixel(x, y, colour);
        }
    }
}

ImageBuffer DecodeBmp(const std::vector<std::uint8_t>& file, std::string& error) {
    if (file.size() < kFileHeaderSize + kInfoHeaderSize || Read16(file, 0) != kBmpMagic) {
        return Fail(error, "not a Windows bitmap file");
    }
    const std::uint32_t dataOffset = Read32(file, 10);
    const std::uint32_t headerSize = Read32(file, 14);
    if (headerSize < kInfoHeaderSize || kFileHeaderSize + headerSize > file.size()) {
        return Fail(error, "unsupported bitmap header");
    }
    const int width = static_cast<std::int32_t>(Read32(file, 18));
    const int rawHeight = static_cast<std::int32_t>(Read32(file, 22));
    const int bits = Read16(file, 28);
    const std::uint32_t compression = Read32(file, 30);
    std::uint32_t paletteCount = Read32(file, 46);
    const bool topDown = rawHeight < 0;
    // Negated in 64 bits: the most negative height has no positive int.
    const std::int64_t fullHeight = topDown ? -static_cast<std::int64_t>(rawHeight) : rawHeight;
    if (width <= 0 || fullHeight <= 0 || width > kMaxSide || fullHeight > kMaxSide) {
        return Fail(error, "bitmap size out of range");
    }
    const int height = static_cast<int>(fullHeight);
    const bool paletted = bits == 1 || bits == 4 || bits == 8;
    if (!paletted && bits != 24 && bits != 32) {
        return Fail(error, "unsupported bits per pixel");
    }
    // 32-bit bitfields are accepted only in the usual 8-8-8 layout.
    if (compression == kCompressionBitfields && bits == 32 && headerSize >= 52) {
        if (Read32(file, 54) != 0x00FF0000 || Read32(file, 58) != 0x0000FF00 ||
            Read32(file, 62) != 0x000000FF) {
            return Fail(error, "unsupported bitmap colour masks");
        }
    } else if (compression != kCompressionNone) {
        return Fail(error, "compressed bitmaps are not supported");
    }
    std::vector<ColorRef> palette;
    if (paletted) {
        if (paletteCount == 0 || paletteCount > (1u << bits)) {
            paletteCount = 1u << bits;
        }
        const size_t paletteAt = kFileHeaderSize + headerSize;
        if (paletteAt + 4 * static_cast<size_t>(paletteCount) > file.size()) {
            return Fail(error, "truncated bitmap palette");
        }
        for (std::uint32_t i = 0; i < paletteCount; ++i) {
            const size_t at = paletteAt + 4 * i;
            palette.push_back(MakeRgb(file[at + 2], file[at + 1], file[at]));
        }
    }
    const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
    if (dataOffset > file.size() || stride * height > file.size() - dataOffset) {
        return Fail(error, "truncated bitmap pixels");
    }
    ImageBuffer image(width, height);
    image.SetPaletteImage(paletted);
    for (int y = 0; y < height; ++y) {
        const int storedRow = topDown ? y : height - 1 - y;
        const std::uint8_t* src = file.data() + dataOffset + stride * storedRow;
        std::uint8_t* dst = image.Row(y);
        for (int x = 0; x < width; ++x) {
            if (bits == 24 || bits == 32) {
                const std::uint8_t* p = src + x * (bits / 8);
                dst[3 * x] = p[0];
                dst[3 * x + 1] = p[1];
                dst[3 * x + 2] = p[2];
                continue;
            }
            const int bitAt = x * bits;
            const int shift = 8 - bits - bitAt % 8;
            const unsigned index = (src[bitAt / 8] >> shift) & ((1u << bits) - 1);
            const ColorRef c = index < palette.size() ? palette[index] : 0;
            dst[3 * x] = static_cast<std::uint8_t>(BlueOf(c));
            dst[3 * x + 1] = static_cast<std::uint8_t>(GreenOf(c));
            dst[3 * x + 2] = static_cast<std::uint8_t>(RedOf(c));
        }
    }
    return image;
}

ImageBuffer LoadBmpFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Fail(error, "cannot open the image file");
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    return DecodeBmp(bytes, error);
}

std::vector<std::uint8_t> EncodeBmp(const ImageBuffer& image) {
    std::vector<std::uint8_t> out;
    const std::uint32_t pixelBytes =
        static_cast<std::uint32_t>(image.GetBytesPerRow()) * image.GetHeight();
    Put16(out, kBmpMagic);
    Put32(out, static_cast<std::uint32_t>(kFileHeaderSize + kInfoHeaderSize + pixelBytes));
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(kFileHeaderSize + kInfoHeaderSize));
    Put32(out, kInfoHeaderSize);
    Put32(out, static_cast<std::uint32_t>(image.GetWidth()));
    Put32(out, static_cast<std::uint32_t>(image.GetHeight()));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, kCompressionNone);
    Put32(out, pixelBytes);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    out.insert(out.end(), image.GetBits(), image.GetBits() + pixelBytes);
    return out;
}

bool SaveBmpFile(const ImageBuffer& image, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes = EncodeBmp(image);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}
