// The view's look of each unit: the animation it plays over its pose, the
// picture it is drawn with and where.
#include "battle/draw/look.h"

#include "battle/rules/image_sizes.h"

namespace ost {

namespace {

// Entry n of the image table, as a unit shows one: a number off the table
// counts as 1, an empty entry leaves what was shown.
void ShowEntry(uint16_t& shown, int32_t n) {
  if (n < 1 || n > kMaxBattleImages) n = 1;
  if (BattleImageSize(n).Filled) shown = uint16_t(n);
}

const TUnitLook* Playing(const TBattleUnit& u) {
  const TUnitLook& l = LookOf(u);
  return l.AnimFrames > 0 ? &l : nullptr;
}

}  // namespace

TUnitLook& LookOf(const TBattleUnit& u) {
  const size_t n = u.Id >= 1 && u.Id <= kMaxBattleUnits ? size_t(u.Id) : 0;
  TUnitLook& l = BattleLook.Units[n];
  if (l.Made != u.Made) {
    l = TUnitLook{};
    l.Made = u.Made;
  }
  return l;
}

void StartAnimation(const TBattleUnit& u, uint16_t image, int32_t frames, int32_t ticks) {
  TUnitLook& l = LookOf(u);
  l.AnimFrames = frames > 0 ? frames : 0;
  l.AnimTicks = ticks;
  l.AnimCounter = 0;
  l.AnimImage = image;
  l.AnimShown = u.ShownImage;
  ShowEntry(l.AnimShown, image);
}

void MoveAnimationOn(const TBattleUnit& u) {
  if (u.Dead) return;
  TUnitLook& l = LookOf(u);
  if (l.AnimFrames <= 0 || ++l.AnimCounter < l.AnimTicks) return;
  if (--l.AnimFrames > 0) {
    ++l.AnimImage;
    l.AnimCounter = 0;
    ShowEntry(l.AnimShown, l.AnimImage);
  }
}

uint16_t DrawnImage(const TBattleUnit& u) {
  if (const TUnitLook* l = Playing(u)) return l->AnimShown;
  // The pose the unit's state gives now, as TakePose shows it.
  uint16_t shown = u.ShownImage;
  if (!u.Dead) ShowEntry(shown, u.PoseImage(LookOf(u).WalkFrame));
  return shown;
}

namespace {

// The size of the entry the unit is drawn with (the unit's own while it is
// the one the unit shows: an entry emptied since keeps its size there).
TBattleImageSize DrawnSize(const TBattleUnit& u) {
  const uint16_t n = DrawnImage(u);
  if (n == u.ShownImage) return TBattleImageSize{true, u.LastColumn, u.LastRow};
  return BattleImageSize(n);
}

}  // namespace

int32_t DrawnWidth(const TBattleUnit& u) { return DrawnSize(u).LastColumn; }
int32_t DrawnHeight(const TBattleUnit& u) { return DrawnSize(u).LastRow; }

int32_t DrawnLeft(const TBattleUnit& u) { return u.AnchorX() - DrawnWidth(u) / 2; }
int32_t DrawnTop(const TBattleUnit& u) { return u.AnchorY() - DrawnHeight(u); }

}  // namespace ost
