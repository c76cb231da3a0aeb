// Basic types shared by the platform layer and the game.
#pragma once
#include <cstdint>

namespace plat {

// A rectangle given by its left/top corner and its exclusive right/bottom edge.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
};

// Result codes of display calls. The values match the ones the game's result
// check was written against, so the shell can compare them directly.
using DisplayResult = uint32_t;
constexpr DisplayResult kDisplayOk = 0;
constexpr DisplayResult kSurfaceLost = 0x887601C2u;
constexpr DisplayResult kWasStillDrawing = 0x8876021Cu;
constexpr DisplayResult kDisplayGenericError = 0x80004005u;
constexpr DisplayResult kInvalidParams = 0x80070057u;

}  // namespace plat
