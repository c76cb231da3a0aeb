// The side panel of the acting unit (name, level, action points, hit points,
// planned stances, whose turn, key help), the tooltip of the unit under the
// pointer and its right-click statistics view.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "battle/rules/grid.h"
#include "battle/draw/images.h"
#include "battle/draw/look.h"
#include "draw/frame_parts.h"
#include "battle/draw/render.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "battle/draw/camera.h"
#include "battle/draw/pointer.h"
#include "battle/draw/popups.h"
#include "battle/draw/unit_draw.h"
#include "platform/app.h"
#include "platform/input.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"
#include "shell/pixel_layer.h"
#include "shell/present.h"
#include "text/cp949.h"

namespace ost {

bool BattleKeyHelp = false;
int32_t StatsViewOf = 0;

bool IsKeyHelpArgument(const std::string& arg) { return arg == "/H" || arg == "/h" || arg == "/?"; }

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
  const int32_t l = DrawnLeft(u), t = DrawnTop(u);
  return px > l + 10 && px < l + 30 && py > t + 10 && py < t + 30;
}

}  // namespace

TTooltipUnits TooltipUnits() {
  TTooltipUnits out{};
  const TBattleUnit* actor = Actor();
  if (!actor || StatsViewOf != 0) return out;
  int32_t px = 0, py = 0;
  if (!PointerWorld(px, py)) return out;
  const bool shows = BattleViewPointer.Shows(ViewX, ViewY, px - ViewX, py - ViewY);
  size_t k = 0;
  for (int32_t n = 1; n <= kMaxBattleUnits; ++n) {
    TBattleUnit* u = UnitAt(n);
    if (!u || !u->IsAlive() || !UnderPointer(*u, px, py)) continue;
    if (RightButtonPressed()) {
      StatsViewOf = n;  // the scene's loop shows it after this frame
      return TTooltipUnits{};
    }
    if (u != Actor() && shows) out[k++] = n;
  }
  return out;
}

