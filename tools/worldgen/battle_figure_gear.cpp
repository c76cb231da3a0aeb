// The figure's gear and heads: weapons, the bow, faces, hair and headwear.
#include <algorithm>
#include <cmath>

#include "battle_figure_parts.h"

namespace worldgen::battle::figure {

namespace {

// How far a weapon may reach from `from` along d and stay on the picture
// (a longer one is foreshortened, as if pointing toward or away from us).
double Room(Pt from, Pt d, double want) {
  // d must be a unit vector, so that t counts pixels. Each border the weapon heads for caps t,
  // with a margin of 2 or 3 left: from column 40 pointing right, a want of 17 becomes 54 - 40 =
  // 14. The 1e-6 tests skip an axis it barely moves along and so avoid dividing by zero.
  double t = want;
  if (d.x > 1e-6) t = std::min(t, (kFigureWidth - 3 - from.x) / d.x);
  if (d.x < -1e-6) t = std::min(t, (from.x - 2) / -d.x);
  if (d.y > 1e-6) t = std::min(t, (kFigureHeight - 3 - from.y) / d.y);
  if (d.y < -1e-6) t = std::min(t, (from.y - 2) / -d.y);
  // The floor wins over the borders: 45% of the weapon remains, even where that passes the margin.
  return std::max(t, want * 0.45);
}

// A swung weapon that would leave the picture turns toward the vertical (as
// if swinging toward or away from us) until most of it fits.
double FitAngle(Pt hand, double ang, double len) {
  // y grows downward, so a forward weapon pointing down is first tried at a larger angle, towards
  // 90, and one pointing up at a smaller one, towards -90.
  const double turn = std::sin(ang * kPi / 180) >= 0 ? 1 : -1;
  // Steps of 15 degrees, up to 90 either way. With the hand at column 42, well away from top and
  // bottom, angle 0 and length 17 leave room for 12; 15 degrees gives 12.4 and 30 gives 13.9,
  // which passes the 13.6 needed. If no step passes, the angle stays as it was.
  for (int k = 0; k <= 6; ++k)
    for (double sign : {turn, -turn}) {
      const double a = ang + sign * 15 * k;
      if (Room(hand, Dir(a), len) >= 0.8 * len) return a;
    }
  return ang;
}

void Blade(Paint& pt, const FigureStyle& st, Pt hand, Pt d, double len, double width) {
  const Pt n{-d.y, d.x};
  pt.Part(st.trim);
  pt.Capsule(hand.x - n.x * 3.2, hand.y - n.y * 3.2, hand.x + n.x * 3.2, hand.y + n.y * 3.2, 1.0);
  pt.Part(Scale(st.shaft, 0.9));
  pt.Capsule(hand.x - d.x * 2.5, hand.y - d.y * 2.5, hand.x, hand.y, 1.0);
  pt.Part(st.steel);
  // Shortened before the tip is computed, or a long blade would run out of the picture. The guard
  // and grip above do not depend on the length.
  len = Room(hand, d, len);
  const Pt a = Add(hand, d, 1.5), tip = Add(hand, d, len);
  pt.Poly({Add(a, n, width), Add(Add(tip, d, -width * 1.5), n, width), tip, Add(Add(tip, d, -width * 1.5), n, -width),
           Add(a, n, -width)});
}

}  // namespace

void DrawWeapon(Paint& pt, const FigureStyle& st, Weapon w, Pt hand, double ang, double s, double glow) {
  // Spears, lances and staffs keep their angle; the rest may turn. The test length is 17 * s
  // whatever the real length, so a dagger and a greatsword turn alike, and Blade then cuts its own
  // length to fit.
  if (w != Weapon::Spear && w != Weapon::Lance && w != Weapon::Staff) ang = FitAngle(hand, ang, 17 * s);
  const Pt d = Dir(ang);
  switch (w) {
    case Weapon::None: return;
    case Weapon::Sword: case Weapon::TwinSwords: Blade(pt, st, hand, d, 17 * s, 1.5); return;
    case Weapon::Greatsword: Blade(pt, st, hand, d, 23 * s, 2.3); return;
    case Weapon::ShortSword: Blade(pt, st, hand, d, 12 * s, 1.3); return;
    case Weapon::Dagger: Blade(pt, st, hand, d, 8 * s, 1.1); return;
    case Weapon::Spear: case Weapon::Lance: {
      const bool lance = w == Weapon::Lance;
      // The shaft sticks out behind the hand as well, so each end is limited on its own: the butt
      // asks for room along -d, the tip along d.
      const Pt back = Add(hand, d, -Room(hand, {-d.x, -d.y}, 11 * s));
      const Pt tip = Add(hand, d, Room(hand, d, (lance ? 25 : 24) * s));
      pt.Part(st.shaft);
      pt.Capsule(back.x, back.y, tip.x, tip.y, lance ? 1.2 : 0.9);
      const Pt n{-d.y, d.x};
      pt.Part(st.steel);
      if (lance) {
        const Pt base = Add(hand, d, 3);
        pt.Poly({Add(base, n, 3.5), tip, Add(base, n, -3.5)});
        pt.Part(st.trim);
        pt.Ellipse(base.x, base.y, 2.6, 2.6);
      } else {
        const Pt base = Add(tip, d, -6.5);
        // The head runs from 1.5 behind base to 1.5 past the shaft's tip, 9.5 pixels in all, and
        // so covers the shaft's rounded end.
        pt.Poly({Add(base, n, 2.4), Add(tip, d, 1.5), Add(base, n, -2.4), Add(base, d, -1.5)});
        pt.Part(st.trim);
        pt.Capsule(base.x - n.x * 1.5, base.y - n.y * 1.5, base.x + n.x * 1.5, base.y + n.y * 1.5, 0.8);
      }
      return;
    }
    case Weapon::Mace: {
      const Pt head = Add(hand, d, 11 * s);
      pt.Part(st.shaft);
      pt.Capsule(hand.x - d.x * 2, hand.y - d.y * 2, head.x, head.y, 1.0);
      pt.Part(st.steel);
      pt.Ellipse(head.x, head.y, 3.4, 3.4);
      // Six studs 60 degrees apart, 4.6 from the centre of a head of radius 3.4, so they show
      // outside it; adding ang turns them with the weapon.
      for (int k = 0; k < 6; ++k) {
        const Pt q = Add(head, Dir(k * 60 + ang), 4.6);
        pt.Dot(int(q.x), int(q.y));
      }
      return;
    }
    case Weapon::Club: {
      pt.Part(st.shaft);
      pt.Taper(hand.x - d.x * 2, hand.y - d.y * 2, hand.x + d.x * 13 * s, hand.y + d.y * 13 * s, 1.1, 2.8);
      return;
    }
    case Weapon::Staff: {
      const Pt top = Add(hand, d, 15 * s), bottom = Add(hand, d, -13 * s);
      pt.Part(st.shaft);
      pt.Capsule(bottom.x, bottom.y, top.x, top.y, 1.0);
      pt.Part(st.trim);
      pt.Ellipse(top.x, top.y, 2.2, 2.2);
      // At glow 1 the orb is 70% white, so some of the steel colour remains.
      pt.Part(Mix(st.steel, Rgb(255, 255, 255), glow * 0.7), false);
      pt.Ellipse(top.x + d.x * 2.4, top.y + d.y * 2.4, 2.8, 2.8);
      return;
    }
  }
}

void Bow(Paint& pt, const FigureStyle& st, Pt grip, Pt pull, bool arrow) {
  // A bow held upright in front, its string drawn back to the other hand.
  const Pt top{grip.x - 3, grip.y - 12}, bottom{grip.x - 3, grip.y + 12};
  // The string goes first so that the limbs cover its ends; the arrow comes last, over string and
  // grip.
  pt.Part(Rgb(230, 230, 220), false);
  pt.Capsule(top.x, top.y, pull.x, pull.y, 0.4);
  pt.Capsule(bottom.x, bottom.y, pull.x, pull.y, 0.4);
  pt.Part(st.shaft);
  pt.Capsule(top.x, top.y, grip.x + 1, grip.y - 6, 1.0);
  pt.Capsule(grip.x + 1, grip.y - 6, grip.x + 1.5, grip.y + 6, 1.1);
  pt.Capsule(grip.x + 1.5, grip.y + 6, bottom.x, bottom.y, 1.0);
  if (arrow) {
    pt.Part(Rgb(200, 170, 120));
    pt.Capsule(pull.x - 1, pull.y, grip.x + 7, grip.y, 0.5);
    pt.Part(st.steel);
    pt.Poly({{grip.x + 6, grip.y - 2}, {grip.x + 10, grip.y}, {grip.x + 6, grip.y + 2}});
  }
}

void Face(Paint& pt, const FigureStyle& st, const Pose& p, Pt h, double r) {
  const uint32_t eye = st.eyes;
  pt.Part(eye, false);
  // Rounded once to whole pixels, so the dots of each expression keep their pattern wherever the
  // head lands. Both eyes sit right of the centre because the face looks right: at h.x 29.2 they
  // are in columns 30 and 33.
  const int ex1 = int(std::lround(h.x + 0.8)), ex2 = int(std::lround(h.x + 4.0)), ey = int(std::lround(h.y + 0.2));
  // A wince wins over closed eyes. Its three dots form a wedge in each eye, and its open mouth
  // takes the place of the two mouth dots at the end.
  if (p.hurt) {
    for (int ex : {ex1, ex2}) {
      pt.Dot(ex - 1, ey - 1), pt.Dot(ex, ey), pt.Dot(ex - 1, ey + 1);
    }
    pt.Part(Rgb(120, 30, 30), false);
    pt.Ellipse(h.x + 3, h.y + r * 0.62, 1.2, 1.0);
  } else if (p.shut || p.chant) {
    pt.Dot(ex1, ey + 1), pt.Dot(ex1 + 1, ey + 1), pt.Dot(ex2, ey + 1), pt.Dot(ex2 + 1, ey + 1);
  } else {
    pt.Dot(ex1, ey), pt.Dot(ex1, ey + 1), pt.Dot(ex2, ey), pt.Dot(ex2, ey + 1);
    pt.Part(Rgb(255, 255, 255), false);
    pt.Dot(ex1 - 1, ey), pt.Dot(ex2 - 1, ey);
  }
  if (!p.hurt) {
    pt.Part(Scale(st.skin, 0.7), false);
    pt.Dot(int(std::lround(h.x + 3)), int(std::lround(h.y + r * 0.6)));
    pt.Dot(int(std::lround(h.x + 2)), int(std::lround(h.y + r * 0.6)));
  }
}

void Head(Paint& pt, const FigureStyle& st, const Pose& p, const Frame& f) {
  const Pt h = f.head;
  const double r = f.headR;
  const bool front = !p.back;
  switch (st.head) {
    case Headwear::Hood: {
      pt.Part(st.hat);
      pt.Ellipse(h.x - 0.5, h.y - 0.5, r + 1.6, r + 1.4);
      pt.Poly({{h.x - r, h.y}, {h.x - r - 3, h.y + 7}, {h.x - 2, h.y + 5}});
      if (front) {
        // The dark oval is about a pixel larger than the skin, which leaves a shadow between cloth
        // and face. Neither this case nor the horned helm draws hair or a beard.
        pt.Part(Scale(st.hat, 0.45), false);
        pt.Ellipse(h.x + 1.8, h.y + 1.2, r - 1.6, r - 1.4);
        pt.Part(st.skin);
        pt.Ellipse(h.x + 2.4, h.y + 1.8, r - 2.6, r - 2.2);
        Face(pt, st, p, {h.x + 0.6, h.y + 0.8}, r - 1);
      }
      break;
    }
    case Headwear::HornedHelm: {
      pt.Part(Mix(st.hat, Rgb(230, 220, 190), 0.6));
      pt.Taper(h.x - r + 1, h.y - r + 3, h.x - r - 4, h.y - r - 6, 2.2, 0.5);
      pt.Taper(h.x + r - 1, h.y - r + 3, h.x + r + 3, h.y - r - 6, 2.2, 0.5);
      pt.Part(st.hat);
      pt.Ellipse(h.x, h.y, r + 0.8, r + 0.6);
      pt.Rect(h.x - r, h.y + 1, 2 * r, r);
      if (front) {
        // Face is not called here, so the red slit stays the same for hurt, shut and chant.
        pt.Part(Rgb(255, 60, 40), false);
        pt.Rect(h.x + 0.5, h.y, 5, 1.2);
        pt.Part(Scale(st.hat, 0.5), false);
        pt.Rect(h.x + 2.5, h.y + 1.5, 1, 4);
      }
      break;
    }
    // Builds up from the bare head: long hair behind, the hair cap, the skin and the fringe, then
    // the beard before Face, so that the mouth stays visible on it. The headwear follows on top.
    default: {
      if (st.longHair) {
        pt.Part(st.hair);
        pt.Capsule(h.x - 2.5, h.y, h.x - 4.5, h.y + 11 * f.s, 3.2);
      }
      pt.Part(st.hair);
      pt.Ellipse(h.x - 0.6, h.y - 0.4, r + 0.6, r + 0.5);
      if (front) {
        pt.Part(st.skin);
        pt.Ellipse(h.x + 1.4, h.y + 1.4, r - 0.9, r - 1.1);
        pt.Part(st.hair);
        pt.Poly({{h.x - 2, h.y - r + 0.5}, {h.x + r + 0.6, h.y - 2.5}, {h.x + r - 1, h.y - 0.8}, {h.x + 2.5, h.y - 2.2},
                 {h.x + 0.5, h.y - 0.8}, {h.x - 1, h.y + 2}});
        if (st.beard) {
          pt.Part(st.hair);
          pt.Ellipse(h.x + 2.6, h.y + r * 0.72, 3.6, 2.8);
        }
        Face(pt, st, p, h, r);
      } else {
        pt.Part(st.skin);
        pt.Ellipse(h.x + r - 0.6, h.y + 1, 1.1, 1.6);
        // Strands and the crown's shadow give the back of the head shape.
        pt.Part(Scale(st.hair, 0.78), false);
        for (double dx : {-2.5, 0.5, 3.0}) pt.Capsule(h.x + dx, h.y - r * 0.2, h.x + dx * 1.2, h.y + r * 0.75, 0.45);
        pt.Part(Mix(st.hair, Rgb(255, 255, 255), 0.3), false);
        pt.Capsule(h.x - 3, h.y - r * 0.6, h.x + 1, h.y - r * 0.75, 0.6);
      }
      if (st.head == Headwear::Helm) {
        pt.Part(st.hat);
        pt.Ellipse(h.x - 0.4, h.y - 1.8, r + 1.1, r - 0.6);
        pt.Rect(h.x - r - 0.5, h.y - 1.8, 3.5, r * 0.95);
        if (front) {
          pt.Part(st.trim);
          pt.Rect(h.x + 1, h.y - r + 0.5, 1.2, r - 1);
        }
        pt.Part(Rgb(210, 40, 40));
        pt.Poly({{h.x - 1, h.y - r - 0.5}, {h.x - 8, h.y - r + 1}, {h.x - 6, h.y - r + 4}, {h.x + 1, h.y - r + 1}});
      } else if (st.head == Headwear::Bandana) {
        pt.Part(st.hat);
        pt.Rect(h.x - r, h.y - 3.2, 2 * r + 0.5, 2.2);
        pt.Ellipse(h.x - 0.6, h.y - 3.5, r, 2.6);
        pt.Poly({{h.x - r, h.y - 2}, {h.x - r - 4, h.y + 3}, {h.x - r - 1.5, h.y + 3.5}});
      } else if (st.head == Headwear::Circlet) {
        pt.Part(st.trim);
        pt.Rect(h.x - r + 0.5, h.y - 2.6, 2 * r - 0.5, 1.1);
        if (front) {
          pt.Part(Rgb(80, 200, 255), false);
          pt.Dot(int(h.x + 3), int(h.y - 3));
        }
      } else if (st.head == Headwear::WizardHat) {
        pt.Part(st.hat);
        // The tip lies 15 above the top of the head. At scale 1 and rest the head centre is at row
        // 21.9 with r 6.3, so the tip lands at 0.6, just inside the picture; a taller hat needs a
        // larger kFigureHeight.
        pt.Poly({{h.x - r + 1, h.y - r + 2}, {h.x + r - 1, h.y - r + 2}, {h.x + 2, h.y - r - 8},
                 {h.x - 5, h.y - r - 15}, {h.x - 2, h.y - r - 7}});
        pt.Ellipse(h.x, h.y - r + 2.5, r + 4.5, 2.3);
        pt.Part(st.trim);
        pt.Rect(h.x - r + 1.5, h.y - r, 2 * r - 3, 1.6);
      }
    }
  }
}

}  // namespace worldgen::battle::figure
