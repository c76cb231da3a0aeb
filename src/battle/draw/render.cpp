// One battle frame: pacing, camera, ground, floor-mark sparkles and wind, the
// acting hero's move range with its walk target and path, the chooser
// highlights, the units, the tooltip, the effects, the side panel, the
// end-turn button and the pointer.
#include <array>
#include <cmath>
#include <string>

#include "battle/rules/grid.h"
#include "battle/draw/camera.h"
#include "battle/draw/images.h"
#include "battle/draw/look.h"
#include "battle/draw/pointer.h"
#include "battle/draw/popups.h"
#include "battle/draw/render.h"
#include "battle/draw/unit_draw.h"
#include "draw/frame_parts.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "battle/rules/banks.h"
#include "battle/rules/flow.h"
#include "battle/rules/shown.h"
#include "battle/draw/shown.h"
#include "platform/time.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"
#include "shell/pixel_layer.h"
#include "shell/present.h"
#include "text/cp949.h"

namespace ost {

namespace {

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
    const uint32_t e = uint32_t(now / 10) - BattleLook.LastFrameTick;  // GetTick's ticks
    if (e >= kFrameTicks) break;
    plat::SleepMs((kFrameTicks - e) * 10 - uint32_t(now % 10));
  }
  BattleLook.LastFrameTick = GetTick();
}

void PlaceCamera() {
  int32_t fx, fy;
  if (const TBattleUnit* a = Actor()) {
    fx = a->AnchorX();
    fy = a->AnchorY();
  } else if (BattlePan().On) {
    fx = BattlePan().X;
    fy = BattlePan().Y;
  } else {
    fx = CellScreenX(BattleCursor().X, BattleCursor().Y);
    fy = CellScreenY(BattleCursor().X, BattleCursor().Y);
  }
  ViewX = fx - 320;
  ViewY = fy - 280;
}

void FloorSparkles() {
  for (int32_t y = 1; y <= kBattleGridSize; ++y)
    for (int32_t x = 1; x <= kBattleGridSize; ++x) {
      const uint8_t m = BattleMap->GetCell(kBattleLayerFloorMark, x, y);
      if (m < 1 || m > 11) continue;
      SpawnEffect(CellScreenX(x, y) + ViewRandom(20) - 10, CellScreenY(x, y) - 10, 1103, 5, 2, 0,
                  -3, 8, 4, kEffectAddTrail);
    }
}

void Wind() {
  if (BattleLook.WindFrames <= 0 || BattleLook.Frames % 4 != 0) return;
  const int32_t r = ViewRandom(3);
  for (int32_t i = 1; i <= kBattleGridSize; ++i) {
    int32_t x, y, dx, dy;
    uint16_t image;
    switch (BattleLook.WindDirection) {
      case 0: x = i; y = 9 - r; image = 1097; dx = 36; dy = -12; break;
      case 1: x = i; y = r + 1; image = 1097; dx = -36; dy = 12; break;
      case 2: x = 9 - r; y = i; image = 1095; dx = -36; dy = -12; break;
      default: x = r + 1; y = i; image = 1095; dx = 36; dy = 12; break;
    }
    SpawnEffect(CellScreenX(x, y), CellScreenY(x, y) - 10, image, 5, 2, dx, dy, 8, 2, kEffectAddTrail);
  }
  --BattleLook.WindFrames;
}

