// Drawing what a step of the battle showed over its frame (rules/shown.h),
// the frames the scene's loop is asked for, and the view's own random
// generator, from which every roll that only changes a look is drawn (where
// a spark flies, the floor's sparkles, the wind), so that looking never moves
// the rules' next roll.
#pragma once
#include <cstdint>

namespace ost {

struct TBattleShown;
struct TFrameAsk;

// Draws the items of shown over what is drawn: the units drawn once more,
// the images, the texts, the speech boxes, the statistics window, the list
// box of the hero's input (draw/list_shown.h), the images on top.
void DrawBattleShown(const TBattleShown& shown);
// Takes on the looks of units that shown hands out (animations, auras, the
// arrows' walk targets put back) into the view's records (draw/look.h), and
// takes them off it.
void TakeShownLooks(TBattleShown& shown);
// Only the arrows' walk targets put back (the hero's input takes them before
// it moves one, in the same step as the rules put them back).
void TakeClearedWalkTargets(TBattleShown& shown);
// Starts the sparks and the wind of shown (and takes them off it).
void SpawnShownSparks(TBattleShown& shown);
// A frame the loop was asked for: the battle frame with its flags (the
// highlighted unit among the highlighted, then drawn once more over it).
void DrawFrameAsk(const TFrameAsk& ask);

// The view's generator: 0..n-1 (0 when n <= 0), and its seed.
int32_t ViewRandom(int32_t n);
void SeedViewRandom(uint32_t seed);
// The view's seed as the program starts and as each battle starts.
constexpr uint32_t kViewRandomSeed = 0x2545F491u;

}  // namespace ost
