// The talk window as the field scene runs it: drawn in a frame of a talk, and
// its input read (when the talk ends its mode becomes 0).
#pragma once

namespace ost {

void DrawTalkWindow();
void ReadTalkInput();

}  // namespace ost
