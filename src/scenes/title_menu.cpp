// The title menu's parts from the "Menu" sheet, the cursor and the mouse.
#include <algorithm>

#include "platform/platform.h"
#include "scene_common.h"
#include "scenes/title.h"
#include "shell/basic.h"
#include "shell/options.h"

namespace ost {

// The pointer the menu puts on an item stands at its left end, in its
// middle row: off the item's label, which it would cover.
TPoint MenuItemCentre(int i) { return {kMenuLeft + 14, 275 + kMenuItemHeight * i}; }

int MenuItemAt(int x, int y) {
  if (x < kMenuLeft || x >= kMenuLeft + kMenuItemWidth) return 0;
  if (y < kMenuTop || y >= kMenuTop + kMenuAreaHeight) return 0;
  return (y - kMenuTop) / kMenuItemHeight + 1;
}

void DrawTitleMenuItem(int i, bool highlighted) {
  if (i < 1 || i > 4) return;
  const int row = kMenuItemHeight * (i - 1);
  scenes::BlitSheetPart({0, row, kMenuItemWidth, row + kMenuItemHeight}, kMenuLeft,
                        kMenuTop + row);
  if (highlighted) {
    const int sy = 116 + row;
    scenes::BlitSheetPart({0, sy, kMenuItemWidth, sy + kMenuItemHeight}, kMenuLeft - 4,
                          kMenuTop - 4 + row);
  }
}

void DrawTitleCursor() {
  TPoint p;
  GetClientMouse(p);
  const int sx = (TitleFrameCount % 2 != 0) ? kCursorWidth : 0;
  scenes::BlitSheetPart({sx, kCursorSheetY, sx + kCursorWidth, kCursorSheetY + kCursorHeight},
                        p.X - 10, p.Y - 15);
  const int item = MenuItemAt(p.X, p.Y);
  if (item != 0) MenuChoice = item;
}

// The platform reports the cursor in client coordinates already, in both the
// full-screen and the windowed form, so no frame offset is applied here.
void GetClientMouse(TPoint& p) {
  int x = 0, y = 0;
  plat::GetCursorPos(&x, &y);
  p.X = x;
  p.Y = y;
}

void SetClientMouse(const TPoint& p) { plat::SetCursorPos(p.X, p.Y); }

}  // namespace ost
