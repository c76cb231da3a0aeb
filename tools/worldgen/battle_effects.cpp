// "zelboys2.dat": pointer, range tiles, sparks, wind, lightning, glows,
// status icons, side panel, portraits, path arrows, combo digits and labels,
// the sixteen flying arrows, the end-turn button and the hero-choice portraits.
#include <cmath>
#include <stdexcept>

#include "battle_art.h"
#include "battle_paint.h"
#include "title_art.h"

namespace worldgen::battle {

namespace {

// Paints the effect bank from formulas and simple shapes, without source pictures. Soft glows and
// floor marks go through Field, which turns a brightness function into pixels; solid things are
// drawn as shapes on a Paint, and lettering goes through Label and GameText. EffectImages calls
// these painters in table order, and a picture's position in its result is its entry number, so
// the order of the calls is the file layout. Frame numbers feed sine phases, sizes and generator
// seeds and nothing reads a clock, so a rebuild paints the same pictures.
constexpr double kPi = 3.14159265358979;

// A picture painted by a brightness field: f(x, y) in 0..1 mixes black to c.
template <class F>
Image Field(int w, int h, uint32_t c, F f, uint32_t hot = 0xFFFFFF) {
  Image img = Blank(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Sampled at pixel centres. Values above 1 run from c towards hot, and the cap of 1.2 makes
      // (v - 1) * 5 end at exactly 1: a field value of 1.1 is halfway to hot.
      const double v = std::clamp(f(x + 0.5, y + 0.5), 0.0, 1.2);
      // Near-black pixels are skipped and keep what Blank put there.
      if (v <= 0.02) continue;
      img.Set(x, y, v <= 1 ? Mix(0, c, v) : Mix(c, hot, (v - 1) * 5));
    }
  return img;
}

Image Pointer(bool lit) {
  Paint pt(17, 22);
  pt.Part(lit ? Rgb(255, 236, 140) : Rgb(250, 250, 250));
  pt.Poly({{1, 1}, {15, 14}, {9, 14.5}, {12.5, 20.5}, {9.5, 21.5}, {6.5, 15.5}, {1, 19}});
  return pt.Finish();
}

// A floor diamond of the cell size centred on the cell point (row 15).
Image Tile(uint32_t c, double inner) {
  return Field(54, 30, c, [inner](double x, double y) {
    // The diamond reaches 27 pixels sideways and 11 up and down, so it covers rows 4 to 26 of the
    // 30.
    const double d = std::abs(x - 27) / 27 + std::abs(y - 15) / 11;
    if (d > 1) return 0.0;
    // The outer 18% is a full-strength rim. Inside it the fill brightens slightly outwards: with
    // inner = 0.35 it goes from 0.35 at the centre to about 0.51 at the rim.
    return d > 0.82 ? 1.0 : inner + 0.2 * d;
  });
}

Image PathArrow(double dx, double dy) {
  // The direction must not be (0, 0), since it is divided by its own length.
  const double len = std::hypot(dx, dy), ux = dx / len, uy = dy / len;
  return Field(54, 30, Rgb(255, 220, 90), [=](double x, double y) {
    const double px = x - 27, py = (y - 15) * 2.4;  // undo the floor's squash
    // a runs along the arrow and b across it. The shaft covers a from -22 to 4; the head starts
    // 13.5 wide on either side, (22 - 4) * 0.75, and narrows to a point at a = 22. The 1.1 values
    // give both a lighter outline.
    const double a = px * ux + py * uy * 1.0, b = -px * uy + py * ux;
    if (a > -22 && a < 4 && std::abs(b) < 4.5) return std::abs(b) > 3 ? 1.1 : 0.85;
    if (a >= 4 && a < 22 && std::abs(b) < (22 - a) * 0.75) return std::abs(b) > (22 - a) * 0.75 - 1.5 ? 1.1 : 0.85;
    return 0.0;
  });
}

Image Orb(int frame, int size) {
  const double c = size / 2.0;
  return Field(size, size, Rgb(255, 120, 30), [=](double x, double y) {
    const double r = std::hypot(x - c, y - c) / c;
    // Five lobes of 12% flicker, shifted by frame. The factor 5 must stay whole, or a seam would
    // show at the left where atan2 jumps from pi to -pi.
    const double flick = 0.12 * std::sin(std::atan2(y - c, x - c) * 5 + frame * 1.7);
    // The centre exceeds 1 and so turns white-hot, while the edge stops at about 0.15 instead of
    // fading to nothing.
    return r < 1 ? (1.15 - r) * (1.0 + flick) : 0.0;
  });
}

Image Sparkle(int frame) {
  // The arms grow from 3 pixels in frame 0 to 7.8 in frame 3, just inside the 8.5 from the centre
  // to the edge.
  const double s = 3.0 + frame * 1.6;
  return Field(17, 17, Rgb(255, 240, 160), [=](double x, double y) {
    const double dx = std::abs(x - 8.5), dy = std::abs(y - 8.5);
    const double v = std::max(0.0, 1 - dx / s) * std::max(0.0, 1 - dy / 1.3) + std::max(0.0, 1 - dy / s) * std::max(0.0, 1 - dx / 1.3);
    return v + std::max(0.0, 0.8 - std::hypot(dx, dy) / 2.5);
  });
}

Image Impact(int frame) {
  // The rays reach 8, 10, 12 and 14 pixels over four frames; a fifth would pass the 15 available.
  const double rot = frame * 0.4, reach = 8 + frame * 2;
  return Field(30, 30, Rgb(255, 236, 140), [=](double x, double y) {
    const double dx = x - 15, dy = y - 15, r = std::hypot(dx, dy), a = std::atan2(dy, dx) + rot;
    // |cos(4a)| peaks eight times per turn, and the eighth power thins those peaks into separate
    // rays.
    const double ray = std::pow(std::abs(std::cos(a * 4)), 8) * std::max(0.0, 1 - r / reach) * 1.2;
    return std::max(ray, std::max(0.0, 1.1 - r / 4.5));
  });
}

Image Gust(bool rising, int frame) {
  // Pale streaks along the floor's diagonal.
  const double slope = rising ? -12.0 / 36 : 12.0 / 36;
  return Field(48, 24, Rgb(200, 255, 220), [=](double x, double y) {
    double v = 0;
    for (int k = -1; k <= 1; ++k) {
      // Rows count downwards, so a negative slope climbs to the right. The middle streak stays put
      // while the outer two lie 4 pixels from it in frame 0 and 8 in frame 1.
      const double line = 12 + slope * (x - 24) + k * 6 + (frame ? 2 : -2) * k;
      const double d = std::abs(y - line);
      // Fades the streaks out towards the left and right edges.
      const double along = std::sin((x / 48.0) * kPi);
      v = std::max(v, std::max(0.0, 1 - d / 1.4) * along * (k == 0 ? 1.0 : 0.6));
    }
    return v;
  });
}

Image Bolt(int frame, int w, int h) {
  Paint pt(w, h);
  uint32_t seed = 77u + frame * 31u;
  // Takes ten bits from the upper half of the state, because the low bits of such a generator
  // repeat after short cycles. The result lies in 0..1.
  auto rnd = [&seed]() { seed = seed * 1103515245u + 12345u; return double(seed >> 16 & 1023) / 1023.0; };
  double x = w / 2.0, y = 0;
  pt.Part(Rgb(230, 250, 255), false);
  while (y < h) {
    // Each step goes down a seventh of the height and sideways by at most 0.3 of the width; the
    // clamp keeps the joints off the side edges.
    const double nx = std::clamp(x + (rnd() - 0.5) * w * 0.6, 2.0, w - 3.0), ny = y + h / 7.0;
    pt.Capsule(x, y, nx, ny, 1.3);
    x = nx, y = ny;
  }
  Image img = pt.Finish(false);
  GlowSpot(img, w / 2.0, h / 2.0, w * 0.6, Rgb(40, 90, 160), 0.6);
  return img;
}

// Flames licking up around a unit (the dark knight's glow).
Image FlameAura(int frame) {
  return Field(100, 110, Rgb(230, 50, 90), [=](double x, double y) {
    const double dx = (x - 50) / 40, dy = (y - 72) / 34;
    const double r = std::hypot(dx, dy);
    // The ring is stretched upward in flame tongues that flicker by frame.
    const double tongue = dy < 0 ? 0.9 * std::max(0.0, std::sin(x * 0.42 + frame * 2.1)) * std::min(1.0, -dy * 1.5) : 0;
    // Dividing dy by more than 1 makes a point count as nearer the centre, so the rim moves up to
    // 1.9 times as high where a tongue burns. The tongue grows from zero at the centre row, which
    // leaves no step there.
    const double r2 = std::hypot(dx, dy / (1 + tongue));
    const double rim = std::max(0.0, 1 - std::abs(r2 - 0.85) / 0.16);
    const double inner = r < 0.85 ? 0.22 * (1 - r) : 0.0;
    // The tallest tongues end around row 7, so the top 8 rows fade out instead of being cut off.
    return std::max(rim * (y < 8 ? y / 8 : 1.0), inner);
  });
}

// Crackling sparks in a ring (paralysis and the prayer's glow).
Image Crackle(int frame) {
  Paint pt(120, 80);
  // Each frame has its own seed. The shape depends on the order of the rnd calls, so an added or
  // moved call changes everything drawn after it.
  uint32_t seed = 991u + uint32_t(frame) * 7919u;
  auto rnd = [&seed]() { seed = seed * 1103515245u + 12345u; return double(seed >> 16 & 1023) / 1023.0; };
  pt.Part(Rgb(255, 250, 200), false);
  for (int arc = 0; arc < 7; ++arc) {
    double a = rnd() * 2 * kPi;
    double px = 60 + std::cos(a) * 50, py = 40 + std::sin(a) * 30;
    for (int k = 0; k < 5; ++k) {
      // Five steps of 0.18 to 0.30 radians let an arc span roughly 0.9 to 1.5 radians of the ring.
      a += 0.18 + rnd() * 0.12;
      // The radius jitters between 0.75 and 1.10, so the furthest joint is at x = 115 of 120 and y
      // = 73 of 80.
      const double rr = 0.75 + rnd() * 0.35;
      const double nx = 60 + std::cos(a) * 50 * rr, ny = 40 + std::sin(a) * 30 * rr;
      pt.Capsule(px, py, nx, ny, 0.6);
      px = nx, py = ny;
    }
  }
  Image img = pt.Finish(false);
  for (int k = 0; k < 9; ++k) {
    const double a = rnd() * 2 * kPi;
    GlowSpot(img, 60 + std::cos(a) * 46, 40 + std::sin(a) * 27, 6, Rgb(255, 220, 90), 1.0);
  }
  return img;
}

Image Ring(int w, int h, uint32_t c, int frame, double crackle) {
  return Field(w, h, c, [=](double x, double y) {
    const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
    const double r = std::hypot(dx, dy), a = std::atan2(dy, dx);
    // Nine waves around the ring, a whole number so that the ends meet. A crackle of 2.0 moves the
    // band by up to 0.12 of the radius; 0 gives a plain ring on which frame has no effect.
    const double wob = crackle * std::sin(a * 9 + frame * 2.1) * 0.06;
    const double band = std::max(0.0, 1 - std::abs(r - 0.8 - wob) / 0.1);
    return band + (r < 0.8 ? 0.15 * (1 - r) : 0.0);
  });
}

Image StatusIcon(int kind, int frame) {
  // Small bright emblems (they are drawn darkening, so they read as dark marks).
  Paint pt(20, 20);
  // A quarter turn per frame, used by the swirl alone. Its three arms repeat every 120 degrees, so
  // the four frames show four different poses and then loop.
  const double a = frame * kPi / 2;
  switch (kind) {
    case 0:  // the curse swirl
      pt.Part(Rgb(200, 120, 255));
      for (int i = 0; i < 3; ++i) {
        const double t = a + i * 2 * kPi / 3;
        pt.Capsule(10, 10, 10 + std::cos(t) * 7, 10 + std::sin(t) * 7, 1.6);
      }
      pt.Part(Rgb(255, 230, 255));
      pt.Ellipse(10, 10, 2.5, 2.5);
      break;
    case 1:  // poison drop
      pt.Part(Rgb(120, 230, 90));
      pt.Ellipse(10, 12, 5.5, 5.5);
      pt.Poly({{10, 2}, {15, 10}, {5, 10}});
      break;
    case 2:  // broken blade
      pt.Part(Rgb(220, 220, 230));
      pt.Capsule(4, 16, 9, 11, 1.6);
      pt.Capsule(11, 9, 16, 4, 1.6);
      break;
    case 3:  // snail shell: slowed
      pt.Part(Rgb(230, 180, 100));
      pt.Ellipse(10, 10, 6.5, 6.5);
      pt.Part(Rgb(150, 100, 50));
      pt.Ellipse(10, 10, 3, 3);
      break;
    default:  // closed eye: blinded
      pt.Part(Rgb(240, 240, 200));
      pt.Ellipse(10, 10, 7, 3.5);
      pt.Part(Rgb(80, 60, 50));
      pt.Rect(3, 10, 14, 1.2);
      break;
  }
  return pt.Finish();
}

Image Panel(int w, int h) {
  Image img(w, h, Rgb(20, 26, 56));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double t = double(y) / h;
      uint32_t c = Mix(Rgb(34, 44, 92), Rgb(14, 18, 40), t);
      // e is the distance to the nearest edge, and the frame is built from it: dark line at 0,
      // gold at 1 and 2, brown at 3, a thin blue line at 6.
      const int e = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
      if (e == 0) c = Rgb(40, 30, 10);
      else if (e <= 2) c = Mix(Rgb(250, 214, 110), Rgb(170, 120, 40), t);
      else if (e == 3) c = Rgb(60, 40, 16);
      else if (e == 6) c = Rgb(90, 110, 170);
      img.Set(x, y, c);
    }
  // 6 and w - 7 mirror each other, so the gems sit centred on the corners of the blue line.
  for (int cx : {6, w - 7})
    for (int cy : {6, h - 7}) {
      Paint gem(9, 9);
      gem.Part(Rgb(230, 60, 70));
      gem.Ellipse(4.5, 4.5, 4, 4);
      Blit(img, gem.Finish(), cx - 4, cy - 4);
    }
  return img;
}

Image Digit(char d) {
  // A fixed cell for every digit, so that numbers can be set at an even pitch: 28 rows of
  // lettering at scale 4 plus 2 above and below.
  Image img = Blank(24, 32);
  Label(img, 2, 2, std::string(1, d), 4, Rgb(255, 244, 160), Rgb(240, 130, 30), Rgb(60, 20, 10));
  return img;
}

Image Word(const std::string& text, int scale, uint32_t top, uint32_t bottom) {
  // Leaves a margin of scale + 1 on every side: at scale 3 the picture is 21 + 8 = 29 rows high
  // and the text starts at 4.
  Image img = Blank(LabelWidth(text, scale) + 2 * scale + 2, 7 * scale + 2 * scale + 2);
  Label(img, scale + 1, scale + 1, text, scale, top, bottom, Rgb(30, 10, 20));
  return img;
}

Image FlyingArrow(int i) {
  Paint pt(25, 25);
  // i counts sixteenths of a turn clockwise from straight up: 0 is up, 4 right, 8 down, 12 left.
  // The tip lies 11 from the centre at 12.5, so it fits at any angle.
  const double a = (-90 + 22.5 * i) * kPi / 180, ux = std::cos(a), uy = std::sin(a), nx = -uy, ny = ux;
  const double c = 12.5;
  pt.Part(Rgb(180, 130, 70));
  pt.Capsule(c - ux * 10, c - uy * 10, c + ux * 7, c + uy * 7, 0.8);
  pt.Part(Rgb(240, 240, 240));
  pt.Poly({{c - ux * 10, c - uy * 10}, {c - ux * 6 + nx * 3, c - uy * 6 + ny * 3}, {c - ux * 5, c - uy * 5},
           {c - ux * 6 - nx * 3, c - uy * 6 - ny * 3}});
  pt.Part(Rgb(210, 215, 225));
  pt.Poly({{c + ux * 11, c + uy * 11}, {c + ux * 6 + nx * 3, c + uy * 6 + ny * 3}, {c + ux * 6 - nx * 3, c + uy * 6 - ny * 3}});
  return pt.Finish();
}

Image EndTurnButton() {
  const int w = 104, h = 38;
  Image img(w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int e = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
      uint32_t c = Mix(Rgb(150, 40, 40), Rgb(80, 16, 20), double(y) / h);
      // Gold on the top and left and brown on the bottom and right make the button look raised.
      if (e == 0) c = Rgb(30, 10, 10);
      else if (e <= 2) c = (x < w - 1 - e && y < h - 1 - e) ? Rgb(250, 210, 110) : Rgb(140, 90, 30);
      img.Set(x, y, c);
    }
  const std::string text = ToCp949("턴 종료");
  const int tw = art::GameTextWidth(text);
  // The dark copy, one pixel right and down, must come first so that the light text covers it and
  // leaves a shadow.
  art::GameText(img, (w - tw) / 2 + 1, 4, text, Rgb(40, 10, 10));
  art::GameText(img, (w - tw) / 2, 3, text, Rgb(255, 244, 200));
  Label(img, (w - LabelWidth("END TURN", 1)) / 2, 25, "END TURN", 1, Rgb(255, 220, 140), Rgb(240, 180, 90),
        Rgb(60, 16, 16));
  return img;
}

Image BlockGlow(int frame) {
  // The 3 x 3 block of cells (192 x 72 on the floor) under a big spell.
  return Field(200, 110, Rgb(255, 90, 40), [=](double x, double y) {
    const double d = std::abs(x - 100) / 96 + std::abs(y - 80) / 36;
    if (d > 1) {
      // Flames stand on the middle row, outside the diamond and in the upper half. Their height
      // swings between 20 and 60 pixels, so the divisor never reaches zero.
      const double flame = std::max(0.0, 1 - std::abs(x - 100) / 96) *
                           std::max(0.0, 1 - (80 - y) / (40 + 20 * std::sin(x * 0.3 + frame * 2)));
      return y < 80 ? flame * 0.6 : 0.0;
    }
    return 0.5 + 0.5 * d + 0.1 * std::sin(x * 0.5 + y * 0.7 + frame * 3);
  });
}

Image IncantationGlow(int frame) {
  return Field(60, 90, Rgb(160, 200, 255), [=](double x, double y) {
    const double dx = (x - 30) / 26, dy = (y - 55) / 40;
    const double r = std::hypot(dx, dy);
    // The bands move 5 pixels down per frame (2.0 / 0.4). Three frames cover 15 of the 15.7 pixels
    // of one wave, so the loop closes almost smoothly.
    const double shimmer = 0.15 * std::sin(y * 0.4 - frame * 2.0);
    return r < 1 ? (1 - r) * (0.8 + shimmer) : 0.0;
  });
}

}  // namespace

