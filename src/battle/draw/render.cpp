// One battle frame: pacing, camera, ground, floor-mark sparkles and wind, the
// acting hero's move range with its walk target and path, the chooser
// highlights, the units, the tooltip, the effects, the side panel, the
// end-turn button and the pointer.
#include <cmath>
#include <string>

#include "battle/rules/grid.h"
#include "battle/draw/images.h"
#include "battle/draw/render.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "battle/rules/screen.h"
#include "platform/random.h"
#include "platform/time.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"
#include "shell/pixel_layer.h"
#include "shell/present.h"

namespace ost {

namespace {

constexpr uint32_t kFrameTicks = 10;
constexpr int kEndTurnButton = 1190;

const TSprite* Img(int n) { return BattleSpriteOf(n); }

// A range tile drawn with its top-left 27 left and 15 above the cell point.
int TileX(int32_t x, int32_t y) { return CellScreenX(x, y) - 27; }
int TileY(int32_t x, int32_t y) { return CellScreenY(x, y) - 15; }
int RangeTile(int32_t x, int32_t y) { return (x + y) % 2 ? 1084 : 1085; }

// Sleeps until kFrameTicks have passed since the last frame: to the
// millisecond at which the tick that allows the next frame begins.
void Pace() {
  for (;;) {
    const uint64_t now = plat::SystemTickMs();
    const uint32_t e = uint32_t(now / 10) - BattleState.LastFrameTick;  // GetTick's ticks
    if (e >= kFrameTicks) break;
    plat::SleepMs((kFrameTicks - e) * 10 - uint32_t(now % 10));
  }
  BattleState.LastFrameTick = GetTick();
}

void PlaceCamera() {
  int32_t fx, fy;
  if (const TBattleUnit* a = Actor()) {
    fx = a->AnchorX();
    fy = a->AnchorY();
  } else if (BattleState.Panning) {
    fx = BattleState.PanX;
    fy = BattleState.PanY;
  } else {
    fx = CellScreenX(BattleState.CursorX, BattleState.CursorY);
    fy = CellScreenY(BattleState.CursorX, BattleState.CursorY);
  }
  ViewX = fx - 320;
  ViewY = fy - 280;
}

void FloorSparkles() {
  for (int32_t y = 1; y <= kBattleGridSize; ++y)
    for (int32_t x = 1; x <= kBattleGridSize; ++x) {
      const uint8_t m = BattleMap->GetCell(kBattleLayerFloorMark, x, y);
      if (m < 1 || m > 11) continue;
      SpawnEffect(CellScreenX(x, y) + plat::Random(20) - 10, CellScreenY(x, y) - 10, 1103, 5, 2, 0,
                  -3, 8, 4, kEffectAddTrail);
    }
}

void Wind() {
  if (BattleState.WindFrames <= 0 || BattleState.BattleFrames % 4 != 0) return;
  const int32_t r = plat::Random(3);
  for (int32_t i = 1; i <= kBattleGridSize; ++i) {
    int32_t x, y, dx, dy;
    uint16_t image;
    switch (BattleState.WindDirection) {
      case 0: x = i; y = 9 - r; image = 1097; dx = 36; dy = -12; break;
      case 1: x = i; y = r + 1; image = 1097; dx = -36; dy = 12; break;
      case 2: x = 9 - r; y = i; image = 1095; dx = -36; dy = -12; break;
      default: x = r + 1; y = i; image = 1095; dx = 36; dy = 12; break;
    }
    SpawnEffect(CellScreenX(x, y), CellScreenY(x, y) - 10, image, 5, 2, dx, dy, 8, 2, kEffectAddTrail);
  }
  --BattleState.WindFrames;
}

// The acting hero's move range; returns the walk target cell (x = 0: none).
void MoveRange(TBattleUnit& u, int phase, uint8_t pointer, int32_t& tx, int32_t& ty) {
  TBattleMap& map = *BattleMap;
  auto flood = [&] {
    map.ClearRange();
    map.FloodMoveRange(u.X, u.Y, u.TargetDX, u.TargetDY, u.MoveAllowance);
  };
  if (u.OffsetX == 0 && u.OffsetY == 0) flood();
  if (u.Chanting || u.StanceCount != 0) return;
  int32_t px = 0, py = 0;
  const bool mouse = pointer && PointerWorld(px, py);
  int hovers = 0;
  for (int32_t y = 1; y <= kBattleGridSize; ++y)
    for (int32_t x = 1; x <= kBattleGridSize; ++x) {
      const int32_t sx = CellScreenX(x, y), sy = CellScreenY(x, y);
      if (mouse && px > sx - 27 && px < sx + 27 && py > sy - 30 && py < sy &&
          map.GetCell(kBattleLayerMoveRange, x, y) != 0) {
        if (tx) map.SetCell(kBattleLayerMoveRange, tx, ty, kMoveRangeReachable);
        u.TargetDX = x - u.X;
        u.TargetDY = y - u.Y;
        tx = x;
        ty = y;
        ++hovers;
        flood();
      }
      const uint8_t v = map.GetCell(kBattleLayerMoveRange, x, y);
      if (v == kMoveRangeReachable) {
        AddSprite(TileX(x, y), TileY(x, y), Img(RangeTile(x, y)), 50 + 5 * phase);
      } else if (v == kMoveRangeTarget) {
        AddSprite(TileX(x, y), TileY(x, y), Img(RangeTile(x, y)), 40 + 5 * phase);
        tx = x;
        ty = y;
      }
    }
  if (hovers == 0) {
    if (tx) map.SetCell(kBattleLayerMoveRange, tx, ty, kMoveRangeReachable);
    u.TargetDX = u.KeyTargetDX;
    u.TargetDY = u.KeyTargetDY;
    tx = u.X + u.TargetDX;
    ty = u.Y + u.TargetDY;
    map.SetCell(kBattleLayerMoveRange, tx, ty, kMoveRangeTarget);
    flood();
  }
  if (tx) GlowSpriteRed(TileX(tx, ty), TileY(tx, ty), Img(1085), 20);
}

void HeroPlacement(int phase) {
  for (int32_t y = 1; y <= kBattleGridSize; ++y)
    for (int32_t x = 1; x <= kBattleGridSize; ++x) {
      if (BattleMap->GetCell(kBattleLayerMoveRange, x, y) == 0) continue;
      if (x == BattleState.CursorX && y == BattleState.CursorY)
        GlowSpriteRed(TileX(x, y), TileY(x, y), Img(1084), 20 + 5 * phase);
      else
        AddSprite(TileX(x, y), TileY(x, y), Img(1084), 50 + 5 * phase);
    }
}

void ChooserHighlight() {
  if (BattleState.HighlightMode == 1) {
    for (int32_t y = BattleState.SelectY - 1; y <= BattleState.SelectY + 1; ++y)
      for (int32_t x = BattleState.SelectX - 1; x <= BattleState.SelectX + 1; ++x)
        if (TBattleMap::OnGrid(x, y)) GlowSpriteRed(TileX(x, y), TileY(x, y), Img(RangeTile(x, y)), 20);
  } else if (BattleState.HighlightMode == 2) {
    const TBattleUnit* a = Actor();
    if (!a) return;
    const int32_t r = a->CursorRange;
    for (int32_t y = 1; y <= kBattleGridSize; ++y)
      for (int32_t x = 1; x <= kBattleGridSize; ++x) {
        const int32_t dx = x - a->X, dy = y - a->Y;
        if (std::abs(dx) > r || std::abs(dy) > r || dx * dx + dy * dy > r * r) continue;
        if (x == a->TargetDX && y == a->TargetDY)
          GlowSpriteRed(TileX(x, y), TileY(x, y), Img(RangeTile(x, y)), 20);
        else
          AddSprite(TileX(x, y), TileY(x, y), Img(RangeTile(x, y)), 50);
      }
  }
}

void DrawUnits(uint8_t ap, const THighlightSet& highlight) {
  for (int32_t y = 1; y <= kBattleGridSize; ++y)
    for (int32_t x = 1; x <= kBattleGridSize; ++x) {
      const int32_t n = BattleMap->GetCell(kBattleLayerOccupancy, x, y);
      TBattleUnit* u = UnitAt(n);
      if (!u) continue;
      if (n == CurrentActor)
        u->Draw(1, ap, 0);
      else
        u->Draw(0, ap, highlight[size_t(n)] ? 1 : 0);
    }
}

void DrawPath(const TBattleUnit& u, int32_t tx, int32_t ty, int phase) {
  const std::string path = FindPathTo(u.X, u.Y, tx - u.X, ty - u.Y);
  if (path.empty()) return;
  std::string cost(1, '-');
  cost += std::to_string(3 * path.size());
  cost += "Pts";
  DrawBattleText(CellScreenX(tx, ty) - 22, CellScreenY(tx, ty) - 30, cost, 1, 0xF333);
  int32_t x = u.X, y = u.Y;
  for (char c : path) {
    int d;
    switch (c) {
      case '6': d = 0; ++y; break;
      case '2': d = 1; --x; break;
      case '8': d = 2; ++x; break;
      default: d = 3; --y; break;
    }
    AddSprite(TileX(x, y), TileY(x, y), Img(1155 + d), 50 + 5 * phase);
  }
}

void ButtonAndPointer(uint8_t pointer) {
  const TSprite* button = Img(kEndTurnButton);
  if (!pointer) {
    PutSprite(ViewX + 10, ViewY + 400, button);
    return;
  }
  int16_t mx = 0, my = 0;
  if (!MouseGetPos(Mouse, mx, my)) return;
  const TBattleImage* b = BattleImages[kEndTurnButton].get();
  const bool over = b && mx < b->Width() && my > 400;
  if (over)
    ShadeSprite(ViewX + 10, ViewY + 400, button, 40);
  else
    PutSprite(ViewX + 10, ViewY + 400, button);
  BattleState.CursorBlink ^= 1;
  PutSprite(ViewX + mx, ViewY + my, Img(1082 + BattleState.CursorBlink));
}

}  // namespace

bool PointerWorld(int32_t& x, int32_t& y) {
  int16_t mx = 0, my = 0;
  if (!MouseGetPos(Mouse, mx, my)) return false;
  x = ViewX + mx;
  y = ViewY + my;
  return true;
}

void RenderBattleFrame(uint8_t pointer, uint8_t ap, uint8_t present, const THighlightSet& highlight) {
  Pace();
  const int32_t f = BattleState.BattleFrames % 4;
  BattleState.AnimPhase = uint8_t(f == 3 ? 1 : f);
  const int phase = BattleState.AnimPhase;
  PlaceCamera();
  DrawBattleMap();
  TBattleUnit* actor = Actor();
  int32_t tx = 0, ty = 0;
  if (BattleMap) {
    FloorSparkles();
    Wind();
    if (actor && actor->Mode == kModeChoosingMove)
      MoveRange(*actor, phase, pointer, tx, ty);
    else if (!actor)
      HeroPlacement(phase);
    ChooserHighlight();
    DrawUnits(ap, highlight);
  }
  DrawUnitTooltip();
  UpdateBattleEffects();
  actor = Actor();
  if (actor && BattleMap && actor->Mode == kModeChoosingMove && tx != 0) DrawPath(*actor, tx, ty, phase);
  if (actor) actor->DrawStatusPanel();
  ButtonAndPointer(pointer);
  if (present) FlipScreen();
  ++BattleState.BattleFrames;
}

void RenderFrame(uint8_t pointer, uint8_t ap, uint8_t present) {
  static const THighlightSet kNone;
  RenderBattleFrame(pointer, ap, present, kNone);
}

namespace {

// The rules' frames are this renderer's.
class TRendererScreen final : public TBattleScreen {
 public:
  void Frame(uint8_t pointer, uint8_t ap, uint8_t present) override { RenderFrame(pointer, ap, present); }
  void Present() override { FlipScreen(); }
};

TRendererScreen g_renderer_screen;
[[maybe_unused]] TBattleScreen* const kScreenBefore = SetBattleScreen(&g_renderer_screen);

}  // namespace

}  // namespace ost
