// The game's screen geometry (platform/view.h), as the program starts it;
// the pixel layer puts it back and the options change it.
#include "platform/view.h"

namespace ost {

int16_t ScreenWidth = 640;
int16_t ScreenHeight = 480;
int32_t ViewX = 0;
int32_t ViewY = 0;
int16_t BattleOriginX = 320;
int16_t BattleOriginY = 240;
double FramesPerSecond = 20.0;

}  // namespace ost
