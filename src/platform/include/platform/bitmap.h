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
  bool not_found = false;  // no such file (rather than a damaged one)
};

// Largest width and height DecodeBmp accepts.
constexpr int kMaxBmpSide = 16384;

// Decodes a Windows BMP (uncompressed 1/4/8-bit palettised, 16-bit 555 or
// BI_BITFIELDS, 24-bit, 32-bit plain or BI_BITFIELDS; bottom-up and top-down;
// info headers of 12, 40, 52, 56, 108 and 124 bytes). Every header field and
// size is checked before use; a palette index past the palette reads black.
std::optional<Bitmap> DecodeBmp(const uint8_t* data, size_t size, BmpError* error = nullptr);

// A 24-bit bottom-up BMP of the bitmap (frame shots, test fixtures).
std::vector<uint8_t> EncodeBmp24(const Bitmap& bmp);

// Bitmap resources (this build ships none; tests may register some). A name
// matches case-insensitively and as a whole.
void RegisterBitmapResource(const std::string& name, Bitmap bmp);
void ClearBitmapResources();

// Looks the name up as a bitmap resource, else loads the file
// path_without_ext + ".BMP" (absolute, or relative to the data folder
// itself; case-insensitive match, see ResolveFilePath). Null when neither
// exists or the file is not a readable bitmap.
// The reason of a failure goes to *error when given.
std::optional<Bitmap> LoadNamedBitmap(const std::string& path_without_ext,
                                      BmpError* error = nullptr);

// Converts one colour (0x00RRGGBB) to a pixel of the layout (the top bits of
// each channel; RGB565 keeps six bits of green) and back (bits replicated, so
// that white stays 0xFFFFFF).
uint16_t PackPixel(uint32_t rgb, PixelLayout layout);
uint32_t UnpackPixel(uint16_t pixel, PixelLayout layout);

// Stretches the whole bitmap over the whole surface (plain source copy,
// nearest neighbour, in the surface's layout). Writes even to a lost surface;
// nothing for an empty bitmap or surface.
void StretchBitmapToSurface(const Bitmap& bmp, Surface& dst);

}  // namespace plat
