// Where the rules and actions show what happens, without knowing the
// renderer: the battle frame (pointer flag, action-point flag, present flag)
// and the present of what is drawn over it. The drawing layer implements it
// and installs its screen when the program starts (draw/render.cpp); a rule
// run without one (a rule under test) shows nothing. A screen's frame must
// let the clock move: some loops are timed in ticks.
#pragma once
#include <cstdint>

namespace ost {

class TBattleUnit;
struct TDamageSettled;
struct THealSettled;

class TBattleScreen {
 public:
  virtual void Frame(uint8_t pointer, uint8_t ap, uint8_t present) = 0;
  virtual void Present() = 0;
  // The pop-ups of what the rules settled for a unit (rules/damage.h).
  virtual void ShowDamage(const TBattleUnit&, const TDamageSettled&) {}
  virtual void ShowHeal(const TBattleUnit&, const THealSettled&) {}

 protected:
  ~TBattleScreen() = default;
};

// The installed screen (one that shows nothing when none is installed).
TBattleScreen& BattleScreen();
// Installs screen (null: none); returns the one installed before.
TBattleScreen* SetBattleScreen(TBattleScreen* screen);

}  // namespace ost