std::vector<Image> EffectImages() {
  std::vector<Image> out;
  // Checks that the next picture pushed will get this entry: at(1095) demands 13 pictures so far.
  // A picture added or dropped in a group throws at the next check instead of silently renumbering
  // the rest.
  auto at = [&out](int entry) {
    if (int(out.size()) != entry - kEffectFirst) throw std::logic_error("effect bank out of step");
  };
  at(1082);
  out.push_back(Pointer(false));
  out.push_back(Pointer(true));
  out.push_back(Tile(Rgb(40, 90, 200), 0.35));  // 1084: x + y odd
  out.push_back(Tile(Rgb(70, 130, 230), 0.45));  // 1085: x + y even, also the target glow
  out.push_back(Tile(Rgb(230, 60, 50), 0.4));   // 1086..1090: spare floor marks
  out.push_back(Tile(Rgb(240, 200, 60), 0.4));
  out.push_back(Tile(Rgb(80, 220, 120), 0.4));
  out.push_back(Tile(Rgb(170, 90, 230), 0.4));
  out.push_back(Tile(Rgb(240, 240, 240), 0.3));
  at(1091);
  for (int f = 0; f < 4; ++f) out.push_back(Orb(f, 24));  // spark and magic projectile
  at(1095);
  out.push_back(Gust(false, 0));  // along the down-right diagonal
  out.push_back(Gust(false, 1));
  out.push_back(Gust(true, 0));  // along the up-right diagonal
  out.push_back(Gust(true, 1));
  at(1099);
  for (int f = 0; f < 4; ++f) out.push_back(Bolt(f, 24, 64));  // lightning
  at(1103);
  for (int f = 0; f < 4; ++f) out.push_back(Sparkle(f));
  at(1107);
  for (int f = 0; f < 3; ++f) out.push_back(FlameAura(f));  // the dark knight's glow
  out.push_back(Ring(64, 24, Rgb(255, 240, 180), 0, 0.0));                              // 1110
  at(1111);
  // The sizes alternate 12, 10, 12, 10, which makes the points pulse.
  for (int f = 0; f < 4; ++f) out.push_back(Orb(f, 12 - (f % 2) * 2));  // lightning line points
  for (int f = 0; f < 4; ++f) {                                          // 1115..1118 dark line points
    Image img = Orb(f, 12 - (f % 2) * 2);
    Tint(img, Rgb(160, 80, 220), 0.7);
    out.push_back(std::move(img));
  }
  at(1119);
  {
    const Image base = FlyingArrow(0);
    // Indices into FlyingArrow's sixteenths: 10 is 225 degrees clockwise from up, hence down-left.
    // Their order fixes entries 1119 to 1122.
    const int dirs[4] = {10, 6, 14, 2};  // down-left, down-right, up-left, up-right
    for (int d : dirs) {
      Image img = FlyingArrow(d);
      Tint(img, Rgb(190, 255, 210), 0.5);
      out.push_back(std::move(img));
    }
  }
  at(1123);
  for (int f = 0; f < 4; ++f) out.push_back(Crackle(f));  // paralysis sparkle, prayer glow
  at(1127);
  for (int f = 0; f < 4; ++f) out.push_back(StatusIcon(0, f));  // the curse icon
  for (int k = 1; k <= 4; ++k)
    for (int f = 0; f < 2; ++f) out.push_back(StatusIcon(k, f));  // 1131..1138
  at(1139);
  out.push_back(Panel(300, 100));
  out.push_back(Panel(200, 40));
  at(1141);
  for (int f = 0; f < 4; ++f) out.push_back(Impact(f));
  at(1145);
  // Kind k gets entry 1145 + k; the blank panel and a second copy of the stranger then fill 1153
  // and 1154.
  for (int k = 0; k < 8; ++k) out.push_back(Portrait(k, 96, 104));
  out.push_back(Panel(96, 104));
  out.push_back(Portrait(7, 96, 104));
  at(1155);
  out.push_back(PathArrow(-32, 12));  // '6': Y + 1
  out.push_back(PathArrow(-32, -12));  // '2': X - 1
  out.push_back(PathArrow(32, 12));    // '8': X + 1
  out.push_back(PathArrow(32, -12));   // '4': Y - 1
  at(1159);
  // Digit d lands on 1159 + d, and the word after them takes 1169.
  for (char d = '0'; d <= '9'; ++d) out.push_back(Digit(d));
  out.push_back(Word("HITS", 3, Rgb(255, 255, 220), Rgb(250, 170, 60)));
  at(1170);
  out.push_back(Word("GOOD", 3, Rgb(200, 255, 200), Rgb(60, 200, 90)));
  out.push_back(Word("GREAT!", 3, Rgb(200, 230, 255), Rgb(60, 130, 250)));
  out.push_back(Word("SUPER!", 3, Rgb(255, 220, 255), Rgb(220, 80, 230)));
  out.push_back(Word("ULTRA!!", 3, Rgb(255, 250, 200), Rgb(250, 60, 40)));
  at(1174);
  for (int i = 0; i < 16; ++i) out.push_back(FlyingArrow(i));
  at(1190);
  out.push_back(EndTurnButton());
  for (int f = 0; f < 3; ++f) out.push_back(IncantationGlow(f));
  at(1194);
  out.push_back(BlockGlow(0));
  out.push_back(BlockGlow(1));
  at(1196);
  for (int f = 0; f < 4; ++f) out.push_back(Ring(64, 64, Rgb(255, 140, 40), f, 2.0));  // explosion rings
  // Frames 4 to 7 give seeds other than those of the bolts at 1099, so these differ in shape as
  // well as size.
  for (int f = 0; f < 4; ++f) out.push_back(Bolt(f + 4, 30, 90));
  for (int f = 0; f < 3; ++f) out.push_back(Ring(90, 40, Rgb(120, 200, 255), f, 0.5));
  at(1207);
  for (int k = 0; k < 8; ++k) out.push_back(Portrait(k, 60, 68));
  out.push_back(Panel(60, 68));
  out.push_back(Pointer(true));
  // One past the last entry: 1217 - 1082 = 135, which matches kEffectSlots.
  at(1217);
  return out;
}

}  // namespace worldgen::battle
