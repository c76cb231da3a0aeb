// The questions an action puts while it runs. A skill chain, the longbow and
// a cast reach their target part-way: between two links, with the bow drawn,
// after the caster's words. They ask it then of the chooser handed in by
// whoever drives the unit: the hero's input asks the player on the grid
// (HeroActionChooser, battle/input/input.h), the enemy answers by its own
// rules (EnemyActionChooser, battle/enemy/enemy.h). A unit number 0 or a
// false cell gives the action up.
#pragma once
#include <cstdint>

namespace ost {

class TBattleUnit;
struct TSpellInfo;

class TActionChooser {
 public:
  virtual ~TActionChooser() = default;
  // The unit that hears the speaker's cheer.
  virtual int32_t Listener(TBattleUnit& speaker) = 0;
  // The enemy the archer's longbow shoots at, asked with the bow drawn.
  virtual int32_t BowTarget(TBattleUnit& archer) = 0;
  // The free cell within 7 that a leap to a cell lands on.
  virtual bool LeapCell(TBattleUnit& unit, int32_t& x, int32_t& y) = 0;
  // The centre of the block a cell spell falls on, asked after its words.
  virtual bool SpellCell(TBattleUnit& caster, int32_t& x, int32_t& y) = 0;
  // The unit a unit spell goes to, asked after its words.
  virtual int32_t SpellUnit(TBattleUnit& caster, const TSpellInfo& spell) = 0;
  // The unit a curse is laid on, asked after its words.
  virtual int32_t CurseTarget(TBattleUnit& caster) = 0;
};

}  // namespace ost
