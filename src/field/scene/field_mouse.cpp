// The field mouse's pass of a frame: the pointer, click-to-walk or the map
// editor, then the highlight and the pointer drawn.
#include "field/scene/field_mouse.h"

#include "field/draw/mouse_draw.h"
#include "field/editor/map_editor.h"
#include "field/input/mouse.h"
#include "field/world/game_system.h"
#include "shell/basic.h"
#include "shell/keyboard.h"
#include "shell/options.h"
#include "shell/pixel_layer.h"

namespace ost {

namespace {
enum : int { kVkLeftClick = 1, kVkRightButton = 2, kVkEsc = 27 };
}  // namespace

// Steps 1 to 6 of the pass, then the drawing.
void FieldMouse() {
  TGameSystem& g = GameSystem;
  g.PointerPhase ^= 1;
  const TPointerSpot s = PointerSpot();
  GatePointer(s);
  const bool editor = Options.EditorMode != 0;
  const int strip = g.EditMode == 3 ? 56 : 140;
  const bool in_play = !editor || !g.PaletteShown || s.Box.Y < ScreenHeight - strip;
  const bool on_screen = s.P.X >= 0 && s.P.X < ScreenWidth && s.P.Y >= 0 && s.P.Y < ScreenHeight &&
                         g.TalkActive == 0;
  if (!editor) {
    if (Basic.LastKey == kVkLeftClick && on_screen) {
      KeyHeld(kVkEsc);
      KeyHeld(kVkRightButton);
      ClickToWalk(s.Cell, s.P, s.Box);
    }
  } else {
    RunMapEditor(s.Cell, s.P, in_play);
  }
  DrawFieldPointer(s, in_play);
}

// The field's drawing pass calls the mouse by this name.
void RunFieldMouse() { FieldMouse(); }

}  // namespace ost
