// The unit puppet: legs, torso, arms, head and weapon placed from a pose and
// painted part by part (Paint shades and outlines them).
#include "battle_figure.h"

#include <algorithm>
#include <cmath>

#include "battle_figure_parts.h"

namespace worldgen::battle {

namespace figure {

// Turns a style and a pose into one finished picture of a unit. DrawFigure sends the frog build to
// its own painter; for the other builds Layout fixes the joints once in a Frame, and the leg,
// cape, torso, head, arm and weapon painters place their shapes from it on one shared Paint. Later
// shapes cover earlier ones, so the call order is the depth order, from the far side to the near
// arm. Angles are in degrees and y grows downward, so 90 hangs and -90 points up.
Pt Hand(Pt shoulder, double ang, double reach, double s) {
  const Pt elbow = Add(shoulder, Dir(ang + 18), 7.2 * s * reach);
  return Add(elbow, Dir(ang - 12), 6.8 * s * reach);
}

void Arm(Paint& pt, const FigureStyle& st, const Frame& f, Pt shoulder, double ang, double reach, bool front,
         double glow) {
  const double s = f.s;
  // The same two segments as in Hand, so a weapon placed with Hand's result sits in this fist;
  // change the bend or the lengths in both. At ang 75 the upper arm points to 93, almost straight
  // down, and the forearm to 63, a little forward.
  const Pt elbow = Add(shoulder, Dir(ang + 18), 7.2 * s * reach);
  const Pt hand = Add(elbow, Dir(ang - 12), 6.8 * s * reach);
  const uint32_t sleeve = front ? st.body : Scale(st.body, 0.82);
  pt.Part(sleeve);
  pt.Capsule(shoulder.x, shoulder.y, elbow.x, elbow.y, 2.5 * s);
  pt.Part(st.build == Build::Heavy ? st.trim : sleeve);
  pt.Capsule(elbow.x, elbow.y, hand.x, hand.y, 2.2 * s);
  if (st.build == Build::Heavy) {
    pt.Part(front ? st.steel : Scale(st.steel, 0.8));
    pt.Ellipse(shoulder.x, shoulder.y - 0.5, 3.8 * s, 3.0 * s);
  }
  pt.Part(glow > 0 ? Mix(st.skin, Rgb(255, 255, 200), glow) : st.skin, glow <= 0);
  pt.Ellipse(hand.x, hand.y, 2.1 * s, 2.1 * s);
}

}  // namespace figure

namespace {

using namespace figure;

double BuildScale(Build b) {
  switch (b) {
    case Build::Boy: return 0.84;
    case Build::Woman: return 0.95;
    case Build::Heavy: return 1.06;
    default: return 1.0;
  }
}

Frame Layout(const FigureStyle& st, const Pose& p) {
  Frame f;
  f.s = BuildScale(st.build);
  const double s = f.s;
  f.fwd = p.back ? Pt{1, -0.3} : Pt{1, 0.3};
  // Crouch and bob move the hips and what is stacked on them; Leg plants the feet from kGround, so
  // the legs take up the difference. At scale 1 and rest the hips are at 65.5 - 21 = 44.5, the
  // shoulders at 29 and the head centre at 21.9.
  f.hipY = kGround - 21 * s + p.crouch - p.bob;
  f.shY = f.hipY - 15.5 * s;
  f.torsoBot = kCx + p.lean * 0.3;
  f.torsoTop = kCx + p.lean;
  const double halfHip = 2.6 * s;
  f.hipL = {f.torsoBot - halfHip, f.hipY};
  f.hipR = {f.torsoBot + halfHip, f.hipY};
  const double halfSh = (st.build == Build::Heavy ? 7.2 : 6.2) * s;
  f.shB = {f.torsoTop - halfSh, f.shY + 1.5};
  f.shF = {f.torsoTop + halfSh, f.shY + 1.5};
  f.headR = st.build == Build::Boy ? 6.0 : 6.3 * s;
  f.head = {f.torsoTop + (p.back ? 0.5 : 1.2) + (p.hurt ? -1.5 : 0), f.shY - f.headR - 0.8};
  return f;
}

void Leg(Paint& pt, const FigureStyle& st, const Frame& f, Pt hip, double along, double lift, double kick,
         bool front) {
  const double s = f.s;
  // Half of the hip's offset from the centre column reaches the foot, so the feet stand closer
  // together than the hips. A foot 3 forward moves 0.9 down the screen in the front view and 0.9
  // up from behind.
  Pt foot{kCx + (hip.x - kCx) * 0.5 + f.fwd.x * along, kGround - 1.5 + f.fwd.y * along - lift};
  // A kick replaces the planted foot, so along and lift no longer count. At kick 1 the foot is 18
  // * s from the hip, 15 degrees above level; at lower values the Dir(60) share pulls it down and
  // further out.
  if (kick > 0) foot = Add(hip, Add(Dir(-15), Dir(60), 1 - kick), 18 * s);
  const Pt mid{(hip.x + foot.x) / 2, (hip.y + foot.y) / 2};
  // The knee moves forward by half of what the hips have sunk below standing height: sunk by 4
  // gives 1.5 + 2 = 3.5, while raised hips keep 1.5.
  const double bend = 1.5 + (kGround - 21 * s - hip.y < 0 ? (hip.y - (kGround - 21 * s)) * 0.5 : 0);
  const Pt knee{mid.x + bend, mid.y - 0.5};
  const uint32_t leg = front ? st.legs : Scale(st.legs, 0.85);
  pt.Part(leg);
  pt.Capsule(hip.x, hip.y, knee.x, knee.y, 2.7 * s);
  pt.Capsule(knee.x, knee.y, foot.x, foot.y - 2, 2.3 * s);
  pt.Part(front ? st.boots : Scale(st.boots, 0.85));
  pt.Capsule(knee.x + (foot.x - knee.x) * 0.55, knee.y + (foot.y - knee.y) * 0.55, foot.x, foot.y - 1.5,
             2.5 * s);
  pt.Ellipse(foot.x + 1.2, foot.y - 0.6, 3.3 * s, 1.9 * s);
}

void Cape(Paint& pt, const FigureStyle& st, const Pose& p, const Frame& f, bool over) {
  if (!st.cape) return;
  const double flow = p.footF - p.footB;  // flutters with the stride
  pt.Part(over ? st.cape : Scale(st.cape, 0.8));
  const double bottom = std::min(kGround - 4.0, f.hipY + 13 * f.s);
  // Seen from behind, the cape spans both shoulders. The other branch swings the hem back to the
  // left, so that it shows past the torso painted over it.
  if (over) {
    pt.Poly({{f.shB.x - 0.5, f.shY}, {f.shF.x + 0.5, f.shY}, {f.torsoBot + 7 * f.s, bottom},
             {f.torsoBot - 9 * f.s - std::abs(flow) * 0.3, bottom + 1}});
  } else {
    pt.Poly({{f.shB.x, f.shY}, {f.shF.x - 2, f.shY}, {f.torsoBot - 2, bottom},
             {f.torsoBot - 11 * f.s - std::abs(flow) * 0.4, bottom - 2}});
  }
}

void Torso(Paint& pt, const FigureStyle& st, const Pose& p, const Frame& f) {
  const double s = f.s;
  const double wTop = (st.build == Build::Heavy ? 7.8 : st.build == Build::Woman ? 5.6 : 6.6) * s;
  const double wBot = (st.build == Build::Heavy ? 6.6 : 5.2) * s;
  pt.Part(st.body);
  pt.Poly({{f.torsoTop - wTop, f.shY}, {f.torsoTop + wTop, f.shY}, {f.torsoBot + wBot, f.hipY + 2},
           {f.torsoBot - wBot, f.hipY + 2}});
  pt.Ellipse(f.torsoTop, f.shY + 1, wTop, 2.5);
  if (st.build == Build::Robed) {
    pt.Part(st.body);
    // The skirt hides the legs painted before it, and each lower corner follows its foot by 0.4 of
    // the foot's position. The trim band below repeats these corner sums, so its left edge and
    // width must change with them.
    pt.Poly({{f.torsoBot - wBot, f.hipY}, {f.torsoBot + wBot, f.hipY}, {f.torsoBot + wBot + 4 + p.footF * 0.4, kGround - 2},
             {f.torsoBot - wBot - 4 + p.footB * 0.4, kGround - 2}});
    pt.Part(st.trim);
    pt.Rect(f.torsoBot - wBot - 4 + p.footB * 0.4, kGround - 3.5, 2 * wBot + 8 + (p.footF - p.footB) * 0.4, 1.5);
  }
  pt.Part(st.trim);
  pt.Rect(f.torsoBot - wBot, f.hipY - 1, 2 * wBot, 2.2);
  if (!p.back) {
    if (st.build == Build::Heavy || st.head == Headwear::Helm || st.head == Headwear::HornedHelm) {
      pt.Part(Mix(st.body, Rgb(255, 255, 255), 0.25));
      pt.Ellipse(f.torsoTop + 2.5, f.shY + 5, 3.2 * s, 3.8 * s);
    } else {
      pt.Part(st.trim);
      pt.Poly({{f.torsoTop, f.shY}, {f.torsoTop + 3.5, f.shY}, {f.torsoTop + 1.2, f.shY + 4}});
    }
  }
}

void DrawFrog(Paint& pt, const FigureStyle& st, const Pose& p) {
  // Laid out on a grid relative to the foot point, scaled by K.
  constexpr double K = 1.18;
  // X and Y take frog units from the foot point, and Y counts upward, so a larger value is higher
  // on the screen: Y(12) is 65.5 - 14.16 = 51.34.
  auto X = [](double dx) { return kCx + dx * K; };
  auto Y = [](double up) { return kGround - up * K; };
  // Net rise of the body. The feet ignore it, and the legs follow half of a rise but no sinking,
  // so they stay in place in a crouch.
  const double b = p.bob - p.crouch;
  const double cy = 12 + b;  // body centre height
  const bool front = !p.back;
  const double lean = p.lean * 0.4;
  // Folded hind legs and webbed feet.
  pt.Part(Scale(st.body, 0.8));
  pt.Ellipse(X(-9 + p.footB * 0.5), Y(5 + std::max(0.0, b) * 0.5), 6.5 * K, 4.5 * K);
  pt.Part(st.boots);
  pt.Ellipse(X(-7 + p.footB), Y(1.2), 5 * K, 1.8 * K);
  pt.Ellipse(X(7 + p.footF), Y(1.2), 5 * K, 1.8 * K);
  // Body under its steel plate.
  pt.Part(st.body);
  pt.Ellipse(X(lean), Y(cy), 15 * K, 11.5 * K);
  pt.Part(st.steel);
  if (front) pt.Ellipse(X(4 + lean), Y(cy - 2), 8.5 * K, 8 * K);
  else pt.Ellipse(X(-2 + lean), Y(cy + 2), 12 * K, 9 * K);
  pt.Part(st.trim);
  pt.Rect(X(-13 + lean), Y(cy - 3), 26 * K, 2 * K);
  pt.Part(Scale(st.body, 0.85));
  pt.Ellipse(X(8 + p.footF * 0.5), Y(5 + std::max(0.0, b) * 0.5), 6 * K, 4.2 * K);
  // Head with the bulging eyes and a steel cap between them.
  const double hx = 3 + lean * 1.5 + (p.hurt ? -2 : 0), hy = cy + 12;
  pt.Part(st.body);
  pt.Ellipse(X(hx), Y(hy), 12 * K, 7.5 * K);
  for (double ex : {hx - 5.5, hx + 5.5}) {
    pt.Part(st.body);
    pt.Ellipse(X(ex), Y(hy + 6), 4 * K, 3.8 * K);
    if (front) {
      pt.Part(Rgb(250, 240, 170), false);
      pt.Ellipse(X(ex + 0.5), Y(hy + 6.2), 2.6 * K, 2.6 * K);
      pt.Part(Rgb(20, 20, 20), false);
      if (p.hurt) pt.Rect(X(ex - 1.5), Y(hy + 6.5), 4 * K, 1);
      else if (p.chant || p.shut) pt.Rect(X(ex - 1), Y(hy + 6), 3 * K, 1);
      else pt.Rect(X(ex + 0.5), Y(hy + 7), 1.6 * K, 2.2 * K);
    }
  }
  pt.Part(st.hat);
  pt.Ellipse(X(hx), Y(hy + 5.5), 4 * K, 3.2 * K);
  pt.Rect(X(hx - 0.6), Y(hy + 11.5), 1.4 * K, 4 * K);
  if (front) {
    pt.Part(Rgb(90, 30, 40), false);
    // The dots are 0.85 * 1.18, about one pixel, apart, which makes an unbroken mouth whose ends
    // hang about a pixel lower than the middle.
    for (int x = -8; x <= 11; ++x) pt.Dot(int(X(hx + x * 0.85)), int(Y(hy - 2.5) + std::abs(x - 1) * 0.12));
    pt.Part(Mix(st.body, Rgb(255, 255, 200), 0.5));
    pt.Ellipse(X(hx + 1), Y(hy - 5), 7 * K, 1.8 * K);
  }
  // Short arms with the lance.
  Frame f{};
  f.s = 0.85 * K;
  const Pt shoulder{X(7 + lean), Y(cy + 3)};
  const Pt other{X(-8 + lean), Y(cy + 3)};
  Arm(pt, st, f, other, p.chant ? -110 : p.armO, 0.8 * p.reachO, false, p.glow);
  // A value of 1e8 or more means no direction of its own: the weapon then takes the arm's angle
  // minus 50, so an arm at 75 holds it at 25.
  const double wang = p.weaponAng < 1e8 ? p.weaponAng : p.armW - 50;
  const Pt hand = Hand(shoulder, p.chant ? -70 : p.armW, 0.8 * p.reachW, f.s);
  if (!p.chant) DrawWeapon(pt, st, st.weapon, hand, wang, 1.2, p.glow);
  Arm(pt, st, f, shoulder, p.chant ? -70 : p.armW, 0.8 * p.reachW, true, p.glow);
}

}  // namespace

Image DrawFigure(const FigureStyle& st, const Pose& pose) {
  Paint pt(kFigureWidth, kFigureHeight);
  if (st.build == Build::Frog) {
    DrawFrog(pt, st, pose);
    return pt.Finish();
  }
  const Frame f = Layout(st, pose);
  Pose p = pose;
  if (p.chant) {
    p.armW = -105;
    p.armO = -120;
    p.reachW = p.reachO = 0.95;
  }
  // Read after the chant has overwritten the arms, so the second hand and its light follow the
  // raised pose; a drawn bow then overrides both values.
  double armO = p.armO, reachO = p.reachO;
  if (p.bowDrawn) armO = -4, reachO = 1.3;
  // Far side first: cape behind, the other arm, the back leg.
  if (!p.back) Cape(pt, st, p, f, false);
  if (st.weapon == Weapon::TwinSwords && !p.bowDrawn && !p.chant) {
    const Pt hand = Hand(f.shB, armO, reachO, f.s);
    DrawWeapon(pt, st, st.weapon, hand, armO - 40, f.s, p.glow);
  }
  if (!p.bowDrawn) Arm(pt, st, f, f.shB, armO, reachO, false, p.glow);
  if (st.build != Build::Robed) {
    Leg(pt, st, f, f.hipL, p.footB, p.liftB, 0, false);
    Leg(pt, st, f, f.hipR, p.footF, p.liftF, p.kick, true);
  } else {
    Leg(pt, st, f, f.hipL, p.footB, p.liftB, 0, false);
    Leg(pt, st, f, f.hipR, p.footF, p.liftF, 0, true);
  }
  Torso(pt, st, p, f);
  if (p.back) Cape(pt, st, p, f, true);
  // Painted before the near arm, so a raised arm or a drawn bow passes in front of the face.
  Head(pt, st, p, f);
  if (p.bowDrawn) {
    // The bow arm reaches across the chest; the drawing hand pulls the
    // string back to the shoulder.
    Arm(pt, st, f, f.shB, armO, reachO, true, 0);
    Bow(pt, st, Hand(f.shB, armO, reachO, f.s), {f.shF.x - 2, f.shF.y + 1}, p.bowAim);
    Arm(pt, st, f, f.shF, 175, 0.45, true, 0);
    return pt.Finish();
  }
  double wang = p.weaponAng < 1e8 ? p.weaponAng : p.armW - 50;
  if (p.back && wang > -60 && wang < 60) wang -= 18;  // pointing away: up the screen
  const Pt hand = Hand(f.shF, p.armW, p.reachW, f.s);
  // While chanting, a staff is the one weapon shown, held nearly upright and at full glow.
  if (p.chant && st.weapon == Weapon::Staff) DrawWeapon(pt, st, st.weapon, hand, -95, f.s, 1.0);
  else if (!p.chant) DrawWeapon(pt, st, st.weapon, hand, wang, f.s, p.glow);
  Arm(pt, st, f, f.shF, p.armW, p.reachW, true, p.chant ? 0.8 : p.glow);
  Image img = pt.Finish();
  if (p.chant || p.glow > 0.5) {
    // Light gathers in the hands.
    const uint32_t light = p.chant ? Rgb(120, 200, 255) : Rgb(255, 200, 120);
    GlowSpot(img, hand.x, hand.y, 6, light, 0.9);
    if (p.chant) GlowSpot(img, Hand(f.shB, armO, reachO, f.s).x, Hand(f.shB, armO, reachO, f.s).y, 6, light, 0.9);
  }
  return img;
}

}  // namespace worldgen::battle
