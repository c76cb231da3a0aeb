// An automatic player for the heroes' side of a battle: after each presented
// frame it looks at the battle (whose turn, what the hero's input waits for:
// a move, the facing, a ring, the skill list, a grid cell) and presses the
// next key, one at a time. To win it opens with two steps toward the enemies
// and then holds the ground while enemies that fight up close stand, keeping
// three Defend stances and facing the nearest enemy; it strikes what comes
// into reach with the blow that the enemy's stance calls for, casts the fire
// bolt with a caster hero, takes kind 1's shadow steps behind an enemy, and
// goes for the casters once they are alone (auto_battle_tactics.h holds the
// decisions). Played plain it only walks up to the nearest enemy, faces it
// and strikes (no stances, heavy blows, skills or magic: the way a newcomer
// fights). To lose it ends every hero turn at once. With OST_AUTO_LOG set
// it logs each hero turn's state and each action to standard error.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/rules/decision.h"

namespace ost {

class TBattleUnit;

struct TAutoBattleInput {
  std::function<void(int vk)> Press;         // one key press (down and up)
  std::function<void(int x, int y)> MoveMouse;  // the pointer, in screen pixels
  std::function<bool()> Pending;             // input pushed but not taken by an input poll yet
};

class TAutoBattle {
 public:
  enum class TGoal : uint8_t { Win, Lose, Plain };
  TAutoBattle(TAutoBattleInput input, TGoal goal) : Input_(std::move(input)), Goal_(goal) {}

  // After every presented frame; does nothing outside a battle.
  void OnFrame();
  // The same choices answered as decisions, with no key: for a battle fought
  // without a screen, or shown with its answers given directly. Install it
  // with SetDecisionAnswerer(TBattleSide::Heroes, ...) through Answerer().
  TAnswer Decide(const TDecision& d);
  TAnswerer Answerer();
  // Keys pressed so far (for logs and tests).
  uint64_t Presses() const { return Presses_; }

 private:
  void Press(int vk);
  int32_t RingChoice(TBattleUnit& u, uint16_t first, int32_t n, std::string& what);

  TAutoBattleInput Input_;
  TGoal Goal_;
  uint64_t Presses_ = 0;
  bool PointerParked_ = false;
  bool FacingSent_ = false;  // the facing's arrow went to the chooser: Enter next
  bool StancesPlanned_ = false;  // this turn's stances were chosen
  int32_t LoggedTurnOf_ = 0;  // the hero whose turn's state was logged last
  std::string SpellRunes_;    // the spell being chanted: its runes ('0'..'7')
  int32_t SpellTarget_ = 0;   // and its target
  int32_t Skill_ = 0;         // the skill chosen on the action ring
  int32_t Settle_ = 0;        // frames to let pass before the next key
};

// The hero kind the automatic player takes from those offered (kinds 0..7):
// the spear, the sword, the fists and the boy who shrugs off magic first
// (0, 1, 5, 6), then the others in kind order; -1 when none is offered.
int AutoBattleHeroKind(const std::vector<int>& offered);

// Parses "win" / "lose" / "plain"; false for anything else.
bool ParseAutoBattleGoal(const char* text, TAutoBattle::TGoal& goal);

}  // namespace ost
