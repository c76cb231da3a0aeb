// The enemy's turn: its approach toward the nearest hero, then passes while
// its action points last (a strike or skill at a hero ahead, else the
// distant pass: rune plans, arrows, the walk home), then the stances it
// keeps for the heroes' turn.
#include <algorithm>
#include <string>

#include "battle/actions/choices.h"
#include "battle/actions/duel.h"
#include "battle/actions/skills.h"
#include "battle/enemy/enemy.h"
#include "battle/rules/damage.h"
#include "battle/rules/grid.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "platform/random.h"

namespace ost {

namespace {

constexpr int32_t kBattleOver = 27;

// A hero on the cell ahead, else two ahead; 0 when none, or when a fellow
// enemy stands in the way.
int32_t HeroAhead(const TBattleUnit& u) {
  int32_t n = AheadOccupant(u, 1);
  if (n > kMaxHeroes) return 0;
  if (n == 0) n = AheadOccupant(u, 2);
  return n > kMaxHeroes ? 0 : n;
}

void StanceSet(TBattleUnit& u, uint8_t a, uint8_t b, uint8_t c) {
  for (uint8_t kind : {a, b, c}) u.SkillAfterMotion(0, 0, kind);
}

// The enemy's approach: toward the nearest hero, stopping one cell short,
// then facing it.
void EnemyApproach(TBattleUnit& u) {
  u.StopWalking = 0;
  const uint8_t mark = BattleMap ? BattleMap->GetCell(kBattleLayerFloorMark, u.X, u.Y) : 0;
  const bool on_circle = mark >= 1 && mark <= 6;
  if (on_circle) u.Chanting = 0;
  u.Mode = kModeMoving;
  std::string path;
  size_t length = 1;
  if (u.Chanting) {
    u.StopWalking = 1;
  } else {
    path = FindPathToNearestPlayer(u.X, u.Y);
    length = std::min<size_t>(path.size(), u.MovementLeft);
    if (path.empty()) {
      length = 1;
      u.StopWalking = 1;
    }
    // Casters and archers keep their distance.
    if (((u.Kind == 10 || u.Kind == 14) && path.size() > 2 && !on_circle) ||
        ((u.Kind == 9 || u.Kind == 2) && path.size() > 5 && !on_circle) ||
        (u.Kind == 13 && path.size() > 3))
      u.StopWalking = 1;
  }
  for (size_t k = 1; k < length; ++k) {
    if (u.StopWalking || u.AP <= 1 || BattleClosing()) continue;
    int32_t dx, dy;
    if (!StepOffset(path[k - 1], dx, dy)) break;
    u.WalkStep(dx, dy, false);
    if (u.Pending > 0) u.StopWalking = 1;
  }
  if (!u.StopWalking && length >= 1 && length <= path.size()) {
    switch (path[length - 1]) {
      case '2': u.Facing = kFacingMinusX; break;
      case '4': u.Facing = kFacingMinusY; break;
      case '6': u.Facing = kFacingPlusY; break;
      case '8': u.Facing = kFacingPlusX; break;
      default: break;
    }
  }
  u.StopWalking = 0;
  plat::Randomize();
}

void PerformEnemySkill(TBattleUnit& unit, int32_t sx, int32_t sy, int32_t skill) {
  unit.PerformSkill(sx, sy, skill, &EnemyActionChooser());
}

// Nobody is asked during the enemy's turn: it cheers its nearest fellow and
// takes up nothing else it would have to choose on the grid.
class TEnemyActionChooser final : public TActionChooser {
 public:
  int32_t Listener(TBattleUnit& speaker) override { return NearestFellow(speaker); }
  int32_t BowTarget(TBattleUnit&) override { return 0; }
  bool LeapCell(TBattleUnit&, int32_t&, int32_t&) override { return false; }
  bool SpellCell(TBattleUnit&, int32_t&, int32_t&) override { return false; }
  int32_t SpellUnit(TBattleUnit&, const TSpellInfo&) override { return 0; }
  int32_t CurseTarget(TBattleUnit&) override { return 0; }
};

}  // namespace

TActionChooser& EnemyActionChooser() {
  static TEnemyActionChooser chooser;
  return chooser;
}

// The enemy's skill at a hero ahead (skill 6 for kind 2, 1 for the others).
std::function<void(TBattleUnit& unit, int32_t sx, int32_t sy, int32_t skill)> EnemySkill = PerformEnemySkill;

void ResetEnemySkill() { EnemySkill = PerformEnemySkill; }

int32_t EnemyPass(TBattleUnit& u) {
  FlushPending(false);
  u.Mode = kModeActionMenu;
  const int32_t hero = HeroAhead(u);
  int32_t sx, sy;
  ScreenDiagonal(u.Facing, sx, sy);
  if (hero > 0 && !u.Chanting) {
    u.Chanting = 0;
    u.RuneCount = 0;
    plat::Randomize();
    u.AttackActions = 0;
    if (u.AP > 5) {
      if (plat::Random(10) >= 4) {
        u.AP -= 5;
        u.Strike(sx, sy, 1);
        FlushPending(true);
      } else {
        if (EnemySkill) EnemySkill(u, sx, sy, u.Kind == 2 ? 6 : 1);
        FlushPending(true);
        BattleState.EndTurn = 1;
      }
    } else {
      u.StanceCount = 0;
      StanceSet(u, kStanceDefend, kStanceCounter, kStanceCounter);
      BattleState.EndTurn = 1;
    }
  } else {
    EnemyDistantPass(u, sx, sy);
  }
  CheckDeaths();
  FlushPending(false);
  if (u.AP > 0) u.AP = std::max(u.AP - 5, int32_t(0));
  return hero;
}

void EnemyPassesAndStances(TBattleUnit& u) {
  int32_t hero = 0;
  while (plat::Random(5) + 2 < u.AP && !BattleState.EndTurn && !BattleClosing() && u.IsAlive())
    hero = EnemyPass(u);
  const bool planned = u.StanceCount > 0;
  if (!BattleState.EndTurn && u.AP > 0) {
    // The loop ended on its roll: stances by a roll of ten.
    if (!planned) {
      const int32_t r = plat::Random(10);
      if (hero == 0) {
        if (r <= 2) StanceSet(u, kStanceCheck, kStanceCounter, kStanceDefend);
        else if (r <= 4) StanceSet(u, kStanceCheck, kStanceDefend, kStanceCounter);
        else if (r <= 6) StanceSet(u, kStanceCheck, kStanceCounter, kStanceCounter);
        else if (r <= 8) StanceSet(u, kStanceDefend, kStanceDefend, kStanceCounter);
        else StanceSet(u, kStanceCheck, kStanceCheck, kStanceCounter);
      } else {
        if (r <= 2) StanceSet(u, kStanceCounter, kStanceCounter, kStanceDefend);
        else if (r <= 4) StanceSet(u, kStanceDefend, kStanceCounter, kStanceCheck);
        else if (r <= 6) StanceSet(u, kStanceDefend, kStanceDefend, kStanceCounter);
        else if (r <= 8) StanceSet(u, kStanceDefend, kStanceDefend, kStanceDefend);
        else StanceSet(u, kStanceDefend, kStanceCheck, kStanceCheck);
      }
    }
    BattleState.EndTurn = 1;
  } else if (!planned) {
    if (hero > 0)
      StanceSet(u, kStanceCounter, kStanceDefend, kStanceCounter);
    else
      StanceSet(u, kStanceCheck, kStanceDefend, kStanceCounter);
  }
  if (u.Chanting) u.StanceCount = 0;
  BattleState.EndTurn = 1;
  u.Mode = kModeIdle;
}

void TakeEnemyTurn(TBattleUnit& u) {
  if (u.Pending > 0) TakePendingDamage(u);
  if (!HeroesAlive()) {
    BattleState.EndCode = kBattleOver;
    BattleRequest.Result = 2;
  }
  EnemyApproach(u);
  EnemyPassesAndStances(u);
}

}  // namespace ost
