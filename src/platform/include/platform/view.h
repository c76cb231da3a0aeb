// The screen's size, the camera's offset and the battle grid's origin on the
// screen: the numbers every positioned routine and the grid's projection
// place by. They lie below every layer that places by them (the pixel
// layer puts them back as the program starts them, the options change the
// size); defined in platform/view.cpp.
#pragma once
#include <cstdint>

namespace ost {

extern int16_t ScreenWidth;    // 640
extern int16_t ScreenHeight;   // 480
extern int32_t ViewX;          // camera offset subtracted by every positioned routine
extern int32_t ViewY;
extern int16_t BattleOriginX;  // 320
extern int16_t BattleOriginY;  // 240
extern double FramesPerSecond; // 20 at start

}  // namespace ost
