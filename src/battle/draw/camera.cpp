// The camera pan, the zoom transition, the battle's text helper and the
// loop of timed frames.
#include "battle/draw/camera.h"

#include "battle/rules/grid.h"
#include "battle/rules/turn.h"
#include "battle/draw/images.h"
#include "battle/draw/render.h"
#include "battle/rules/state.h"
#include "shell/keyboard.h"
#include "shell/pixel_layer.h"
#include "shell/present.h"
#include "text/win_han.h"

namespace ost {

namespace {

constexpr uint32_t kTransitionTicks = 50;  // half a second

}  // namespace

void PanCamera(TPoint from, TPoint to) {
  if (from == to) return;
  if (CurrentActor != 0 && BattleMap) BattleMap->ClearRange();
  // The renderer follows the pan point while no unit acts; the actor comes
  // back however the pan ends (a frame may raise).
  struct TActorAside {
    int32_t Saved = CurrentActor;
    TActorAside() { CurrentActor = 0; BattleState.Panning = 1; }
    ~TActorAside() { BattleState.Panning = 0; CurrentActor = Saved; }
  } aside;
  const int32_t x0 = CellScreenX(from.X, from.Y), y0 = CellScreenY(from.X, from.Y);
  const int32_t x1 = CellScreenX(to.X, to.Y), y1 = CellScreenY(to.X, to.Y);
  const uint32_t t0 = GetTick();
  for (uint32_t e = GetTick() - t0; e < kTransitionTicks; e = GetTick() - t0) {
    BattleState.PanX = x0 + (x1 - x0) * int32_t(e) / int32_t(kTransitionTicks);
    BattleState.PanY = y0 + (y1 - y0) * int32_t(e) / int32_t(kTransitionTicks);
    RenderFrame(0, 0, 1);
  }
}

void ZoomView(bool zoom_in) {
  BattleState.ZoomOn = 1;
  const uint32_t t0 = GetTick();
  for (uint32_t e = GetTick() - t0; e < kTransitionTicks; e = GetTick() - t0) {
    const int32_t k = zoom_in ? int32_t(e) : int32_t(kTransitionTicks - e);
    BattleState.ZoomInsetX = (ScreenWidth * k / 4) / int32_t(kTransitionTicks);
    BattleState.ZoomInsetY = (ScreenHeight * k / 4) / int32_t(kTransitionTicks);
    RenderFrame(0, 0, 0);
    FlipScreen();
  }
  if (zoom_in) {
    BattleState.ZoomInsetX = ScreenWidth / 4;
    BattleState.ZoomInsetY = ScreenHeight / 4;
  } else {
    BattleState.ZoomOn = 0;
    BattleState.ZoomInsetX = BattleState.ZoomInsetY = 0;
  }
}

uint32_t BattleTextColour(uint16_t c) {
  const uint32_t r = uint32_t(c >> 11) << 3;
  const uint32_t g = uint32_t((c >> 5) & 63) << 2;
  const uint32_t b = uint32_t(c & 31) << 3;
  return r | (g << 8) | (b << 16);
}

void DrawBattleText(int32_t x, int32_t y, const std::string& text, uint8_t outline,
                    uint16_t colour) {
  if (BattleTextLog) BattleTextLog->push_back(TBattleTextDrawn{x, y, text, colour, BattleState.BattleFrames});
  HanSetWansung(1);
  DrawCachedText(x, y, text, BattleTextColour(colour), outline);
}

void TimedFrames(uint32_t ticks, const std::function<void()>& draw) {
  const uint32_t t0 = GetTick();
  while (GetTick() - t0 < ticks && !BattleClosing()) {
    RenderFrame(1, 0, 0);
    if (draw) draw();
    FlipScreen();
  }
}

}  // namespace ost
