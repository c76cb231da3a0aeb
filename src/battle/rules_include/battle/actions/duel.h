// What every close-combat scene of the battle shares: the rules of a blow
// (battle/rules/blows.h), the screen diagonal of a facing, the cells ahead,
// the sparks and the arrow, the short bow's draw, and the exchange of two
// units played step by step (TDuelFrame).
#pragma once
#include <array>
#include <cstdint>

#include "battle/rules/blows.h"
#include "battle/rules/task.h"

namespace ost {

class TBattleUnit;

// Battle sounds by entry of BattleSounds.
enum : int { kSoundHit = 0, kSoundPang = 1, kSoundMove = 2, kSoundSpell = 3, kSoundKang = 5,
             kSoundChick = 6 };

// No sound at a step of an exchange (entry 0 is a sound: the hit).
constexpr int32_t kNoDuelSound = -1;

// One step of an exchange.
struct TDuelFrame {
  uint16_t Image = 0;    // image shown from this step on; 0 keeps the current one
  uint32_t Renders = 0;  // battle frames rendered at this step (the attacker's record counts)
  int32_t DX = 0, DY = 0;  // the unit's offsets during the step
  // The entry of BattleSounds (rules/state.h) played as the step starts;
  // kNoDuelSound none. The scene plays the entry's wave when it carries out
  // the next frame.
  int32_t Sound = kNoDuelSound;
};
constexpr int kDuelFrameCount = 20;
using TDuelFrames = std::array<TDuelFrame, kDuelFrameCount + 1>;  // steps 1..20; 0 unused

// The screen-diagonal pair of a facing.
void ScreenDiagonal(int32_t facing, int32_t& sx, int32_t& sy);
// The unit on the cell k steps ahead of u; 0 when empty or off the grid.
int32_t AheadOccupant(const TBattleUnit& u, int32_t k);
// The height class of that cell (255 off the grid).
uint8_t AheadHeight(const TBattleUnit& u, int32_t k);
// Facings that differ by exactly 8.
bool FaceEachOther(const TBattleUnit& a, const TBattleUnit& b);

// A battle sound entry for TDuelFrame::Sound (kNoDuelSound for an entry off
// the table), and the sound of an entry played with the next frame
// (BattleShown().Sound; nothing for an entry off the table or whose wave did
// not open, so that the wave playing goes on).
int32_t DuelSound(int entry);
void PlayBattleWave(int entry);

// Plays steps steps of an exchange between a and d (d null: a alone, without
// offsets). Afterwards both units have their offsets at 0 and the images they
// had before.
TBattleTask<> PlayDuelFrames(TBattleUnit& a, int32_t steps, TBattleUnit* d, const TDuelFrames& a_frames,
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

// The short bow's draw before it shoots (kind 13): two images, then the
// striker's image back in the action-menu mode.
TBattleTask<> BowPrelude(TBattleUnit& u);

}  // namespace ost
