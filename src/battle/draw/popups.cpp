// A unit's pop-ups: the damage the rules settled (the combo counter, the
// figures bouncing unless the chant was kept), the healing settled, the
// speech box and the statistics window. They show and decide nothing.
#include <algorithm>
#include <cstdio>
#include <string>

#include "battle/rules/damage.h"
#include "battle/rules/grid.h"
#include "battle/draw/images.h"
#include "battle/draw/render.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "battle/draw/camera.h"
#include "battle/draw/popups.h"
#include "battle/draw/unit_draw.h"
#include "platform/random.h"
#include "shell/pixel_layer.h"
#include "shell/present.h"
#include "shell/voice.h"
#include "text/cp949.h"

namespace ost {

namespace {

constexpr int kSoundSprinkle = 9;
constexpr uint16_t kFigure = 0xFEEF, kRed = 0xF800, kHPLabel = 0xAFFF, kWhite = 0xFFFF,
                   kGreen = 0x07E0;

void Text(int32_t x, int32_t y, const std::string& s, uint16_t colour) {
  DrawBattleText(x, y, s, 1, colour);
}

const std::string& HPLoss() {
  static const std::string s = Cp949FromUtf8("체력감소");
  return s;
}
const std::string& HPWord() {
  static const std::string s = Cp949FromUtf8("체력:");
  return s;
}
const std::string& Healed() {
  static const std::string s = Cp949FromUtf8("체력회복:");
  return s;
}

void PutImage(int n, int32_t x, int32_t y) { PutSprite(x, y, BattleSpriteOf(n)); }

// Two lines of a pop-up stand this many rows apart: Hangul glyphs are 16 rows
// tall, and the outline adds a row above and below.
constexpr int32_t kLineStep = 18;

// "체력:" and the hit points right after it (8 pixels a byte of the label);
// a unit felled shows 0, whatever its own figure went down to.
void HitPointsLine(int32_t x, int32_t y, int32_t hp) {
  Text(x, y, HPWord(), kHPLabel);
  Text(x + 8 * int32_t(HPWord().size()), y, std::to_string(std::max<int32_t>(hp, 0)), kWhite);
}

}  // namespace

// The figure of an amount: hundreds (all the digits above the tens, so 1000
// and more show in full), tens, units; leading zeros blank.
void DamageFigures(int32_t amount, std::string out[3]) {
  const int32_t v = std::max<int32_t>(amount, 0);
  const int32_t hundreds = v / 100, tens = v % 100 / 10, units = v % 10;
  out[0] = hundreds ? std::to_string(hundreds) : "";
  out[1] = (hundreds || tens) ? std::to_string(tens) : "";
  out[2] = std::to_string(units);
}

// The unit's pop-ups stand for the scope's time.
struct TPopUpsOf {
  explicit TPopUpsOf(const TBattleUnit& u) : Saved(UnitWithPopUps) { UnitWithPopUps = &u; }
  ~TPopUpsOf() { UnitWithPopUps = Saved; }
  const TBattleUnit* Saved;
};

void ShowDamage(const TBattleUnit& u, const TDamageSettled& d) {
  const TPopUpsOf shown(u);
  const TBattleUnit* actor = Actor();
  const int32_t ax = (actor ? actor->ScreenLeft() : u.ScreenLeft()) - 30;
  const int32_t ay = actor ? actor->ScreenTop() : u.ScreenTop();
  const int32_t w = u.Width() / 2;
  const int32_t hits = d.Hits;
  const int label = hits >= 10 ? 1173 : hits >= 8 ? 1172 : hits >= 6 ? 1171 : 1170;
  const int32_t shift = hits >= 6 ? 50 : 0;
  auto combo = [&](int32_t k) {
    const int32_t x = ax + w + 30 * k;
    if (hits > 3) PutImage(label, x - 70 - shift, ay);
    if (hits > 9) PutImage(1159 + hits / 10, x - 20, ay);
    PutImage(1159 + hits % 10, x, ay);
    PutImage(1169, x + 20, ay);
  };
  if (hits > 2) {
    if (SharedVoice) SharedVoice->PlayWave(BattleSounds[kSoundSprinkle]);
    for (int32_t k = 10; k >= 0 && !BattleClosing(); --k) {
      RenderFrame(1, 0, 0);
      combo(k);
      // Where a spark flies only changes how the pop-up looks.
      plat::Randomize();
      SpawnEffect(ax + w + 30 * k, ay + plat::Random(20) - 10, 1103, 20, 20, -5, 0, 4, 4,
                  kEffectAddTrail);
      FlipScreen();
    }
    TimedFrames(200, [&] { combo(0); });
  }
  std::string fig[3];
  DamageFigures(d.Amount, fig);
  const int32_t cx = u.ScreenLeft() + u.Width() / 2, y0 = u.ScreenTop();
  // A hundreds part of two or more digits (1000 and more) grows to the left.
  const int32_t hundreds_x = cx - 10 - 8 * std::max<int32_t>(int32_t(fig[0].size()) - 1, 0);
  auto figures_at = [&](int32_t y1, int32_t y2, int32_t y3) {
    Text(hundreds_x, y1, fig[0], kFigure);
    Text(cx, y2, fig[1], kFigure);
    Text(cx + 10, y3, fig[2], kFigure);
  };
  if (!d.KeepChant) {
    for (int32_t k = 1; k <= 6 && !BattleClosing(); ++k) {
      RenderFrame(1, 0, 0);
      auto bounce = [&](int32_t j) { return y0 + 2 * j * (6 - j); };
      Text(cx - 20, y0 - 20, HPLoss(), kRed);
      figures_at(bounce(k), bounce(std::min(k + 1, 6)), bounce(std::min(k + 2, 6)));
      FlipScreen();
    }
  }
  TimedFrames(50, [&] {
    Text(cx - 20, y0 - 20, HPLoss(), kRed);
    figures_at(y0, y0, y0);
    // Above the "체력감소" line, clear of the unit's head.
    if (hits < 3) HitPointsLine(cx - 30, y0 - 20 - kLineStep, d.HP);
  });
  if (hits > 2)
    TimedFrames(70, [&] {
      figures_at(y0, y0, y0);
      HitPointsLine(cx - 30, y0 - kLineStep, d.HP);
    });
}

void ShowHeal(const TBattleUnit& u, const THealSettled& h) {
  const TPopUpsOf shown(u);
  const std::string amount = std::to_string(h.Amount);
  const int32_t cx = u.ScreenLeft() + u.Width() / 2, y0 = u.ScreenTop();
  TimedFrames(70, [&] {
    Text(cx - 40, y0, Healed(), kFigure);
    Text(cx + 40, y0, amount, kFigure);
  });
  TimedFrames(70, [&] {
    Text(cx - 40, y0, Healed(), kFigure);
    Text(cx + 40, y0, amount, kFigure);
    HitPointsLine(cx - 30, y0 - kLineStep, h.HP);
  });
}

void Say(const TBattleUnit& u, const std::string& text) {
  const int32_t ax = u.AnchorX(), ay = u.AnchorY();
  const int32_t x0 = ax - 270;
  ShadeBox(x0, ay + 10, ScreenWidth - 2 * (x0 - ViewX), 130, 0);
  if (u.Kind <= 7) PutImage(1145 + u.Kind, ax - 250, ay + 20);
  Text(ax - 150, ay + 30, u.GetFullName(), kGreen);
  Text(ax - 150, ay + 50, text, kWhite);
}

void DrawStatsWindow(const TBattleUnit& u) {
  const int32_t ax = u.AnchorX(), ay = u.AnchorY();
  ShadeBox(ax + 40, ay - 180, 260, 300, 0);
  Text(ax + 60, ay - 160, u.ClassTitle + " " + u.GetFullName(), kWhite);
  struct TLine {
    int32_t Y;
    const char* Label;
    int32_t Value;
    int Width;
  };
  const TLine lines[12] = {
      {-140, "레벨         : ", u.Level, 1},        {-120, "행동력       : ", u.ActionPower, 2},
      {-100, "체력         : ", u.MaxHP, 3},        {-80, "민첩성       : ", u.Agility, 2},
      {-60, "이동력       : ", u.Movement, 1},      {-40, "장갑무게     : ", u.ArmourWeight, 2},
      {-20, "완력         : ", u.Strength, 2},      {0, "마법 룬 레벨 : ", u.RuneLevel, 1},
      {20, "항마력       : ", u.Resistance, 2},     {40, "방어력       : ", u.Defence, 2},
      {60, "반사신경     : ", u.Reflexes, 2},       {80, "무기숙련도   : ", u.WeaponSkill, 2},
  };
  for (const TLine& l : lines) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%*d", l.Width, int(l.Value));
    Text(ax + 60, ay + l.Y, Cp949FromUtf8(l.Label) + buf, kGreen);
  }
}

}  // namespace ost
