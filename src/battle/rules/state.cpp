// The battle's shared state record, the acting unit and the battle's sounds.
#include "battle/rules/state.h"

#include "battle/rules/blows.h"
#include "battle/rules/effects.h"
#include "battle/rules/flow.h"
#include "battle/rules/grid.h"
#include "battle/rules/image_sizes.h"
#include "battle/rules/banks.h"
#include "battle/rules/decision.h"
#include "battle/rules/shown.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"

namespace ost {

TBattleState BattleState;
int32_t CurrentActor = 0;
int32_t BattleSounds[kBattleSoundCount] = {};
bool BattleStartFailed = false;

void ReleaseBattleRulesState() {
  BattleState = TBattleState{};
  CurrentActor = 0;
  for (int32_t& s : BattleSounds) s = 0;
  BattleMap.reset();
  for (auto& u : BattleUnits) u.reset();
  for (auto& e : BattleEffects) e.reset();
  ClearBattleImageSizes();
  StrikeRollOverride = nullptr;
  BattleStartFailed = false;
  PendingDecision = TPendingDecision{};
  ResetBattleShown();
}

void ResetBattleRules() {
  ReleaseBattleRulesState();
  SetBattleBanks(nullptr);
  SetDecisionAnswerer(TBattleSide::Heroes, nullptr);
  SetDecisionAnswerer(TBattleSide::Enemies, nullptr);
  // The battle's clock at 0, read from no source (the scene installs the
  // game's again).
  SetBattleClockSource(nullptr);
  SetBattleClock(TBattleClock{});
}

}  // namespace ost
