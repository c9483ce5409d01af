// Image buffers to and from bitmap handles.
#pragma once

#include <windows.h>

#include "image/image_buffer.h"

// A 24-bit copy of the bitmap; empty when the bitmap cannot be read. A
// bitmap of 8 bits or fewer per pixel gives a palette image.
ImageBuffer ImageFromBitmap(HBITMAP bitmap);
// A bitmap compatible with the screen holding the image; the caller deletes it.
HBITMAP BitmapFromImage(const ImageBuffer& image);
