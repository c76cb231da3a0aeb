// The battle art painter: part-by-part shapes, edge shading and outlines.
#include "battle_paint.h"

#include <algorithm>
#include <cmath>


namespace worldgen::battle {

// Works on the three low bytes apart and leaves the top byte zero. Values of t outside 0 to 1
// carry on past the ends until the clamp stops them.
uint32_t Mix(uint32_t a, uint32_t b, double t) {
  auto ch = [&](int s) {
    const double x = double(a >> s & 255), y = double(b >> s & 255);
    // The cast cuts off the fraction, so adding 0.5 first rounds to nearest: 100 toward 255 at
    // 0.28 is 143.4, stored as 143.
    return uint32_t(std::clamp(x + (y - x) * t + 0.5, 0.0, 255.0)) << s;
  };
  return ch(16) | ch(8) | ch(0);
}

uint32_t Scale(uint32_t c, double f) {
  auto ch = [&](int s) { return uint32_t(std::clamp(double(c >> s & 255) * f + 0.5, 0.0, 255.0)) << s; };
  return ch(16) | ch(8) | ch(0);
}

// Id 0 means no part, and shaded_ starts with an entry for it so that a part id can index shaded_
// directly.
Paint::Paint(int w, int h)
    : w_(w), h_(h), col_(size_t(w) * h, kClear), part_(size_t(w) * h, 0), shaded_(1, 0) {}

// A new id is taken even when the colour repeats, because Finish finds edges by id and not by
// colour. The push keeps shaded_ one entry per id. Ids are 16 bits wide, which limits one Paint to
// 65535 parts.
void Paint::Part(uint32_t colour, bool shaded) {
  cur_ = colour & 0xFFFFFF;
  ++id_;
  shaded_.push_back(shaded ? 1 : 0);
}

// Clips to the canvas, so shapes may hang over its edges. The latest part takes over both colour
// and id, which gives the covered part a new edge where it disappears.
void Paint::Put(int x, int y) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  col_[size_t(y) * w_ + x] = cur_;
  part_[size_t(y) * w_ + x] = id_;
}

void Paint::Dot(int x, int y) { Put(x, y); }

bool Paint::Opaque(int x, int y) const {
  return x >= 0 && y >= 0 && x < w_ && y < h_ && col_[size_t(y) * w_ + x] != kClear;
}

// Tests pixel centres, hence the 0.5: with centre 5 and radius 2, the row at y = 5 fills x = 3 to
// 6. Radii of zero or less draw nothing, which also keeps the divisions valid.
void Paint::Ellipse(double cx, double cy, double rx, double ry) {
  if (rx <= 0 || ry <= 0) return;
  for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
    for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) Put(x, y);
    }
}

void Paint::EraseEllipse(double cx, double cy, double rx, double ry) {
  for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
    for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0 && x >= 0 && y >= 0 && x < w_ && y < h_) {
        col_[size_t(y) * w_ + x] = kClear;
        // Resetting the id along with the colour makes the pixels around the hole count as edges,
        // so Finish shades its rim.
        part_[size_t(y) * w_ + x] = 0;
      }
    }
}

// Both ends are rounded on their own instead of rounding the width, so rectangles that share an
// edge meet without a gap. For x = 1.4 and w = 2.2 the columns are 1, 2 and 3, and a neighbour
// starting at 3.6 begins at 4.
void Paint::Rect(double x, double y, double w, double h) {
  for (int j = int(std::lround(y)); j < int(std::lround(y + h)); ++j)
    for (int i = int(std::lround(x)); i < int(std::lround(x + w)); ++i) Put(i, j);
}

// Even-odd scanline fill: each row gathers the x positions where edges cross its centre line and
// fills between pairs. The last point joins back to the first, so callers need not repeat it.
void Paint::Poly(const std::vector<Pt>& pts) {
  if (pts.size() < 3) return;
  double y0 = pts[0].y, y1 = pts[0].y;
  for (const Pt& p : pts) y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  for (int y = int(std::floor(y0)); y <= int(std::ceil(y1)); ++y) {
    const double sy = y + 0.5;
    std::vector<double> xs;
    for (size_t i = 0; i < pts.size(); ++i) {
      const Pt& a = pts[i];
      const Pt& b = pts[(i + 1) % pts.size()];
      // The half-open test counts a corner lying on the scan line once when the outline passes
      // through it, which keeps the crossings even. Horizontal edges never match, so the division
      // below cannot be by zero.
      if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
        xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    // Crossings at 2.2 and 7.6 fill x = 2 to 7, the right end being exclusive.
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = int(std::lround(xs[i])); x < int(std::lround(xs[i + 1])); ++x) Put(x, y);
  }
}

