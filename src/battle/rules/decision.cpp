// The battle's questions: the one pending, who answers each side, asking,
// the answer that gives up, and every answer the rules take for a question.
#include "battle/rules/decision.h"

#include <cstring>
#include <utility>

#include "battle/rules/blows.h"
#include "battle/rules/bow_aim.h"
#include "battle/rules/cheer_lines.h"
#include "battle/rules/grid.h"
#include "battle/rules/lineup.h"
#include "battle/rules/magic.h"
#include "battle/rules/stances.h"
#include "battle/rules/state.h"
#include "battle/rules/strike_table.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"

namespace ost {

TPendingDecision PendingDecision;

namespace {

TAnswerer g_answerers[2];

size_t SideIndex(TBattleSide side) { return side == TBattleSide::Heroes ? 0 : 1; }

enum : int32_t { kKeyBackspace = 8, kKeyEnter = 13, kKeyEsc = 27, kKeySpace = 32 };

// Within reach of the unit asked (Euclidean, as the cell choosers measure);
// a reach of 0 or less asks for none.
bool InReach(const TBattleUnit& u, int32_t x, int32_t y, int32_t range) {
  if (range <= 0) return true;
  const int32_t dx = x - u.X, dy = y - u.Y;
  return dx * dx + dy * dy <= range * range;
}

int32_t UnitOnCell(int32_t x, int32_t y) { return BattleMap ? BattleMap->GetCell(kBattleLayerOccupancy, x, y) : 0; }

// The units n (1..20) within reach of u that takes holds for, each answer
// Value n.
template <class Takes>
void AddUnits(std::vector<TAnswer>& out, const TBattleUnit& u, int32_t range, Takes takes) {
  for (int32_t n = 1; n <= kMaxBattleUnits; ++n) {
    const TBattleUnit* t = UnitAt(n);
    if (t && InReach(u, t->X, t->Y, range) && takes(n)) out.push_back(TAnswer{n, 0, 0});
  }
}

// Value v for each cell of the grid that takes holds for, X, Y the cell.
template <class Takes>
void AddCells(std::vector<TAnswer>& out, int32_t v, Takes takes) {
  for (int32_t y = 1; y <= kBattleGridSize; ++y)
    for (int32_t x = 1; x <= kBattleGridSize; ++x)
      if (takes(x, y)) out.push_back(TAnswer{v, x, y});
}

void AddRange(std::vector<TAnswer>& out, int32_t first, int32_t last) {
  for (int32_t v = first; v <= last; ++v) out.push_back(TAnswer{v, 0, 0});
}

// The cells the walk step may walk to: the move range the rules flood for
// the unit's allowance, the layer shown left as it was.
void AddWalkTargets(std::vector<TAnswer>& out, const TBattleUnit& u) {
  if (!BattleMap) return;
  uint8_t shown[kBattleGridCells];
  std::memcpy(shown, BattleMap->MoveRange, sizeof shown);
  BattleMap->FloodMoveRange(u.X, u.Y, 0, 0, u.MoveAllowance);
  AddCells(out, kGestureWalk, [&](int32_t x, int32_t y) {
    return (x != u.X || y != u.Y) && BattleMap->GetCell(kBattleLayerMoveRange, x, y) != kMoveRangeNone;
  });
  std::memcpy(BattleMap->MoveRange, shown, sizeof shown);
}

// The question stands pending while it is asked, however the asking ends.
struct TAsking {
  explicit TAsking(const TDecision& d) { PendingDecision = TPendingDecision{true, d}; }
  ~TAsking() { PendingDecision.Asking = false; }
};

}  // namespace

TBattleSide SideOf(const TDecision& d) {
  return d.Unit > kMaxHeroes ? TBattleSide::Enemies : TBattleSide::Heroes;
}

void SetDecisionAnswerer(TBattleSide side, TAnswerer answerer) { g_answerers[SideIndex(side)] = std::move(answerer); }

const TAnswerer& DecisionAnswerer(TBattleSide side) { return g_answerers[SideIndex(side)]; }

TBattleTask<TAnswer> Ask(TDecision d) {
  const TAsking asking(d);
  // A copy: the answerer's captures live through its answer even when
  // another is installed meanwhile.
  const TAnswerer answerer = DecisionAnswerer(SideOf(d));
  if (!answerer) co_return AnswerGivingUp(d);
  const TAnswer a = co_await answerer(d);
  if (a.EndsTurn) BattleState.EndTurn = 1;
  co_return a;
}

TAnswer AnswerGivingUp(const TDecision& d) {
  switch (d.Kind) {
    // With nobody to walk it the turn ends.
    case TDecisionKind::Gesture: return TAnswer{kGestureEndTurn, 0, 0};
    case TDecisionKind::Facing: {
      const TBattleUnit* u = UnitAt(d.Unit);
      return TAnswer{kKeyEsc, u ? u->Facing : 0, 0};
    }
    case TDecisionKind::ActionRing:
    case TDecisionKind::ChantRing: return TAnswer{kRingCancel, 0, 0};
    case TDecisionKind::RuneRing:
    case TDecisionKind::HeroKind: return TAnswer{-1, 0, 0};
    case TDecisionKind::StanceRing: return TAnswer{kStancePlanCancel, 0, 0};
    default: return TAnswer{};  // no, backed out, nobody, no cell, no key
  }
}

bool GestureArrowStep(int32_t gesture, int32_t& dx, int32_t& dy) {
  dx = dy = 0;
  switch (gesture) {
    case kGestureLeft: dx = -1; return true;
    case kGestureUp: dy = -1; return true;
    case kGestureRight: dx = 1; return true;
    case kGestureDown: dy = 1; return true;
    default: return false;
  }
}

std::vector<TAnswer> DecisionOptions(const TDecision& d) {
  std::vector<TAnswer> out{AnswerGivingUp(d)};
  const TBattleUnit* u = UnitAt(d.Unit);
  switch (d.Kind) {
    case TDecisionKind::Gesture:
      if (!u) break;
      out.push_back(TAnswer{kGestureRestart, 0, 0});
      out.push_back(TAnswer{kGestureStop, 0, 0});
      // The walk target moves and is walked to while the unit chooses its move.
      if (u->Mode != kModeChoosingMove) break;
      for (int32_t g : {kGestureLeft, kGestureUp, kGestureRight, kGestureDown}) {
        int32_t dx = 0, dy = 0;
        GestureArrowStep(g, dx, dy);
        out.push_back(TAnswer{g, u->X + u->TargetDX + dx, u->Y + u->TargetDY + dy});
      }
      AddWalkTargets(out, *u);
      break;
    case TDecisionKind::Restart: out.push_back(TAnswer{1, 0, 0}); break;
    case TDecisionKind::Facing:
      if (!u) break;
      out.push_back(TAnswer{kKeyBackspace, u->Facing, 0});
      for (int32_t key : {kKeyEnter, kKeySpace})
        for (int32_t f : {kFacingPlusY, kFacingPlusX, kFacingMinusY, kFacingMinusX}) out.push_back(TAnswer{key, f, 0});
      break;
    case TDecisionKind::ActionRing:
      out.push_back(TAnswer{kRingEndTurn, 0, 0});
      AddRange(out, 0, d.Count - 1);
      break;
    case TDecisionKind::ChantRing:
      out.push_back(TAnswer{kRingEndTurn, 0, 0});
      AddRange(out, 0, 2);
      break;
    case TDecisionKind::SkillList: AddRange(out, 1, d.Count); break;
    case TDecisionKind::RuneRing: AddRange(out, 0, d.Count - 1); break;
    case TDecisionKind::StanceRing:
      out.push_back(TAnswer{kStancePlanEnd, 0, 0});
      AddRange(out, 1, 3);
      break;
    case TDecisionKind::HeroKind:
      for (int k : d.Offered)
        if (HeroKindLoadable(k)) out.push_back(TAnswer{k, 0, 0});
      break;
    case TDecisionKind::Listener:
      if (u) AddUnits(out, *u, d.Range, [&](int32_t n) { return CanHearCheer(*u, n); });
      break;
    case TDecisionKind::BowTarget:
      // A living unit of the other side, never the actor.
      if (u) AddUnits(out, *u, d.Range, [&](int32_t n) { return BowCanShoot(*u, n) && n != CurrentActor; });
      break;
    case TDecisionKind::LeapCell:
      if (u)
        AddCells(out, 1, [&](int32_t x, int32_t y) { return InReach(*u, x, y, d.Range) && UnitOnCell(x, y) == 0; });
      break;
    case TDecisionKind::SpellCell: AddCells(out, 1, [](int32_t, int32_t) { return true; }); break;
    case TDecisionKind::SpellUnit:
      if (u && d.Spell) AddUnits(out, *u, d.Range, [&](int32_t n) { return TakesUnitSpell(*d.Spell, n); });
      break;
    case TDecisionKind::CurseTarget:
      if (u) AddUnits(out, *u, d.Range, [](int32_t) { return true; });
      break;
    case TDecisionKind::SkipFade: out.push_back(TAnswer{1, 0, 0}); break;
    case TDecisionKind::StatsSeen: break;
  }
  return out;
}

TBattleTask<TAnswer> AnswerNow(TAnswer a) { co_return a; }

TFacingReach FacingReach(int32_t unit, int32_t facing) {
  TFacingReach r;
  const TBattleUnit* u = UnitAt(unit);
  if (!u) return r;
  // The action ring strikes with the first variant.
  const int32_t cells = StrikeReachCells(StrikeReachOf(u->Kind, 1));
  int32_t dx = 0, dy = 0;
  FacingStep(facing, dx, dy);
  for (int32_t k = 1; k <= cells && r.Count < int32_t(r.Cells.size()); ++k) {
    const int32_t x = u->X + k * dx, y = u->Y + k * dy;
    if (!TBattleMap::OnGrid(x, y)) break;
    r.Cells[size_t(r.Count++)] = TPoint{x, y};
    const int32_t n = BattleMap ? BattleMap->GetCell(kBattleLayerOccupancy, x, y) : 0;
    if (r.Unit == 0 && n != 0 && UnitAt(n)) r.Unit = n;
  }
  return r;
}

}  // namespace ost
