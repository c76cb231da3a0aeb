// Presenting frames and the frame-rate measure, surface copies, the four
// fades from PictureA, the battle backdrop and the defeat transition.
#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

#include "shell/present.h"
#include "shell/mouse.h"
#include "shell/pixel_layer.h"
#include "shell/scene_hooks.h"

namespace ost {

namespace {

// Holds at most one pending callback: setting another before the next flip replaces it.
std::function<void()>& NextOverlay() {
  static std::function<void()> overlay;
  return overlay;
}

plat::Rect WholeRect(const plat::Surface& s) { return plat::Rect{0, 0, s.Width(), s.Height()}; }

// The screen: copies rect of src (stretched over the whole screen when asked)
// into the primary surface and shows it. Fails while the primary is lost.
plat::DisplayResult ToScreen(const plat::Surface& src, const plat::Rect& rect, bool stretch) {
  // Read from Basic on each call, so a repeated attempt sees whatever primary surface is current
  // then.
  const SurfacePtr& primary = Basic.PrimarySurface;
  if (!primary) return plat::kDisplayGenericError;
  if (primary->IsLost()) return plat::kSurfaceLost;
  const plat::DisplayResult r = stretch
                                    ? plat::StretchCopy(*primary, WholeRect(*primary), src, rect)
                                    : plat::FastCopy(*primary, 0, 0, src, rect, false);
  if (r != plat::kDisplayOk) return r;
  return plat::Present(*primary, WholeRect(*primary));
}

// Locks two surfaces for a row-by-row transfer; false (nothing locked)
// when either lock fails.
struct TPairLock {
  uint16_t* src = nullptr;
  uint16_t* dst = nullptr;
  // Pitches are in bytes, while width counts 16-bit pixels.
  int src_pitch = 0, dst_pitch = 0;
  int width = 0, height = 0;  // the common rectangle, at most the screen
};

bool LockPair(plat::Surface& src, plat::Surface& dst, TPairLock* l) {
  if (src.Lock(&l->src, &l->src_pitch) != plat::kDisplayOk) return false;
  if (dst.Lock(&l->dst, &l->dst_pitch) != plat::kDisplayOk) {
    // The first lock must be released here, because callers unlock nothing when this returns
    // false.
    src.Unlock();
    return false;
  }
  l->width = std::min({src.Width(), dst.Width(), int(ScreenWidth)});
  l->height = std::min({src.Height(), dst.Height(), int(ScreenHeight)});
  return true;
}

uint16_t* RowOf(uint16_t* first, int pitch, int y) {
  // Steps in bytes before casting back, since adding a byte pitch to a uint16_t pointer would go
  // twice as far.
  return reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(first) + size_t(y) * pitch);
}

// PictureA through a per-channel map into the back buffer, presented.
void FadeFromPicture(const TChannelMap& map) {
  // The back buffer may still be locked from drawing; that lock is released before LockPair takes
  // its own.
  Basic.UnlockBackBuffer();
  const SurfacePtr picture = Basic.PictureA();
  const SurfacePtr back = Basic.BackBuffer;
  if (!back) return;
  TPairLock l;
  if (picture && picture != back && LockPair(*picture, *back, &l)) {
    for (int y = 0; y < l.height; ++y)
      MapChannelsRow(RowOf(l.dst, l.dst_pitch, y), RowOf(l.src, l.src_pitch, y), l.width, map);
    picture->Unlock();
    back->Unlock();
  }
  // Runs even if the picture is absent or a lock failed; the back buffer is then shown unchanged.
  PresentSurface(back, Basic.PrimarySurface);
}

// The clamp also keeps 16 - level from going below zero, which would wrap in the unsigned channel
// maps.
uint16_t Level(int level) { return uint16_t(std::clamp(level, 0, 16)); }

}  // namespace

