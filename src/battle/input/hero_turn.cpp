// The hero's turn, one call per battle frame: one gesture (a click or a
// key) of the walk step, the facing or the action ring; the call also finds
// the battle won.
#include <string>

#include "battle/rules/damage.h"
#include "battle/rules/grid.h"
#include "battle/draw/images.h"
#include "battle/draw/render.h"
#include "battle/input/input.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "battle/draw/camera.h"
#include "battle/input/loops.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"
#include "shell/present.h"
#include "text/cp949.h"

namespace ost {

namespace {

enum : int32_t { kCodeTab = 9, kCodeEnter = 13, kCodeEsc = 27, kCodeBackspace = 8, kCodeSpace = 32,
                 kCodeLeft = 37, kCodeUp = 38, kCodeRight = 39, kCodeDown = 40, kCodeYes = 89,
                 kCodeNo = 78 };
constexpr int32_t kBattleOver = 27;
constexpr int kEndTurnButton = 1190;

void MoveTargetCursor(TBattleUnit& u, int32_t dx, int32_t dy) {
  if (!BattleMap) return;
  if (BattleMap->GetCell(kBattleLayerMoveRange, u.X + u.TargetDX + dx, u.Y + u.TargetDY + dy) == 0)
    return;
  u.TargetDX += dx;
  u.TargetDY += dy;
  u.KeyTargetDX += dx;
  u.KeyTargetDY += dy;
}

// Walks the path to the walk target, one cell per step while the walk may go on.
void WalkToTarget(TBattleUnit& u) {
  u.Mode = kModeMoving;
  const std::string path = FindPathTo(u.X, u.Y, u.TargetDX, u.TargetDY);
  u.StopWalking = 0;
  for (char c : path) {
    if (u.StopWalking || u.AP <= 1 || BattleClosing()) break;
    int32_t dx, dy;
    if (!StepOffset(c, dx, dy)) break;
    u.WalkStep(dx, dy, false);
    if (u.Pending > 0) TakePendingDamage(u);
    FlushKeys();
  }
  u.Pending = 0;
  u.StopWalking = 0;
  u.TargetDX = u.TargetDY = u.KeyTargetDX = u.KeyTargetDY = 0;
}

// Tab: "restart this turn? (Y/N)" over the current frame. Y restarts; any
// other key, Esc or a click answers no.
void AskRestart(TBattleUnit& u) {
  DrawBattleText(u.AnchorX() - 100, u.AnchorY() - 50, Cp949FromUtf8("턴을 재시작할까요? : (Y/N)"), 1,
                 0xF222);
  FlipScreen();
  if (BattleReadKey(kCodeNo) == kCodeYes) u.RestartTurn();
}

// Whether the walk step was open at the hero's last call: the pointer rests
// each time it opens.
bool WalkStepOpen = false;

// The walk target under the pointer's tip, for a click: the cell in reach
// drawn there (the battle frame sets it only while the pointer chooses).
void PointWalkTarget(TBattleUnit& u) {
  int32_t px = 0, py = 0, x = 0, y = 0;
  if (!BattleMap || !PointerWorld(px, py) || !CellAtPoint(px, py, x, y)) return;
  if (BattleMap->GetCell(kBattleLayerMoveRange, x, y) == 0) return;
  u.TargetDX = x - u.X;
  u.TargetDY = y - u.Y;
}

}  // namespace

int32_t TakeHeroTurn(TBattleUnit& u) {
  if (!EnemiesAlive()) {
    BattleState.EndCode = kBattleOver;
    BattleRequest.Result = 1;
    return 0;
  }
  if (BattleState.TurnBegun) {
    BattleState.TurnBegun = 0;
    WalkStepOpen = false;
  }
  if (u.Mode != kModeChoosingMove) {
    WalkStepOpen = false;
  } else if (!WalkStepOpen) {
    BattlePointer.Rest();
    WalkStepOpen = true;
  }
  int32_t code = 0;
  int16_t mx = 0, my = 0;
  if (MouseGetPos(Mouse, mx, my)) {
    if (!BattleState.MouseArmed) {
      BattleState.MouseArmed = 1;
    } else {
      switch (MouseButtons(Mouse)) {
        case 1: {
          const TBattleImage* button = BattleImages[kEndTurnButton].get();
          const int32_t width = button ? button->Width() : 0;
          code = mx < width && my > 400 ? kCodeSpace : kCodeEnter;
          if (code == kCodeEnter && u.Mode == kModeChoosingMove) PointWalkTarget(u);
          BattleState.MouseArmed = 0;
          break;
        }
        case 2:
          u.Mode = kModeMoving;
          u.TargetDX = u.TargetDY = u.KeyTargetDX = u.KeyTargetDY = 0;
          BattleState.MouseArmed = 0;
          break;
        case 3:
          code = kCodeSpace;
          BattleState.MouseArmed = 0;
          break;
        default: break;
      }
    }
  }
  if (KeyPressed()) {
    code = KeyRing.ReadKey();
    FlushKeys();
    BattlePointer.Rest();
    if (code == kCodeTab) AskRestart(u);
  }
  if (u.Chanting || u.StanceCount > 0) u.Mode = kModeActionMenu;
  switch (u.Mode) {
    case kModeChoosingMove:
      // The arrow keys go on from the walk target shown, the pointer's too.
      if (code >= kCodeLeft && code <= kCodeDown) {
        u.KeyTargetDX = u.TargetDX;
        u.KeyTargetDY = u.TargetDY;
      }
      switch (code) {
        case kCodeEnter: WalkToTarget(u); break;
        case kCodeSpace: BattleState.EndTurn = 1; break;
        case kCodeLeft: MoveTargetCursor(u, -1, 0); break;
        case kCodeUp: MoveTargetCursor(u, 0, -1); break;
        case kCodeRight: MoveTargetCursor(u, 1, 0); break;
        case kCodeDown: MoveTargetCursor(u, 0, 1); break;
        default: break;
      }
      break;
    case kModeMoving: {
      const int32_t r = ChooseFacing(u);
      if (r == kCodeEsc || r == kCodeBackspace)
        u.Mode = kModeChoosingMove;
      else
        u.Mode = kModeActionMenu;
      break;
    }
    case kModeActionMenu:
      if (ActionMenu(u) != kCodeEsc && u.Mode == kModeChoosingMove) UpdateMoveAllowance(u);
      break;
    default: break;
  }
  return code;
}

}  // namespace ost
