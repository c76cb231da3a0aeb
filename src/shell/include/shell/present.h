// Presenting frames, copies between surfaces, fades and the defeat transition.
#pragma once
#include <functional>

#include "shell/basic.h"

namespace ost {

// The per-frame present: frame-rate measure, unlock, vertical-blank wait,
// back buffer (or the battle's zoom window of it) to the screen.
void FlipScreen();
// Drawn over the back buffer by the next FlipScreen, just before the frame is
// shown: what must lie over everything a loop adds to a frame after drawing
// it (the battle's tooltip and mouse pointer over a chooser's pictures). One
// present uses it; a later call replaces it, an empty one drops it.
void OverlayNextPresent(std::function<void()> draw);
// The frame-rate measure alone (the first step of FlipScreen).
void MeasureFrameRate();
// Plain copy of Src to (0, 0) of Dst; Dst may be the primary surface.
void PresentSurface(const SurfacePtr& src, const SurfacePtr& dst);
// Row copy of the common rectangle of two surfaces (at most the screen).
void CopySurface(const SurfacePtr& src, const SurfacePtr& dst);
// PictureA to the back buffer through a fade, then presented. Levels are
// clamped to 0..16.
void FadePicture(int level);       // every channel x level / 16
void FadePictureRed(int level);    // red x level / 16, green and blue 0
void FadePictureWhite(int level);  // 0 white .. 16 the picture
void TintPictureRed(int level);    // 0 the picture .. 16 red only
// The battle backdrop (PictureA) and the map layer (PictureB, black
// transparent) into the back buffer, following the camera's focus.
void DrawBattleMap();
// The red ending of a lost battle: tint to red, fade to black.
void PlayDefeatTransition();

}  // namespace ost
