// The battle's text helper.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/point.h"

namespace ost {

// A line of text at a screen point; the colour is RGB565.
void DrawBattleText(int32_t x, int32_t y, const std::string& text, uint8_t outline,
                    uint16_t colour);
// While set, every DrawBattleText call is added here (what a frame's texts
// are and where they stand, for measuring them). Frame is the battle's frame
// counter as the text was drawn: the texts a loop draws over a frame carry
// the number of the frame that follows.
struct TBattleTextDrawn {
  int32_t X, Y;
  std::string Text;
  uint16_t Colour;
  int32_t Frame;
};
inline std::vector<TBattleTextDrawn>* BattleTextLog = nullptr;
// RGB565 to the text interface's 0x00BBGGRR.
uint32_t BattleTextColour(uint16_t rgb565);

}  // namespace ost
