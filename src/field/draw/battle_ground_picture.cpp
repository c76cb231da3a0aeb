// The picture of the 9 x 9 field cells the battle draws its grid on, made
// with "Map.Inf" beside it.
#include <exception>

#include "common/battle_setup.h"
#include "field/draw/render.h"
#include "field/world/game_system.h"
#include "field/world/map.h"
#include "field/world/tile_table.h"
#include "shell/basic.h"
#include "shell/pixel_layer.h"

namespace ost {

namespace {

constexpr int kGroundRadius = 4;  // the grid is the cells within 4 of the centre
constexpr int kAnchorX = 320, kAnchorY = 252;

// Small objects (150..156) sit on the floor; the others stand a storey up.
bool IsLowObject(int object) { return object >= 150 && object <= 156; }

}  // namespace

void MakeBattleGround(int X, int Y) {
  const TMap& Map = GameSystem.Map;
  // The picture: rows from the back, and within a row the columns from the
  // right, so that nearer pieces cover farther ones. Objects and overlays
  // are single bytes here.
  for (int dy = -kGroundRadius; dy <= kGroundRadius; ++dy)
    for (int dx = kGroundRadius; dx >= -kGroundRadius; --dx) {
      const int cx = X + dx, cy = Y + dy;
      const int ax = kAnchorX + (dx + dy) * 32, ay = kAnchorY + (dy - dx) * 12;
      const bool on = Map.OnMap(cx, cy);
      const int floor = on ? Map.GetCell(kLayerFloor, cx, cy) : 0;
      const int level = on ? Map.GetCell(kLayerLevel, cx, cy) : 0;
      const int t = TileHeight(floor);
      for (int k = 0; k <= level; ++k) DrawTile(ax, ay - t * k, floor, 0);
      const int object = on ? uint8_t(Map.GetCell(kLayerObject, cx, cy)) : 0;
      const int overlay = on ? uint8_t(Map.GetCell(kLayerOverlay, cx, cy)) : 0;
      if (object > 0) DrawTile(ax, ay - level * t - (IsLowObject(object) ? 7 : 104), object, 0);
      if (overlay > 0) DrawTile(ax, ay - level * t - 208, overlay, 0);
    }
  try {
    WriteMapInf(BattleGroundHeights(Map, X, Y));
  } catch (const std::exception& e) {
    Basic.AppException(e);  // the battle is fought on the ground kept
  }
}

void SnapshotBattleGround(int X, int Y) {
  const bool was_locked = Basic.BackLocked != 0;
  if (was_locked) Basic.UnlockBackBuffer();
  if (Basic.BackBuffer) ClearSurface(Basic.BackBuffer);
  MakeBattleGround(X, Y);
  const SurfacePtr back = Basic.BackBuffer, picture = Basic.PictureB();
  if (back && picture) {
    const plat::Rect whole{0, 0, ScreenWidth, ScreenHeight};
    Basic.RetryDD([&] { return plat::FastCopy(*picture, 0, 0, *back, whole, false); });
  }
  if (was_locked) Basic.LockBackBuffer();
}

}  // namespace ost
