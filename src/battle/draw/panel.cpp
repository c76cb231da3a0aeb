// The side panel of the acting unit (name, level, action points, hit points,
// planned stances, whose turn, key help), the tooltip of the unit under the
// pointer and its right-click statistics view.
#include <algorithm>
#include <cstdio>
#include <string>

#include "battle/rules/grid.h"
#include "battle/draw/images.h"
#include "battle/draw/render.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "platform/app.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"
#include "shell/pixel_layer.h"
#include "shell/present.h"
#include "text/cp949.h"

namespace ost {

namespace {

constexpr uint16_t kWhite = 0xFFFF;

void Text(int32_t x, int32_t y, const std::string& s, uint16_t colour = kWhite) {
  DrawBattleText(x, y, s, 1, colour);
}

std::string RightAligned(int32_t v, int width) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%*d", width, int(v));
  return buf;
}

// Stances in the order they will be used, the first planned first: the list
// keeps the newest in entry 1 and uses entry n first. each(line, kind) gets
// the line from 1.
template <typename Each>
void StancesInUse(int32_t count, const std::array<uint8_t, kMaxStances + 1>& kinds, Each each) {
  const int32_t n = std::clamp(count, int32_t(0), int32_t(kMaxStances));
  for (int32_t i = n; i >= 1; --i) each(n - i + 1, kinds[size_t(i)]);
}

struct THelpLine {
  uint8_t Mode;
  const char* Text;
  int32_t Y;
  uint16_t Colour;
};
constexpr THelpLine kHelp[] = {
    {kModeActionMenu, "Arrow/ENTER : Select action", 120, kWhite},
    {kModeActionMenu, "SPACE : End turn", 140, kWhite},
    {kModeActionMenu, "ESC/BS : Upper menu", 160, kWhite},
    {kModeMoving, "Arrow/ENTER : Face direction", 120, 0x0FFF},
    {kModeMoving, "SPACE : End turn", 140, kWhite},
    {kModeMoving, "ESC/BS : Move again", 160, kWhite},
    {kModeChoosingMove, "Arrow/ENTER : Get move", 100, kWhite},
    {kModeChoosingMove, "SPACE : End turn", 120, kWhite},
    {kModeChoosingMove, "Tab : Restart this turn", 140, kWhite},
    {kModeChoosingMove, "ESC/BS/Alt-X : Exit to dos", 160, kWhite},
};

bool UnderPointer(const TBattleUnit& u, int32_t px, int32_t py) {
  const int32_t l = u.ScreenLeft(), t = u.ScreenTop();
  return px > l + 10 && px < l + 30 && py > t + 10 && py < t + 30;
}

bool InStatsView = false;  // the view draws frames, whose tooltip must not open it again

void ShowStats(int32_t n) {
  InStatsView = true;
  const int32_t actor = CurrentActor;
  struct TRestore {
    int32_t Actor;
    ~TRestore() {
      CurrentActor = Actor;
      InStatsView = false;
    }
  } restore{actor};
  TBattleUnit* a = UnitAt(actor);
  TBattleUnit* u = UnitAt(n);
  const bool pan = a && u && !a->Dead && !u->Dead;
  if (pan) PanCamera(MakePoint(a->X, a->Y), MakePoint(u->X, u->Y));
  CurrentActor = n;
  // Wait for the press to be let go.
  while (!BattleClosing() && (KeyPressed() || MouseButtons(Mouse) != 0)) {
    FlushKeys();
    plat::WaitForEvent();  // the release
  }
  const uint32_t t0 = GetTick();
  while (!BattleClosing() && GetTick() - t0 < 1000) {
    RenderFrame(1, 0, 0);
    u->DrawStatsWindow();
    FlipScreen();
    if (KeyPressed() || MouseButtons(Mouse) != 0) break;
  }
  FlushKeys();
  CurrentActor = actor;
  if (pan) PanCamera(MakePoint(u->X, u->Y), MakePoint(a->X, a->Y));
}

}  // namespace

