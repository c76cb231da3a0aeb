// Skills: the chains of strikes, turns, steps, leaps and stances that each
// kind plays from its skill list (heroes) or its turn (enemies), and the unit
// skills they call: the cheer between two heroes, the prayer and the two bows.
#pragma once
#include <cstdint>
#include <functional>
#include <span>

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

// The chain of a kind's skill: kinds 0..6 by skill 1..7, kinds 9..14 one
// chain whatever the skill; empty for everything else.
std::span<const TSkillLink> SkillChain(int32_t kind, int32_t skill);

// Watches every link as it runs, with the cell of a leap in (x, y) (tests).
extern std::function<void(const TBattleUnit& unit, const TSkillLink& link, int32_t x, int32_t y)>
    SkillLinkHook;

// True when the last PerformSkill was given up without acting: the hero backed
// out of a listener or target chooser, or nobody was in range. Its price is
// given back, and the action ring opens again instead of ending the turn.
bool SkillWithdrawn();
void SetSkillWithdrawn(bool withdrawn);

// The cheer table: what a hero of kind Speaker calls to one of kind Listener
// (0..7), the answer and the strength. UTF-8 here; shown as code page 949.
struct TCheerData {
  const char* Line;
  const char* Reply;
  int32_t Bonus;
};
constexpr int kCheerKinds = 8;
extern const TCheerData CheerTable[kCheerKinds][kCheerKinds];

// The strength of a cheer for the speaker's action points (AP below -10
// fifth, -10..-1 quarter, 0 and more half), and what it does to the
// listener: its wait shortened by it (never below 0), its fatigue eased by a
// fifth of it.
int32_t CheerStrength(int32_t bonus, int32_t speaker_ap);
void ApplyCheer(TBattleUnit& listener, int32_t strength);
// A unit that the speaker may encourage: present, alive, not the speaker, of a
// kind the table has (0..7). An enemy speaker takes only its own side.
bool CanHearCheer(const TBattleUnit& speaker, int32_t listener);

// What the prayer's roll r (0..19) does, seen from the praying unit's side:
// 1, 2 its side's turns come sooner, 3 its side heals, 4 the other side waits
// longer, 5 every unit loses its newest status; anything else nothing. The
// living only; sound and sparkles for the units named.
void AnswerPrayer(const TBattleUnit& prayer, int32_t r);

// The bows. The arrow picture of a flight (vx, vy) on screen: one of the 16
// images 1174..1189 pointing clockwise from straight up (a flight with vx 0
// counts with the left half, one with vy 0 with the lower half).
constexpr uint16_t kFirstArrowImage = 1174;
uint16_t ArrowImage(int32_t vx, int32_t vy);
// A Defend stance of a unit facing facing against an arrow flying (vx, vy):
// the guard holds, breaks one time in two, or breaks.
enum class TArrowGuard : uint8_t { Holds, HalfBreaks, Breaks };
TArrowGuard GuardAgainstArrow(int32_t facing, int32_t vx, int32_t vy);
// The flight from the archer's sprite to the target's: n pixels a frame in
// the direction of the target, for length frames (at least 1).
void AimArrow(int32_t from_left, int32_t from_top, int32_t to_left, int32_t to_top, int32_t n,
              int32_t& vx, int32_t& vy, int32_t& length);

}  // namespace ost
