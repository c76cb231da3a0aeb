// What the running step shows over its frames, and the camera's pan and zoom.
#include "battle/rules/shown.h"

namespace ost {

namespace {

TBattleShown g_shown;
TShownPan g_pan;
TShownZoom g_zoom;
TPoint g_cursor;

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
  // The pop-up unit and the statistics window stand while their step runs:
  // the step that set them clears them.
  DropKeys = false;
}

TBattleShown& BattleShown() { return g_shown; }
TShownPan& BattlePan() { return g_pan; }
TShownZoom& BattleZoom() { return g_zoom; }
TPoint& BattleCursor() { return g_cursor; }

void ResetBattleShown() {
  g_shown = TBattleShown{};
  g_pan = TShownPan{};
  g_zoom = TShownZoom{};
  g_cursor = TPoint{};
}

}  // namespace ost
