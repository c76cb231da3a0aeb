// The field mouse's drawing (draw/mouse_draw.cpp).
#pragma once
#include <string>

#include "field/input/mouse.h"
#include "platform/point.h"

namespace ost {

// Steps 7 to 9 of the mouse's pass: the highlight of the hovered cell and the
// pointer (the small one over the palette strip and during a talk).
void DrawFieldPointer(const TPointerSpot& Spot, bool InPlay);

// "좌표 <x,y>" (code page 949), the hovered cell's line in the editor.
std::string EditorCoordinateText(TPoint C);

}  // namespace ost
