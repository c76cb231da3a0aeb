// The hero's turn as rules, one step per battle frame: the gesture of the
// walk step (walk, end the turn, move the walk target, restart, stop), the
// facing after a move and the action ring with what its entries start. Each
// choice is a decision of the unit's side; what a choice changes in the
// unit and the battle's state is done here, after the answer.
#include "battle/actions/hero_turn.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle/actions/skills.h"
#include "battle/actions/unit_actions.h"
#include "battle/rules/decision.h"
#include "battle/rules/shown.h"
#include "battle/rules/grid.h"
#include "battle/rules/magic.h"
#include "battle/rules/stances.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"

namespace ost {

namespace {

// The keys that end the facing's choice.
enum : int32_t { kFacingBack = 8, kFacingTaken = 13, kFacingLeft = 27, kFacingEndTurn = 32 };

// What ActionMenu returns: an item ran, or the ring was left.
constexpr int32_t kMenuDone = 13;
constexpr int32_t kMenuLeft = 27;

// Action ring offsets.
enum : int32_t { kItemStrike = 0, kItemMove = 1, kItemSkills = 2, kItemRunes = 3, kItemStances = 4, kItemHeavy = 5 };
constexpr int32_t kActionRingEntries = 6;
constexpr int32_t kChantRingEntries = 3;
constexpr int32_t kStanceRingEntries = 3;

// The skills on each hero kind's list.
constexpr int32_t kSkillCounts[8] = {7, 7, 7, 7, 5, 7, 7, 5};

bool InMoveRange(int32_t x, int32_t y) {
  return BattleMap && BattleMap->GetCell(kBattleLayerMoveRange, x, y) != 0;
}

void ClearWalkTarget(TBattleUnit& u) {
  u.TargetDX = u.TargetDY = 0;
  BattleShown().WalkTargetsCleared.push_back(u.Id);
}

// The walk target a walk gesture names: cell (x, y) when it is in reach;
// (0, 0) keeps the target there is.
void TakeWalkTarget(TBattleUnit& u, int32_t x, int32_t y) {
  if ((x == 0 && y == 0) || !InMoveRange(x, y)) return;
  u.TargetDX = x - u.X;
  u.TargetDY = y - u.Y;
}

// Walks the path to the walk target while the walk may go on; damage taken
// on the way shows at once, and the keys pressed during a step are dropped.
TBattleTask<> WalkToTarget(TBattleUnit& u) {
  u.Mode = kModeMoving;
  std::string path = FindPathTo(u.X, u.Y, u.TargetDX, u.TargetDY);
  u.StopWalking = 0;
  TWalkRule rule;
  rule.StopOnDamage = false;
  rule.DropKeys = true;
  const size_t steps = path.size();
  co_await WalkAlong(u, std::move(path), steps, rule);
  u.Pending = 0;
  u.StopWalking = 0;
  ClearWalkTarget(u);
}

// The facing a Facing answer names; anything else keeps the unit's.
bool IsFacing(int32_t f) {
  return f == kFacingPlusY || f == kFacingPlusX || f == kFacingMinusY || f == kFacingMinusX;
}

// The rune a rune ring offset stands for (the ring turns the other way);
// 0 when the ring was left or offers nothing.
TBattleTask<int32_t> ChooseRune(TBattleUnit& u) {
  const int32_t k = RunesOffered(u);
  if (k < 1) co_return 0;
  const int32_t q = (co_await Ask(Question(TDecisionKind::RuneRing, u.Id, 0, k))).Value;
  if (q < 0) {
    if (q == kRingEndTurn) BattleState.EndTurn = 1;
    co_return 0;
  }
  co_return ((k - q) % k + k) % k + 1;
}

// The chant ring's offsets 0, 1, 2 are the chant's add, clear and cast; a
// hero whose rune was refused is offered the ring again.
TBattleTask<> ChantFromRings(TBattleUnit& u, int32_t sx, int32_t sy) {
  for (;;) {
    if (BattleClosing()) co_return;
    const int32_t offset = (co_await Ask(Question(TDecisionKind::ChantRing, u.Id, 0, kChantRingEntries))).Value;
    if (offset == kRingEndTurn) BattleState.EndTurn = 1;
    const int32_t action = offset < 0 ? 0 : offset + kChantAdd;
    int32_t rune = 0;
    if (action == kChantAdd) rune = co_await ChooseRune(u);
    const bool refused = co_await ChantRune(u, sx, sy, action, rune);
    if (!refused || u.Id < 1 || u.Id > kMaxHeroes) co_return;
  }
}

// The next stance to plan: a kind 1..3, kStancePlanEnd or kStancePlanCancel.
// A full list asks nothing: the planning ends.
TBattleTask<int32_t> ChooseStance(TBattleUnit& u) {
  if (u.StancesFull()) co_return kStancePlanEnd;
  const int32_t c = (co_await Ask(Question(TDecisionKind::StanceRing, u.Id, 0, kStanceRingEntries))).Value;
  if (c == kRingEndTurn) BattleState.EndTurn = 1;
  co_return c;
}

}  // namespace

int32_t SkillCount(int32_t kind) { return kind >= 0 && kind < 8 ? kSkillCounts[kind] : 0; }

TBattleTask<int32_t> ActionMenu(TBattleUnit& u) {
  for (;;) {
    int32_t c;
    if (u.Chanting) {
      c = kItemRunes;
    } else if (u.Planning) {
      c = kItemStances;
    } else {
      c = (co_await Ask(Question(TDecisionKind::ActionRing, u.Id, 0, kActionRingEntries))).Value;
      BattleState.APSnapshot = u.AP;
    }
    u.AttackActions = 0;
    if (c < 0) {
      if (c == kRingEndTurn) BattleState.EndTurn = 1;
      u.Mode = kModeChoosingMove;
      co_return kMenuLeft;
    }
    // The screen-diagonal pair of the facing.
    const int32_t f = std::clamp(u.Facing / 4, int32_t(0), int32_t(3));
    constexpr int32_t kSX[4] = {-1, 1, 1, -1}, kSY[4] = {1, 1, -1, -1};
    const int32_t sx = kSX[f], sy = kSY[f];
    switch (c) {
      case kItemStrike:
        if (u.AP >= 5) co_await PaidStrike(u, sx, sy);
        break;
      case kItemMove:
        u.Mode = kModeChoosingMove;
        break;
      case kItemSkills: {
        const int32_t count = SkillCount(u.Kind);
        int32_t skill = (co_await Ask(Question(TDecisionKind::SkillList, u.Id, 0, count))).Value;
        if (skill < 0 || skill > count) skill = 0;
        co_await PerformSkill(u, sx, sy, skill);
        // A skill given up (backed out of its question) opens the ring again.
        if (skill > 0 && !SkillWithdrawn()) BattleState.EndTurn = 1;
        break;
      }
      case kItemRunes:
        if (u.RuneLevel < 1) {
          // Without runes the ring comes back. A chanting hero with no rune
          // level would never see it: its turn goes on instead.
          if (u.Chanting || BattleClosing()) co_return kMenuDone;
          continue;
        }
        co_await ChantFromRings(u, sx, sy);
        break;
      case kItemStances: {
        const int32_t choice = co_await ChooseStance(u);
        co_await u.PlanAfterMotion(sx, sy, choice);
        break;
      }
      case kItemHeavy:
        PayHeavyAction(u);
        if (u.Kind == 4)
          co_await PerformSkill(u, sx, sy, 4);
        else
          co_await HeavyStrike(u, sx, sy, 0);
        BattleState.EndTurn = 1;
        break;
      default:
        break;
    }
    co_await CheckDeaths();
    co_return kMenuDone;
  }
}

TBattleTask<> HeroTurnStep(TBattleUnit& u) {
  // An enemy taking the hero's turn (a battle of two players) starts it at
  // the walk step as a hero does.
  if (u.Mode == kModeEnemyTurn) u.Mode = kModeChoosingMove;
  // The cells the unit may walk to from where it stands, toward its walk
  // target: the rules' own, as the frame shows them, before a gesture moves
  // the target.
  if (BattleMap && u.Mode == kModeChoosingMove && BattleOffset(u.Id).X == 0 && BattleOffset(u.Id).Y == 0) {
    BattleMap->ClearRange();
    BattleMap->FloodMoveRange(u.X, u.Y, u.TargetDX, u.TargetDY, u.MoveAllowance);
  }
  // This frame's gesture, asked whatever the mode: a click or a key is used
  // up in every mode.
  const TAnswer gesture = co_await Ask(Question(TDecisionKind::Gesture, u.Id));
  // The turn's first gesture has been answered.
  BattleState.TurnBegun = 0;
  int32_t code = gesture.Value;
  switch (code) {
    case kGestureWalk:
      if (u.Mode == kModeChoosingMove) TakeWalkTarget(u, gesture.X, gesture.Y);
      break;
    case kGestureStop:
      // The walk step ends where the unit stands: the facing is asked.
      u.Mode = kModeMoving;
      ClearWalkTarget(u);
      code = kGestureNone;
      break;
    case kGestureRestart:
      if ((co_await Ask(Question(TDecisionKind::Restart, u.Id))).Value == 1) u.RestartTurn();
      break;
    default:
      break;
  }
  if (u.Chanting || u.StanceCount > 0) u.Mode = kModeActionMenu;
  switch (u.Mode) {
    case kModeChoosingMove:
      switch (code) {
        case kGestureWalk: co_await WalkToTarget(u); break;
        case kGestureEndTurn: BattleState.EndTurn = 1; break;
        case kGestureLeft:
        case kGestureUp:
        case kGestureRight:
        case kGestureDown: TakeWalkTarget(u, gesture.X, gesture.Y); break;
        default: break;
      }
      break;
    case kModeMoving: {
      const TAnswer facing = co_await Ask(Question(TDecisionKind::Facing, u.Id));
      if (IsFacing(facing.X)) u.Facing = facing.X;
      if (facing.Value == kFacingEndTurn) BattleState.EndTurn = 1;
      if (facing.Value == kFacingLeft || facing.Value == kFacingBack)
        u.Mode = kModeChoosingMove;
      else
        u.Mode = kModeActionMenu;
      break;
    }
    case kModeActionMenu:
      if (co_await ActionMenu(u) != kMenuLeft && u.Mode == kModeChoosingMove) UpdateMoveAllowance(u);
      break;
    default:
      break;
  }
}

}  // namespace ost