// The acting hero's move range; returns the walk target cell (x = 0: none).
void MoveRange(TBattleUnit& u, int phase, uint8_t pointer, int32_t& tx, int32_t& ty) {
  TBattleMap& map = *BattleMap;
  auto flood = [&] {
    map.ClearRange();
    map.FloodMoveRange(u.X, u.Y, u.TargetDX, u.TargetDY, u.MoveAllowance);
  };
  if (BattleOffset(u.Id).X == 0 && BattleOffset(u.Id).Y == 0) flood();
  if (u.Chanting || u.StanceCount != 0) return;
  // The cell under the pointer's tip takes the walk target while the pointer
  // chooses (it has moved since the walk step opened or since the last key).
  int32_t px = 0, py = 0, hx = 0, hy = 0;
  const bool mouse = pointer && PointerWorld(px, py) && BattlePointer.Chooses() &&
                     CellAtPoint(px, py, hx, hy);
  int hovers = 0;
  for (int32_t y = 1; y <= kBattleGridSize; ++y)
    for (int32_t x = 1; x <= kBattleGridSize; ++x) {
      if (mouse && x == hx && y == hy && map.GetCell(kBattleLayerMoveRange, x, y) != 0) {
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
    u.TargetDX = LookOf(u).KeyTargetDX;
    u.TargetDY = LookOf(u).KeyTargetDY;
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
      if (x == BattleCursor().X && y == BattleCursor().Y)
        GlowSpriteRed(TileX(x, y), TileY(x, y), Img(1084), 20 + 5 * phase);
      else
        AddSprite(TileX(x, y), TileY(x, y), Img(1084), 50 + 5 * phase);
    }
}

void ChooserHighlight() {
  if (BattleLook.HighlightMode == 1) {
    for (int32_t y = BattleLook.SelectY - 1; y <= BattleLook.SelectY + 1; ++y)
      for (int32_t x = BattleLook.SelectX - 1; x <= BattleLook.SelectX + 1; ++x)
        if (TBattleMap::OnGrid(x, y)) GlowSpriteRed(TileX(x, y), TileY(x, y), Img(RangeTile(x, y)), 20);
  } else if (BattleLook.HighlightMode == 2) {
    const TBattleUnit* a = Actor();
    if (!a) return;
    const int32_t r = BattleLook.CursorRange;
    for (int32_t y = 1; y <= kBattleGridSize; ++y)
      for (int32_t x = 1; x <= kBattleGridSize; ++x) {
        const int32_t dx = x - a->X, dy = y - a->Y;
        if (std::abs(dx) > r || std::abs(dy) > r || dx * dx + dy * dy > r * r) continue;
        if (x == BattleLook.CursorX && y == BattleLook.CursorY)
          GlowSpriteRed(TileX(x, y), TileY(x, y), Img(RangeTile(x, y)), 20);
        else
          AddSprite(TileX(x, y), TileY(x, y), Img(RangeTile(x, y)), 50);
      }
  } else if (BattleLook.HighlightMode == 3) {
    // The cells the strike would reach facing the way chosen.
    const int phase = BattleLook.AnimPhase;
    for (int32_t i = 0; i < BattleLook.ReachCount && i < int32_t(BattleLook.ReachCells.size()); ++i) {
      const TPoint c = BattleLook.ReachCells[size_t(i)];
      if (!TBattleMap::OnGrid(c.X, c.Y)) continue;
      AddSprite(TileX(c.X, c.Y), TileY(c.X, c.Y), Img(RangeTile(c.X, c.Y)), 50 + 5 * phase);
      GlowSpriteRed(TileX(c.X, c.Y), TileY(c.X, c.Y), Img(1085), 30);
    }
  }
}

void DrawUnits(uint8_t ap, THighlightSet highlight) {
  // The unit the chosen strike would hit is lit.
  if (BattleLook.ReachUnit > 0 && BattleLook.ReachUnit < int32_t(highlight.size()))
    highlight.set(size_t(BattleLook.ReachUnit));
  for (int32_t y = 1; y <= kBattleGridSize; ++y)
    for (int32_t x = 1; x <= kBattleGridSize; ++x) {
      const int32_t n = BattleMap->GetCell(kBattleLayerOccupancy, x, y);
      TBattleUnit* u = UnitAt(n);
      if (!u) continue;
      MoveAnimationOn(*u);
      if (n == CurrentActor)
        DrawUnit(*u, 1, ap, 0, false);
      else
        DrawUnit(*u, 0, ap, highlight[size_t(n)] ? 1 : 0, false);
    }
  // The labels over every picture.
  for (int32_t y = 1; y <= kBattleGridSize; ++y)
    for (int32_t x = 1; x <= kBattleGridSize; ++x)
      if (const int32_t n = BattleMap->GetCell(kBattleLayerOccupancy, x, y); const TBattleUnit* u = UnitAt(n))
        DrawUnitLabels(*u, n == CurrentActor ? 1 : 0, ap);
}

// The walk cost above the target cell, moved up or down past the actor's
// points label when it would run into it; returns the cost's box.
TScreenBox DrawPath(const TBattleUnit& u, int32_t tx, int32_t ty, int phase, const TScreenBox& points) {
  const std::string path = FindPathTo(u.X, u.Y, tx - u.X, ty - u.Y);
  if (path.empty()) return {};
  std::string cost(1, '-');
  cost += std::to_string(3 * path.size());
  cost += "Pts";
  const int32_t x = CellScreenX(tx, ty) - 22;
  int32_t y = CellScreenY(tx, ty) - 30;
  TScreenBox box = TextBox(x, y, cost);
  if (box.Meets(points, 1)) {
    const int32_t up = points.Y0 - 1 - box.Y1, down = points.Y1 + 1 - box.Y0;
    y += -up < down ? up : down;
    box = TextBox(x, y, cost);
  }
  DrawBattleText(x, y, cost, 1, 0xF333);
  int32_t cx = u.X, cy = u.Y;
  for (char c : path) {
    int d;
    switch (c) {
      case '6': d = 0; ++cy; break;
      case '2': d = 1; --cx; break;
      case '8': d = 2; ++cx; break;
      default: d = 3; --cy; break;
    }
    AddSprite(TileX(cx, cy), TileY(cx, cy), Img(1155 + d), 50 + 5 * phase);
  }
  return box;
}

// A hero's walk step with no cell to walk to but its own: the hero says so.
void NothingInReach(const TBattleUnit& u) {
  if (u.Id < 1 || u.Id > kMaxHeroes || u.Chanting || u.StanceCount != 0) return;
  if (BattleOffset(u.Id).X != 0 || BattleOffset(u.Id).Y != 0) return;
  for (int32_t y = 1; y <= kBattleGridSize; ++y)
    for (int32_t x = 1; x <= kBattleGridSize; ++x)
      if ((x != u.X || y != u.Y) && BattleMap->GetCell(kBattleLayerMoveRange, x, y) != 0) return;
  static const std::string kLine = Cp949FromUtf8("더 갈 수 있는 칸이 없다.");
  Say(u, kLine);
}

void EndTurnButton(uint8_t pointer) {
  const TSprite* button = Img(kEndTurnButton);
  if (!pointer) {
    PutSprite(ViewX + 10, ViewY + kEndTurnButtonY, button);
    return;
  }
  int16_t mx = 0, my = 0;
  if (!MouseGetPos(Mouse, mx, my)) return;
  const TBattleImage* b = BattleImages[kEndTurnButton].get();
  const bool over = b && mx < b->Width() && my > kEndTurnButtonY;
  if (over)
    ShadeSprite(ViewX + 10, ViewY + kEndTurnButtonY, button, 40);
  else
    PutSprite(ViewX + 10, ViewY + kEndTurnButtonY, button);
}

// What lies over everything of a frame, also over what a chooser draws after
// it: the tooltips, then the pointer.
struct TFrameTop {
  TTooltipUnits Tooltips{};
  int Pointer = 0;  // its image, 0: none
  int32_t PointerX = 0, PointerY = 0;

  void Draw() const {
    DrawTooltips(Tooltips);
    if (Pointer) PutSprite(PointerX, PointerY, Img(Pointer));
  }
};

// The pointer of a frame with the pointer flag: its picture blinks.
void TakePointer(TFrameTop& top) {
  int16_t mx = 0, my = 0;
  if (!MouseGetPos(Mouse, mx, my)) return;
  BattleLook.CursorBlink ^= 1;
  top.Pointer = 1082 + BattleLook.CursorBlink;
  top.PointerX = ViewX + mx;
  top.PointerY = ViewY + my;
}

}  // namespace

