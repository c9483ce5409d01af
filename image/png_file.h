// Pictures as PNG files, through the stb image writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/image_buffer.h"

// The picture as the bytes of a PNG file; empty for an empty picture.
std::vector<std::uint8_t> EncodePng(const ImageBuffer& image);

// Writes the picture to path as a PNG file, whole or not at all: it is
// written beside path first and put in place once complete. False with the
// reason in error (the folder does not exist, the file cannot be written).
bool WritePngFile(const std::string& path, const ImageBuffer& image, std::string& error);