void DrawUnitTooltip() {
  const TBattleUnit* actor = Actor();
  if (!actor || InStatsView) return;
  int32_t px = 0, py = 0;
  if (!PointerWorld(px, py)) return;
  for (int32_t n = 1; n <= kMaxBattleUnits; ++n) {
    TBattleUnit* u = UnitAt(n);
    if (!u || !u->IsAlive() || !UnderPointer(*u, px, py)) continue;
    if (RightButtonPressed()) {
      ShowStats(n);
      return;
    }
    if (u == Actor()) continue;
    int32_t x0 = u->AnchorX() + 20;
    if (Actor()->ScreenLeft() < u->ScreenLeft()) x0 -= 130;
    const int32_t ay = u->AnchorY();
    ShadeBox(x0, ay - 85, 100, 100, 0);
    Text(x0 + 10, ay - 75, u->Name, n <= kMaxHeroes ? 0x55FF : 0xF222);
    Text(x0 + 10, ay - 52, "Level:" + std::to_string(u->Level));
    const int32_t agility = u->Agility > 0 ? u->Agility : 1;
    Text(x0 + 10, ay - 40, "Ready:" + RightAligned(100 - u->Wait * 100 / agility, 3) + "%");
    Text(x0 + 10, ay - 28, "HP:" + RightAligned(u->HP, 3));
    std::string after = "After: ";
    if (n <= kMaxHeroes) {
      StancesInUse(u->StanceCount, u->StanceKinds, [&after](int32_t, uint8_t k) {
        switch (k) {
          case 0: break;
          case kStanceCheck: after += 'R'; break;
          case kStanceCounter: after += 'C'; break;
          case kStanceDefend: after += 'G'; break;
          case kStanceStepDodge: after += 'A'; break;
          default: after += 'X'; break;
        }
      });
    } else {
      after += "???";
    }
    Text(x0 + 10, ay - 16, after);
  }
}

void TBattleUnit::DrawStatusPanel() {
  if (Mode == kModeIdle) return;
  const int32_t ax = AnchorX(), ay = AnchorY();
  // The panel first, so that the portrait stays on top of it.
  PutSprite(ax - 300, ay - 240, BattleSpriteOf(1139));
  if (Kind <= 7) PutSprite(ax + 180, ay - 230, BattleSpriteOf(1145 + Kind));
  Text(ax - 270, ay - 215, GetFullName(), 0x07E0);
  Text(ax - 270, ay - 190, "Level : " + std::to_string(Level));
  static const std::string kAP = Cp949FromUtf8("행동력:"), kHP = Cp949FromUtf8("체력:");
  Text(ax - 270, ay - 170, kAP + std::to_string(AP > 0 ? AP : -Fatigue));
  Text(ax - 180, ay - 170, kHP + std::to_string(HP));
  if (Id >= 1 && Id <= kMaxHeroes) {
    static const std::string kAfter = Cp949FromUtf8("애프터 모션");
    static const std::string kNames[4] = {"", Cp949FromUtf8("견제"), Cp949FromUtf8("카운터"),
                                          Cp949FromUtf8("방어")};
    Text(ax + 180, ay - 120, kAfter, 0xBFFF);
    const bool own = StanceCount > 0;
    StancesInUse(own ? StanceCount : SavedStanceCount, own ? StanceKinds : SavedStanceKinds,
                 [&](int32_t line, uint8_t k) {
                   if (k >= 1 && k <= 3) Text(ax + 180, ay - 115 + 12 * line, kNames[k]);
                 });
    static const std::string kPlayer = Cp949FromUtf8("플레이어의 순서");
    Text(ax + 180, ay + 152, kPlayer, 0x55FF);
  } else {
    static const std::string kEnemy = Cp949FromUtf8("적의 순서");
    Text(ax + 180, ay + 152, kEnemy, 0xF333);
  }
  if (!BattleKeyHelp) return;
  for (const THelpLine& h : kHelp)
    if (h.Mode == Mode) Text(ax - 300, ay + h.Y, h.Text, h.Colour);
}

}  // namespace ost