bool TScreenBox::OnScreen() const {
  return X0 >= ViewX && Y0 >= ViewY && X1 <= ViewX + ScreenWidth && Y1 <= ViewY + ScreenHeight;
}

TScreenBox TextBox(int32_t x, int32_t y, const std::string& text) {
  return TScreenBox{x - 2, y - 2, x + 8 * int32_t(text.size()) + 2, y + 18};
}

bool PointerWorld(int32_t& x, int32_t& y) {
  int16_t mx = 0, my = 0;
  if (!MouseGetPos(Mouse, mx, my)) return false;
  x = ViewX + mx;
  y = ViewY + my;
  return true;
}

void RenderBattleFrame(uint8_t pointer, uint8_t ap, uint8_t present, const THighlightSet& highlight) {
  OverlayNextPresent(nullptr);  // a frame not shown leaves nothing for this one
  Pace();
  const int32_t f = BattleLook.Frames % 4;
  BattleLook.AnimPhase = uint8_t(f == 3 ? 1 : f);
  const int phase = BattleLook.AnimPhase;
  PlaceCamera();
  DrawBattleMap();
  TBattleUnit* actor = Actor();
  int32_t tx = 0, ty = 0;
  uint8_t panel_under = 0;
  if (BattleMap) {
    FloorSparkles();
    Wind();
    if (actor && actor->Mode == kModeChoosingMove)
      MoveRange(*actor, phase, pointer, tx, ty);
    else if (!actor)
      HeroPlacement(phase);
    ChooserHighlight();
    // Panel pictures with a unit behind them go under the units.
    if (actor) panel_under = DrawPanelPicturesUnderUnits(*actor);
    DrawUnits(ap, highlight);
  }
  TFrameTop top;
  top.Tooltips = TooltipUnits();
  UpdateBattleEffects();
  actor = Actor();
  FrameLabels = {};
  if (actor && ap && actor->Mode != kModeIdle && !actor->Dead) {
    int32_t nx, px, y;
    FrameLabels[0] = PointsLabelBox(*actor, nx, px, y);
  }
  if (actor && BattleMap && actor->Mode == kModeChoosingMove && tx != 0)
    FrameLabels[1] = DrawPath(*actor, tx, ty, phase, FrameLabels[0]);
  if (actor) DrawStatusPanel(*actor, panel_under);
  if (actor && BattleMap && actor->Mode == kModeChoosingMove) NothingInReach(*actor);
  EndTurnButton(pointer);
  if (pointer) TakePointer(top);
  // A loop that draws over the frame before showing it gets the top drawn
  // over its pictures at its present.
  if (pointer && !present)
    OverlayNextPresent([top] { top.Draw(); });
  else
    top.Draw();
  if (present) FlipScreen();
  ++BattleLook.Frames;
}

void RenderFrame(uint8_t pointer, uint8_t ap, uint8_t present) {
  static const THighlightSet kNone;
  RenderBattleFrame(pointer, ap, present, kNone);
}

namespace {

// The rules read the pictures of a unit kind and ask after them through
// the drawing's banks.
class TRendererBanks final : public TBattleBanks {
 public:
  bool LoadKindImages(uint8_t kind) override { return ost::LoadKindImages(kind); }
  bool ImageBankRead(uint16_t first) override { return ost::ImageBankRead(first); }
  bool HasImage(int32_t n) override { return BattleSpriteOf(n) != nullptr; }
};

TRendererBanks g_renderer_banks;
[[maybe_unused]] TBattleBanks* const kBanksBefore = SetBattleBanks(&g_renderer_banks);

}  // namespace

TBattleBanks* RendererBanks() { return &g_renderer_banks; }

}  // namespace ost
