// What stands over a unit: the speech box and the statistics window (the
// pop-ups' frames are the rules', rules/showing.h). They decide nothing.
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
#include "draw/frame_parts.h"
#include "battle/draw/popups.h"
#include "battle/draw/unit_draw.h"
#include "platform/random.h"
#include "shell/pixel_layer.h"
#include "shell/present.h"
#include "shell/voice.h"
#include "text/cp949.h"

namespace ost {

namespace {

constexpr uint16_t kWhite = 0xFFFF, kGreen = 0x07E0;

void Text(int32_t x, int32_t y, const std::string& s, uint16_t colour) {
  DrawBattleText(x, y, s, 1, colour);
}

}  // namespace

void Say(const TBattleUnit& u, const std::string& text) {
  const int32_t ax = u.AnchorX(), ay = u.AnchorY();
  const int32_t x0 = ax - 270;
  // The box ends above the end-turn button at the lower left where it would
  // reach it (shorter, and higher by what the portrait needs); the portrait
  // stays inside it.
  const TSprite* portrait = u.Kind <= 7 ? BattleSpriteOf(1145 + u.Kind) : nullptr;
  const int32_t least = (portrait ? portrait->Height : 0) + 12;
  int32_t top = ay + 10, height = 130;
  const int32_t button = ViewY + kEndTurnButtonY - 2;
  const TSprite* b = BattleSpriteOf(1190);
  if (b && x0 < ViewX + 10 + b->Width && top < button && top + height > button) {
    top = std::min(top, button - least);
    height = std::max(least, button - top);
  }
  ShadeBox(x0, top, ScreenWidth - 2 * (x0 - ViewX), height, 0);
  if (portrait) PutSprite(ax - 250, top + 10, portrait);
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
