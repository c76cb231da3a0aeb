// The questions of a battle as data. Every choice a turn or an action needs
// (a gesture of the walk step, the facing, a ring, the skill list, a hero's
// kind, a target, a cell, a listener, a key that skips a fade) is asked with
// Ask: the decision stands pending in the battle's state (PendingDecision)
// and the side asked answers it, one frame at a time if it needs frames: the
// hero's input (battle/input/), the enemy (battle/enemy/), the automatic
// player or a test. The answer resumes the step that asked.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "battle/rules/task.h"
#include "platform/point.h"

namespace ost {

struct TSpellInfo;

enum class TDecisionKind : uint8_t {
  Gesture,     // the walk step: Value a gesture (kGesture...), one per frame
  Restart,     // restart the turn: Value 1 yes, 0 no
  Facing,      // after a move: Value the key that ended it (8, 13, 27, 32), X the facing
  ActionRing,  // the action ring: an offset 0..Count-1, kRingEndTurn or kRingCancel
  SkillList,   // the skill list: a skill 1..Count, 0 backed out
  ChantRing,   // the chant ring (add, clear, cast): an offset 0..2, kRingEndTurn or kRingCancel
  RuneRing,    // the rune ring: an offset 0..Count-1, or below 0 when left
  StanceRing,  // the stance ring: a kind 1..3, kStancePlanEnd or kStancePlanCancel
  HeroKind,    // the line-up: a kind of Offered for hero Hero, -1 none
  StatsSeen,   // the new hero's statistics stand until this is answered
  Listener,    // a unit that hears the cheer, 0 none
  BowTarget,   // the longbow's target, 0 none
  LeapCell,    // a free cell within Range: Value 1 and X, Y; 0 gives up
  SpellCell,   // the centre of a cell spell's block: Value 1 and X, Y; 0 gives up
  SpellUnit,   // the unit a spell goes to, 0 none
  CurseTarget, // the unit a curse is laid on, 0 none
  SkipFade,    // Value 1 when a key skips the chant's fade now
};

// Gestures of the walk step.
enum : int32_t {
  kGestureNone = 0,
  kGestureRestart = 9,    // Tab: asks Restart
  kGestureWalk = 13,      // walk to the walk target (TargetDX, TargetDY)
  kGestureEndTurn = 32,
  // The arrows move the walk target a cell: X, Y the cell it moves to, taken
  // when it is in reach.
  kGestureLeft = 37, kGestureUp = 38, kGestureRight = 39, kGestureDown = 40,
  kGestureStop = 2,       // a right click: the walk step ends, the facing is asked
};
// The step an arrow gesture moves the walk target by; false for another
// gesture.
bool GestureArrowStep(int32_t gesture, int32_t& dx, int32_t& dy);

// Ring answers besides an offset 0..n-1.
constexpr int32_t kRingEndTurn = -1;
constexpr int32_t kRingCancel = -2;

struct TDecision {
  TDecisionKind Kind = TDecisionKind::Gesture;
  int32_t Unit = 0;        // the unit asked (0: the line-up)
  int32_t Count = 0;       // ring entries, list items
  int32_t Start = 0;       // the offset or item at first
  int32_t Range = 0;       // the reach of a cell or unit asked for
  int32_t Hero = 0;        // the line-up's hero 1..5
  std::vector<int> Offered;                // the line-up's kinds
  const TSpellInfo* Spell = nullptr;       // SpellUnit's spell
};

struct TAnswer {
  int32_t Value = 0;
  int32_t X = 0, Y = 0;
  // The question is given up and the turn ends with it (the hero's both
  // buttons in a chooser): Ask ends the turn as the answer comes.
  bool EndsTurn = false;
};

// The decision asked now (Asking false: none).
struct TPendingDecision {
  bool Asking = false;
  TDecision Decision;
};
extern TPendingDecision PendingDecision;

// The side of a unit asked: heroes 1..5 (and the line-up), enemies 6..20.
enum class TBattleSide : uint8_t { Heroes, Enemies };
TBattleSide SideOf(const TDecision& d);

// Who answers a side's decisions: a task, so that an answer may take frames
// (a ring turning, a cursor moving). Without one every decision gets the
// answer that gives up (AnswerGivingUp).
using TAnswerer = std::function<TBattleTask<TAnswer>(const TDecision&)>;
void SetDecisionAnswerer(TBattleSide side, TAnswerer answerer);
const TAnswerer& DecisionAnswerer(TBattleSide side);

// A decision of kind asked of unit, within range, of count entries.
inline TDecision Question(TDecisionKind kind, int32_t unit, int32_t range = 0, int32_t count = 0) {
  TDecision d;
  d.Kind = kind;
  d.Unit = unit;
  d.Range = range;
  d.Count = count;
  return d;
}

// Asks d of its side and waits for the answer.
TBattleTask<TAnswer> Ask(TDecision d);

// The answer that gives a decision up (backs out, nothing chosen).
TAnswer AnswerGivingUp(const TDecision& d);
// What may be answered: every answer the rules take for d now (the one that
// gives up among them), for a player that picks among them.
std::vector<TAnswer> DecisionOptions(const TDecision& d);

// What a facing answer would do: the cells ahead of unit that the action
// ring's strike reaches facing that way (the cell ahead, two for the spear,
// four for a bow; those on the grid, nearest first), and the unit the strike
// would hit there (the nearest on them, 0 none).
struct TFacingReach {
  int32_t Count = 0;
  std::array<TPoint, 4> Cells{};
  int32_t Unit = 0;
};
TFacingReach FacingReach(int32_t unit, int32_t facing);

// An answer at once, for answerers that need no frame.
TBattleTask<TAnswer> AnswerNow(TAnswer a);

}  // namespace ost
