// The field mouse's drawing: the highlight of the hovered cell (floating at
// the top of a raised stack, the ground mark at its base; the editor's
// layer highlight) and the pointer.
#include "field/draw/mouse_draw.h"

#include "field/draw/render.h"
#include "field/world/game_system.h"
#include "field/world/map.h"
#include "field/world/tile_table.h"
#include "field/people/person.h"
#include "shell/basic.h"
#include "shell/options.h"
#include "shell/pixel_layer.h"
#include "text/cp949.h"
#include "text/win_han.h"

namespace ost {

namespace {

constexpr int kPointerSheet = 3;
constexpr plat::Rect kArrow{0, 371, 53, 390};
constexpr plat::Rect kHighlight{36, 391, 100, 414};
constexpr plat::Rect kGroundMark{100, 391, 164, 414};
constexpr plat::Rect kLayerHighlight{36, 414, 100, 437};
constexpr uint16_t kCoordinateColour = (31 << 11) | (25 << 5) | 12;  // RGB(255, 100, 100)

plat::Rect SmallPointer(int phase) { return plat::Rect{18 * phase, 391, 18 * phase + 18, 409}; }

void Piece(int x, int y, const plat::Rect& r, uint8_t align) {
  BltRect(x, y, kPointerSheet, r, align);
}

}  // namespace

std::string EditorCoordinateText(TPoint C) {
  return Cp949FromUtf8("좌표 <") + std::to_string(C.X) + "," + std::to_string(C.Y) + ">";
}

void DrawFieldPointer(const TPointerSpot& s, bool in_play) {
  TGameSystem& g = GameSystem;
  const TMap& map = g.Map;
  const TPoint c = s.Cell;
  if (Options.EditorMode && map.OnMap(c.X, c.Y)) {
    Basic.LockBackBuffer();
    DrawTextRGB565(0, 100, EditorCoordinateText(c), kCoordinateColour, 1);
  }
  Basic.UnlockBackBuffer();
  const int x = s.Box.X - s.Scroll.X, y = s.Box.Y - s.Scroll.Y;
  const bool talk = g.TalkActive != 0;
  // Only a cell the picture shows is highlighted (on the map, and in a room
  // only the room's cells), and not under a pointer left lying while the
  // view followed the hero.
  const int floor = map.GetCell(kLayerFloor, c.X, c.Y);
  const TPerson* hero = g.Person(g.ControlledId);
  const bool in_room = hero && map.GetCell(kLayerFloor, hero->X, hero->Y) >= kFirstIndoorFloor;
  const bool shown = Options.EditorMode ||
                     (map.OnMap(c.X, c.Y) && floor != 0 &&
                      (!in_room || (floor >= kFirstIndoorFloor && map.GetCell(kLayerRoomMask, c.X, c.Y) != 0)));
  if (in_play && !talk && shown && (Options.EditorMode || !g.PointerResting)) {
    const int layer = Options.EditorMode ? g.EditLayer : 0;
    if (layer == 0) {
      const int level = map.GetCell(kLayerLevel, c.X, c.Y);
      if (level == 0) {
        Piece(x, y, kHighlight, 1);
      } else {
        const int t = TileHeight(map.GetCell(kLayerFloor, c.X, c.Y));
        Piece(x, y, kGroundMark, 1);
        Piece(x, y - (t * (level + 1) - 5), kHighlight, 1);
      }
    } else {
      const int value = map.GetCell(layer == 1 ? kLayerObject : kLayerOverlay, c.X, c.Y);
      Piece(x, y, kLayerHighlight, 1);
      Piece(x, y - 104 * layer, value == 0 ? kGroundMark : kHighlight, 1);
    }
  }
  // The editor's palette strip: the ten brushes on offer, 64 pixels apart.
  if (Options.EditorMode && g.PaletteShown)
    for (int k = 0; k < 10; ++k) DrawTile(64 * k + 32, ScreenHeight - 8, g.PalettePage + k, 0);
  const int px = s.P.X - s.Scroll.X, py = s.P.Y - s.Scroll.Y;
  if (in_play && !talk)
    Piece(px, py, kArrow, 2);
  else
    Piece(px, py, SmallPointer(g.PointerPhase & 1), 1);
}

}  // namespace ost