// FrameCount doubles as the state. -50 stamps the time and starts a warm-up that counts up to 0; 0
// stamps again, and positive counts measure from that second stamp.
void MeasureFrameRate() {
  int64_t c = Basic.FrameCount;
  const int64_t now = int64_t(plat::SystemTickMs());
  const int64_t elapsed = now - Basic.TickStamp;
  bool computed = false;
  if (c > 0) {
    if (c == INT32_MAX) {
      c = 0;  // after 2^31 presents the measure starts again
    } else {
      ++c;
    }
    if (c > 0 && elapsed != 0) {
      FramesPerSecond = double(c) * 1000.0 / double(elapsed);
      computed = true;
    }
  } else if (c == -50) {
    if (Options.Scene == kSceneBattle) {
      // Done on the call that sees -50, so setting FrameCount back to -50 in the battle scene
      // confines and moves the pointer again.
      MouseClip(Mouse, 31, 33, 575, 423);
      MouseSetPos(Mouse, 32, 34);
    }
    Basic.TickStamp = now;
    c = -49;
  } else if (c == 0) {
    Basic.TickStamp = now;
    c = 1;
  } else {
    if (elapsed != 0) {
      // c + 50 is the number of presents since the stamp: at -49 with 20 ms elapsed, 1 * 1000 / 20
      // gives 50.
      FramesPerSecond = double(c + 50) * 1000.0 / double(elapsed);
      computed = true;
    }
    ++c;
  }
  // Keeps the rate above zero, for instance when the clock has stepped back and elapsed is
  // negative.
  if (computed && !(FramesPerSecond > 0)) FramesPerSecond = 0.1;
  Basic.FrameCount = int32_t(c);
}

void OverlayNextPresent(std::function<void()> draw) { NextOverlay() = std::move(draw); }

void FlipScreen() {
  if (NextOverlay()) {
    // Taken out and cleared before the call, so an overlay that queues another one has it kept for
    // the next flip. The explicit null is needed because a moved-from std::function has an
    // unspecified value.
    const std::function<void()> overlay = std::move(NextOverlay());
    NextOverlay() = nullptr;
    overlay();
  }
  MeasureFrameRate();
  Basic.UnlockBackBuffer();
  const SurfacePtr back = Basic.BackBuffer;
  if (!back) return;
  const TBattleView view = SceneHooks.BattleView ? SceneHooks.BattleView() : TBattleView{};
  plat::WaitVerticalBlank();
  const plat::Rect screen{0, 0, ScreenWidth, ScreenHeight};
  if (view.ZoomOn) {
    // Insets of 80 and 60 cut 80 columns off the left and right and 60 rows off the top and
    // bottom; the rest is stretched over the screen.
    plat::Rect zoom{view.ZoomInsetX, view.ZoomInsetY, ScreenWidth - view.ZoomInsetX,
                    ScreenHeight - view.ZoomInsetY};
    if (zoom.Empty()) zoom = screen;  // insets past the middle: the whole frame
    Basic.RetryDD([&] { return ToScreen(*back, zoom, true); });
  } else {
    Basic.RetryDD([&] { return ToScreen(*back, screen, false); });
  }
}

void PresentSurface(const SurfacePtr& src, const SurfacePtr& dst) {
  Basic.UnlockBackBuffer();
  if (!src || !dst) return;
  if (Options.FullScreen) plat::WaitVerticalBlank();
  const plat::Rect rect = WholeRect(*src);
  // The primary needs ToScreen, which checks for loss and presents after copying; other targets
  // take a plain copy.
  if (dst == Basic.PrimarySurface)
    Basic.RetryDD([&] { return ToScreen(*src, rect, false); });
  else
    Basic.RetryDD([&] { return plat::FastCopy(*dst, 0, 0, *src, rect, false); });
}

void CopySurface(const SurfacePtr& src, const SurfacePtr& dst) {
  Basic.UnlockBackBuffer();
  // Equal surfaces are refused because LockPair would lock the same one twice.
  if (!src || !dst || src == dst) return;
  TPairLock l;
  if (!LockPair(*src, *dst, &l)) return;
  for (int y = 0; y < l.height; ++y)
    std::memcpy(RowOf(l.dst, l.dst_pitch, y), RowOf(l.src, l.src_pitch, y), size_t(l.width) * 2);
  src->Unlock();
  dst->Unlock();
}

// Every channel c: FadePicture c L div 16; FadePictureRed the same for red
// with green and blue 0; FadePictureWhite c + ((32 - c) (16 - L)) div 16;
// TintPictureRed keeps red, green and blue c - (c L) div 16. Each is written
// as (c Mul + Add) div 16, limited to 31.
void FadePicture(int level) {
  const uint16_t l = Level(level);
  FadeFromPicture({l, 0, l, 0, l, 0});
}

void FadePictureRed(int level) {
  const uint16_t l = Level(level);
  FadeFromPicture({l, 0, 0, 0, 0, 0});
}

void FadePictureWhite(int level) {
  const uint16_t l = Level(level);
  // Folds the c terms together: 16c + (32 - c)(16 - l) = c l + 32(16 - l). For c = 10, l = 8 this
  // is (80 + 256) div 16 = 21, the same as 10 + 176 div 16. Level 0 gives 32, which the limit
  // turns into 31.
  const uint16_t add = uint16_t(32 * (16 - l));
  FadeFromPicture({l, add, l, add, l, add});
}