void Paint::Capsule(double x0, double y0, double x1, double y1, double r) { Taper(x0, y0, x1, y1, r, r); }

// Finds the nearest point on the centre line for each pixel and compares the distance with the
// half width there. Going from half width 4 to 2, a pixel beside the middle has t = 0.5 and a
// limit of 3. Clamping t is what rounds the ends.
void Paint::Taper(double x0, double y0, double x1, double y1, double r0, double r1) {
  const double len = std::hypot(x1 - x0, y1 - y0);
  const double rmax = std::max(r0, r1);
  const int xa = int(std::floor(std::min(x0, x1) - rmax)), xb = int(std::ceil(std::max(x0, x1) + rmax));
  const int ya = int(std::floor(std::min(y0, y1) - rmax)), yb = int(std::ceil(std::max(y0, y1) + rmax));
  for (int y = ya; y <= yb; ++y)
    for (int x = xa; x <= xb; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      double t = 0;
      // A stroke of no length keeps t = 0 and becomes a disc of radius r0, avoiding a division by
      // zero.
      if (len > 1e-9) t = std::clamp(((px - x0) * (x1 - x0) + (py - y0) * (y1 - y0)) / (len * len), 0.0, 1.0);
      const double qx = x0 + t * (x1 - x0), qy = y0 + t * (y1 - y0);
      const double r = r0 + (r1 - r0) * t;
      if (std::hypot(px - qx, py - qy) <= r) Put(x, y);
    }
}

// Reads the stored colours and ids without changing them, so painting may go on afterwards and
// Finish may be called again.
Image Paint::Finish(bool outline) const {
  Image out(w_, h_, kClear);
  // Positions off the canvas count as a different part, so a shape cut by the border is shaded
  // along the cut.
  auto same = [&](int x, int y, uint16_t id) {
    return x >= 0 && y >= 0 && x < w_ && y < h_ && part_[size_t(y) * w_ + x] == id;
  };
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const size_t i = size_t(y) * w_ + x;
      uint32_t c = col_[i];
      if (c == kClear) continue;
      const uint16_t id = part_[i];
      if (shaded_[id]) {
        // Shadow wins over half shadow, and both win over light. Halfway down a tall part five
        // pixels wide, a row comes out lit, plain, plain, half dark, dark; a channel of 200
        // becomes 215, 200, 200, 168, 136. A part one pixel wide turns wholly dark.
        const bool lit = !same(x - 1, y, id) || !same(x, y - 1, id);
        const bool dark = !same(x + 1, y, id) || !same(x, y + 1, id) || !same(x + 1, y + 1, id);
        const bool dark2 = !same(x + 2, y + 1, id) || !same(x + 1, y + 2, id);
        if (dark) c = Scale(c, 0.68);
        else if (dark2) c = Scale(c, 0.84);
        else if (lit) c = Mix(c, 0xFFFFFF, 0.28);
      }
      out.px[i] = c;
    }
  if (!outline) return out;
  // The ring is written to a copy while neighbours are read from the original; otherwise new
  // outline pixels would count as picture and the outline would spread with the scan.
  Image ring = out;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      if (out.Get(x, y) != kClear) continue;
      // Right, left, below, above: the first opaque neighbour sets the outline colour. Diagonals
      // are left out, so the ring stays thin at corners.
      const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
      for (int k = 0; k < 4; ++k) {
        const int nx = x + dx[k], ny = y + dy[k];
        if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
        const uint32_t n = out.Get(nx, ny);
        if (n == kClear) continue;
        // A neighbour channel of 200 drops to 50 and is then averaged with the fixed dark tint,
        // giving 33 for red.
        ring.Set(x, y, Mix(Scale(n, 0.25), Rgb(16, 12, 24), 0.5));
        break;
      }
    }
  return ring;
}

Image Blank(int w, int h) { return Image(w, h, kClear); }

Image Mirror(const Image& img) {
  Image out(img.width, img.height, kClear);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) out.Set(img.width - 1 - x, y, img.Get(x, y));
  return out;
}

void Tint(Image& img, uint32_t c, double t) {
  for (uint32_t& p : img.px)
    if (p != kClear) p = Mix(p, c, t);
}

