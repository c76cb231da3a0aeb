// Skills: the chains of strikes, turns, steps, leaps and stances that each
// kind plays from its skill list (heroes) or its turn (enemies), and the unit
// skills they call: the cheer between two heroes, the prayer and the two bows
// (their rules in battle/rules/cheer_lines.h and bow_aim.h).
#pragma once
#include <cstdint>
#include <functional>
#include <span>

#include "battle/rules/bow_aim.h"
#include "battle/rules/cheer_lines.h"

namespace ost {

class TBattleUnit;

// One link of a chain. Pay charges Arg action points (the melee rule: only
// while the unit has attack actions left); Strike and Heavy take the variant,
// Turn the delta, Stance the kind, Pray the target. Encourage and Longbow pay
// their Arg price first and get it back when the skill is given up.
enum class TSkillOp : uint8_t {
  ZoomIn, ZoomOut, Pay, Strike, Heavy, Turn,
  BackStep,      // one step back along the facing (free), ending facing forward again
  Dash,          // one running step along the facing
  Push,          // an instant move one cell along the facing
  ShadowJump,    // the shadow leap two cells ahead, then an about-face if it landed
  LeapJump,      // the same leap with the bright afterimages
  AboutFace,     // turn 8 when the last jump landed on another cell
  CellLeap,      // a free cell chosen within 7, then 20 AP and the leap to it
  Spin,          // five turns, one frame each, ending facing the other way
  ForwardSteps,  // three walking steps along the facing
  Stance,        // a pushed reaction stance
  Encourage, Pray, Longbow,
};

struct TSkillLink {
  TSkillOp Op;
  int8_t Arg = 0;
};

// The skills on the list of hero kind 0..7 (their names are the input's);
// 0 for any other kind.
int32_t SkillCount(int32_t kind);

// The chain of a kind's skill: kinds 0..6 by skill 1..7, kinds 9..14 one
// chain whatever the skill; empty for everything else.
std::span<const TSkillLink> SkillChain(int32_t kind, int32_t skill);

// Watches every link as it runs, with the cell of a leap in (x, y) (tests).
extern std::function<void(const TBattleUnit& unit, const TSkillLink& link, int32_t x, int32_t y)>
    SkillLinkHook;

// True when the last PerformSkill was given up without acting: the unit's
// side gave up the listener, the target or the cell asked, or nobody was in
// range. Its price is given back, and the action ring opens again instead of
// ending the turn.
bool SkillWithdrawn();
void SetSkillWithdrawn(bool withdrawn);

// Puts the actions' globals back as the program starts them: no skill link
// hook and no withdrawn skill.
void ResetBattleActions();

// The cheer's reach; whether anybody in it can hear the speaker; the
// nearest fellow enemy in it that can (the lower number on a tie; 0 none),
// whom an enemy calls to.
constexpr int32_t kCheerRange = 8;
bool AnyListenerInRange(const TBattleUnit& speaker);
int32_t NearestFellow(const TBattleUnit& speaker);

// The longbow's reach and targets: battle/rules/bow_aim.h.

// What the prayer's roll r (0..19) does, seen from the praying unit's side:
// 1, 2 its side's turns come sooner, 3 its side heals, 4 the other side waits
// longer, 5 every unit loses its newest status; anything else nothing. The
// living only; sound and sparkles for the units named.
void AnswerPrayer(const TBattleUnit& prayer, int32_t r);

}  // namespace ost
