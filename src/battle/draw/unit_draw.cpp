// One unit in the battle frame: its shadow, chant aura and glow, the rings of
// runes and status icons orbiting it (behind and in front), its picture by
// who acts, and its labels; the aura's sparks of every unit.
#include <algorithm>
#include <string>

#include "battle/rules/grid.h"
#include "battle/draw/images.h"
#include "battle/draw/look.h"
#include "battle/draw/render.h"
#include "draw/frame_parts.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/shown.h"
#include "battle/rules/units.h"
#include "battle/draw/camera.h"
#include "battle/draw/unit_draw.h"
#include "shell/pixel_layer.h"
#include "text/cp949.h"

namespace ost {

namespace {

// The sparks of each unit number and the start they were made from.
struct TAuraOf {
  uint32_t Serial = 0;
  TAuraSparks Sparks;
};
std::array<TAuraOf, kMaxBattleUnits + 1> Auras;

struct TOrbit {
  int32_t X[4], Y[4];  // the lead point first
  int32_t Head = 0;    // angle of the fourth point
};

// Ring i (from 1) of count around the unit.
TOrbit MakeOrbit(const TBattleUnit& u, int32_t i, int32_t count, int32_t radius_step, int32_t lift) {
  TOrbit o;
  const int32_t cx = DrawnLeft(u) + DrawnWidth(u) / 2 - 13;
  const int32_t cy = DrawnTop(u) + DrawnHeight(u) / 2 - 20 * (i - 1);
  const int32_t rx = 30 + radius_step * (i - 1), ry = rx / 3;
  const int32_t lead = ((24 / count) * i + BattleLook.Frames + lift) % 24 * 15;
  for (int k = 0; k < 4; ++k) {
    const int32_t a = (lead + 15 * k) % 360;
    o.X[k] = cx + SinTable[a] * rx / 1000;
    o.Y[k] = cy + CosTable[a] * ry / 1000;
  }
  o.Head = (lead + 45) % 360;
  return o;
}

bool Behind(int32_t head) { return head > 90 && head < 270; }

void DrawOrbits(const TBattleUnit& u, bool behind) {
  if (u.Chanting && u.RuneCount > 0) {
    const int32_t count = std::min(u.RuneCount, int32_t(kMaxRunes));
    for (int32_t i = 1; i <= count; ++i) {
      const TOrbit o = MakeOrbit(u, i, count, 10, 0);
      if (Behind(o.Head) != behind) continue;
      static constexpr int kAmounts[4] = {80, 40, 20, 10};
      const TSprite* s = BattleSpriteOf(42 + u.Runes[size_t(i)]);
      for (int k = 3, j = 0; k >= 0; --k, ++j) AddSprite(o.X[k], o.Y[k], s, kAmounts[j]);
    }
  }
  if (u.StatusCount > 0) {
    const int32_t count = std::min(u.StatusCount, int32_t(kMaxStatuses));
    for (int32_t i = 1; i <= count; ++i) {
      const TOrbit o = MakeOrbit(u, i, count, 5, 10);
      if (Behind(o.Head) != behind) continue;
      static constexpr int kAmounts[4] = {-120, -60, -30, -15};
      const TSprite* s = BattleSpriteOf(u.StatusIcon[size_t(i)] + BattleLook.Frames % 4);
      for (int k = 3, j = 0; k >= 0; --k, ++j) AddSprite(o.X[k], o.Y[k] - 20, s, kAmounts[j]);
    }
  }
}

void CentreAdd(int n, int32_t x, int32_t y, int amount) {
  const TBattleImage* im = n >= 1 && n <= kMaxBattleImages ? BattleImages[n].get() : nullptr;
  if (!im || im->Empty()) return;
  AddSprite(im->CenterX(x), im->CenterY(y), im->Pixels, amount);
}

}  // namespace

const TSprite* UnitSprite(const TBattleUnit& u) { return BattleSpriteOf(DrawnImage(u)); }

TAuraSparks* UnitAuraSparks(const TBattleUnit& u) {
  const TUnitLook::TAuraStart& start = LookOf(u).Aura;
  if (start.Serial == 0 || u.Id < 0 || u.Id > kMaxBattleUnits) return nullptr;
  TAuraOf& a = Auras[size_t(u.Id)];
  if (a.Serial != start.Serial) {
    a.Serial = start.Serial;
    for (size_t i = 1; i <= kAuraParticles; ++i) {
      const int32_t v = start.Speed[i], h = start.Height[i];
      a.Sparks[i].Init(start.X + 2 * int32_t(i) - 50, start.Y - h, 0, -v, 30, h, 0xF800);
    }
  }
  return &a.Sparks;
}

int32_t ShownActionPoints(const TBattleUnit& u) { return u.AP > 0 ? u.AP : -u.Fatigue; }

TScreenBox PointsLabelBox(const TBattleUnit& u, int32_t& number_x, int32_t& pts_x, int32_t& y, int32_t below,
                          const TScreenBox* avoid) {
  // The points 15 left of the picture's middle, "PTS" 8 pixels per digit
  // right of the middle, minus 10: 5 pixels after the number (measured from
  // the number itself, the 10 would hide its last digit).
  const std::string n = std::to_string(ShownActionPoints(u));
  const int32_t mid = DrawnLeft(u) + DrawnWidth(u) / 2;
  number_x = mid - 15;
  pts_x = mid + 8 * int32_t(n.size()) - 10;
  auto box = [&](int32_t at) {
    const TScreenBox a = TextBox(number_x, at, n), b = TextBox(pts_x, at, "PTS");
    return TScreenBox{std::min(a.X0, b.X0), a.Y0, std::max(a.X1, b.X1), a.Y1};
  };
  // Above the head (or what stands over it), else below the feet, else
  // higher up: the first place clear of the other units' pictures and of the
  // side panel's; above the head when none is.
  const int32_t over = std::min(DrawnTop(u), below) - 20;
  const TScreenBox panel_box = PanelBox(u);
  auto clear = [&](const TScreenBox& b) {
    if (!panel_box.Empty() && b.Meets(panel_box)) return false;
    if (avoid && b.Meets(*avoid, 1)) return false;
    for (int32_t k = 1; k <= kMaxBattleUnits; ++k) {
      const TBattleUnit* o = UnitAt(k);
      if (!o || o == &u || o->Dead || DrawnWidth(*o) == 0) continue;
      if (b.Meets(TScreenBox{DrawnLeft(*o), DrawnTop(*o), DrawnLeft(*o) + DrawnWidth(*o),
                             DrawnTop(*o) + DrawnHeight(*o)}))
        return false;
    }
    return true;
  };
  y = over;
  // (Over a ring round the unit, always right above it: drawn after
  // everything, it stays clear of the ring's entries whatever stands there;
  // where the side panel reaches over that place, it moves right of the
  // panel, still above the ring.)
  if (below < DrawnTop(u)) {
    if (!panel_box.Empty() && box(y).Meets(panel_box)) {
      const int32_t dx = panel_box.X1 - box(y).X0;
      number_x += dx;
      pts_x += dx;
    }
    return box(y);
  }
  for (const int32_t at : {over, DrawnTop(u) + DrawnHeight(u) + 2, over - 20, over - 40})
    if (clear(box(at))) {
      y = at;
      break;
    }
  return box(y);
}

void DrawPointsLabel(const TBattleUnit& u, int32_t below) {
  int32_t nx = 0, px = 0, y = 0;
  PointsLabelBox(u, nx, px, y, below);
  DrawBattleText(nx, y, std::to_string(ShownActionPoints(u)), 1, 0xFFE0);
  DrawBattleText(px, y, "PTS", 1, 0xF800);
}

void DrawUnitLabels(const TBattleUnit& u, uint8_t is_actor, uint8_t ap) {
  if (u.Dead) return;
  if (is_actor && u.Mode != kModeIdle) {
    if (ap) DrawPointsLabel(u);
    return;
  }
  int32_t x = 0, y = 0;
  if (DisabledMark(u, x, y)) DrawBattleText(x, y, DisabledMarkText(), 1, 0xF800);
}

bool DisabledMark(const TBattleUnit& u, int32_t& x, int32_t& y) {
  if (u.Dead || !Actor() || (u.Id == CurrentActor && u.Mode != kModeIdle)) return false;
  if (!(100 - u.Wait * 100 / (u.Agility > 0 ? u.Agility : 1) < 0 || u.Exhausted)) return false;
  // Not while the unit's pop-ups stand where it is written.
  if (u.Id != 0 && u.Id == BattleShown().PopUpUnit) return false;
  x = DrawnLeft(u) + DrawnWidth(u) / 2 - 30;
  y = DrawnTop(u) + 10;
  return true;
}

const std::string& DisabledMarkText() {
  static const std::string kDisabled = Cp949FromUtf8("행동불능");
  return kDisabled;
}

void DrawUnit(const TBattleUnit& u, uint8_t is_actor, uint8_t ap, uint8_t highlighted, bool labels) {
  const int phase = BattleLook.AnimPhase;
  if (u.Dead) return;
  const TSprite* const picture = UnitSprite(u);
  const int32_t left = DrawnLeft(u), top = DrawnTop(u);
  int32_t px = 0, py = 0;
  if (PointerWorld(px, py) && px > left + 10 && px < left + 30 && py > top + 10 && py < top + 30)
    highlighted = 1;
  CentreAdd(1, left + DrawnWidth(u) / 2, top + DrawnHeight(u) - 5, -40);
  if (u.Chanting) {
    CentreAdd(30 + BattleLook.Frames % 3, CellScreenX(u.X, u.Y), CellScreenY(u.X, u.Y) - 5,
              50 + 15 * phase);
    if (TAuraSparks* sparks = UnitAuraSparks(u))
      for (size_t i = 1; i <= kAuraParticles; ++i) (*sparks)[i].Step();
  }
  if (u.Glowing)
    CentreAdd(1191 + BattleLook.Frames % 3, CellScreenX(u.X, u.Y), CellScreenY(u.X, u.Y) - 15,
              60 - 10 * phase);
  DrawOrbits(u, true);
  const TBattleUnit* actor = Actor();
  if (is_actor && u.Mode != kModeIdle) {
    if (highlighted)
      ShadeSprite(left, top, picture, 40);
    else
      PutSprite(left, top, picture);
  } else {
    if (actor && actor->Mode == kModeActionMenu) {
      if (highlighted)
        PutSprite(left, top, picture);
      else
        ShadeSprite(left, top, picture, BattleLook.PickingTarget ? -25 : -15);
    } else if (actor) {
      ShadeSprite(left, top, picture, highlighted ? 20 : -25);
    } else if (highlighted) {
      PutSprite(left, top, picture);
    } else {
      ShadeSprite(left, top, picture, -25);
    }
    if (actor && (100 - u.Wait * 100 / (u.Agility > 0 ? u.Agility : 1) < 0 || u.Exhausted))
      GlowSpriteRed(left, top, picture, 15);
  }
  DrawOrbits(u, false);
  if (labels) DrawUnitLabels(u, is_actor, ap);
}

void DrawPose(const TBattleUnit& u) {
  if (!u.Dead) PutSprite(DrawnLeft(u), DrawnTop(u), UnitSprite(u));
}

}  // namespace ost
