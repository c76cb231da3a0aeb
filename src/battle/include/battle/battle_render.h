// Drawing one battle frame (pointer flag: the mouse pointer and the end-turn
// button; AP flag: the actor's action points; present flag: FlipScreen at the
// end). Every animation, pan and chooser of the battle draws through it, at
// most one frame per 10 ticks.
#pragma once
#include <cstdint>

namespace ost {

void RenderFrame(uint8_t pointer, uint8_t ap, uint8_t present);

}  // namespace ost
