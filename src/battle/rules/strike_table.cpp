// The ordinary strike of each unit kind and variant: its images, hit step,
// bonus, rolled base damage, knock-back and reach.
#include "battle/rules/strike_table.h"

namespace ost {

// The kind and variant are not validated here; an unknown pair counts as adjacent.
TStrikeRow::TReach StrikeReachOf(int32_t kind, int32_t variant) {
  if (kind == 0) return TStrikeRow::kSpear;
  if (kind == 13 && variant == 2) return TStrikeRow::kBow;
  return TStrikeRow::kAdjacent;
}

int32_t StrikeReachCells(TStrikeRow::TReach reach) {
  switch (reach) {
    case TStrikeRow::kSpear: return 2;
    case TStrikeRow::kBow: return 4;
    default: return 1;
  }
}

// Fills row and returns true, or returns false for a pair with no strike. Base is rolled anew on
// each call, so keep the row for the whole strike instead of looking it up again. Kinds 2, 3, 6,
// 9, 10 and 14 ignore the variant once it is at least 1.
bool LookUpStrike(int32_t kind, int32_t variant, int32_t dir, int32_t level, TStrikeRow& row) {
  row = TStrikeRow{};
  if (variant < 1) return false;
  // Returns true so that a case can end with it. It leaves Reach, DodgeMisses, GlowPrelude and
  // SecondHit alone, which lets cases assign those beforehand. Images are grouped by direction:
  // first 278 with 3 per direction starts direction 2 at 284.
  auto set = [&](int32_t first, int32_t per_dir, int32_t count, int32_t hit, int32_t bonus, int32_t base,
                 bool knock, int32_t miss_ticks) {
    row.First = uint16_t(first + per_dir * dir);
    row.MissFirst = row.First;
    row.Count = count;
    row.Hit = hit;
    row.Bonus = bonus;
    row.Base = base;
    row.Knock = knock;
    row.MissTicks = miss_ticks;
    return true;
  };
  // Set before the switch, so a refused variant of 1 or more still leaves its reach in the row.
  row.Reach = StrikeReachOf(kind, variant);
  switch (kind) {
    case 0:
      if (variant > 2) return false;
      set(variant == 1 ? 106 : 122, 4, 4, 2, 30, StrikeRandom(40) + 20, false, 1);
      // Has to follow set, which makes MissFirst equal to First. Variant 1 in direction 1 strikes
      // from image 110 and misses from 109.
      row.MissFirst = uint16_t(row.First - 1);  // the miss starts one image earlier
      return true;
    case 1:
      switch (variant) {
        case 1: return set(278, 3, 3, 2, 50, StrikeRandom(25) + 25, false, 2);
        case 2: return set(290, 3, 3, 2, 40, StrikeRandom(15) + 45, false, 2);
        case 3: return set(302, 3, 3, 2, 80, StrikeRandom(30) + 50, true, 2);
        case 4: return set(314, 3, 3, 2, 50, StrikeRandom(30) + 40, false, 2);
        default: return false;
      }
    case 2:
      row.DodgeMisses = false;
      return set(238, 3, 3, 2, 60, StrikeRandom(25) + 25, false, 2);
    case 3: return set(406, 4, 4, 2, 45, StrikeRandom(20) + 30, false, 2);
    case 4:
      switch (variant) {
        case 1: return set(490, 6, 3, 2, 50, StrikeRandom(10) + 10, true, 2);
        case 2: return set(493, 6, 3, 2, 60, StrikeRandom(20) + 10, false, 2);
        case 3: case 4: case 5: {
          // Variants 3 to 5 share images and timing and differ only in base. Variant 5 can go
          // either way: at level 3 a roll of 50 gives (100 - 30 - 50) * 10 = 200 damage, while a
          // roll of 90 gives -200, a heal. Each level lowers the result by 100.
          int32_t base;
          if (variant == 3)
            base = -(StrikeRandom(100) + 50);  // heals
          else if (variant == 4)
            base = StrikeRandom(60) + 50;
          else
            base = (100 - 10 * level - StrikeRandom(100)) * 10;
          row.GlowPrelude = true;
          return set(514, 4, 4, 2, 100, base, false, 3);
        }
        default: return false;
      }
    case 5:
      switch (variant) {
        case 1:
          // This strike lands twice within its 6 images, at step 2 and again at step 5.
          row.SecondHit = 5;
          return set(558, 6, 6, 2, 60, StrikeRandom(40) + 20, false, 1);
        case 2: return set(582, 5, 5, 3, 30, StrikeRandom(40) + 40, true, 1);
        case 3: {
          int32_t base = StrikeRandom(40) + 20;
          // High rolls jump: a roll of 25 gives 45 and stays, a roll of 26 gives 46 and becomes
          // 146.
          if (base > 45) base += 100;
          return set(602, 8, 8, 3, 120, base, true, 1);
        }
        default: return false;
      }
    case 6: {
      int32_t base = StrikeRandom(25) + 10;
      // A roll of 20 stays at 30, while 21 gives 31 and becomes 81. Unraised bases end at 30, so
      // the test base > 50 below knocks back exactly when this bonus was added.
      if (base > 30) base += 50;
      row.DodgeMisses = false;
      return set(678, 3, 3, 3, 60, base, base > 50, 2);
    }
    case 9: return set(750, 3, 3, 2, 30, StrikeRandom(40) + 10, false, 2);
    case 10:
      row.DodgeMisses = false;
      return set(798, 3, 3, 2, 20, StrikeRandom(35) + 5, false, 2);
    case 11:
      switch (variant) {
        case 1: return set(854, 4, 4, 3, 40, StrikeRandom(30) + 30, true, 2);
        case 2: return set(870, 4, 4, 3, 60, StrikeRandom(55) + 20, false, 2);
        case 3: return set(886, 3, 3, 2, 70, StrikeRandom(35) + 20, false, 2);
        case 4: return set(898, 6, 6, 5, 20, StrikeRandom(25) + 50, true, 2);
        default: return false;
      }
    case 12:
      switch (variant) {
        case 1: return set(950, 3, 3, 2, 40, StrikeRandom(20) + 20, false, 1);
        case 2: return set(962, 3, 3, 3, 60, StrikeRandom(30) + 10, true, 1);
        default: return false;
      }
    case 13:
      switch (variant) {
        case 1: return set(1002, 3, 3, 3, 30, StrikeRandom(20) + 10, true, 1);
        // StrikeReachOf names this same kind and variant for the bow's reach, so renumbering it
        // means changing both places.
        case 2:
          // The hit step follows the target's distance once it is known.
          return set(1016, 5, 1, 0, 20, StrikeRandom(20) + 10, false, 1);
        default: return false;
      }
    case 14: return set(1070, 3, 3, 2, 30, StrikeRandom(20) + 20, false, 1);
    default: return false;  // kinds 7 and 8 never strike
  }
}

}  // namespace ost
