// Drawing helpers for the title's and the ending's pictures.
#include "title_art.h"

#include <algorithm>
#include <cmath>

namespace worldgen::art {

// Paints gradients, discs, glows, stars, frames and block lettering pixel by pixel into a caller's
// Image. Mix is the shared colour blend behind the gradient, the glow and the fancy text.
// Lettering goes from a pixel or cell position through TextCell, which finds the character, to
// GlyphCell, which looks up its bitmap; BlockText and BlockTextFancy differ only in how they paint
// the set cells. Later calls paint over earlier ones, so callers draw from back to front.
uint32_t Mix(uint32_t a, uint32_t b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto ch = [&](int s) {
    const double x = double((a >> s) & 255) * (1 - t) + double((b >> s) & 255) * t;
    return uint32_t(std::lround(x)) << s;
  };
  return ch(16) | ch(8) | ch(0);
}

void VGradient(Image& img, int x, int y, int w, int h, uint32_t top, uint32_t bottom) {
  for (int j = 0; j < h; ++j) {
    // The last row reaches bottom exactly; a single row would divide by zero and takes top
    // instead.
    const uint32_t c = Mix(top, bottom, h > 1 ? double(j) / (h - 1) : 0);
    for (int i = 0; i < w; ++i) img.Set(x + i, y + j, c);
  }
}

void Disc(Image& img, int cx, int cy, int r, uint32_t c) {
  for (int j = -r; j <= r; ++j)
    for (int i = -r; i <= r; ++i)
      if (i * i + j * j <= r * r) img.Set(cx + i, cy + j, c);
}

void Glow(Image& img, int cx, int cy, int r, uint32_t c, double strength) {
  for (int j = -r; j <= r; ++j)
    for (int i = -r; i <= r; ++i) {
      const int x = cx + i, y = cy + j;
      // The old pixel is read for blending, so points off the image are skipped first.
      if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
      const double d = std::sqrt(double(i * i + j * j)) / r;
      if (d >= 1) continue;
      // The squared falloff keeps the edge soft: halfway out only a quarter of strength is left.
      img.Set(x, y, Mix(img.Get(x, y), c, strength * (1 - d) * (1 - d)));
    }
}

// Both x1 and bottom_y are exclusive. A column whose top is at or below bottom_y stays untouched,
// and a negative top starts at row 0.
void FillBelow(Image& img, int x0, int x1, const std::function<int(int)>& top, int bottom_y,
               uint32_t c) {
  for (int x = x0; x < x1; ++x)
    for (int y = std::max(0, top(x)); y < bottom_y; ++y) img.Set(x, y, c);
}

void Stars(Image& img, int count, int max_y, uint32_t seed) {
  uint32_t s = seed;
  auto next = [&] {
    // Unsigned arithmetic wraps, so a seed gives the same sky on each run. The low bits of such a
    // generator repeat quickly (the lowest just alternates), hence the shift.
    s = s * 1664525u + 1013904223u;
    return s >> 8;
  };
  for (int k = 0; k < count; ++k) {
    const int x = int(next() % uint32_t(img.width));
    // A max_y below 1 would make the modulus zero or huge; it is treated as one row.
    const int y = int(next() % uint32_t(std::max(1, max_y)));
    const int b = 150 + int(next() % 106);
    // Brightness runs from 150 to 255, so the blue tint needs the cap; the halved cross arms reach
    // 147 at most and do not.
    img.Set(x, y, Rgb(b, b, std::min(255, b + 20)));
    if (next() % 7 == 0) {  // a few brighter ones with a cross
      img.Set(x - 1, y, Rgb(b / 2, b / 2, b / 2 + 20));
      img.Set(x + 1, y, Rgb(b / 2, b / 2, b / 2 + 20));
      img.Set(x, y - 1, Rgb(b / 2, b / 2, b / 2 + 20));
      img.Set(x, y + 1, Rgb(b / 2, b / 2, b / 2 + 20));
    }
  }
}

void Frame(Image& img, int x, int y, int w, int h, uint32_t c) {
  for (int i = 0; i < w; ++i) {
    img.Set(x + i, y, c);
    img.Set(x + i, y + h - 1, c);
  }
  for (int j = 0; j < h; ++j) {
    img.Set(x, y + j, c);
    img.Set(x + w - 1, y + j, c);
  }
}

namespace {

// 5 x 7 glyphs, one string of 7 rows per glyph, '#' set.
struct BlockGlyph {
  char ch;
  // Every row needs five characters, because GlyphCell indexes it without checking its length.
  const char* rows[7];
};

// The digits are just 0, 1, 2 and 6. A character without an entry leaves a blank of full width, so
// new wording may need new glyphs.
constexpr BlockGlyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'J', {"..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'&', {".##..", "#..#.", "#.#..", ".#...", "#.#.#", "#..#.", ".##.#"}},
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
};

const BlockGlyph* FindGlyph(char ch) {
  if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
  for (const auto& g : kGlyphs)
    if (g.ch == ch) return &g;
  return nullptr;
}

bool GlyphCell(char ch, int cx, int cy) {
  const BlockGlyph* g = FindGlyph(ch);
  // Column 5 is the gap between letters, and the outline pass can ask for row 7; both count as
  // unset.
  if (!g || cx < 0 || cy < 0 || cx >= 5 || cy >= 7) return false;
  return g->rows[cy][cx] == '#';
}

// Whether the text's cell (cx, cy) is set (cells counted over the string,
// 6 columns per character).
bool TextCell(const std::string& text, int cx, int cy) {
  // This must precede the division, which rounds toward zero and would place cell -1 in the first
  // character.
  if (cx < 0 || cy < 0) return false;
  const size_t i = size_t(cx / 6);
  if (i >= text.size()) return false;
  // Cell 13 is column 1 of the third character.
  return GlyphCell(text[i], cx % 6, cy);
}

}  // namespace

int BlockTextWidth(const std::string& text, int scale) {
  // The gap after the last letter is left out: three characters at scale 4 give 17 * 4 = 68
  // pixels.
  return text.empty() ? 0 : int(text.size() * 6 - 1) * scale;
}

void BlockText(Image& img, int x, int y, const std::string& text, int scale, uint32_t c) {
  for (int cy = 0; cy < 7; ++cy)
    for (int cx = 0; cx < int(text.size()) * 6; ++cx)
      if (TextCell(text, cx, cy)) img.FillRect(x + cx * scale, y + cy * scale, scale, scale, c);
}

// Paints in two passes, the outline first and the letters over it. The outline reaches pad pixels
// beyond the text on each side, which BlockTextWidth does not include.
void BlockTextFancy(Image& img, int x, int y, const std::string& text, int scale, uint32_t top,
                    uint32_t bottom, uint32_t outline) {
  const int cells = int(text.size()) * 6;
  // It is also the step of the sampling loops below, which would never end with a pad of 0.
  const int pad = std::max(1, scale / 4);
  // Outline: every pixel within pad of a set cell.
  for (int py = -pad; py < 7 * scale + pad; ++py)
    for (int px = -pad; px < cells * scale + pad; ++px) {
      bool near = false;
      // Nine samples one pad apart are enough, because a cell is at least pad pixels wide and
      // cannot slip between them.
      for (int dy = -pad; dy <= pad && !near; dy += pad)
        for (int dx = -pad; dx <= pad && !near; dx += pad) {
          const int qx = px + dx, qy = py + dy;
          // Negative offsets are ruled out before dividing, since -1 / scale would round to cell
          // 0.
          if (qx >= 0 && qy >= 0 && TextCell(text, qx / scale, qy / scale)) near = true;
        }
      if (near) img.Set(x + px, y + py, outline);
    }
  for (int py = 0; py < 7 * scale; ++py) {
    // The gradient spans the full letter height, from top in the first pixel row to bottom in the
    // last.
    const uint32_t c = Mix(top, bottom, double(py) / (7 * scale - 1));
    for (int px = 0; px < cells * scale; ++px)
      if (TextCell(text, px / scale, py / scale)) {
        // A lighter rim on the upper left of each cell gives the letters relief.
        const bool rim = (px % scale) < std::max(1, scale / 6) || (py % scale) < std::max(1, scale / 6);
        img.Set(x + px, y + py, rim ? Mix(c, Rgb(255, 255, 255), 0.35) : c);
      }
  }
}

}  // namespace worldgen::art
