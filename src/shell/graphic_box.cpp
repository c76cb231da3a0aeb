// TGraphicBox: layout, drawing and the mouse hit test.
#include "shell/graphic_box.h"

#include "shell/mouse.h"
#include "shell/pixel_layer.h"

namespace ost {

void TGraphicBox::Init(uint8_t left, uint8_t width, uint8_t top, TColor selected,
                       TColor /*normal*/, TColor item, uint8_t count, uint8_t /*flag*/,
                       int /*spare*/) {
  Count = count > kGraphicBoxItems ? kGraphicBoxItems : count;
  Left = left;
  Top = top;
  Right = static_cast<uint8_t>(left + width);
  Bottom = static_cast<uint8_t>(top + Count + 1);
  SelectedColour = selected;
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

void TGraphicBox::Draw() {
  const int x0 = 8 * Left + ViewX, x1 = 8 * Right + 7 + ViewX;
  const int y0 = 16 * Top + ViewY, y1 = 16 * Bottom + 15 + ViewY;
  // Style 2 stands on a panel of its own: nothing of the picture behind it
  // shows through its items.
  if (Style == 2)
    for (int y = y0 + 1; y < y1; ++y) HLine(x0 + 1, x1 - 1, y, kGraphicBoxPanel);
  ShadeBoxStyled(8 * Left + 1 + ViewX, 16 * Top + 1 + ViewY, 8 * (Right - Left) + 6,
                 16 * (Bottom - Top) + 14, 0, Style);
  HLine(x0, x1, y0, kGraphicBoxFrame);
  HLine(x0, x1, y1, kGraphicBoxFrame);
  VLine(x0, y0, y1, kGraphicBoxFrame);
  VLine(x1, y0, y1, kGraphicBoxFrame);
  for (int i = 1; i <= Count; ++i) {
    if (Items[i].empty()) {
      const int y = 16 * (Top + i) + 7 + ViewY;
      HLine(x0, x1, y, kGraphicBoxFrame);
      HLine(x0, x1, y + 1, kGraphicBoxFrame);
    } else {
      const TColor c = Enabled[i] && i == Selected ? SelectedColour : ItemColour;
      HanWriteAt(Left + 2, Top + i, Items[i], c, 0, 0);
    }
  }
}

int TGraphicBox::ItemAtMouse() {
  int16_t mx = 0, my = 0;
  MouseGetPos(Mouse, mx, my);
  const int dx = static_cast<int16_t>(mx - 8 * (Left - 1));
  const int dy = static_cast<int16_t>(my - 16 * Top);  // item i's band is its text row, Top + i
  if (dx < 0 || dy < 0) return 0;
  for (int i = 1; i <= Count; ++i) {
    if (Items[i].empty() || !Enabled[i]) continue;
    const int width = 8 * static_cast<int>(Items[i].size()) + 16;
    if (dx < width && dy >= 16 * i && dy < 16 * (i + 1)) return i;
  }
  return 0;
}

}  // namespace ost
