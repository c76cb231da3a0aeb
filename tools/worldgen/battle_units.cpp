// Kind banks: the slot plan around each base image and the poses of the moves.
//
// Slot plan relative to the bank's first entry F (the base image B = F + 4):
// F..F+3 standing, B..B+15 walking (four frames per facing, facings 0, 4, 8,
// 12), B+16.. hit, B+20.. guard, B+24.. chanting, B+28.. waiting, each by
// image direction d (0 facing 0, 1 facing 8, 2 facing 4, 3 facing 12); the
// kind's moves take the entries their strike tables name and win where they
// overlap a pose the kind never shows.
#include "battle_units.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace worldgen::battle {

namespace {

constexpr double kNan = 1e9;

// Sets just the colours and the three choices; eyes, steel, beard, bow and longHair keep their
// defaults until MakeKinds changes them.
FigureStyle Style(Build b, Headwear h, Weapon w, uint32_t skin, uint32_t hair, uint32_t body, uint32_t trim,
                  uint32_t legs, uint32_t boots, uint32_t cape, uint32_t hat) {
  FigureStyle s;
  s.build = b, s.head = h, s.weapon = w, s.skin = skin, s.hair = hair, s.body = body, s.trim = trim;
  s.legs = legs, s.boots = boots, s.cape = cape, s.hat = hat;
  return s;
}

// Each entry gives the kind, file name, first table entry, slot count, style and moves. The banks
// adjoin: 78 + 124 = 202, where kind 2 starts, so a changed slot count shifts the banks after it.
// The list goes by kind, not by table entry; kind 1 starts at 250.
std::vector<KindArt> MakeKinds() {
  const uint32_t skin = Rgb(240, 200, 164), tan = Rgb(206, 150, 106);
  std::vector<KindArt> k;
  // Heroes.
  k.push_back({0, "lynnerd.dat", 78, 124,
               Style(Build::Man, Headwear::Circlet, Weapon::Spear, skin, Rgb(246, 214, 110), Rgb(150, 176, 214),
                     Rgb(236, 206, 96), Rgb(70, 86, 140), Rgb(90, 70, 60), Rgb(40, 70, 180), 0),
               {{106, 4, 4, Move::Thrust}, {122, 4, 4, Move::Sweep}, {138, 4, 4, Move::Lunge},
                {154, 4, 4, Move::Smash}, {170, 4, 4, Move::Spin}, {186, 4, 4, Move::Run}}});
  k.push_back({1, "junon.dat", 250, 120,
               Style(Build::Man, Headwear::Hair, Weapon::TwinSwords, skin, Rgb(40, 36, 48), Rgb(46, 44, 58),
                     Rgb(200, 40, 40), Rgb(36, 34, 44), Rgb(60, 40, 40), Rgb(170, 30, 36), 0),
               {{278, 3, 3, Move::Slash}, {290, 3, 3, Move::Sweep}, {302, 3, 3, Move::Spin},
                {314, 3, 3, Move::Thrust}, {326, 5, 5, Move::Smash}, {346, 6, 6, Move::Flurry}}});
  k.push_back({2, "ledas.dat", 202, 48,
               Style(Build::Man, Headwear::Hair, Weapon::Dagger, skin, Rgb(200, 226, 250), Rgb(40, 90, 200),
                     Rgb(240, 240, 255), Rgb(40, 50, 110), Rgb(60, 60, 90), 0, 0),
               {{234, 1, 1, Move::Throw}, {238, 3, 3, Move::Slash}}});
  k.push_back({3, "vascal.dat", 370, 92,
               Style(Build::Heavy, Headwear::Helm, Weapon::Greatsword, tan, Rgb(226, 226, 226), Rgb(150, 110, 60),
                     Rgb(226, 190, 80), Rgb(90, 70, 50), Rgb(70, 50, 36), Rgb(110, 40, 30), Rgb(170, 170, 180)),
               {{406, 4, 4, Move::Slash}, {422, 5, 5, Move::Smash}, {442, 5, 5, Move::Bow}}});
  // The first two moves interleave with a stride of 6: for direction 0, entries 490 to 492 are the
  // smash and 493 to 495 the slash, then direction 1 begins at 496.
  k.push_back({4, "asgard.dat", 462, 68,
               Style(Build::Heavy, Headwear::Helm, Weapon::Mace, skin, Rgb(190, 150, 90), Rgb(236, 236, 240),
                     Rgb(230, 190, 70), Rgb(120, 120, 150), Rgb(120, 100, 80), Rgb(120, 60, 170), Rgb(240, 230, 200)),
               {{490, 6, 3, Move::Smash}, {493, 6, 3, Move::Slash}, {514, 4, 4, Move::Holy}}});
  k.push_back({5, "silma.dat", 530, 120,
               Style(Build::Woman, Headwear::Hair, Weapon::None, skin, Rgb(30, 24, 30), Rgb(226, 80, 120),
                     Rgb(255, 220, 120), Rgb(250, 240, 240), Rgb(200, 60, 90), 0, 0),
               {{558, 6, 6, Move::Combo}, {582, 5, 5, Move::Kick}, {602, 8, 8, Move::Flurry},
                {634, 4, 4, Move::Charge}}});
  k.push_back({6, "elpion.dat", 650, 64,
               Style(Build::Boy, Headwear::Hair, Weapon::ShortSword, skin, Rgb(150, 90, 40), Rgb(70, 160, 70),
                     Rgb(240, 220, 150), Rgb(110, 90, 60), Rgb(110, 70, 40), 0, 0),
               {{678, 3, 3, Move::Slash}, {690, 6, 6, Move::Shiver}}});
  // Enemies.
  k.push_back({9, "redhood.dat", 714, 48,
               Style(Build::Man, Headwear::Hood, Weapon::Sword, skin, Rgb(80, 40, 30), Rgb(190, 30, 40),
                     Rgb(240, 200, 90), Rgb(70, 40, 40), Rgb(60, 36, 30), Rgb(160, 20, 30), Rgb(200, 36, 44)),
               {{750, 3, 3, Move::Slash}}});
  k.push_back({10, "novasc.dat", 762, 64,
               Style(Build::Heavy, Headwear::HornedHelm, Weapon::Greatsword, skin, Rgb(40, 40, 40), Rgb(70, 50, 96),
                     Rgb(200, 60, 60), Rgb(50, 40, 66), Rgb(40, 30, 50), Rgb(120, 20, 40), Rgb(64, 52, 84)),
               {{798, 3, 3, Move::Slash}, {810, 4, 4, Move::Smash}}});
  k.push_back({11, "frog.dat", 826, 96,
               Style(Build::Frog, Headwear::Helm, Weapon::Lance, skin, 0, Rgb(80, 170, 70), Rgb(230, 190, 70),
                     0, Rgb(60, 130, 60), 0, Rgb(170, 176, 190)),
               {{854, 4, 4, Move::Thrust}, {870, 4, 4, Move::Smash}, {886, 3, 3, Move::Lunge},
                {898, 6, 6, Move::Hop}}});
  k.push_back({12, "bandit1.dat", 922, 52,
               Style(Build::Man, Headwear::Bandana, Weapon::Club, tan, Rgb(30, 24, 20), Rgb(140, 96, 56),
                     Rgb(90, 60, 40), Rgb(96, 86, 70), Rgb(70, 46, 30), 0, Rgb(200, 50, 40)),
               {{950, 3, 3, Move::Slash}, {962, 3, 3, Move::Smash}}});
  k.push_back({13, "bandit2.dat", 974, 60,
               Style(Build::Man, Headwear::Hood, Weapon::ShortSword, tan, Rgb(40, 30, 20), Rgb(80, 110, 60),
                     Rgb(150, 110, 60), Rgb(80, 70, 50), Rgb(60, 44, 30), Rgb(60, 80, 44), Rgb(70, 96, 56)),
               {{1002, 3, 3, Move::Slash}, {1014, 5, 5, Move::Bow}}});
  k.push_back({14, "wizard.dat", 1034, 48,
               Style(Build::Robed, Headwear::WizardHat, Weapon::Staff, skin, Rgb(230, 230, 236), Rgb(90, 50, 150),
                     Rgb(240, 200, 80), Rgb(60, 40, 90), Rgb(60, 40, 60), 0, Rgb(70, 40, 130)),
               {{1070, 3, 3, Move::Cast}}});
  // Looks up by kind because positions differ from kind numbers once 7 and 8 are skipped. An
  // unknown kind throws, so a mistyped number cannot pass silently.
  auto style = [&k](int kind) -> FigureStyle& {
    for (KindArt& a : k)
      if (a.kind == kind) return a.style;
    throw std::logic_error("no such kind");
  };
  style(3).beard = true;
  style(3).bow = true;
  style(5).longHair = true;
  style(5).eyes = Rgb(90, 30, 60);
  style(2).longHair = true;
  style(12).beard = true;
  style(13).bow = true;
  style(14).beard = true;
  style(14).steel = Rgb(120, 220, 255);
  style(10).eyes = Rgb(255, 60, 40);
  return k;
}

// Linear blend of poses: the keyframes of a move.
Pose Blend(const Pose& a, const Pose& b, double t) {
  auto l = [t](double x, double y) { return x + (y - x) * t; };
  // Flags cannot be blended, so they come whole from the nearer keyframe, with b taking over at t
  // = 0.5. The numeric fields are then overwritten with blended values.
  Pose p = t < 0.5 ? a : b;
  p.bob = l(a.bob, b.bob), p.lean = l(a.lean, b.lean), p.crouch = l(a.crouch, b.crouch);
  p.footF = l(a.footF, b.footF), p.footB = l(a.footB, b.footB);
  p.liftF = l(a.liftF, b.liftF), p.liftB = l(a.liftB, b.liftB), p.kick = l(a.kick, b.kick);
  p.armW = l(a.armW, b.armW), p.armO = l(a.armO, b.armO);
  p.reachW = l(a.reachW, b.reachW), p.reachO = l(a.reachO, b.reachO);
  // An angle of 1e8 or more means not set. It is replaced by the arm angle minus 50 before
  // blending, so an arm at 40 gives -10; blending the huge marker itself would ruin the result.
  const double wa = a.weaponAng < 1e8 ? a.weaponAng : a.armW - 50;
  const double wb = b.weaponAng < 1e8 ? b.weaponAng : b.armW - 50;
  p.weaponAng = l(wa, wb);
  p.glow = l(a.glow, b.glow);
  return p;
}

// Spreads the keyframes evenly over t = 0 to 1. With three keys, t = 0.75 gives x = 1.5, halfway
// between the second and third. The list must not be empty.
Pose Keys(const std::vector<Pose>& keys, double t) {
  if (keys.size() == 1) return keys[0];
  const double x = std::clamp(t, 0.0, 1.0) * double(keys.size() - 1);
  // Capped at the last pair, so t = 1 blends fully into the final key instead of reading past it.
  const size_t i = std::min(keys.size() - 2, size_t(x));
  return Blend(keys[i], keys[i + 1], x - double(i));
}

// Shorthand for a keyframe; fields not passed here keep the defaults of Pose.
Pose P(double armW, double wang, double lean, double footF, double footB, double reach = 1, double crouch = 0) {
  Pose p;
  p.armW = armW, p.weaponAng = wang, p.lean = lean, p.footF = footF, p.footB = footB, p.reachW = reach;
  p.crouch = crouch;
  return p;
}

// The pose of image i of a move of `count` images.
Pose MovePose(Move m, int i, int count, const FigureStyle& st) {
  // The first image gets t = 0 and the last t = 1. A run of one image has no span to divide by and
  // takes 0.6.
  const double t = count > 1 ? double(i) / (count - 1) : 0.6;
  switch (m) {
    case Move::Slash:
      // With three images each keyframe appears exactly. With four, image 1 has t = 1/3 and lies
      // two thirds of the way to the second key, the arm at about -48.
      return Keys({P(-125, -160, -2, 3, -4), P(-10, 5, 3, 6, -4), P(45, 70, 4, 7, -4, 1, 2)}, t);
    case Move::Sweep:
      return Keys({P(-40, -100, -1, 2, -5), P(10, 0, 4, 6, -4, 1.1), P(60, 110, 3, 6, -4, 1, 1)}, t);
    case Move::Thrust:
      return Keys({P(30, 8, -3, 2, -5, 0.55), P(2, 2, 3, 8, -4, 1.05, 1), P(12, 8, 2, 6, -4, 0.9)}, t);
    case Move::Lunge:
      return Keys({P(40, 10, -4, 0, -6, 0.5, 3), P(0, -2, 4, 10, -6, 1.1, 4), P(5, 0, 3, 10, -6, 1.05, 4)}, t);
    case Move::Smash:
      return Keys({P(-150, -175, -4, 2, -4, 1, 0), P(-95, -110, 0, 4, -4), P(20, 50, 6, 8, -4, 1, 4),
                   P(60, 90, 6, 8, -4, 1, 5)},
                  t);
    case Move::Spin: {
      Pose p = Keys({P(170, 180, -2, 3, -3), P(90, 140, 0, 3, -3), P(0, 10, 3, 5, -3), P(-60, -40, 2, 4, -4)}, t);
      // Odd images flip the view. InDirection combines this flag with the facing, so the turn
      // alternates from any direction.
      p.back = i % 2 == 1;
      return p;
    }
    case Move::Throw: return P(-20, -30, 4, 6, -4, 1.2, 1);
    case Move::Combo: {
      Pose p = Keys({P(20, 0, -1, 3, -4, 0.6), P(0, 0, 4, 6, -4, 1.25), P(30, 0, 2, 5, -4, 0.7),
                     P(-5, 0, 5, 7, -4, 1.25), P(60, 0, -3, 0, -4, 0.8), P(70, 0, -4, 0, -4, 0.8)},
                    t);
      // The last two images turn into a kick, half raised and then full. It is set after Keys
      // because it goes by image number and not by t.
      if (i >= count - 2) p.kick = i == count - 1 ? 1.0 : 0.5;
      return p;
    }
    case Move::Kick: {
      Pose p = Keys({P(60, 0, -1, 2, -4, 0.8), P(70, 0, -4, 0, -4, 0.8), P(80, 0, -5, 0, -4, 0.8)}, t);
      // Reaches full height at t = 0.625, so five images give 0, 0.4, 0.8, 1, 1 and the kick is
      // held at the end.
      p.kick = std::min(1.0, t * 1.6);
      p.armO = -20;
      return p;
    }
    case Move::Flurry: {
      // Odd images extend the weapon arm to 1.2 while the other pulls back to 0.7; even images
      // swap them. Only a figure without a weapon ends on a kick.
      Pose p = P(i % 2 ? 0 : 25, i % 2 ? 5 : -60, i % 2 ? 5 : 1, 6, -4, i % 2 ? 1.2 : 0.7, 1);
      p.armO = i % 2 ? 40 : 5;
      p.reachO = i % 2 ? 0.7 : 1.2;
      if (st.weapon == Weapon::None && i == count - 1) p.kick = 1;
      return p;
    }
    case Move::Charge: {
      Pose p = i < 1 ? P(120, 0, -4, 0, -5, 0.6, 4) : P(0, 0, 6, 8, -5, 1.25, 2);
      p.armO = i < 1 ? 120 : 5;
      p.reachO = i < 1 ? 0.6 : 1.2;
      p.glow = 1;
      return p;
    }
    case Move::Shiver: {
      Pose p = Keys({P(60, 20, -2, 0, -3, 0.7, 5), P(40, 10, -3, 0, -3, 0.7, 5), P(20, 5, 6, 9, -5, 1.2, 2),
                     P(15, 10, 5, 8, -5, 1.1, 1)},
                    t);
      // Flags are set after Keys, since the blended pose carries only those of its keyframes, and
      // P sets none.
      p.shut = i < 2;
      return p;
    }
    case Move::Holy: {
      Pose p = Keys({P(-100, -100, -1, 2, -3), P(-120, -110, 0, 2, -3), P(-30, -40, 3, 5, -4),
                     P(30, 50, 5, 7, -4, 1, 3)},
                    t);
      p.glow = 1.0 - t * 0.6;
      return p;
    }
    case Move::Cast: {
      Pose p = Keys({P(-60, -85, -1, 2, -3), P(-10, -40, 4, 5, -3, 1.15), P(10, -20, 3, 5, -3, 1.1)}, t);
      p.glow = 0.6 + 0.4 * t;
      return p;
    }
    case Move::Hop: {
      Pose p = Keys({P(40, 10, -2, 0, -3, 0.6, 3), P(30, 5, 0, 0, -3, 0.7), P(5, 0, 6, 8, -4, 1.2),
                     P(10, 5, 5, 8, -4, 1.1, 2)},
                    t);
      // Switched by image number, so the figure is fully raised in images 1 and 2 and down in the
      // rest, with no blend between.
      p.bob = (i == 1 || i == 2) ? 7 : 0;
      return p;
    }
    case Move::Run: {  // the dash: leaning in, a long stride, arms back
      // The feet swap places on each image, while the other arm moves by 10 per image: 130, 120,
      // 110, 100 for a run of four.
      Pose p = P(110, 60, 5, i % 2 ? -6 : 7, i % 2 ? 7 : -7, 1, 2);
      p.armO = 130 - i * 10;
      p.liftB = 3;
      p.bob = 1;
      return p;
    }
    case Move::Bow: {
      Pose p;
      p.bowDrawn = true;
      p.bowAim = i == 1 || i == 3;
      p.lean = i >= 3 ? -2 : 0;
      p.footF = 4, p.footB = -5;
      return p;
    }
  }
  return Pose{};
}

// The base for walking, hit, guard, chanting and waiting, so a change here reaches whatever those
// poses leave untouched. Weapons not named here keep the Pose defaults.
Pose Standing(const FigureStyle& st) {
  Pose p;
  if (st.weapon == Weapon::None) p.armW = 40, p.armO = 50, p.reachW = 0.7, p.reachO = 0.7;  // fists up
  if (st.weapon == Weapon::Staff) p.armW = 60, p.weaponAng = -85;
  if (st.weapon == Weapon::Spear || st.weapon == Weapon::Lance) p.armW = 70, p.weaponAng = -70;
  return p;
}

// The frame must be 0 to 3, as it indexes stride. The feet move opposite to each other, and the
// foot swinging through is lifted on frames 1 and 3. The arms swing in opposite senses, by 20 for
// the free arm and 7.5 for the weapon arm.
Pose Walking(const FigureStyle& st, int frame) {
  Pose p = Standing(st);
  const double stride[4] = {5, 0, -5, 0};
  p.footF = stride[frame], p.footB = -stride[frame];
  p.liftF = frame == 3 ? 2.5 : 0, p.liftB = frame == 1 ? 2.5 : 0;
  p.bob = frame % 2 ? 1 : 0;
  p.armO += stride[frame] * 4;
  p.armW -= stride[frame] * 1.5;
  p.lean = 1;
  return p;
}

// Overrides come after Standing; of the arm settings, only the reaches survive from it.
Pose Hit(const FigureStyle& st) {
  Pose p = Standing(st);
  p.hurt = true, p.lean = -4, p.armW = 20, p.armO = -30, p.footF = 1, p.footB = -6, p.crouch = 1;
  p.weaponAng = -60;
  return p;
}

Pose Guard(const FigureStyle& st) {
  Pose p = Standing(st);
  p.lean = -1, p.crouch = 3, p.footF = 4, p.footB = -5;
  p.armW = 15, p.reachW = 0.75, p.weaponAng = -80;
  p.armO = 20, p.reachO = 0.7;
  // Has to come last, since it replaces the arm values set just above for armed figures.
  if (st.weapon == Weapon::None) p.armW = -30, p.armO = -20, p.reachW = p.reachO = 0.6;
  return p;
}

Pose Chanting(const FigureStyle& st) {
  Pose p = Standing(st);
  p.chant = true, p.footF = 2, p.footB = -2, p.glow = 1;
  return p;
}

Pose Waiting(const FigureStyle& st) {
  Pose p = Standing(st);
  p.crouch = 4, p.lean = 2, p.armW = 95, p.weaponAng = 100, p.armO = 55, p.reachO = 0.8, p.shut = true;
  p.footF = 5, p.footB = -4;
  return p;
}

// Draws a pose for image direction d: 0 down-left, 1 up-right, 2 down-right,
// 3 up-left (the left ones are mirrored).
Image InDirection(const FigureStyle& st, Pose p, int d) {
  // The comparison acts as an exclusive or: a pose already seen from behind shows its front in
  // directions 1 and 3. Without it, the spin would lose its turn when facing away.
  p.back = p.back != (d == 1 || d == 3);
  Image img = DrawFigure(st, p);
  return (d == 0 || d == 3) ? Mirror(img) : img;
}

}  // namespace

