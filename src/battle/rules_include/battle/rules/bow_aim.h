// The arithmetic of a bow shot: the flight toward the target, the picture of
// the arrow for its direction, how a guard stands against it; and whom a
// bow may shoot.
#pragma once
#include <cstdint>

namespace ost {

class TBattleUnit;

// The longbow's reach; whether unit n is one the archer may shoot at (a
// living unit of the other side); whether any such stands in reach.
constexpr int32_t kBowRange = 8;
bool BowCanShoot(const TBattleUnit& archer, int32_t n);
bool AnyBowTargetInRange(const TBattleUnit& archer);

// The arrow picture of a flight (vx, vy) on screen: one of the 16 images
// 1174..1189 pointing clockwise from straight up (a flight with vx 0 counts
// with the left half, one with vy 0 with the lower half).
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
