// The map editor inside the field mouse's pass (editor/map_editor.cpp).
#pragma once
#include "platform/point.h"

namespace ost {

// The editor's keys and buttons for the hovered cell C; InPlay is false over
// the palette strip.
void RunMapEditor(TPoint C, TPoint P, bool InPlay);

}  // namespace ost
