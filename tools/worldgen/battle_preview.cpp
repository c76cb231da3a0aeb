// A mock battle frame built from the generated banks, for judging the art
// in place: the grid, range tiles, path arrows, units with their shadows,
// the side panel, a portrait, the end-turn button and the pointer.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle_art.h"
#include "battle_paint.h"
#include "battle_preview.h"
#include "battle_units.h"

namespace worldgen::battle {

namespace {

// Adds (amount > 0) or takes away (amount < 0) a picture's light, in percent.
void AddPicture(Image& dst, const Image& src, int x, int y, int amount) {
  for (int j = 0; j < src.height; ++j)
    for (int i = 0; i < src.width; ++i) {
      const uint32_t c = src.Get(i, j);
      if (c == kClear || x + i < 0 || y + j < 0 || x + i >= dst.width || y + j >= dst.height) continue;
      const uint32_t d = dst.Get(x + i, y + j);
      auto ch = [&](int s) {
        const int v = int(d >> s & 255) + int(c >> s & 255) * amount / 100;
        return uint32_t(std::clamp(v, 0, 255)) << s;
      };
      dst.Set(x + i, y + j, ch(16) | ch(8) | ch(0));
    }
}

int CellX(int x, int y) { return (x - y) * 32 + 636 - 316; }
int CellY(int x, int y) { return (x + y) * 12 + 358 - 198; }

}  // namespace

Image PreviewFrame(const std::vector<std::vector<Image>>& banks, const std::vector<int>& firsts) {
  auto entry = [&](int n) -> const Image& {
    for (size_t b = banks.size(); b-- > 0;)
      if (n >= firsts[b] && n < firsts[b] + int(banks[b].size())) return banks[b][size_t(n - firsts[b])];
    return banks[0][0];
  };
  Image frame(640, 480, Rgb(20, 24, 30));
  // Ground: grass diamonds with a darker rim, checkered.
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) {
      const int cx = CellX(x, y), cy = CellY(x, y);
      const uint32_t g = (x + y) % 2 ? Rgb(70, 120, 60) : Rgb(80, 132, 66);
      for (int j = -12; j <= 12; ++j)
        for (int i = -32; i <= 32; ++i) {
          const double d = std::abs(i) / 32.0 + std::abs(j) / 12.0;
          if (d <= 1) frame.Set(cx + i, cy + j, d > 0.9 ? Scale(g, 0.7) : g);
        }
    }
  // Move range around (5, 5) and a path to (7, 5).
  for (int y = 3; y <= 7; ++y)
    for (int x = 3; x <= 7; ++x)
      if (std::abs(x - 5) + std::abs(y - 5) <= 2)
        AddPicture(frame, entry((x + y) % 2 ? 1084 : 1085), CellX(x, y) - 27, CellY(x, y) - 15, 55);
  AddPicture(frame, entry(1157), CellX(6, 5) - 27, CellY(6, 5) - 15, 60);
  AddPicture(frame, entry(1157), CellX(7, 5) - 27, CellY(7, 5) - 15, 60);
  // Units, back rows first: (kind base image, cell, image offset for the pose).
  struct U {
    int image, x, y;
  };
  const U units[] = {{82 - 1, 3, 3},   {254 - 2, 4, 2},  {206 - 3, 2, 5},   {374 - 4, 6, 3},  {466 + 28, 3, 7},
                     {534 - 2, 5, 5},  {654 + 24, 7, 2}, {718 + 4, 8, 6},   {766 - 4, 6, 8},  {830 - 4, 8, 8},
                     {926 + 16, 4, 8}, {978 - 4, 9, 4},  {1038 + 24, 7, 7}, {82 + 24, 5, 7}, {1014, 2, 8}};
  std::vector<U> order(std::begin(units), std::end(units));
  std::sort(order.begin(), order.end(), [](const U& a, const U& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  for (const U& u : order) {
    const Image& img = entry(u.image);
    const int ax = CellX(u.x, u.y), ay = CellY(u.x, u.y);
    const int left = ax - (img.width - 1) / 2, top = ay - (img.height - 1);
    const Image& shadow = entry(1);
    AddPicture(frame, shadow, left + img.width / 2 - (shadow.width - 1) / 2,
               top + img.height - 5 - (shadow.height - 1) / 2, -40);
    Blit(frame, img, left, top);
  }
  // The action ring over the unit on (5, 5), entry 0 on top.
  {
    const Image& unit = entry(534);
    const int cx = CellX(5, 5), cy = CellY(5, 5) - unit.height * 4 / 5;
    for (int s = 0; s < 6; ++s) {
      const double a = s * 60 * 3.14159265358979 / 180;
      const int place = s;
      const int image = 2 + s + (place == 3 ? 12 : (place == 2 || place == 4) ? 6 : 0);
      const Image& icon = entry(image);
      Blit(frame, icon, cx - int(std::sin(a) * 50) - (icon.width - 1) / 2, cy - int(std::cos(a) * 50) - (icon.height - 1) / 2);
    }
  }
  // The chant aura under the wizard on (7, 7).
  AddPicture(frame, entry(30), CellX(7, 7) - 35, CellY(7, 7) - 5 - 14, 65);
  Blit(frame, entry(1139), 20, 40);
  Blit(frame, entry(1145), 500, 50);
  Blit(frame, entry(1190), 10, 400);
  Blit(frame, entry(1082), 330, 300);
  return frame;
}

}  // namespace worldgen::battle
