// Helpers shared by the title and the ending.
#include "scene_common.h"

#include <algorithm>

#include "platform/platform.h"
#include "shell/basic.h"
#include "shell/options.h"
#include "shell/present.h"
#include "shell/voice.h"

namespace ost::scenes {

uint32_t NowMs() { return uint32_t(plat::MultimediaTimeMs()); }

int32_t LevelSince(uint32_t start) { return int32_t((NowMs() - start) / 100); }

void ShowFade(int32_t level) { FadePicture(std::clamp(level, 0, 16)); }

void ClipSceneCursor() {
  // The form's origin in client coordinates: the windowed form's client area
  // sits 5 and 24 pixels inside its frame.
  const int left = Options.FullScreen ? 0 : -5;
  const int top = Options.FullScreen ? 0 : -24;
  const plat::Rect rect{left + 45, top + 54, left + 45 + 560, top + 54 + 420};
  plat::ClipCursor(&rect);
}

void ReleaseSceneCursor() { plat::ClipCursor(nullptr); }

void StartSceneMusic(const std::string& file_name) {
  if (SharedVoice != nullptr) return;
  SharedVoice = new TVoice();
  SharedVoice->Reset();
  if (SharedVoice->OpenMidi(file_name) == 0) SharedVoice->PlayMidi();
}

void FreeSceneMusic() {
  if (SharedVoice == nullptr) return;
  SharedVoice->CloseMidi();
  SharedVoice->CloseWaves();
  delete SharedVoice;
  SharedVoice = nullptr;
}

void BlitSheetPart(const plat::Rect& src, int x, int y) {
  Basic.UnlockBackBuffer();
  // The surfaces are looked up on every try: a restore may have replaced them.
  Basic.RetryDD([&]() -> plat::DisplayResult {
    const SurfacePtr back = Basic.BackBuffer;
    const SurfacePtr sheet = Basic.PictureB();
    if (!back || !sheet) return plat::kDisplayOk;
    // Clip the destination to the back buffer and the source to the sheet.
    plat::Rect s = src;
    int dx = x, dy = y;
    if (dx < 0) {
      s.left -= dx;
      dx = 0;
    }
    if (dy < 0) {
      s.top -= dy;
      dy = 0;
    }
    s.right = std::min({s.right, s.left + (back->Width() - dx), sheet->Width()});
    s.bottom = std::min({s.bottom, s.top + (back->Height() - dy), sheet->Height()});
    if (s.Empty()) return plat::kDisplayOk;
    return plat::FastCopy(*back, dx, dy, *sheet, s, true);
  });
}

}  // namespace ost::scenes
