// The ending scene: five pictures in turn, each faded in, held until a key
// or click and faded out, with the ending music; then the request to quit.
#include "scenes/ending.h"

#include "scene_common.h"
#include "shell/basic.h"
#include "shell/options.h"

namespace ost {

uint8_t EndingState = 0;
uint32_t EndingStart = 0;
int32_t EndingLevel = 0;
int32_t EndIndex = 0;
const char* const EndNames[6] = {"", "EndLynne", "EndJunon", "EndLedas", "EndSilma", "EndElpio"};

void ResetEndingModule() {
  EndingState = 0;
  EndingStart = 0;
  EndingLevel = 0;
  EndIndex = 0;
}

void StartEnding() {
  scenes::StartSceneMusic("End_01.Mid");
  EndingState = 0;
}

void StopEnding() { scenes::FreeSceneMusic(); }

bool NextEndPicture() {
  if (EndIndex <= 5) ++EndIndex;  // stays at 6 once the pictures are done
  if (EndIndex > 5) return false;
  Basic.ReloadBitmap(Basic.PictureA(), EndNames[EndIndex]);
  return true;
}

void EndingFrame() {
  using scenes::LevelSince;
  using scenes::NowMs;
  using scenes::ShowFade;
  switch (EndingState) {
    case 0:
      EndingStart = NowMs();
      scenes::ClipSceneCursor();
      NextEndPicture();
      Basic.LastKey = 0;  // a key of the scene before is not this page's
      EndingState = 1;
      break;
    case 1: {
      // A key or click while the picture fades in is kept for it: the
      // picture shows whole at once and waits for the next one.
      const bool key = Basic.LastKey != 0;
      const int32_t level = key ? 17 : LevelSince(EndingStart);
      EndingLevel = level;
      ShowFade(level);
      if (level > 16) {
        Basic.LastKey = 0;
        EndingState = 2;
      }
      break;
    }
    case 2:
      if (Basic.LastKey != 0) {
        Basic.LastKey = 0;
        EndingStart = NowMs();
        EndingState = 3;
      } else {
        Basic.WaitForEventAfterFrame = true;  // the picture stands: nothing to draw until a key
      }
      break;
    case 3: {
      const int32_t level = LevelSince(EndingStart);
      EndingLevel = level;
      ShowFade(16 - level);
      if (level > 16) {
        if (NextEndPicture()) {
          EndingState = 1;
          EndingLevel = 0;
          EndingStart = NowMs();  // a key of the fade-out shows the next picture whole
        } else {
          scenes::ReleaseSceneCursor();
          SystemMessage.Request = kRequestQuit;
        }
      }
      break;
    }
    default:
      EndingState = 0;
      break;
  }
}

}  // namespace ost
