// Named bitmaps (resource, else name + ".BMP") and their transfer to surfaces.
#include <map>

#include "platform/bitmap.h"
#include "platform/files.h"

namespace plat {

namespace {

// Changes only A to Z, so resource names match in either case while other bytes must be equal.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// Created on first use, so bitmaps can be registered even during static initialisation.
std::map<std::string, Bitmap>& Resources() {
  static std::map<std::string, Bitmap> resources;
  return resources;
}

// Full scale stays full scale: 31 becomes 255, and 16 becomes 132.
uint32_t Widen(uint32_t v, int bits) {  // replicate the top bits into the low ones
  return bits == 5 ? (v << 3) | (v >> 2) : (v << 2) | (v >> 4);
}

}  // namespace

void RegisterBitmapResource(const std::string& name, Bitmap bmp) {
  Resources()[Lower(name)] = std::move(bmp);
}

void ClearBitmapResources() { Resources().clear(); }

// A registered resource wins over a file and is returned as a copy. not_found is set only when the
// file could not be read, which tells that case from a decoding error.
std::optional<Bitmap> LoadNamedBitmap(const std::string& path_without_ext, BmpError* error) {
  auto it = Resources().find(Lower(path_without_ext));
  if (it != Resources().end()) return it->second;
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(ResolveFilePath(path_without_ext + ".BMP"), &bytes)) {
    if (error) {
      error->message = "file not found";
      error->not_found = true;
    }
    return std::nullopt;
  }
  return DecodeBmp(bytes.data(), bytes.size(), error);
}

// The low bits are cut off, not rounded: 0xFF8040 becomes 31, 32, 8 in Rgb565, which is 0xFC08.
uint16_t PackPixel(uint32_t rgb, PixelLayout layout) {
  uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  if (layout == PixelLayout::Rgb565) return uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
  return uint16_t(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}

// Does not restore what PackPixel cut off: 0xFC08 comes back as 0xFF8242.
uint32_t UnpackPixel(uint16_t pixel, PixelLayout layout) {
  uint32_t r, g, b;
  if (layout == PixelLayout::Rgb565) {
    r = Widen((pixel >> 11) & 31, 5);
    g = Widen((pixel >> 5) & 63, 6);
  } else {
    r = Widen((pixel >> 10) & 31, 5);
    g = Widen((pixel >> 5) & 31, 5);
  }
  b = Widen(pixel & 31, 5);
  return (r << 16) | (g << 8) | b;
}

// Takes the nearest source pixel without blending: from 4 columns to 8, column 5 reads source
// column 2. Does nothing if either side is empty or the pixel buffer is too short.
void StretchBitmapToSurface(const Bitmap& bmp, Surface& dst) {
  if (bmp.width < 1 || bmp.height < 1 || dst.Width() < 1 || dst.Height() < 1) return;
  if (bmp.rgb.size() < size_t(bmp.width) * size_t(bmp.height)) return;
  for (int y = 0; y < dst.Height(); ++y) {
    // The product is made in 64 bits so that it cannot overflow.
    size_t sy = size_t(int64_t(y) * bmp.height / dst.Height());
    const uint32_t* from = bmp.rgb.data() + sy * size_t(bmp.width);
    uint16_t* to = dst.Row(y);
    for (int x = 0; x < dst.Width(); ++x)
      to[x] = PackPixel(from[int64_t(x) * bmp.width / dst.Width()], dst.Layout());
  }
}

}  // namespace plat
