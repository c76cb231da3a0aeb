// The map editor inside the field mouse's pass: brushes, levels, layers,
// the palette, selections with copy and paste, and event bits. Keys marked
// "pressed" act once per press, the others while held.
#include <algorithm>

#include "field/editor/map_editor.h"

#include "field/editor/map_edit.h"
#include "field/world/game_system.h"
#include "field/world/map.h"
#include "platform/files.h"
#include "shell/basic.h"
#include "shell/keyboard.h"
#include "shell/options.h"

namespace ost {

namespace {

// The values are Windows virtual-key codes, in which the mouse buttons are numbered like keys, so
// Held serves both. Ranges are reached by offset: kVkF1 + 2 is F3, kVkDigit0 + d the digit d.
enum : int {
  kVkLeft = 1, kVkRight = 2, kVkCtrl = 17, kVkAlt = 18, kVkInsert = 45, kVkDelete = 46,
  kVkDigit0 = 48, kVkPad2 = 98, kVkPad4 = 100, kVkPad6 = 102, kVkPad8 = 104,
  kVkMultiply = 106, kVkAdd = 107, kVkSubtract = 109, kVkDivide = 111, kVkF1 = 112, kVkF8 = 119,
  kVkGrave = 192,
};
constexpr int kLastPalettePage = 267;
constexpr uint8_t kEditorMark = 0x80;

bool Pressed(int vk) { return (KeyHeld(vk) & 1) != 0; }
bool Held(int vk) { return (KeyHeld(vk) & 0x8000) != 0; }

uint8_t LayerOf(int edit_layer) {
  return edit_layer == 1 ? kLayerObject : edit_layer == 2 ? kLayerOverlay : kLayerFloor;
}

// Clears the one bit over the whole map; the lower seven attribute bits stay.
void ClearMarks(TMap& map) {
  for (TMapCell& c : map.Cells) c.Attributes = uint8_t(c.Attributes & ~kEditorMark);
}

void Mark(TMap& map, int x, int y) {
  if (map.OnMap(x, y))
    map.SetCell(kLayerAttributes, x, y, int16_t(map.GetCell(kLayerAttributes, x, y) | kEditorMark));
}

// A left click stores -1 as the far corner, and the right click that closes the selection replaces
// it with map coordinates.
bool SelectionDone(const plat::Rect& r) { return r.right >= 0 && r.bottom >= 0; }

// + and -: a hill, the selection's levels, or the cell's level.
void ChangeLevel(TGameSystem& g, TPoint C, int d) {
  TMap& map = g.Map;
  if (g.EditMode == 2) {
    // The peak is the cell's level plus d, and the cells around it are overwritten, not raised:
    // from level 3, + writes 4 here, 3 on the four neighbours, down to 0 at distance 4. A peak
    // below 0 changes nothing.
    Paint(map, plat::Rect{C.X, C.Y, C.X, C.Y}, -1, map.GetCell(kLayerLevel, C.X, C.Y) + d, 2);
  } else if (g.EditMode == 1) {
    const plat::Rect& r = g.Selection;
    if (r.right <= 0 || r.bottom <= 0) return;
    for (int y = std::max(r.top, 0); y <= std::min(r.bottom, map.Height() - 1); ++y)
      for (int x = std::max(r.left, 0); x <= std::min(r.right, map.Width() - 1); ++x)
        map.SetCell(kLayerLevel, x, y, int16_t(map.GetCell(kLayerLevel, x, y) + d));
  } else {
    if (!map.OnMap(C.X, C.Y)) return;
    map.SetCell(kLayerLevel, C.X, C.Y, int16_t(map.GetCell(kLayerLevel, C.X, C.Y) + d));
    g.Brush = map.GetCell(kLayerFloor, C.X, C.Y);
    g.BrushLevel = map.GetCell(kLayerLevel, C.X, C.Y);
  }
}

void Keys(TGameSystem& g, TPoint C) {
  TMap& map = g.Map;
  if (Basic.LastKey == kVkAdd) ChangeLevel(g, C, 1);
  if (Basic.LastKey == kVkSubtract) ChangeLevel(g, C, -1);
  if (Pressed(kVkMultiply)) g.EditLayer = std::min(g.EditLayer + 1, 2);
  if (Pressed(kVkDivide)) g.EditLayer = std::max(g.EditLayer - 1, 0);
  if (Pressed(kVkPad6)) g.PalettePage += 1;
  if (Pressed(kVkPad4)) g.PalettePage -= 1;
  if (Pressed(kVkPad8)) g.PalettePage += 10;
  if (Pressed(kVkPad2)) g.PalettePage -= 10;
  // One clamp after all four steps: page 265 plus 10 ends at 267.
  g.PalettePage = std::clamp(g.PalettePage, 0, kLastPalettePage);
  if (Pressed(kVkInsert)) g.PaletteShown ^= 1;
  if (Pressed(kVkDelete)) {
    // Tool numbers depend on the mode (4 to 10 in mode 3, 0 to 3 otherwise), so a change of mode
    // resets the tool.
    g.EditMode = (g.EditMode + 1) % 4;
    Options.EditorTool = 0;
  }
  if (g.EditMode == 1) {
    if (Pressed(kVkF1 + 1) && SelectionDone(g.Selection)) CopyBlock(map, g.Selection);
    // Only the top-left corner is used, so an open selection will do: copy, left-click elsewhere,
    // then F3 pastes there.
    if (Pressed(kVkF1 + 2)) PasteBlock(map, TPoint{g.Selection.left, g.Selection.top});
  } else {
    const int tools = g.EditMode == 3 ? 7 : 4;
    for (int k = 0; k < tools; ++k)
      if (Pressed(kVkF1 + k)) Options.EditorTool = uint8_t(g.EditMode == 3 ? 4 + k : k);
  }
  // F8 writes the map being edited back to its file (the game's map writer).
  // A failed write leaves the file as it was and says so; the edits stay in
  // play, so F8 can be tried again.
  if (Pressed(kVkF8) && !map.FileName.empty()) {
    try {
      map.Save(map.FileName);
    } catch (const plat::InOutError& e) {
      Basic.AppException(e);
    }
  }
  if (Pressed(kVkGrave) && map.OnMap(C.X, C.Y)) {
    map.SetCell(LayerOf(g.EditLayer), C.X, C.Y, 0);
    g.Brush = 0;
  }
}

void Buttons(TGameSystem& g, TPoint C, TPoint P, bool in_play) {
  TMap& map = g.Map;
  const uint8_t layer = LayerOf(g.EditLayer);
  if (Held(kVkLeft)) {
    if (!in_play) {
      // The strip shows ten tiles of 64 pixels: on page 20, x = 200 gives k = 3 and brush 23.
      const int k = P.X / 64;
      if (k >= 0 && k < 10) {
        g.Brush = g.PalettePage + k;
        g.BrushLevel = 0;
      }
    } else if (g.EditMode == 0 && map.OnMap(C.X, C.Y)) {
      if (Held(kVkAlt) && g.EditLayer == 0) {
        // While the button stays down this runs on each pass, but once the cell has the brush's
        // floor, FloodFill returns at once.
        Paint(map, plat::Rect{C.X, C.Y, C.X, C.Y}, g.Brush, g.BrushLevel, 0);
      } else {
        map.SetCell(layer, C.X, C.Y, int16_t(g.Brush));
        if (Held(kVkCtrl) && g.EditLayer == 0) map.SetCell(kLayerLevel, C.X, C.Y, int16_t(g.BrushLevel));
      }
    } else if (g.EditMode == 1 && map.OnMap(C.X, C.Y)) {
      ClearMarks(map);
      g.Selection = plat::Rect{C.X, C.Y, -1, -1};
      Mark(map, C.X, C.Y);
    }
  }
  if (Held(kVkRight) && in_play && map.OnMap(C.X, C.Y)) {
    if (g.EditMode == 0) {
      g.Brush = map.GetCell(layer, C.X, C.Y);
      g.BrushLevel = map.GetCell(kLayerLevel, C.X, C.Y);
      g.PalettePage = std::clamp(g.Brush, 0, kLastPalettePage);
    } else if (g.EditMode == 1 && g.Selection.right < 0) {
      plat::Rect& r = g.Selection;
      // Until here left and top hold the first click. Anchor (7, 3) and click (4, 9) give (4, 3,
      // 7, 9).
      r = plat::Rect{std::min(r.left, C.X), std::min(r.top, C.Y), std::max(r.left, C.X), std::max(r.top, C.Y)};
      for (int x = r.left; x <= r.right; ++x) Mark(map, x, r.top), Mark(map, x, r.bottom);
      for (int y = r.top; y <= r.bottom; ++y) Mark(map, r.left, y), Mark(map, r.right, y);
    }
  }
}

void Digits(TGameSystem& g, TPoint C) {
  TMap& map = g.Map;
  if (!map.OnMap(C.X, C.Y)) return;
  for (int d = 0; d <= 9; ++d) {
    if (g.EditMode <= 2) {
      if (!Held(kVkDigit0 + d)) continue;
      // Keys follow the keyboard row: on page 20, key 1 picks tile 20 and key 0 tile 29.
      g.Brush = g.PalettePage + (d + 9) % 10;
      g.BrushLevel = map.GetCell(kLayerLevel, C.X, C.Y);
      map.SetCell(LayerOf(g.EditLayer), C.X, C.Y, int16_t(g.Brush));
      continue;
    }
    // Event bits: 0 to 3 set the kind while held; 4 to 9 flip a bit once
    // per press (flipping while held would blink it every frame).
    int a = map.GetCell(kLayerAttributes, C.X, C.Y);
    // With attributes 0x0D, key 2 replaces the low two bits and gives 0x0E; key 5 then flips bit 3
    // and gives 0x06.
    if (d <= 3 && Held(kVkDigit0 + d))
      a = (a & ~3) | d;
    else if (d >= 4 && Pressed(kVkDigit0 + d))
      a ^= 1 << (d - 2);
    else
      continue;
    map.SetCell(kLayerAttributes, C.X, C.Y, int16_t(a & 0xFF));
  }
}

}  // namespace

// Keys runs first, so a new mode, layer or page already applies to this pass's click. Digits
// writes to C, so it is skipped over the palette strip.
void RunMapEditor(TPoint C, TPoint P, bool InPlay) {
  TGameSystem& g = GameSystem;
  if (g.Map.Cells.empty()) return;
  Keys(g, C);
  Buttons(g, C, P, InPlay);
  if (InPlay) Digits(g, C);
}

}  // namespace ost
