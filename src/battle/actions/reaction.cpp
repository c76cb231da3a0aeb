// The Check stance at work: a unit holding it strikes first at an enemy that
// moves up to it along its facing or either side (not from behind), within
// its reach, for the time of the blow acting in place of the current actor.
#include <algorithm>

#include "battle/actions/duel.h"
#include "battle/actions/unit_actions.h"
#include "battle/rules/flow.h"
#include "battle/rules/grid.h"
#include "battle/rules/showing.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "battle/rules/strike_table.h"
#include "text/cp949.h"

namespace ost {

namespace {

enum : uint8_t { kStatusBound = 7 };

int32_t ReachOf(int32_t kind) { return kind == 0 ? 2 : kind == 13 ? 4 : 1; }

bool CellsBeforeEmpty(int32_t x, int32_t y, int32_t facing, int32_t distance) {
  int32_t dx, dy;
  FacingStep(facing, dx, dy);
  for (int32_t k = 1; k < distance; ++k)
    if (BattleMap->GetCell(kBattleLayerOccupancy, x + dx * k, y + dy * k) != 0) return false;
  return true;
}

// The miss animation of a kind reacting in direction dir: first image,
// frames, ticks (frames 0: the kind does not react).
struct TMissAnim {
  int32_t First, PerDir, Frames, Ticks;
};
TMissAnim MissAnimOf(int32_t kind) {
  switch (kind) {
    case 0: return {106, 4, 4, 1};
    case 1: return {302, 3, 3, 2};
    case 2: return {238, 3, 3, 1};
    case 3: return {406, 4, 4, 1};
    case 4: return {490, 6, 3, 1};
    case 5: return {582, 5, 5, 1};
    case 6: return {690, 6, 6, 1};
    case 9: return {750, 3, 3, 1};
    case 10: return {798, 3, 3, 1};
    case 11: return {854, 4, 4, 1};
    case 12: return {962, 3, 3, 1};
    case 13: return {1016, 5, 2, 1};
    case 14: return {1070, 3, 3, 1};
    default: return {0, 0, 0, 0};
  }
}

// The strike a kind answers with at distance 1 (heavy: a heavy strike).
int32_t ReactionVariant(int32_t kind, int32_t distance, bool& heavy) {
  heavy = false;
  switch (kind) {
    case 0:
      if (distance == 1) {
        heavy = true;
        return 3;
      }
      return 1;
    case 1: return 3;
    case 5: case 12: case 13: return 2;
    default: return 1;
  }
}

}  // namespace

TBattleTask<> CheckReaction(TBattleUnit& reactor, TBattleUnit& mover) {
  TBattleUnit& r = reactor;
  TBattleUnit& m = mover;
  if (!BattleMap || &r == &m) co_return;
  const int32_t mover_facing = m.Facing;
  if (BattleState.MarkedStriker == r.Id) co_return;

  // The mover on one of the three watched lines.
  int32_t line = -1, distance = 0;
  const int32_t lines[3] = {r.Facing, (r.Facing + 12) % 16, (r.Facing + 4) % 16};
  for (int32_t k = 1; k <= 10 && line < 0; ++k)
    for (int32_t facing : lines) {
      int32_t dx, dy;
      FacingStep(facing, dx, dy);
      if (r.X + dx * k == m.X && r.Y + dy * k == m.Y) {
        line = facing;
        distance = k;
        break;
      }
    }
  if (line < 0) co_return;
  if (distance > ReachOf(r.Kind) || !CellsBeforeEmpty(r.X, r.Y, line, distance)) co_return;
  if (r.ActiveStance() != kStanceCheck || Readiness(r) < 0 || r.Exhausted) co_return;
  const TMissAnim anim = MissAnimOf(r.Kind);
  if (anim.Frames == 0) co_return;

  const int32_t old_facing = r.Facing;
  r.Facing = line;
  if (distance > 1 && !CellsBeforeEmpty(r.X, r.Y, line, distance)) {
    r.Facing = old_facing;
    co_return;
  }

  // The reaction: the reacting unit acts for the time of its blow.
  const int32_t saved_actor = CurrentActor;
  CurrentActor = r.Id;
  r.UseStance();
  r.Fatigue += 8;
  if (m.Pending > 0) BattleState.MarkedStriker = r.Id;
  BattleRandomize();
  bool on = true;
  const bool miss = m.Pending <= 0 && StrikeRandom(100) > (r.Reflexes + r.WeaponSkill) / 2 + 40 - m.Defence;
  const int32_t statuses = std::clamp(r.StatusCount, int32_t(0), int32_t(kMaxStatuses));
  for (int32_t i = 1; i <= statuses && on; ++i) {
    if (r.StatusKind[size_t(i)] != kStatusBound) continue;
    const std::string line_text = Cp949FromUtf8("우..움직일수 없다! 뭐야 이건?!!");
    co_await Speak(r, line_text, std::string(), 150);
    on = false;
  }
  if (on) {
    const int32_t dir = ImageDirection(r.Facing);
    int32_t sx, sy;
    ScreenDiagonal(r.Facing, sx, sy);
    if (miss) {
      if (r.Kind == 13) {
        co_await BowPrelude(r);
        StartArrow(r, 20, 4);
      } else {
        PlayBattleWave(kSoundMove);
      }
      co_await PlayAnimation(r, uint16_t(anim.First + anim.PerDir * dir), anim.Frames, anim.Ticks);
    } else {
      bool heavy = false;
      const int32_t variant = ReactionVariant(r.Kind, distance, heavy);
      if (heavy)
        co_await HeavyStrike(r, sx, sy, variant);
      else
        co_await Strike(r, sx, sy, variant);
      if (r.Kind == 13) BattleState.MarkedStriker = r.Id;
    }
  }
  CurrentActor = saved_actor;
  m.Facing = mover_facing;
  r.Mode = kModeIdle;
}

}  // namespace ost
