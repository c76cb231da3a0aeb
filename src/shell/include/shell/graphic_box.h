// TGraphicBox: a list menu of up to 20 items over a shaded panel with a
// frame (style 2: an opaque one). Items, Enabled are numbered from 1 (slot 0
// unused). Its edges stand on 8 x 16 text cells; its items stand in rows of
// their own, kGraphicBoxRow pixels apart, so that no two rows' letters touch,
// and the chosen item stands on a bar of its own.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "text/win_han.h"

namespace ost {

inline constexpr int kGraphicBoxItems = 20;
inline constexpr int kGraphicBoxRow = 20;  // pixels from one item's row to the next
inline constexpr uint16_t kGraphicBoxFrame = 0xC4A6;  // RGB565
inline constexpr uint16_t kGraphicBoxPanel = 0x41CF;  // RGB565 (64, 56, 120), under style 2's shade

// The bar a list's chosen row stands on, in colour: from x0 to x1 (world
// coordinates), over the 16 rows of its text from y and a row above and
// below them. Every list the player chooses from draws its chosen row so.
void DrawChosenBar(int x0, int x1, int y, TColor colour);

struct TGraphicBox {
  uint8_t Left = 0;    // text columns
  uint8_t Top = 0;     // text rows
  uint8_t Right = 0;   // Left + width
  uint8_t Bottom = 0;  // the text row of the frame's bottom line
  int32_t Count = 0;
  TColor SelectedColour = 0;  // the chosen item's bar
  TColor NormalColour = 0;    // the chosen item's text, on its bar
  TColor ItemColour = 0;      // every other item's text
  std::array<std::string, kGraphicBoxItems + 1> Items{};  // empty text: a separator
  std::array<bool, kGraphicBoxItems + 1> Enabled{};
  int32_t Selected = 1;
  int32_t Style = 1;

  // A count above 20 keeps 20 items. flag and spare have no effect.
  void Init(uint8_t left, uint8_t width, uint8_t top, TColor selected, TColor normal,
            TColor item, uint8_t count, uint8_t flag, int spare);
  void Done();
  void SetStyle(int style);
  void SetItem(uint8_t i, const std::string& text);  // 1..20, else nothing
  void Draw();  // into the locked back buffer; clipped to the screen

  // Screen pixels: item i's text stands from ItemY(i) for 16 rows, its row
  // (which the mouse takes) from RowY(i) for kGraphicBoxRow; the frame runs
  // from 16 * Top to FrameBottom().
  int ItemY(int i) const { return 16 * Top + 16 + kGraphicBoxRow * (i - 1); }
  int RowY(int i) const { return ItemY(i) - (kGraphicBoxRow - 16) / 2; }
  int FrameBottom() const { return ItemY(Count) + 31; }
  // The row under screen row y: 0 above the first, Count + 1 below the last.
  int RowAt(int y) const;
  // The item under the mouse, 0 for none: the hit area of item i is its row,
  // from one column left of the box to the end of its text.
  int ItemAtMouse();
};

}  // namespace ost
