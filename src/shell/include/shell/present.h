// Presenting frames, copies between surfaces, fades and the defeat transition.
#pragma once
#include "shell/basic.h"

namespace ost {

void FlipScreen();
void PresentSurface(const SurfacePtr& src, const SurfacePtr& dst);
void CopySurface(const SurfacePtr& src, const SurfacePtr& dst);
void FadePicture(int level);
void FadePictureRed(int level);
void FadePictureWhite(int level);
void TintPictureRed(int level);
void DrawBattleMap();
void PlayDefeatTransition();

}  // namespace ost
