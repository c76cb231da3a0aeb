// The field mouse: where the pointer points and click-to-walk on the 30 x 30
// window around the controlled person. The pass of a frame that also runs
// the map editor and draws the pointer is the scene's
// (field/scene/field_mouse.h).
#pragma once
#include "platform/point.h"

namespace ost {

constexpr int kWalkWindow = 30;  // the walk grid's side; the person at (15, 15)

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

// The pointer's gate against the view: once the view moves (the hero walks
// on) under a pointer the player has not moved, the pointer rests and shows
// nothing until it moves (TGameSystem::PointerResting).
void GatePointer(const TPointerSpot& s);
// The gate as the field starts: a pointer the scene before put (on the
// title's menu item, for the battle) rests until the player moves it.
void StartPointerGate();

}  // namespace ost