void TintPictureRed(int level) {
  const uint16_t keep = uint16_t(16 - Level(level));
  // Adding 15 rounds up, which matches subtracting a rounded-down product: c = 10 at level 5 gives
  // (110 + 15) div 16 = 7, and 10 - 50 div 16 = 7.
  FadeFromPicture({16, 0, keep, 15, keep, 15});
}

void DrawBattleMap() {
  int32_t fx = 0, fy = 0;
  // The focus point comes from the actor if the hook reports one, then from the pan position, then
  // from the cursor's cell. Failing all three it stays (0, 0), which leaves src empty and draws
  // just the backdrop.
  if (!(SceneHooks.ActorAnchor && SceneHooks.ActorAnchor(&fx, &fy))) {
    const TBattleView view = SceneHooks.BattleView ? SceneHooks.BattleView() : TBattleView{};
    if (view.Panning) {
      fx = view.PanX;
      fy = view.PanY;
    } else if (SceneHooks.CellScreen) {
      SceneHooks.CellScreen(view.CursorX, view.CursorY, &fx, &fy);
    }
  }
  const int64_t w = ScreenWidth, h = ScreenHeight;
  // Map pixel (m, n) lands at screen (m + dx, n + dy). On a 640-wide screen, fx = 400 puts columns
  // 0 to 400 at x = 240, and fx = 800 puts columns 160 to 640 at x = 0. The 64-bit type keeps
  // extreme focus values from overflowing.
  const int64_t dx = w - fx, dy = h - fy + 40;
  plat::Rect src;
  int x = 0, y = 0;
  if (dx > 0) {
    x = int(std::min(dx, w));
    src.left = 0;
    src.right = int(std::max<int64_t>(w - dx, 0));
  } else {
    // Clamped to the screen width, so a map shifted wholly off screen gives an empty rectangle,
    // not an inverted one.
    src.left = int(std::min(-dx, w));
    src.right = int(w);
  }
  if (dy > 0) {
    y = int(std::min(dy, h));
    src.top = 0;
    src.bottom = int(std::max<int64_t>(h - dy, 0));
  } else {
    src.top = int(std::min(-dy, h));
    src.bottom = int(h);
  }
  Basic.UnlockBackBuffer();
  const SurfacePtr back = Basic.BackBuffer;
  const SurfacePtr backdrop = Basic.PictureA();
  const SurfacePtr map = Basic.PictureB();
  if (!back) return;
  // The backdrop only where the ground leaves it uncovered.
  if (backdrop && map && !src.Empty())
    Basic.RetryDD([&] { return plat::CopyUncovered(*back, *backdrop, *map, x, y, src); });
  else if (backdrop)
    Basic.RetryDD([&] { return plat::FastCopy(*back, 0, 0, *backdrop, WholeRect(*backdrop), false); });
  // Must follow the backdrop, whose full-copy fallback would otherwise paint over the map.
  if (map && !src.Empty())
    Basic.RetryDD([&] { return plat::FastCopy(*back, x, y, *map, src, true); });
}

void PlayDefeatTransition() {
  // The fades read PictureA and write the back buffer, so the current frame is saved there as
  // their unchanging source.
  CopySurface(Basic.BackBuffer, Basic.PictureA());
  uint64_t t0 = plat::MultimediaTimeMs();
  int64_t e = 0;
  do {
    TintPictureRed(int(e / 100));
    e = int64_t(plat::MultimediaTimeMs() - t0);
    plat::ProcessMessages();
  } while (e <= 1600 && !plat::Terminated());
  // A slow frame can end the loop before level 16 is drawn, so the last step is drawn explicitly.
  // It shows red alone, the same image as FadePictureRed(16), so the second phase starts without a
  // jump.
  TintPictureRed(16);
  t0 = plat::MultimediaTimeMs();
  e = 0;
  do {
    // Runs from 16 down to 0; the loop condition keeps e at 1600 or less here, so the level is not
    // negative.
    FadePictureRed(int((1600 - e) / 100));
    e = int64_t(plat::MultimediaTimeMs() - t0);
    plat::ProcessMessages();
  } while (e <= 1600 && !plat::Terminated());
  FadePictureRed(0);
  // Restores the saved frame to the back buffer, and must come before the reload, which replaces
  // PictureA's contents.
  CopySurface(Basic.PictureA(), Basic.BackBuffer);
  Basic.ReloadBitmap(Basic.PictureA(), "Vuza1");
}

}  // namespace ost
