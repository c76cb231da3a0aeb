// The field mouse's pass of a frame (scene/field_mouse.cpp): where the
// pointer is (field/input/mouse.h), click-to-walk or the map editor (only
// with the editor option), then the highlight and the pointer drawn.
#pragma once

namespace ost {

// One pass: pointer, click-to-walk or editor, highlight and pointer drawing.
void FieldMouse();
// The same pass as the field scene runs it, once per frame with the pointer.
void RunFieldMouse();

}  // namespace ost
