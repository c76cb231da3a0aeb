// TGraphicBox: layout, drawing and the mouse hit test.
#include "shell/graphic_box.h"

#include <algorithm>

#include "shell/mouse.h"
#include "shell/pixel_layer.h"

namespace ost {

namespace {

uint16_t Rgb565(TColor c) {
  const unsigned r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
}

}  // namespace

void DrawChosenBar(int x0, int x1, int y, TColor colour) {
  const uint16_t bar = Rgb565(colour);
  for (int by = y - 1; by <= y + 16; ++by) HLine(x0, x1, by, bar);
}

void TGraphicBox::Init(uint8_t left, uint8_t width, uint8_t top, TColor selected, TColor normal,
                       TColor item, uint8_t count, uint8_t /*flag*/, int /*spare*/) {
  Count = count > kGraphicBoxItems ? kGraphicBoxItems : count;
  Left = left;
  Top = top;
  Right = static_cast<uint8_t>(left + width);
  Bottom = static_cast<uint8_t>(FrameBottom() / 16);
  SelectedColour = selected;
  NormalColour = normal;
  ItemColour = item;
  for (int i = 1; i <= Count; ++i) {
    Items[i].clear();
    Enabled[i] = true;
  }
  Selected = 1;
  Style = 1;
}

void TGraphicBox::Done() {}

void TGraphicBox::SetStyle(int style) { Style = style; }

void TGraphicBox::SetItem(uint8_t i, const std::string& text) {
  if (i >= 1 && i <= kGraphicBoxItems) Items[i] = text;
}

int TGraphicBox::RowAt(int y) const {
  if (y < RowY(1)) return 0;
  return std::min((y - RowY(1)) / kGraphicBoxRow + 1, Count + 1);
}

void TGraphicBox::Draw() {
  const int x0 = 8 * Left + ViewX, x1 = 8 * Right + 7 + ViewX;
  const int y0 = 16 * Top + ViewY, y1 = FrameBottom() + ViewY;
  // Style 2 stands on a panel of its own: nothing of the picture behind it
  // shows through its items.
  if (Style == 2)
    for (int y = y0 + 1; y < y1; ++y) HLine(x0 + 1, x1 - 1, y, kGraphicBoxPanel);
  ShadeBoxStyled(x0 + 1, y0 + 1, x1 - x0 - 1, y1 - y0 - 1, 0, Style);
  HLine(x0, x1, y0, kGraphicBoxFrame);
  HLine(x0, x1, y1, kGraphicBoxFrame);
  VLine(x0, y0, y1, kGraphicBoxFrame);
  VLine(x1, y0, y1, kGraphicBoxFrame);
  for (int i = 1; i <= Count; ++i) {
    const int y = ItemY(i) + ViewY;
    if (Items[i].empty()) {
      HLine(x0, x1, y + 7, kGraphicBoxFrame);
      HLine(x0, x1, y + 8, kGraphicBoxFrame);
    } else if (Enabled[i] && i == Selected) {
      // The chosen item's colours turned round: its text in the dark colour
      // on a bar of the bright one, clear of the rows beside it.
      DrawChosenBar(x0 + 3, x1 - 3, y, SelectedColour);
      HanTextOut(x0 + 16, y, Items[i], NormalColour, 0);
    } else {
      HanTextOut(x0 + 16, y, Items[i], ItemColour, 0);
    }
  }
}

int TGraphicBox::ItemAtMouse() {
  int16_t mx = 0, my = 0;
  MouseGetPos(Mouse, mx, my);
  const int dx = static_cast<int16_t>(mx - 8 * (Left - 1));
  if (dx < 0) return 0;
  const int i = RowAt(my);
  if (i < 1 || i > Count || Items[i].empty() || !Enabled[i]) return 0;
  return dx < 8 * static_cast<int>(Items[i].size()) + 16 ? i : 0;
}

}  // namespace ost