void Blit(Image& dst, const Image& src, int x, int y) {
  for (int j = 0; j < src.height; ++j)
    for (int i = 0; i < src.width; ++i) {
      const uint32_t c = src.Get(i, j);
      if (c != kClear) dst.Set(x + i, y + j, c);
    }
}

Image Resize(const Image& img, int w, int h) {
  Image out(w, h, kClear);
  // Multiplying before the integer division keeps the source index below the source size.
  // Shrinking 96 to 32 columns, x = 5 reads column 15.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.Set(x, y, img.Get(x * img.width / w, y * img.height / h));
  return out;
}

void GlowSpot(Image& img, double cx, double cy, double r, uint32_t c, double strength) {
  for (int y = int(cy - r); y <= int(cy + r); ++y)
    for (int x = int(cx - r); x <= int(cx + r); ++x) {
      if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
      if (d >= 1) continue;
      // Squared falloff: halfway out, a quarter of the strength is left.
      const double a = strength * (1 - d) * (1 - d);
      // A clear pixel stays clear unless the strongest channel would gain at least 20; without
      // this the faint rim would turn into nearly black opaque pixels.
      if (img.Get(x, y) == kClear && a * double(std::max({c >> 16 & 255, c >> 8 & 255, c & 255})) < 20) continue;
      const uint32_t base = img.Get(x, y) == kClear ? 0 : img.Get(x, y);
      // Additive: light adds up toward the colour.
      auto ch = [&](int s) {
        return uint32_t(std::min(255.0, double(base >> s & 255) + double(c >> s & 255) * a)) << s;
      };
      img.Set(x, y, ch(16) | ch(8) | ch(0));
    }
}

namespace {

// The battle's own 5 x 7 display letters (capitals, digits, a few signs).
struct Glyph {
  char ch;
  // Rows run top to bottom and need five characters each, because Cell indexes columns 0 to 4.
  const char* rows[7];
};
constexpr Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
};

// Letters sit six cells apart, five for the glyph and one for the gap: cx = 13 is column 1 of the
// third letter. A character without a glyph reads as blank but keeps its width.
bool Cell(const std::string& text, int cx, int cy) {
  if (cx < 0 || cy < 0 || cy >= 7) return false;
  const size_t i = size_t(cx / 6);
  const int gx = cx % 6;
  if (i >= text.size() || gx >= 5) return false;
  for (const Glyph& g : kGlyphs)
    if (g.ch == text[i]) return g.rows[cy][gx] == '#';
  return false;
}

}  // namespace

// Paints the whole outline before the letters, so the outline of one letter cannot cover its
// neighbour.
void Label(Image& img, int x, int y, const std::string& text, int scale, uint32_t top, uint32_t bottom,
           uint32_t outline) {
  const int cols = int(text.size()) * 6;
  const int pad = std::max(1, scale / 3);
  for (int py = -pad; py < 7 * scale + pad; ++py)
    for (int px = -pad; px < cols * scale + pad; ++px) {
      bool near = false;
      for (int dy = -pad; dy <= pad && !near; ++dy)
        for (int dx = -pad; dx <= pad && !near; ++dx) {
          const int qx = px + dx, qy = py + dy;
          // The sign is checked before dividing because integer division rounds toward zero: -1 /
          // 3 is 0 and would wrongly hit the first column.
          if (qx >= 0 && qy >= 0 && Cell(text, qx / scale, qy / scale)) near = true;
        }
      if (near) img.Set(x + px, y + py, outline);
    }
  for (int py = 0; py < 7 * scale; ++py) {
    const uint32_t c = Mix(top, bottom, double(py) / std::max(1, 7 * scale - 1));
    for (int px = 0; px < cols * scale; ++px)
      if (Cell(text, px / scale, py / scale)) {
        // Lightens the first row and column of each enlarged cell. At scale 1 that would be the
        // whole letter, so it is left off there.
        const bool rim = (px % scale) == 0 || (py % scale) == 0;
        img.Set(x + px, y + py, rim && scale > 1 ? Mix(c, 0xFFFFFF, 0.35) : c);
      }
  }
}

// Leaves out the gap after the last letter and the outline's padding: two letters at scale 2 give
// 22. Empty text gives -scale.
int LabelWidth(const std::string& text, int scale) { return (int(text.size()) * 6 - 1) * scale; }

}  // namespace worldgen::battle
