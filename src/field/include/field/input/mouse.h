// The field mouse: the pointer, the highlight of the cell under it,
// click-to-walk on the 30 x 30 window around the controlled person, and the
// map editor (only with the editor option).
#pragma once
#include <string>

#include "shell/point.h"

namespace ost {

constexpr int kWalkWindow = 30;  // the walk grid's side; the person at (15, 15)

// One pass: pointer, click-to-walk or editor, highlight and pointer drawing.
void FieldMouse();
// The same pass as the field scene runs it, once per frame with the pointer.
void RunFieldMouse();

// Where the pointer points this pass, in screen pixels before the scroll
// offset, and the cell under it with the top-left of its diamond box.
struct TPointerSpot {
  TPoint P;      // the pointer
  TPoint Scroll; // the controlled person's scroll offset while it walks a clicked path
  TPoint Cell;   // the hovered cell
  TPoint Box;    // the cell's diamond box, top-left
};
TPointerSpot PointerSpot();

// The click-to-walk of a left click at P on cell C (box Q): a path found on
// the window around the controlled person; true when a walk was started. A
// cell outside the window, the person's own cell or an unreachable one
// starts nothing.
bool ClickToWalk(TPoint C, TPoint P, TPoint Q);

// The editor's keys and buttons for the hovered cell C; InPlay is false over
// the palette strip.
void RunMapEditor(TPoint C, TPoint P, bool InPlay);

// Steps 7 to 9: the highlight of the hovered cell and the pointer (the
// small one over the palette strip and during a talk).
void DrawFieldPointer(const TPointerSpot& Spot, bool InPlay);

// "좌표 <x,y>" (code page 949), the hovered cell's line in the editor.
std::string EditorCoordinateText(TPoint C);

}  // namespace ost