// Built on the first call and kept until the program ends, so references to its entries stay
// valid.
const std::vector<KindArt>& KindArts() {
  static const std::vector<KindArt> kinds = MakeKinds();
  return kinds;
}

// Direction 2 is the front view without mirroring.
Image KindStanding(const KindArt& art) { return InDirection(art.style, Standing(art.style), 2); }

// Image n of the result belongs to table entry first + n, so every slot must add exactly one
// picture, in order.
std::vector<Image> KindImages(const KindArt& art) {
  const FigureStyle& st = art.style;
  std::vector<Image> out;
  out.reserve(size_t(art.slots));
  // Walking pictures are stored by facing and not by image direction: offsets 8 to 11 are the
  // second facing and need direction 2.
  const int walkDir[4] = {0, 2, 1, 3};  // facings 0, 4, 8, 12 as image directions
  for (int slot = 1; slot <= art.slots; ++slot) {
    const int entry = art.first + slot - 1;
    bool done = false;
    // Moves are tried before the standard poses and the first match wins. For kind 0 the thrust
    // starts at 106, offset 28, so its moves replace the chanting and waiting pictures.
    for (const MoveRun& m : art.moves) {
      const int rel = entry - m.first;
      // A run spans four directions, but the last needs just count entries, so the gap after it
      // stays free for others.
      if (rel < 0 || rel >= m.stride * 3 + m.count) continue;
      const int d = rel / m.stride, i = rel % m.stride;
      // Skipping positions past count lets interleaved runs share a stride. For kind 4, entry 493
      // is position 3 of the smash and is passed on; entry 500 is position 7 of the slash, so
      // direction 1, image 1.
      if (d > 3 || i >= m.count) continue;
      Image img = InDirection(st, MovePose(m.move, i, m.count, st), d);
      out.push_back(std::move(img));
      done = true;
      break;
    }
    if (done) continue;
    // Offset from the bank's first entry. From 36 on, slots that no move claimed fall back to
    // standing, cycling through the four directions.
    const int o = slot - 1;
    if (o < 4) out.push_back(InDirection(st, Standing(st), o));
    else if (o < 20) out.push_back(InDirection(st, Walking(st, (o - 4) % 4), walkDir[(o - 4) / 4]));
    else if (o < 24) {
      Image img = InDirection(st, Hit(st), o - 20);
      // Tinted after drawing, so outline and shading redden along with the colours while clear
      // pixels stay clear.
      Tint(img, Rgb(255, 110, 90), 0.3);
      out.push_back(std::move(img));
    } else if (o < 28) out.push_back(InDirection(st, Guard(st), o - 24));
    else if (o < 32) out.push_back(InDirection(st, Chanting(st), o - 28));
    else if (o < 36) out.push_back(InDirection(st, Waiting(st), o - 32));
    else out.push_back(InDirection(st, Standing(st), o % 4));
  }
  // A missing or extra picture would shift all later entries of the bank, so a mismatch stops the
  // build of the bank here.
  if (int(out.size()) != art.slots) throw std::logic_error("kind bank slot count");
  return out;
}

}  // namespace worldgen::battle
