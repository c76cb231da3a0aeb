// The map editor's brushes and block copy (editor/map_edit.cpp).
#pragma once
#include <cstdint>

#include "field/world/map.h"
#include "platform/types.h"
#include "platform/point.h"

namespace ost {

// R holds the corners (x1, y1) = (left, top) and (x2, y2) = (right, bottom),
// both inclusive. Kind 0 flood-fills from (left, top), 1 fills the
// rectangle, 2 raises a hill at (left, top), 3 marks the room around it
// (TMap::MarkRoom); a negative Floor or Level leaves that layer.
void Paint(TMap& Map, const plat::Rect& R, int Floor, int Level, uint8_t Kind);
void CopyBlock(TMap& Map, const plat::Rect& R);
void PasteBlock(TMap& Map, TPoint P);

}  // namespace ost
