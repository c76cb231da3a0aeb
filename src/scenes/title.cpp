// The title scene's state machine: logo fade-in, wait, fade-out, title
// fade-in with its music, the menu, the fade-out and the hand-over.
#include "scenes/title.h"

#include "scene_common.h"
#include "shell/basic.h"
#include "shell/keyboard.h"
#include "shell/options.h"
#include "shell/present.h"
#include "shell/voice.h"

namespace ost {

uint8_t TitleState = 0;
uint32_t TitleStart = 0;
int32_t TitleLevel = 0;
int32_t TitleFrameCount = 0;
int32_t MenuChoice = 2;

void ResetTitleModule() {
  TitleState = 0;
  TitleStart = 0;
  TitleLevel = 0;
  TitleFrameCount = 0;
  MenuChoice = 2;
}

namespace {

using scenes::LevelSince;
using scenes::NowMs;
using scenes::ShowFade;

// Back to the title picture's fade-in after a text page; the music goes on.
void ReturnToTitle() {
  TitleState = 4;
  TitleLevel = 0;
  TitleStart = NowMs();
  Basic.LastKey = 0;  // the key that turned the last page
}

}  // namespace

void StartTitle() {
  // Back from a scene that could not start: the logo is shown once a run,
  // so the title picture fades in again with the menu after it.
  if (TitleFrameCount > 0) {
    Basic.ReloadBitmap(Basic.PictureA(), "Title");
    Basic.ReloadBitmap(Basic.PictureB(), "Menu");
    scenes::ClipSceneCursor();
    ReturnToTitle();
    return;
  }
  Basic.ReloadBitmap(Basic.PictureA(), "Logo");
  Basic.ReloadBitmap(Basic.PictureB(), "Menu");
  TitleState = 0;
}

void StopTitle() {}

namespace {

// A new game, a load or quitting: set the request and leave the title with
// the plate shown over the first picture while the next scene loads.
void HandOver(uint8_t request) {
  SystemMessage.Request = request;
  scenes::ReleaseSceneCursor();
  scenes::FreeSceneMusic();
  Basic.ReloadBitmap(Basic.PictureA(), "Vuza1");
  CopySurface(Basic.PictureA(), Basic.BackBuffer);
  scenes::BlitSheetPart({0, kPlateSheetY, kPlateWidth, kPlateSheetY + kPlateHeight}, kPlateX,
                        kPlateY);
  PresentSurface(Basic.BackBuffer, Basic.PrimarySurface);
  Basic.ReloadBitmap(Basic.PictureB(), "Vuza2");
  Basic.UnlockBackBuffer();
  TitleState = 0;
}

void ActOnChoice() {
  switch (MenuChoice) {
    case 1:
      ShowStory();
      ReturnToTitle();
      break;
    case 4:
      ShowCredits();
      ReturnToTitle();
      break;
    case 2:
      HandOver(kRequestNewGame);
      break;
    case 3:
      HandOver(kRequestLoadGame);
      break;
    default:
      HandOver(kRequestQuit);
      break;
  }
}

// One frame of the menu; true when Enter, a left click or Esc ends it.
bool MenuFrame() {
  CopySurface(Basic.PictureA(), Basic.BackBuffer);
  for (int i = 1; i <= 4; ++i) DrawTitleMenuItem(i, i == MenuChoice);
  DrawTitleCursor();
  PresentSurface(Basic.BackBuffer, Basic.PrimarySurface);

  bool leave = false;
  if (plat::WindowHasFocus()) {
    if (plat::AsyncKeyState(38) & 1) Basic.LastKey = 38;
    if (plat::AsyncKeyState(40) & 1) Basic.LastKey = 40;
    switch (Basic.LastKey) {
      case 38:
      case 40:
        if (Basic.LastKey == 38 && MenuChoice > 1) --MenuChoice;
        if (Basic.LastKey == 40 && MenuChoice < 4) ++MenuChoice;
        SetClientMouse(MenuItemCentre(MenuChoice));
        break;
      case 13:
      case 1:
        leave = true;
        break;
      case 27:
        MenuChoice = 5;
        leave = true;
        break;
      default:
        break;
    }
  }
  Basic.LastKey = 0;
  return leave;
}

}  // namespace

void TitleFrame() {
  TitleFrameCount = int32_t(uint32_t(TitleFrameCount) + 1);  // wraps, never overflows
  switch (TitleState) {
    case 0:
      TitleStart = NowMs();
      scenes::ClipSceneCursor();
      TitleState = 1;
      break;
    case 1: {
      // A key while the logo fades in shows it whole at once; the next key
      // goes on.
      const int32_t level = Basic.LastKey != 0 ? 17 : LevelSince(TitleStart);
      TitleLevel = level;
      ShowFade(level);
      if (level > 16) {
        Basic.LastKey = 0;
        TitleState = 2;
      }
      break;
    }
    case 2:
      if (Basic.LastKey != 0) {
        Basic.LastKey = 0;
        TitleStart = NowMs();
        TitleState = 3;
      } else {
        Basic.WaitForEventAfterFrame = true;  // the picture stands: nothing to draw until a key
      }
      break;
    case 3: {
      const int32_t level = LevelSince(TitleStart);
      TitleLevel = level;
      ShowFade(16 - level);
      if (level > 16) {
        TitleState = 4;
        TitleLevel = 0;
        Basic.ReloadBitmap(Basic.PictureA(), "Title");
        TitleStart = NowMs();
        Basic.LastKey = 0;
      }
      break;
    }
    case 4:
      scenes::StartSceneMusic("Titl01.Mid");
      // A key while the title fades in shows it whole with the menu at once.
      TitleLevel = Basic.LastKey != 0 ? 17 : TitleLevel + 1;
      if (TitleLevel <= 16) ShowFade(TitleLevel);
      if (TitleLevel > 16) {
        // The menu opens with no key pressed before it (an arrow tapped
        // while the picture faded in moves nothing).
        TitleState = 5;
        Basic.LastKey = 0;
        ForgetPresses();
        SetClientMouse(MenuItemCentre(MenuChoice));
      }
      break;
    case 5:
      if (MenuFrame()) {
        TitleStart = NowMs();
        TitleState = 6;
      }
      break;
    case 6: {
      const int32_t level = LevelSince(TitleStart);
      TitleLevel = level;
      ShowFade(16 - level);
      if (level > 16) ActOnChoice();
      break;
    }
    default:
      TitleState = 0;
      break;
  }
}

}  // namespace ost
