// What the running step shows over its frames, and the camera's pan and zoom.
#include "battle/rules/shown.h"

#include <array>

#include "battle/rules/units.h"

namespace ost {

namespace {

TBattleShown g_shown;
TShownPan g_pan;
TShownZoom g_zoom;
TPoint g_cursor;
std::array<TShownOffset, kMaxBattleUnits + 1> g_offsets{};
TShownOffset g_spare_offset;

}  // namespace

void TBattleShown::ClearPictures() {
  Images.clear();
  Texts.clear();
  Units.clear();
  Speech.clear();
  Top.clear();
}

void TBattleShown::Clear() {
  ClearPictures();
  Sparks.clear();
  Winds.clear();
  Sounds.clear();
  Animations.clear();
  Auras.clear();
  WalkSteps.clear();
  WalkTargetsCleared.clear();
  // The pop-up unit and the statistics window stand while their step runs:
  // the step that set them clears them.
  DropKeys = false;
}

TBattleShown& BattleShown() { return g_shown; }
TShownPan& BattlePan() { return g_pan; }
TShownZoom& BattleZoom() { return g_zoom; }
TPoint& BattleCursor() { return g_cursor; }

TShownOffset& BattleOffset(int32_t n) {
  if (n < 1 || n > kMaxBattleUnits) {
    g_spare_offset = TShownOffset{};
    return g_spare_offset;
  }
  return g_offsets[size_t(n)];
}

void ResetBattleShown() {
  g_shown = TBattleShown{};
  g_pan = TShownPan{};
  g_zoom = TShownZoom{};
  g_cursor = TPoint{};
  g_offsets.fill(TShownOffset{});
}

}  // namespace ost
