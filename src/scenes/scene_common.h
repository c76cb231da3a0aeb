// Helpers shared by the title and the ending: the multimedia clock, clamped
// fades, the scene's cursor clip, its music player and sheet blits.
#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace ost::scenes {

// The multimedia timer in milliseconds, as the scenes' 32-bit stamps hold it.
uint32_t NowMs();
// Fade level of a timed step begun at start: one level per 100 ms.
int32_t LevelSince(uint32_t start);
// Draws PictureA darkened to level sixteenths; the level is held to 0..16
// so that a frame running after the fade's end still shows its last level.
void ShowFade(int32_t level);

// Confines the cursor to the scenes' rectangle (45, 54)-(605, 474) of the
// form, and releases it.
void ClipSceneCursor();
void ReleaseSceneCursor();

// Makes the shared player when there is none and starts the piece looping.
void StartSceneMusic(const std::string& file_name);
// Closes the shared player's devices, frees it and clears SharedVoice.
void FreeSceneMusic();

// Blits src (a rectangle of PictureB) to (x, y) of the back buffer with the
// black colour key, clipped to the back buffer, retried as the result check asks.
void BlitSheetPart(const plat::Rect& src, int x, int y);

}  // namespace ost::scenes
