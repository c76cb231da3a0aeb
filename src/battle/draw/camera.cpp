// The battle's text helper.
#include "battle/draw/camera.h"

#include "battle/rules/grid.h"
#include "battle/rules/turn.h"
#include "battle/draw/images.h"
#include "battle/draw/look.h"
#include "battle/draw/render.h"
#include "battle/rules/state.h"
#include "shell/keyboard.h"
#include "shell/pixel_layer.h"
#include "shell/present.h"
#include "text/win_han.h"

namespace ost {

// Battle text takes its colours as 5-6-5 words and draws them as 8-bit channels with red lowest;
// the shifts leave the low bits zero, so 0xFFFF becomes 0xF8FCF8.
uint32_t BattleTextColour(uint16_t c) {
  const uint32_t r = uint32_t(c >> 11) << 3;
  const uint32_t g = uint32_t((c >> 5) & 63) << 2;
  const uint32_t b = uint32_t(c & 31) << 3;
  return r | (g << 8) | (b << 16);
}

void DrawBattleText(int32_t x, int32_t y, const std::string& text, uint8_t outline,
                    uint16_t colour) {
  // When a log is attached it gets the 16-bit colour as passed in, not the converted one, with the
  // frame count.
  if (BattleTextLog) BattleTextLog->push_back(TBattleTextDrawn{x, y, text, colour, BattleLook.Frames});
  HanSetWansung(1);
  DrawCachedText(x, y, text, BattleTextColour(colour), outline);
}

}  // namespace ost
