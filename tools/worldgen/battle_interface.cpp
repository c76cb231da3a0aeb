// "zelboys1.dat": the shadow, the ring-menu icons with their two smaller
// variants (the ring's side and back places), the facing arrows, the chant
// aura, the rune icons and the stance icons.
#include <cmath>
#include <functional>

#include "battle_art.h"
#include "battle_paint.h"

namespace worldgen::battle {

namespace {

// Paints the battle's interface pictures and returns them in one list whose order is their
// numbering. InterfaceImages picks a symbol function by index and hands it to Medallion, which
// paints the disc, calls the symbol on the same Paint and tints the finished image. Symbols draw
// on a 40-unit grid and multiply by k, so one drawing serves several sizes. Runes, arrows and the
// aura have their own painters. Inserting or dropping a picture shifts the numbers of those after
// it.
constexpr double kPi = 3.14159265358979;
using Symbol = std::function<void(Paint&, double k)>;  // draws on a 40-unit grid scaled by k

const uint32_t kGold = Rgb(240, 200, 90), kSteel = Rgb(214, 220, 232), kWood = Rgb(140, 90, 44);

// A round medallion with a symbol; `dim` darkens the variants further back.
Image Medallion(int size, uint32_t face, const Symbol& symbol, double dim) {
  Paint pt(size, size);
  // k turns grid units into pixels: 1 at size 40, 0.85 at 34 and 0.7 at 28.
  const double k = size / 40.0, c = size / 2.0;
  pt.Part(Scale(kGold, 0.9));
  pt.Ellipse(c, c, c - 1, c - 1);
  pt.Part(face);
  // Painted over the gold disc to leave a rim: at size 40 the radii are 19 and 16.5, so the rim is
  // 2.5 pixels wide.
  pt.Ellipse(c, c, c - 3.5 * k, c - 3.5 * k);
  pt.Part(Mix(face, 0xFFFFFF, 0.18), false);
  pt.Ellipse(c - 3 * k, c - 4 * k, c - 10 * k, c - 12 * k);
  symbol(pt, k);
  Image img = pt.Finish();
  if (dim > 0) Tint(img, Rgb(10, 10, 30), dim);
  return img;
}

void SwordSym(Paint& pt, double k, double x0, double y0, double x1, double y1) {
  // (x0, y0) is the guard and (x1, y1) the tip; the wooden grip runs 6 units back from the guard.
  // The two points must differ, since the direction is divided by their distance.
  const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
  const double nx = -dy / len, ny = dx / len;
  pt.Part(kSteel);
  pt.Poly({{(x0 + nx * 2.2) * k, (y0 + ny * 2.2) * k}, {(x1 - dx / len * 3 + nx * 2.2) * k, (y1 - dy / len * 3 + ny * 2.2) * k},
           {x1 * k, y1 * k}, {(x1 - dx / len * 3 - nx * 2.2) * k, (y1 - dy / len * 3 - ny * 2.2) * k},
           {(x0 - nx * 2.2) * k, (y0 - ny * 2.2) * k}});
  pt.Part(kGold);
  pt.Capsule((x0 + nx * 6) * k, (y0 + ny * 6) * k, (x0 - nx * 6) * k, (y0 - ny * 6) * k, 1.6 * k);
  pt.Part(kWood);
  pt.Capsule(x0 * k, y0 * k, (x0 - dx / len * 6) * k, (y0 - dy / len * 6) * k, 1.6 * k);
}

// Offsets from (cx, cy) are scaled by s and the sum by k, so s resizes the shield around its own
// centre. The blue field lies 2.5 units inside the gold one at the top and sides, which leaves a
// border.
void Shield(Paint& pt, double k, double cx, double cy, double s) {
  pt.Part(kGold);
  pt.Poly({{(cx - 10 * s) * k, (cy - 11 * s) * k}, {(cx + 10 * s) * k, (cy - 11 * s) * k}, {(cx + 10 * s) * k, (cy + 1 * s) * k},
           {cx * k, (cy + 12 * s) * k}, {(cx - 10 * s) * k, (cy + 1 * s) * k}});
  pt.Part(Rgb(60, 110, 200));
  pt.Poly({{(cx - 7.5 * s) * k, (cy - 8.5 * s) * k}, {(cx + 7.5 * s) * k, (cy - 8.5 * s) * k}, {(cx + 7.5 * s) * k, (cy + 0.5 * s) * k},
           {cx * k, (cy + 9 * s) * k}, {(cx - 7.5 * s) * k, (cy + 0.5 * s) * k}});
  pt.Part(kSteel);
  pt.Rect((cx - 1.2 * s) * k, (cy - 8 * s) * k, 2.4 * s * k, 16 * s * k);
  pt.Rect((cx - 7 * s) * k, (cy - 3 * s) * k, 14 * s * k, 2.4 * s * k);
}

void Star(Paint& pt, double k, double cx, double cy, double r0, double r1, int points, double rot, uint32_t c) {
  std::vector<Pt> pts;
  // Vertices alternate between r0 and r1, so there are two for each point: 8 points give 16
  // corners, 22.5 degrees apart. rot is in radians.
  for (int i = 0; i < points * 2; ++i) {
    const double a = rot + i * kPi / points, r = i % 2 ? r1 : r0;
    pts.push_back({(cx + std::cos(a) * r) * k, (cy + std::sin(a) * r) * k});
  }
  pt.Part(c);
  pt.Poly(pts);
}

// The eight rune glyphs: strokes on a 40 grid.
void RuneGlyph(Paint& pt, double k, int r) {
  // The stroke width scales with k along with the coordinates, so a smaller glyph keeps its
  // proportions.
  auto line = [&](double a, double b, double c, double d) { pt.Capsule(a * k, b * k, c * k, d * k, 1.7 * k); };
  pt.Part(Rgb(255, 250, 230));
  switch (r) {
    case 0: line(20, 9, 20, 31), line(20, 12, 29, 19), line(20, 19, 29, 26); break;  // flame
    case 1: line(12, 12, 20, 30), line(28, 12, 20, 30), line(12, 12, 28, 12); break;  // water
    case 2: line(11, 20, 29, 20), line(20, 11, 29, 20), line(20, 29, 29, 20); break;  // wind
    case 3: line(12, 28, 20, 11), line(28, 28, 20, 11), line(14, 22, 26, 22); break;  // earth
    case 4: line(20, 9, 20, 31), line(11, 20, 29, 20), line(14, 13, 26, 27); break;   // light
    case 5: line(13, 11, 27, 29), line(27, 11, 13, 29), line(13, 20, 27, 20); break;  // shadow
    case 6: line(24, 9, 15, 21), line(15, 21, 26, 20), line(26, 20, 17, 31); break;   // thunder
    default: line(20, 10, 20, 30), line(13, 16, 20, 10), line(27, 16, 20, 10), line(14, 26, 26, 26); break;  // life
  }
}

// Indexed by the same number as RuneGlyph's cases. RuneGlyph has a default for other values, but
// RuneIcon reads this table without a check, so r must be 0 to 7.
const uint32_t kRuneColour[8] = {Rgb(220, 60, 40), Rgb(50, 110, 220), Rgb(60, 170, 90), Rgb(150, 110, 60),
                                 Rgb(230, 190, 60), Rgb(110, 60, 160), Rgb(70, 190, 220), Rgb(220, 100, 170)};

Image RuneIcon(int r, int size, double dim) {
  Paint pt(size, size);
  const double k = size / 40.0;
  pt.Part(Scale(kRuneColour[r], 0.6));
  // The dark diamond's corners reach 4 units further out than the bright one's, which leaves a
  // border.
  pt.Poly({{20 * k, 1 * k}, {39 * k, 20 * k}, {20 * k, 39 * k}, {1 * k, 20 * k}});
  pt.Part(kRuneColour[r]);
  pt.Poly({{20 * k, 5 * k}, {35 * k, 20 * k}, {20 * k, 35 * k}, {5 * k, 20 * k}});
  RuneGlyph(pt, k, r);
  Image img = pt.Finish();
  if (dim > 0) Tint(img, Rgb(10, 10, 30), dim);
  return img;
}

// Action ring entries 2..7: strike, heavy action, stances, runes, skills, move.
Symbol ActionSymbol(int i) {
  switch (i) {
    case 0: return [](Paint& pt, double k) { SwordSym(pt, k, 13, 27, 30, 10); };
    case 1:
      return [](Paint& pt, double k) {
        Star(pt, k, 20, 20, 15, 7, 8, 0.2, Rgb(255, 150, 40));
        SwordSym(pt, k, 12, 28, 29, 11);
      };
    case 2: return [](Paint& pt, double k) { Shield(pt, k, 20, 20, 1.0); };
    case 3:
      return [](Paint& pt, double k) {
        pt.Part(Rgb(120, 200, 255));
        pt.Ellipse(20 * k, 20 * k, 13 * k, 13 * k);
        // Erasing the middle turns the disc into a ring 2.5 units wide. The glyph has to come
        // afterwards, or its strokes would be erased too.
        pt.EraseEllipse(20 * k, 20 * k, 10.5 * k, 10.5 * k);
        RuneGlyph(pt, k, 4);
      };
    case 4:
      return [](Paint& pt, double k) {
        pt.Part(Rgb(236, 224, 190));
        pt.Rect(10 * k, 11 * k, 20 * k, 19 * k);
        pt.Part(kWood);
        pt.Capsule(9 * k, 10 * k, 31 * k, 10 * k, 2.2 * k);
        pt.Capsule(9 * k, 31 * k, 31 * k, 31 * k, 2.2 * k);
        pt.Part(Rgb(90, 60, 40), false);
        // Gives three lines, at 15, 19 and 23; the next would be at 27, past the limit.
        for (int y = 15; y <= 26; y += 4) pt.Rect(13 * k, y * k, 14 * k, 1.2 * k);
      };
    default:
      return [](Paint& pt, double k) {
        pt.Part(kWood);
        pt.Poly({{13 * k, 10 * k}, {21 * k, 10 * k}, {21 * k, 24 * k}, {29 * k, 26 * k}, {29 * k, 31 * k}, {12 * k, 31 * k}});
        pt.Part(Rgb(120, 220, 120));
        pt.Poly({{24 * k, 9 * k}, {32 * k, 15 * k}, {24 * k, 21 * k}});
      };
  }
}

// The chant ring's add, cast and clear.
Symbol ChantSymbol(int i) {
  switch (i) {
    case 0:
      return [](Paint& pt, double k) {
        // A smaller k shrinks the glyph towards the top left corner, not the centre, which frees
        // the lower right for the plus sign.
        RuneGlyph(pt, k * 0.8, 7);
        pt.Part(Rgb(120, 255, 140));
        pt.Capsule(27 * k, 22 * k, 27 * k, 34 * k, 2 * k);
        pt.Capsule(21 * k, 28 * k, 33 * k, 28 * k, 2 * k);
      };
    case 1: return [](Paint& pt, double k) { Star(pt, k, 20, 20, 15, 6, 6, 0, Rgb(255, 230, 120)); };
    default:
      return [](Paint& pt, double k) {
        pt.Part(Rgb(240, 80, 70));
        pt.Capsule(12 * k, 12 * k, 28 * k, 28 * k, 2.6 * k);
        pt.Capsule(28 * k, 12 * k, 12 * k, 28 * k, 2.6 * k);
      };
  }
}

// The stance ring's Check, Counter and Defend; then Step dodge.
Symbol StanceSymbol(int i) {
  switch (i) {
    case 0:
      return [](Paint& pt, double k) {
        pt.Part(Rgb(255, 230, 150));
        pt.Ellipse(20 * k, 20 * k, 12 * k, 7 * k);
        pt.Part(Rgb(60, 40, 30), false);
        pt.Ellipse(20 * k, 20 * k, 4.5 * k, 4.5 * k);
        pt.Part(Rgb(240, 60, 50));
        pt.Capsule(20 * k, 6 * k, 20 * k, 11 * k, 1.4 * k);
        pt.Capsule(20 * k, 29 * k, 20 * k, 34 * k, 1.4 * k);
      };
    case 1:
      return [](Paint& pt, double k) {
        SwordSym(pt, k, 12, 28, 28, 12);
        SwordSym(pt, k, 28, 28, 12, 12);
      };
    case 2: return [](Paint& pt, double k) { Shield(pt, k, 20, 20, 1.0); };
    default:
      return [](Paint& pt, double k) {
        pt.Part(Rgb(140, 230, 255));
        for (int j = 0; j < 3; ++j) pt.Capsule((8 + j * 4) * k, (14 + j * 6) * k, (22 + j * 4) * k, (14 + j * 6) * k, 1.4 * k);
        pt.Part(kWood);
        pt.Ellipse(28 * k, 24 * k, 5 * k, 7 * k);
      };
  }
}

// An isometric arrow pointing along (dx, dy) in screen units.
Image IsoArrow(double dx, double dy, uint32_t c, int w, int h) {
  Paint pt(w, h);
  const double len = std::hypot(dx, dy);
  // (ux, uy) points along the arrow and (nx, ny) across it, both of length 1, so dx and dy must
  // not both be 0. For (-32, 12) the length is 34.2 and the direction (-0.94, 0.35).
  const double ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
  const double cx = w / 2.0, cy = h / 2.0, L = w * 0.42;
  // Maps a along the arrow and b across it, each from -1 to 1, so one outline fits any direction.
  // The 0.9 flattens the result a little.
  auto p = [&](double a, double b) { return Pt{cx + ux * a * L + nx * b * L * 0.45, cy + (uy * a * L + ny * b * L * 0.45) * 0.9}; };
  pt.Part(c);
  pt.Poly({p(1, 0), p(0.1, 1), p(0.1, 0.45), p(-1, 0.45), p(-1, -0.45), p(0.1, -0.45), p(0.1, -1)});
  return pt.Finish();
}

Image Aura(int frame) {
  // A magic circle on the floor under a chanting unit, turning frame by frame.
  Image img = Blank(72, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 72; ++x) {
      // Scaled so that r is 1 on an ellipse reaching 35 pixels sideways and 14 up and down, which
      // makes the circles below look flat on the floor.
      const double dx = (x + 0.5 - 36) / 35.0, dy = (y + 0.5 - 15) / 14.0;
      const double r = std::hypot(dx, dy), a = std::atan2(dy, dx);
      double v = 0;
      if (std::abs(r - 0.92) < 0.07) v = 1;
      if (std::abs(r - 0.62) < 0.06) v = 0.8;
      // Six spokes between the two rings. Each frame adds 20 degrees inside the cosine of 6 * a,
      // which turns the spokes by 20 / 6 = 3.3 degrees. This line replaces the ring value, while
      // the faint centre below uses max and so keeps the inner ring.
      if (r < 0.92 && r > 0.62 && std::cos(6 * a + frame * kPi / 9) > 0.93) v = 0.9;
      if (r < 0.62) v = std::max(v, 0.25 * (1 - r));
      if (v > 0) img.Set(x, y, Mix(Rgb(0, 0, 0), Rgb(110, 200, 255), v));
    }
  return img;
}

}  // namespace

std::vector<Image> InterfaceImages() {
  std::vector<Image> out;
  // 1: the shadow under every unit (drawn darkening).
  {
    Paint pt(40, 14);
    pt.Part(Rgb(80, 80, 80), false);
    pt.Ellipse(20, 7, 19.5, 6.5);
    pt.Part(Rgb(120, 120, 120), false);
    pt.Ellipse(20, 7, 14, 4.5);
    out.push_back(pt.Finish(false));
  }
  const uint32_t actionFace = Rgb(36, 46, 110);
  // The size loop is outside, so one size is complete before the next starts: the number is 2 + 6
  // * v + i, and the heavy action (i 1) at the smallest size (v 2) is 15.
  for (int v = 0; v < 3; ++v)  // 2..19: six entries, then their two variants
    for (int i = 0; i < 6; ++i) out.push_back(Medallion(40 - 6 * v, actionFace, ActionSymbol(i), 0.2 * v));
  // 20..23: the facing arrows for facings 0, 4, 12, 8 (down-left, down-right, up-left, up-right).
  const double arrows[4][2] = {{-32, 12}, {32, 12}, {-32, -12}, {32, -12}};
  for (const auto& a : arrows) out.push_back(IsoArrow(a[0], a[1], Rgb(250, 210, 80), 30, 20));
  for (const auto& a : arrows) out.push_back(IsoArrow(a[0], a[1], Rgb(140, 230, 255), 30, 20));  // 24..27
  out.push_back(Medallion(24, Rgb(60, 30, 90), ChantSymbol(1), 0));                               // 28
  out.push_back(Medallion(24, Rgb(90, 30, 30), StanceSymbol(1), 0));                              // 29
  for (int f = 0; f < 3; ++f) out.push_back(Aura(f));                                             // 30..32
  const uint32_t chantFace = Rgb(60, 30, 100);
  for (int v = 0; v < 3; ++v)  // 33..41
    for (int i = 0; i < 3; ++i) out.push_back(Medallion(40 - 6 * v, chantFace, ChantSymbol(i), 0.2 * v));
  // The number is 42 + 8 * v + r, so rune 6 in the middle size is 56. The sizes are 30, 26 and 22.
  for (int v = 0; v < 3; ++v)  // 42..65
    for (int r = 0; r < 8; ++r) out.push_back(RuneIcon(r, 30 - 4 * v, 0.2 * v));
  const uint32_t stanceFace = Rgb(100, 36, 36);
  for (int v = 0; v < 3; ++v)  // 66..74
    for (int i = 0; i < 3; ++i) out.push_back(Medallion(40 - 6 * v, stanceFace, StanceSymbol(i), 0.2 * v));
  // Step dodge gets its own run after the stances, so 66 to 74 stay at three pictures per size.
  for (int v = 0; v < 3; ++v) out.push_back(Medallion(40 - 6 * v, stanceFace, StanceSymbol(3), 0.2 * v));  // 75..77
  return out;
}

}  // namespace worldgen::battle
