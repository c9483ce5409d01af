// The image buffer the pixel work runs on: 24-bit colour, rows stored
// bottom-up and padded to a multiple of 4 bytes, as a device-independent
// bitmap holds them. Made from a .bmp file anywhere and from a bitmap handle
// on Windows (image_buffer_win.h). An image whose making failed is empty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/pixel_types.h"

class ImageBuffer {
public:
    ImageBuffer() = default;
    // A black image; empty when either side is not positive.
    ImageBuffer(int width, int height);

    bool IsEmpty() const { return m_nWidth <= 0 || m_nHeight <= 0; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetBytesPerRow() const { return m_nBytesPerRow; }
    // All stored rows, the bottom row of the picture first.
    const std::uint8_t* GetBits() const { return m_bytes.data(); }
    std::uint8_t* GetBits() { return m_bytes.data(); }
    // True when the picture came from a palette image; its bytes are still 24-bit.
    bool IsPaletteImage() const { return m_bPalette; }
    void SetPaletteImage(bool palette) { m_bPalette = palette; }

    // Row y counted from the top of the picture: blue, green, red per pixel.
    const std::uint8_t* Row(int y) const {
        return m_bytes.data() + static_cast<size_t>(m_nHeight - 1 - y) * m_nBytesPerRow;
    }
    std::uint8_t* Row(int y) {
        return m_bytes.data() + static_cast<size_t>(m_nHeight - 1 - y) * m_nBytesPerRow;
    }

    // (x, y) from the top-left; black outside the picture.
    ColorRef GetPixel(int x, int y) const;
    void SetPixel(int x, int y, ColorRef colour);
    void FillRect(const PixelRect& rc, ColorRef colour);

    static int BytesPerRowFor(int width) { return (width * 3 + 3) & ~3; }

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nBytesPerRow = 0;
    bool m_bPalette = false;
    std::vector<std::uint8_t> m_bytes;
};

// Reads an uncompressed Windows bitmap (1, 4, 8, 24 or 32 bits per pixel,
// bottom-up or top-down). On failure returns an empty image and says why.
ImageBuffer DecodeBmp(const std::vector<std::uint8_t>& file, std::string& error);
ImageBuffer LoadBmpFile(const std::string& path, std::string& error);
// Writes a 24-bit bottom-up bitmap file.
std::vector<std::uint8_t> EncodeBmp(const ImageBuffer& image);
bool SaveBmpFile(const ImageBuffer& image, const std::string& path);