namespace {

constexpr int32_t kTooltipSize = 100;

// The box beside the unit, on the side the actor stands (so that it stays
// near the middle of the view); when that box would hide a label of the
// frame, the other side, then the same sides moved up or down past it.
TScreenBox PlaceTooltip(const TBattleUnit& u, const TScreenBox* clear, int count) {
  const int32_t ax = u.AnchorX(), ay = u.AnchorY();
  int32_t sides[2] = {ax + 20, ax - 110};
  if (DrawnLeft(*Actor()) < DrawnLeft(u)) std::swap(sides[0], sides[1]);
  // The pointer's box on the unit's head stays clear too.
  const int32_t l = DrawnLeft(u), t = DrawnTop(u);
  const TScreenBox head{l + 10, t + 10, l + 31, t + 31};
  // And so does the pointer's picture, drawn over the tooltip.
  // (Where the pointer was last read: placing reads no input.)
  TScreenBox pointer{};
  int px = 0, py = 0;
  if (const TSprite* p = BattleSpriteOf(1082); p && MousePresent) {
    plat::GetCursorPos(&px, &py);
    pointer = TScreenBox{ViewX + px, ViewY + py, ViewX + px + p->Width, ViewY + py + p->Height};
  }
  // And the acting unit's side panel and portrait, which the tooltip would
  // cover (drawn over everything, the panel's lines under it).
  const TScreenBox panel = PanelBox(*Actor()), portrait = PortraitBox(*Actor());
  auto free = [&](const TScreenBox& b) {
    if (b.Meets(head) || b.Meets(pointer) || b.Meets(panel, 1) || b.Meets(portrait, 1)) return false;
    for (int i = 0; i < count; ++i)
      if (b.Meets(clear[i], 1)) return false;
    return true;
  };
  auto box = [](int32_t x, int32_t y) { return TScreenBox{x, y, x + kTooltipSize, y + kTooltipSize}; };
  const TScreenBox first = box(sides[0], ay - 85);
  if (free(first)) return first;
  std::array<int32_t, 1 + 2 * 8 + 2 + 2> ys{};
  int n = 0;
  ys[size_t(n++)] = ay - 85;
  for (int i = 0; i < count && i < 8; ++i) {
    if (clear[i].Empty()) continue;
    ys[size_t(n++)] = clear[i].Y0 - 1 - kTooltipSize;
    ys[size_t(n++)] = clear[i].Y1 + 1;
  }
  ys[size_t(n++)] = head.Y1;
  ys[size_t(n++)] = head.Y0 - kTooltipSize;
  for (const TScreenBox& b : {panel, portrait})
    if (!b.Empty()) ys[size_t(n++)] = b.Y1 + 2;
  std::sort(ys.begin() + 1, ys.begin() + n, [ay](int32_t a, int32_t b) {
    return std::abs(a - (ay - 85)) < std::abs(b - (ay - 85));
  });
  for (int i = 0; i < n; ++i)
    for (int32_t x : sides) {
      const TScreenBox b = box(x, ys[size_t(i)]);
      if (b.OnScreen() && free(b)) return b;
    }
  return first;
}

void DrawTooltip(int32_t n, const TScreenBox& b) {
  const TBattleUnit& u = *UnitAt(n);
  const int32_t x = b.X0 + 10, y = b.Y0;
  ShadeBox(b.X0, b.Y0, kTooltipSize, kTooltipSize, 0);
  Text(x, y + 10, u.Name, n <= kMaxHeroes ? 0x55FF : 0xF222);
  // 14 rows a line: the outline of one stays off the letters of the next.
  Text(x, y + 33, "Level:" + std::to_string(u.Level));
  const int32_t agility = u.Agility > 0 ? u.Agility : 1;
  Text(x, y + 47, "Ready:" + RightAligned(100 - u.Wait * 100 / agility, 3) + "%");
  Text(x, y + 61, "HP:" + RightAligned(u.HP, 3));
  std::string after = "After: ";
  if (n <= kMaxHeroes) {
    StancesInUse(u.StanceCount, u.StanceKinds, [&after](int32_t, uint8_t k) {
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
  Text(x, y + 75, after);
}

}  // namespace

void DrawTooltips(const TTooltipUnits& units) {
  if (!Actor()) return;
  for (int32_t n : units) {
    if (n == 0) break;
    if (UnitAt(n)) DrawTooltip(n, PlaceTooltip(*UnitAt(n), FrameLabels.data(), int(FrameLabels.size())));
  }
}

void DrawUnitTooltip() { DrawTooltips(TooltipUnits()); }

namespace {

enum : uint8_t { kPanelPicture = 1, kPortraitPicture = 2 };

TScreenBox PictureBox(int32_t x, int32_t y, int n) {
  const TSprite* s = BattleSpriteOf(n);
  return s ? TScreenBox{x, y, x + s->Width, y + s->Height} : TScreenBox{};
}

}  // namespace

TScreenBox PanelBox(const TBattleUnit& u) { return PictureBox(u.AnchorX() - 300, u.AnchorY() - 240, 1139); }

TScreenBox PortraitBox(const TBattleUnit& u) {
  return u.Kind <= 7 ? PictureBox(u.AnchorX() + 180, u.AnchorY() - 230, 1145 + u.Kind) : TScreenBox{};
}

uint8_t DrawPanelPicturesUnderUnits(const TBattleUnit& a) {
  if (a.Mode == kModeIdle) return 0;
  const int32_t ax = a.AnchorX(), ay = a.AnchorY();
  const TScreenBox panel = PictureBox(ax - 300, ay - 240, 1139);
  const TScreenBox portrait = a.Kind <= 7 ? PictureBox(ax + 180, ay - 230, 1145 + a.Kind) : TScreenBox{};
  uint8_t under = 0;
  for (int32_t n = 1; n <= kMaxBattleUnits; ++n) {
    const TBattleUnit* u = UnitAt(n);
    const TSprite* s = u ? UnitSprite(*u) : nullptr;
    if (!u || u->Dead || !s || s->Width == 0 || s->Height == 0) continue;
    const int32_t l = DrawnLeft(*u), t = DrawnTop(*u);
    const TScreenBox picture{l, t, l + DrawnWidth(*u), t + DrawnHeight(*u)};
    if (picture.Meets(panel)) under |= kPanelPicture;
    if (picture.Meets(portrait)) under |= kPortraitPicture;
  }
  if (under & kPanelPicture) PutSprite(ax - 300, ay - 240, BattleSpriteOf(1139));
  if (under & kPortraitPicture) PutSprite(ax + 180, ay - 230, BattleSpriteOf(1145 + a.Kind));
  return under;
}

void DrawStatusPanel(const TBattleUnit& u, uint8_t pictures_drawn) {
  if (u.Mode == kModeIdle) return;
  const int32_t ax = u.AnchorX(), ay = u.AnchorY();
  // The panel first, so that the portrait stays on top of it.
  if (!(pictures_drawn & kPanelPicture)) PutSprite(ax - 300, ay - 240, BattleSpriteOf(1139));
  if (u.Kind <= 7 && !(pictures_drawn & kPortraitPicture)) PutSprite(ax + 180, ay - 230, BattleSpriteOf(1145 + u.Kind));
  Text(ax - 270, ay - 215, u.GetFullName(), 0x07E0);
  Text(ax - 270, ay - 190, "Level : " + std::to_string(u.Level));
  static const std::string kAP = Cp949FromUtf8("행동력:"), kHP = Cp949FromUtf8("체력:");
  Text(ax - 270, ay - 170, kAP + std::to_string(ShownActionPoints(u)));
  Text(ax - 180, ay - 170, kHP + std::to_string(u.HP));
  if (u.Id >= 1 && u.Id <= kMaxHeroes) {
    static const std::string kAfter = Cp949FromUtf8("애프터 모션");
    static const std::string kNames[4] = {"", Cp949FromUtf8("견제"), Cp949FromUtf8("카운터"),
                                          Cp949FromUtf8("방어")};
    Text(TBattleUnit::StanceColumnX(ax), ay - 120, kAfter, 0xBFFF);
    const bool own = u.StanceCount > 0;
    StancesInUse(own ? u.StanceCount : u.SavedStanceCount, own ? u.StanceKinds : u.SavedStanceKinds,
                 [&](int32_t line, uint8_t k) {
                   if (k >= 1 && k <= 3)
                     Text(TBattleUnit::StanceColumnX(ax), TBattleUnit::StanceLineY(ay, line), kNames[k]);
                 });
    static const std::string kPlayer = Cp949FromUtf8("플레이어의 순서");
    Text(ax + 180, ay + 152, kPlayer, 0x55FF);
  } else {
    static const std::string kEnemy = Cp949FromUtf8("적의 순서");
    Text(ax + 180, ay + 152, kEnemy, 0xF333);
  }
  if (!BattleKeyHelp) return;
  // The lines end above the end-turn button at the lower left.
  int32_t last = 0;
  for (const THelpLine& h : kHelp)
    if (h.Mode == u.Mode) last = std::max(last, h.Y);
  const int32_t button_top = ViewY + kEndTurnButtonY - 3;
  const int32_t lift = ay + last + 18 > button_top ? ay + last + 18 - button_top : 0;
  for (const THelpLine& h : kHelp)
    if (h.Mode == u.Mode) Text(ax - 300, ay + h.Y - lift, h.Text, h.Colour);
}

}  // namespace ost
