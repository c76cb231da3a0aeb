// TGraphicBox: a list menu of up to 20 items in 8 x 16 text cells over a
// shaded panel with a frame (style 2: an opaque one). Items, Enabled are numbered from 1 (slot 0 unused).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "text/win_han.h"

namespace ost {

inline constexpr int kGraphicBoxItems = 20;
inline constexpr uint16_t kGraphicBoxFrame = 0xC4A6;  // RGB565
inline constexpr uint16_t kGraphicBoxPanel = 0x41CF;  // RGB565 (64, 56, 120), under style 2's shade

struct TGraphicBox {
  uint8_t Left = 0;    // text columns
  uint8_t Top = 0;     // text rows
  uint8_t Right = 0;   // Left + width
  uint8_t Bottom = 0;  // Top + Count + 1
  int32_t Count = 0;
  TColor SelectedColour = 0;
  TColor ItemColour = 0;
  std::array<std::string, kGraphicBoxItems + 1> Items{};  // empty text: a separator
  std::array<bool, kGraphicBoxItems + 1> Enabled{};
  int32_t Selected = 1;
  int32_t Style = 1;

  // A count above 20 keeps 20 items. normal, flag and spare have no effect.
  void Init(uint8_t left, uint8_t width, uint8_t top, TColor selected, TColor normal,
            TColor item, uint8_t count, uint8_t flag, int spare);
  void Done();
  void SetStyle(int style);
  void SetItem(uint8_t i, const std::string& text);  // 1..20, else nothing
  void Draw();  // into the locked back buffer; clipped to the screen
  // The item under the mouse, 0 for none: the hit area of item i is its text
  // row, Top + i, from one column left of the box to the end of its text.
  int ItemAtMouse();
};

}  // namespace ost
