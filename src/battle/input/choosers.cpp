// The grid choosers of a hero's turn: the facing after a move, a cell within a
// range, any cell, and a unit. Each draws the battle every pass and ends on
// its keys, its clicks, or when the game is closing.
#include <algorithm>
#include <cmath>

#include "battle/draw/images.h"
#include "battle/draw/look.h"
#include "battle/input/input.h"
#include "input/input_parts.h"
#include "battle/rules/flow.h"
#include "battle/rules/grid.h"
#include "battle/rules/magic.h"
#include "battle/rules/shown.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "platform/app.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"
#include "shell/pixel_layer.h"

namespace ost {

int32_t LastChooserKey = 0;
uint8_t MouseArmed = 0;

bool InputClosing() { return plat::Terminated(); }

uint8_t ArmedMouseButtons() {
  if (!MouseArmed) {
    if (MouseButtons(Mouse) == 0) MouseArmed = 1;
    return 0;
  }
  const uint8_t b = MouseButtons(Mouse);
  if (b != 0) MouseArmed = 0;
  return b;
}

bool ChooserPointer(int32_t& x, int32_t& y) {
  int16_t mx = 0, my = 0;
  if (!MouseGetPos(Mouse, mx, my)) return false;
  x = ViewX + mx;
  y = ViewY + my;
  return true;
}

bool OnEndTurnButton(int32_t screen_x, int32_t screen_y) {
  const TSprite* button = BattleSpriteOf(1190);
  return button && screen_x < int32_t(button->Width) && screen_y > 400;
}

namespace {

uint16_t NextKey() { return KeyRing.KeyPressed() ? KeyRing.ReadKey() : 0; }

bool LeftOnEndTurnButton() {
  int16_t mx = 0, my = 0;
  return MouseGetPos(Mouse, mx, my) && OnEndTurnButton(mx, my);
}

bool InRange(const TBattleUnit& u, int32_t x, int32_t y, int32_t range) {
  const double dx = x - u.X, dy = y - u.Y;
  return std::sqrt(dx * dx + dy * dy) <= double(range);
}

// Facing arrows: arrow a stands for facing kArrowFacing[a].
constexpr int32_t kArrowFacing[4] = {kFacingPlusY, kFacingPlusX, kFacingMinusX, kFacingMinusY};
constexpr int32_t kArrowDX[4] = {-22, 22, -22, 22};
constexpr int32_t kArrowDY[4] = {8, 8, -8, -8};

int32_t ArrowOfFacing(int32_t facing) {
  for (int32_t a = 0; a < 4; ++a)
    if (kArrowFacing[a] == facing) return a;
  return 0;
}

// The cell loop shared by the range and the any-cell chooser. The cursor is
// (cx, cy); accept tells whether a cell may take it, show puts it where the
// battle frame draws it. The key that ended it.
template <class Accept, class Show>
TBattleTask<int32_t> CellLoop(int32_t& cx, int32_t& cy, Accept accept, Show show) {
  const TBattleWaitScope waiting(TBattleWait::Cell);
  ForgetPresses();  // a key or click made before the chooser opened chooses nothing
  BattlePointer.Rest();
  // The cell under the pointer's tip, when it may take the cursor.
  auto pointed = [&](int32_t& x, int32_t& y) {
    int32_t px = 0, py = 0;
    return ChooserPointer(px, py) && CellAtPoint(px, py, x, y) && accept(x, y);
  };
  for (;;) {
    if (InputClosing()) co_return 27;
    show(cx, cy);
    BattleCellCursorX = cx;
    BattleCellCursorY = cy;
    co_await NextFrame(1, 0, 0);
    int32_t x = 0, y = 0;
    if (BattlePointer.Chooses() && pointed(x, y)) {
      cx = x;
      cy = y;
    }
    show(cx, cy);
    const uint16_t key = NextKey();
    if (key != 0) BattlePointer.Rest();
    int32_t nx = cx, ny = cy;
    if (key == 37) nx = std::max(1, cx - 1);
    if (key == 38) ny = std::max(1, cy - 1);
    if (key == 39) nx = std::min(kBattleGridSize, cx + 1);
    if (key == 40) ny = std::min(kBattleGridSize, cy + 1);
    if (accept(nx, ny)) {
      cx = nx;
      cy = ny;
    }
    show(cx, cy);
    int32_t code = 0;
    if (key == 8 || key == 13 || key == 27 || key == 32) code = key;
    if (code == 0) {
      const uint8_t b = ArmedMouseButtons();
      if (b == 1) {
        code = 13;
        if (pointed(x, y)) {
          cx = x;
          cy = y;
          show(cx, cy);
        }
      }
      if (b == 2) code = 27;
      if (b == 3) {
        // Both buttons end the turn: the answer only gives the question up.
        BattleState.EndTurn = 1;
        code = 32;
      }
    }
    co_await PresentFrame();
    if (code != 0) co_return code;
  }
}

}  // namespace

TBattleTask<TAnswer> ChooseFacing(const TBattleUnit& u) {
  const TBattleWaitScope waiting(TBattleWait::Facing);
  ForgetPresses();
  BattlePointer.Rest();
  int32_t arrow = ArrowOfFacing(u.Facing);
  int32_t code = 0;
  while (code == 0) {
    if (InputClosing()) {
      code = 27;
      break;
    }
    co_await NextFrame(1, 1, 0);
    const int32_t cx = u.AnchorX() + 3, cy = u.AnchorY() - 4;
    for (int32_t a = 0; a < 4; ++a) {
      const TSprite* sp = BattleSpriteOf(20 + a);
      if (!sp) continue;
      const int32_t x = cx + kArrowDX[a] - sp->Width / 2, y = cy + kArrowDY[a] - sp->Height / 2;
      if (a == arrow)
        BattleShown().Image(x, y, 20 + a, 0, TShownHow::Put);
      else
        BattleShown().Image(x, y, 20 + a, -40, TShownHow::Shade);
    }
    co_await PresentFrame();
    // The arrow of the pointer's quarter, while it is within 100 pixels.
    int32_t px = 0, py = 0;
    const bool near = ChooserPointer(px, py) && std::abs(px - cx) < 100 && std::abs(py - cy) < 100;
    const bool left = px <= cx, up = py <= cy - 10;
    const int32_t pointed = left ? (up ? 2 : 0) : (up ? 3 : 1);
    if (near && BattlePointer.Chooses()) arrow = pointed;
    const uint8_t b = ArmedMouseButtons();
    if (b == 1) {
      code = LeftOnEndTurnButton() ? 32 : 13;
      if (code == 13 && near) arrow = pointed;
    }
    if (b == 2) code = 27;
    if (b == 3) code = 32;
    if (code != 0) break;
    const uint16_t key = NextKey();
    if (key != 0) BattlePointer.Rest();
    switch (key) {
      case 37: arrow = 2; break;
      case 38: arrow = 3; break;
      case 39: arrow = 1; break;
      case 40: arrow = 0; break;
      case 8: code = 8; break;
      case 13: code = 13; break;
      case 27: code = 27; break;
      case 32: code = 32; break;
      default: break;
    }
  }
  co_return TAnswer{code, kArrowFacing[arrow], 0};
}

TBattleTask<TAnswer> ChooseCellInRange(TBattleUnit& u, int32_t range) {
  // The view shows the cells within range and the cursor among them.
  BattleLook.HighlightMode = 2;
  BattleLook.CursorRange = range;
  int32_t cx = std::clamp(u.X, int32_t(1), int32_t(kBattleGridSize));
  int32_t cy = std::clamp(u.Y, int32_t(1), int32_t(kBattleGridSize));
  LastChooserKey = co_await CellLoop(
      cx, cy, [&u, range](int32_t gx, int32_t gy) { return InRange(u, gx, gy, range); },
      [](int32_t gx, int32_t gy) {
        BattleLook.CursorX = gx;
        BattleLook.CursorY = gy;
      });
  BattleLook.HighlightMode = 0;
  co_return TAnswer{LastChooserKey, cx, cy};
}

TBattleTask<TAnswer> SelectCell(const TBattleUnit& u) {
  BattleLook.HighlightMode = 1;
  int32_t cx = std::clamp(u.X, int32_t(1), int32_t(kBattleGridSize));
  int32_t cy = std::clamp(u.Y, int32_t(1), int32_t(kBattleGridSize));
  LastChooserKey = co_await CellLoop(
      cx, cy, [](int32_t, int32_t) { return true; },
      [](int32_t gx, int32_t gy) {
        BattleLook.SelectX = gx;
        BattleLook.SelectY = gy;
      });
  BattleLook.HighlightMode = 0;
  co_return TAnswer{LastChooserKey, cx, cy};
}

namespace {

bool Present(int32_t n) { return n >= 1 && n <= kMaxBattleUnits && BattleUnits[n]; }

// The nearest occupied cell in the quarter of an arrow key, ring by ring.
int32_t SearchQuarter(int32_t x, int32_t y, uint16_t key) {
  if (!BattleMap) return 0;
  for (int32_t n = 1; n <= 16; ++n)
    for (int32_t k = 0; k <= n; ++k) {
      int32_t cx = x, cy = y;
      if (key == 37) { cx = x - k; cy = y + n - k; }
      if (key == 38) { cx = x - k; cy = y - (n - k); }
      if (key == 39) { cx = x + k; cy = y - (n - k); }
      if (key == 40) { cx = x + k; cy = y + n - k; }
      if (!TBattleMap::OnGrid(cx, cy)) continue;
      const int32_t who = BattleMap->GetCell(kBattleLayerOccupancy, cx, cy);
      if (Present(who)) return who;
    }
  return 0;
}

}  // namespace

TBattleTask<int32_t> SelectTargetUnit(TBattleUnit&) {
  int32_t target = 0;
  for (int32_t i = 0; i < kMaxBattleUnits && target == 0; ++i) {
    const int32_t n = (5 + i) % kMaxBattleUnits + 1;  // 6..20, then 1..5
    if (Present(n)) target = n;
  }
  LastChooserKey = 27;
  if (target == 0) co_return -1;  // nothing to choose from
  BattleLook.PickingTarget = true;
  ForgetPresses();
  BattlePointer.Rest();
  // The last living unit whose box holds the pointer's tip, 0 for none.
  auto pointed = [] {
    int32_t px = 0, py = 0, found = 0;
    if (ChooserPointer(px, py))
      for (int32_t n = 1; n <= kMaxBattleUnits; ++n) {
        const TBattleUnit* u = BattleUnits[n].get();
        if (!u || u->Dead || u->HP < 0) continue;
        if (px > DrawnLeft(*u) - 5 && px < DrawnLeft(*u) + 55 && py > DrawnTop(*u) - 15 &&
            py < DrawnTop(*u) + 70)
          found = n;
      }
    return found;
  };
  int32_t result = -1;
  for (;;) {
    if (InputClosing()) break;
    const uint16_t key = NextKey();
    if (key != 0) BattlePointer.Rest();
    if (key >= 37 && key <= 40 && Present(target)) {
      const int32_t found = SearchQuarter(BattleUnits[target]->X, BattleUnits[target]->Y, key);
      if (found) target = found;
    }
    if (key == 13) {
      result = target;
      LastChooserKey = 13;
      break;
    }
    if (key == 8 || key == 27) break;  // backing out
    // The battle with the target among the highlighted units, and the
    // target drawn once more over everything, highlighted.
    co_await NextFrame(1, 1, 0, target);
    if (BattlePointer.Chooses())
      if (const int32_t n = pointed()) target = n;
    co_await PresentFrame();
    const uint8_t b = ArmedMouseButtons();
    if (b == 1) {
      if (const int32_t n = pointed()) target = n;
      result = target;
      LastChooserKey = 13;
      break;
    }
    if (b == 2) break;
    if (b == 3) {
      BattleState.EndTurn = 1;
      LastChooserKey = 32;
      break;
    }
  }
  BattleLook.PickingTarget = false;
  co_return Present(result) ? result : -1;
}

namespace {

int32_t UnitOn(int32_t x, int32_t y) { return BattleMap ? BattleMap->GetCell(kBattleLayerOccupancy, x, y) : 0; }

}  // namespace

TBattleTask<int32_t> AskUnit(TBattleUnit& u, int32_t range, TClosing closing, std::function<bool(int32_t)> takes) {
  for (;;) {
    if (closing == TClosing::BeforeAsking && BattleClosing()) co_return 0;
    const TAnswer cell = co_await ChooseCellInRange(u, range);
    if (cell.Value != 13) co_return 0;
    if (closing == TClosing::AfterAnswer && BattleClosing()) co_return 0;
    const int32_t n = UnitOn(cell.X, cell.Y);
    if (takes(n)) co_return n;
  }
}

TBattleTask<int32_t> ChooseCurseTarget(TBattleUnit& caster) {
  co_return co_await AskUnit(caster, kCurseRange, TClosing::BeforeAsking,
                             [](int32_t n) { return n > 0 && UnitAt(n); });
}

}  // namespace ost
