// Bitmaps: our BMP reader and the named look-up (resource, else name + ".BMP").
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace plat {

// A decoded picture, 8-bit channels, top row first.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;  // 0x00RRGGBB per pixel, row by row
};

struct BmpError {
  std::string message;
};

// Decodes a Windows BMP (uncompressed 1/4/8-bit palettised, 16/24/32-bit,
// bottom-up and top-down). Every header field and size is checked before use.
std::optional<Bitmap> DecodeBmp(const uint8_t* data, size_t size, BmpError* error = nullptr);

// Looks the name up as a bitmap resource (this build has none), else loads the
// file path + ".BMP" (case-insensitive match). Null when neither exists or the
// file is not a readable bitmap.
std::optional<Bitmap> LoadNamedBitmap(const std::string& path_without_ext);

// Converts one colour to a pixel of the layout.
uint16_t PackPixel(uint32_t rgb, PixelLayout layout);

// Stretches the whole bitmap over the whole surface (plain source copy).
void StretchBitmapToSurface(const Bitmap& bmp, Surface& dst);

}  // namespace plat
