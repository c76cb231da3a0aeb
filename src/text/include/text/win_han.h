// The text interface over the one text renderer, and the list menu.
// (Declarations the shell needs; the text library owns and completes this.)
#pragma once
#include <cstdint>
#include <string>

namespace ost {

using TPutPixelProc = void (*)(int x, int y, uint32_t colour);
using TColor = uint32_t;  // 0x00BBGGRR

void HanInit(TPutPixelProc put_pixel);
void HanDone();
void HanTextOut(int x, int y, const std::string& text, TColor colour, uint8_t outline);
void HanWriteAt(int col, int row, const std::string& text, TColor colour, TColor ignored,
                uint8_t outline);
void HanSetWansung(uint8_t on);
void HanSetGradient(uint8_t mode);
void HanSelectFont(uint8_t n);

}  // namespace ost
