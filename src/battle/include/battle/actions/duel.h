// What every close-combat scene of the battle shares: the geometry of a
// unit's facing (image directions, the step ahead, the screen diagonal), the
// values a blow is measured by (readiness, bonus term), the sparks and the
// arrow, and the exchange of two units played step by step (TDuelFrame).
#pragma once
#include <array>
#include <cstdint>
#include <functional>

namespace ost {

class TBattleUnit;

// Battle sounds by entry of BattleSounds.
enum : int { kSoundHit = 0, kSoundPang = 1, kSoundMove = 2, kSoundSpell = 3, kSoundKang = 5,
             kSoundChick = 6 };

// One step of an exchange.
struct TDuelFrame {
  uint16_t Image = 0;    // image shown from this step on; 0 keeps the current one
  uint32_t Renders = 0;  // battle frames rendered at this step (the attacker's record counts)
  int32_t DX = 0, DY = 0;  // the unit's offsets during the step
  // The sound player's wave index to start (DuelSound), 0 or less none.
  int32_t Sound = 0;
};
constexpr int kDuelFrameCount = 20;
using TDuelFrames = std::array<TDuelFrame, kDuelFrameCount + 1>;  // steps 1..20; 0 unused

// Image direction of a facing (0, 2, 1, 3 for 0, 4, 8, 12), and of the
// opposite facing (the defender that faces a striker of this facing).
int32_t ImageDirection(int32_t facing);
int32_t DefenderDirection(int32_t facing);
// The step to the cell ahead, and the screen-diagonal pair of a facing.
void FacingStep(int32_t facing, int32_t& dx, int32_t& dy);
void ScreenDiagonal(int32_t facing, int32_t& sx, int32_t& sy);
// The unit on the cell k steps ahead of u; 0 when empty or off the grid.
int32_t AheadOccupant(const TBattleUnit& u, int32_t k);
// The height class of that cell (255 off the grid).
uint8_t AheadHeight(const TBattleUnit& u, int32_t k);
// Facings that differ by exactly 8.
bool FaceEachOther(const TBattleUnit& a, const TBattleUnit& b);
// 100 - Wait * 100 / Agility (an agility of 0 or less counts as 1).
int32_t Readiness(const TBattleUnit& u);
// (Strength + StrengthBonus) * WeaponSkill / 100.
int32_t BonusTerm(const TBattleUnit& u);
// A close-combat blow of base damage (negative heals) from striker on target:
// the striker's bonus term adds to damage, never to healing, and the damage
// waits in Pending for its pop-up. Damage adds to the target's combo count
// unless the blow is a Counter's hit back (counts_combo false).
void DealBlow(const TBattleUnit& striker, TBattleUnit& target, int32_t base, bool counts_combo = true);

// The wave index of a battle sound entry (0 for an entry off the table), and
// the sound started now.
int32_t DuelSound(int entry);
void PlayBattleWave(int entry);

// The rolls of the melee: Random(n), or what StrikeRollOverride answers
// (tests fix the rolls through it).
int32_t StrikeRandom(int32_t n);
extern std::function<int32_t(int32_t n)> StrikeRollOverride;

// Plays steps steps of an exchange between a and d (d null: a alone, without
// offsets). Afterwards both units have their offsets at 0 and the images they
// had before.
void PlayDuelFrames(TBattleUnit& a, int32_t steps, TBattleUnit* d, const TDuelFrames& a_frames,
                    const TDuelFrames& d_frames);

// Frame helpers: frame f of unit u at step s (1..10), image direction dir.
void SetClashFrameA(const TBattleUnit& u, TDuelFrame& f, int32_t s, int32_t dir);
void SetClashFrameB(const TBattleUnit& u, TDuelFrame& f, int32_t s, int32_t dir);
void SetRecoilFrame(const TBattleUnit& u, TDuelFrame& f, int32_t s, int32_t dir);
void SetRecoilFrameHeavy(const TBattleUnit& u, TDuelFrame& f, int32_t s, bool no_move, int32_t dir);
void SetKnockbackFrame(const TBattleUnit& u, TDuelFrame& f, int32_t s, bool no_move, int32_t dir);

// The defender's Counter animation at step s of an exchange whose blow lands
// at step hit: its stance's images, one a step, the third from hit + 1 on.
uint16_t CounterAnimImage(const TBattleUnit& d, int32_t dir, int32_t s, int32_t hit);
// Steps from..10 of both units as a clash (the striker's facing gives the two
// directions), with the clash spark.
void FillClashFrames(const TBattleUnit& a, const TBattleUnit& d, TDuelFrames& a_frames,
                     TDuelFrames& d_frames, int32_t from);

// Sparks on a unit (the block and the strong block), flying off it (the big
// one at the heavy blow), and between two units that clash.
void StartBlockSpark(const TBattleUnit& u, bool strong);
void StartFlyingSpark(const TBattleUnit& u, int32_t dir, bool big);
void StartClashSpark(const TBattleUnit& a, const TBattleUnit& d, int32_t dir_a, int32_t dir_d);
// The arrow leaving u along its facing; lift is added to its start height
// (20 for the short bow, 0 for the longbow).
void StartArrow(const TBattleUnit& u, int32_t lift, int32_t life);

}  // namespace ost
