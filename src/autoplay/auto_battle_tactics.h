// The automatic battle player's decisions, read from the battle's state:
// where a hero walks, which way it faces, which blow it strikes, which
// stances it keeps and which spell it casts at whom. The key presses that
// carry them out are auto_battle.cpp's.
#pragma once
#include <cstdint>
#include <string>

namespace ost {

class TBattleUnit;

namespace auto_battle {

// Action ring offsets.
constexpr int32_t kItemStrike = 0, kItemSkills = 2, kItemRunes = 3, kItemStances = 4, kItemHeavy = 5;
extern const int32_t kFacings[4];

// The arrow key that moves the walk target, or turns the facing chooser, by
// one cell along a facing.
int ArrowKey(int32_t facing);
// A living enemy unit number.
bool IsEnemy(int32_t n);
// The enemy a unit of this kind standing on (x, y) and facing this way
// strikes (0 none): the one ahead, or two ahead over an empty cell for kind 0.
int32_t TargetFrom(const TBattleUnit& u, int32_t x, int32_t y, int32_t facing);
// The weakest enemy in reach from (x, y) and the facing toward it (-1 none).
int32_t BestFacingFrom(const TBattleUnit& u, int32_t x, int32_t y);
// The distance to the nearest enemy and (when facing is given) the facing
// toward it.
int32_t NearestEnemyDistance(int32_t x, int32_t y, int32_t* facing);
// Where the hero walks this turn (its own cell to stay). Plain: the nearest
// cell of its range from which it strikes an enemy, else the cell of its
// range nearest to an enemy.
void ChooseDestination(const TBattleUnit& u, int32_t& tx, int32_t& ty, bool plain = false);
// The first arrow key that brings the walk target from (x, y) toward (tx, ty)
// over the range; 0 when it is there or cannot get there.
int CursorKey(int32_t x, int32_t y, int32_t tx, int32_t ty);
// The stance the hero plans next.
int32_t PlannedStance(const TBattleUnit& u);
// The blow against the enemy ahead (a ring offset, -1 none).
int32_t StrikeChoice(const TBattleUnit& u);

// A skill of the hero's list worth its points against the enemy ahead (1..7),
// 0 none.
int32_t SkillChoice(const TBattleUnit& u);

// A spell to cast this turn: its runes (0..7, in chant order) and the target
// unit; empty runes when none.
struct TSpellPlan {
  std::string Runes;  // rune numbers as characters 0..7
  int32_t Target = 0;
  int32_t Range = 0;  // of the target chooser
};
TSpellPlan ChooseSpell(const TBattleUnit& caster);

}  // namespace auto_battle
}  // namespace ost
