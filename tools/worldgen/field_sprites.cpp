// The field's sprite bank "Tosk.Dat": 461 slots in the image-bank form, each
// a tag byte (255 = an image follows) and, for an image, its last column and
// last row, the block size and the block (width, height, RGB565 pixels with
// 0xFFFF transparent). Slot 1 is the shadow; sprite sets of 16 (four rows by
// facing, four walking frames each) stand at 8, 28, ..., 188 and 268, ...,
// 408; 108 is also the plain figure; 425..434 are the portraits.
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <vector>

#include "field_art.h"
#include "field_people.h"

namespace worldgen {

namespace {

using art::Rgb;
using art::Shade;

constexpr uint32_t kClear = 0xFFFFFF;  // transparent while drawing
constexpr int kSlots = 461;

uint16_t To565(uint32_t c) {
  if (c == kClear) return 0xFFFF;
  const uint16_t p = uint16_t((art::Red(c) >> 3) << 11 | (art::Green(c) >> 2) << 5 | (art::Blue(c) >> 3));
  return p == 0xFFFF ? 0xFFDE : p;  // an opaque white stays opaque
}

void PutU16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(uint8_t(x));
  v.push_back(uint8_t(x >> 8));
}

void PutImage(std::vector<uint8_t>& bank, const Image& img) {
  bank.push_back(255);
  PutU16(bank, img.width - 1);
  PutU16(bank, img.height - 1);
  PutU16(bank, 4 + 2 * img.width * img.height);
  PutU16(bank, img.width);
  PutU16(bank, img.height);
  for (uint32_t c : img.px) PutU16(bank, To565(c));
}

// A dark rim around the figure so it reads on any ground.
void Outline(Image& img) {
  Image out = img;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      if (img.Get(x, y) != kClear) continue;
      bool near = false;
      for (int k = 0; k < 4 && !near; ++k) {
        const int nx = x + (k == 0) - (k == 1), ny = y + (k == 2) - (k == 3);
        near = nx >= 0 && ny >= 0 && nx < img.width && ny < img.height && img.Get(nx, ny) != kClear;
      }
      if (near) out.Set(x, y, Rgb(28, 22, 20));
    }
  img = out;
}

Image Shadow() {
  Image img(24, 10, kClear);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 24; ++x) {
      const double dx = (x - 11.5) / 12.0, dy = (y - 4.5) / 5.0;
      if (dx * dx + dy * dy <= 1.0) img.Set(x, y, Rgb(64, 64, 64));
    }
  return img;
}

}  // namespace

void GenerateSpriteBank(const std::string& dir) {
  std::array<const Image*, kSlots + 1> slots{};
  std::deque<Image> owned;  // stable addresses for the slot table
  owned.push_back(Shadow());
  const Image* shadow = &owned.back();
  slots[1] = shadow;
  for (const people::Look& look : people::AllLooks()) {
    for (int row = 0; row < 4; ++row)
      for (int frame = 0; frame < 4; ++frame) {
        owned.push_back(people::DrawFigure(look, row, frame));
        Outline(owned.back());
        slots[size_t(look.base + row * 4 + frame)] = &owned.back();
      }
    if (look.portrait) {
      owned.push_back(people::DrawPortrait(look));
      slots[size_t(look.portrait)] = &owned.back();
    }
  }
  std::vector<uint8_t> bank;
  for (int i = 1; i <= kSlots; ++i) {
    if (slots[size_t(i)]) PutImage(bank, *slots[size_t(i)]);
    else bank.push_back(0);
  }
  WriteFile(dir + "/Tosk.Dat", bank);
}

}  // namespace worldgen
