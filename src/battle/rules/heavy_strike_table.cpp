// The heavy strike of each unit kind and variant: its images, hit step,
// bonus, rolled base damage, tumble, reach and prelude.
#include "battle/rules/heavy_strike_table.h"

#include "battle/rules/blows.h"

namespace ost {

// Fills the caller's row for one unit kind, variant and facing, and returns false where no heavy
// strike exists. The shared set step writes the images, hit step, bonus, base and tumble, while
// the cases add prelude, reach and miss settings around it. Fields a case does not touch keep what
// the caller left in the row. The base is rolled during the look-up, so asking twice for the same
// strike can give two different bases.
bool LookUpHeavy(int32_t kind, int32_t variant, int32_t dir, THeavyRow& r) {
  auto set = [&](int32_t first, int32_t per_dir, int32_t count, int32_t hit, int32_t bonus, int32_t base,
                 bool tumble) {
    // The facings' images lie one after another: kind 0, variant 1, dir 2 gives 138 + 4 * 2 = 146,
    // and its four images end at 149.
    r.First = uint16_t(first + per_dir * dir);
    r.MissFirst = r.First;
    r.Count = r.MissFrames = count;
    r.Hit = hit;
    r.Bonus = bonus;
    r.Base = base;
    r.Tumble = tumble;
    return true;
  };
  switch (kind) {
    case 0:
      switch (variant) {
        case 1: return set(138, 4, 4, 3, 80, StrikeRandom(50) + 50, true);
        case 2:
          r.Prelude = THeavyRow::kWindUp;
          r.SpearReach = true;
          return set(154, 4, 4, 3, 30, StrikeRandom(40) + 50, false);
        case 3: return set(170, 4, 4, 2, 90, StrikeRandom(60) + 30, true);
        default: return false;
      }
    case 1:
      switch (variant) {
        case 0: case 1: return set(326, 5, 5, 3, 80, StrikeRandom(40) + 60, true);
        case 2: return set(346, 6, 6, 5, 60, StrikeRandom(50) + 50, true);
        // Only the prelude is written here, so true does not mean that the images and base were
        // filled.
        case 3:
          r.Prelude = THeavyRow::kSpin;
          return true;
        default: return false;
      }
    case 2:
      r.Prelude = THeavyRow::kThrown;
      r.Ranged = true;
      r.Reach = 3;
      r.HitAfter = 1;
      r.MissSound = false;
      set(234, 1, 1, 0, 90, StrikeRandom(40) + 20, false);
      r.MissTicks = 4;
      return true;
    case 3:
      switch (variant) {
        case 0: case 1: return set(422, 5, 5, 3, 80, StrikeRandom(70) + 60, false);
        case 2:
          r.Prelude = THeavyRow::kLongbow;
          r.Ranged = true;
          r.Reach = 4;
          r.HitAfter = 2;
          r.MissSound = false;
          set(444, 5, 1, 0, 20, StrikeRandom(30) + 10, false);
          // This has to follow set, which has just made MissFrames equal to the count of 1.
          r.MissFrames = 2;
          return true;
        default: return false;
      }
    case 5:
      r.Prelude = THeavyRow::kCharge;
      r.Ranged = true;
      r.Reach = 3;
      r.HitAfter = 2;
      r.MissSound = false;
      set(636, 4, 2, 0, 20, StrikeRandom(50) + 30, false);
      r.MissFrames = 1;
      r.MissTicks = 4;
      return true;
    case 6: {
      int32_t base = StrikeRandom(50) + 10;
      // A roll of 45 gives 55 and stays; a roll of 46 gives 56, becomes 156 and so also passes the
      // tumble test below.
      if (base > 55) base += 100;
      r.Prelude = THeavyRow::kShiver;
      return set(690, 6, 6, 3, 80, base, base > 100);
    }
    case 10:
      r.Prelude = THeavyRow::kGlow;
      return set(810, 4, 4, 2, 100, StrikeRandom(50) + 50, false);
    case 13:
      r.Prelude = THeavyRow::kBow;
      r.Ranged = true;
      r.Reach = 4;
      r.HitAfter = 2;
      r.MissSound = false;
      return set(1016, 5, 1, 0, 20, StrikeRandom(20) + 10, false);
    default: return false;  // kinds 4, 7, 8, 9, 11, 12 and 14 have no heavy strike
  }
}

}  // namespace ost
