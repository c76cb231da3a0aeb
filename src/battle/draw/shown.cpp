// What a step showed over its frame, drawn; the frames the loop is asked
// for; the view's own generator.
#include "battle/draw/shown.h"

#include "battle/draw/camera.h"
#include "battle/draw/images.h"
#include "battle/draw/look.h"
#include "battle/draw/list_shown.h"
#include "battle/draw/popups.h"
#include "battle/draw/render.h"
#include "battle/draw/unit_draw.h"
#include "battle/rules/effects.h"
#include "battle/rules/flow.h"
#include "battle/rules/shown.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "shell/graphic_box.h"
#include "shell/pixel_layer.h"
#include "shell/present.h"

namespace ost {

TBattleLook BattleLook;

namespace {

// The same generator as the rules' (a 32-bit linear congruential one), with
// a state of its own.
uint32_t g_view_seed = kViewRandomSeed;

void DrawImage(const TShownImage& i) {
  const TSprite* sp = BattleSpriteOf(i.Image + (i.Blinks ? BattleLook.CursorBlink : 0));
  switch (i.How) {
    case TShownHow::Put: PutSprite(i.X, i.Y, sp); break;
    case TShownHow::Add: AddSprite(i.X, i.Y, sp, i.Amount); break;
    case TShownHow::GlowRed: GlowSpriteRed(i.X, i.Y, sp, i.Amount); break;
    case TShownHow::Shade: ShadeSprite(i.X, i.Y, sp, i.Amount); break;
    case TShownHow::Dither: PutSpriteDither(i.X, i.Y, sp); break;
  }
}

}  // namespace

int32_t ViewRandom(int32_t n) {
  g_view_seed = g_view_seed * 0x08088405u + 1u;
  if (n <= 0) return 0;
  return int32_t((uint64_t(g_view_seed) * uint64_t(uint32_t(n))) >> 32);
}

void SeedViewRandom(uint32_t seed) { g_view_seed = seed; }

void DrawBattleShown(const TBattleShown& shown) {
  for (const TShownUnit& s : shown.Units) {
    TBattleUnit* u = UnitAt(s.Unit);
    if (!u) continue;
    if (s.Pose) MoveAnimationOn(*u);
    DrawUnit(*u, s.IsActor, s.AP, s.Highlighted);
  }
  for (const TShownImage& i : shown.Images) DrawImage(i);
  for (const TShownText& t : shown.Texts) DrawBattleText(t.X, t.Y, t.Text, t.Outline, t.Colour);
  for (const TShownSpeech& s : shown.Speech) {
    const TBattleUnit* u = UnitAt(s.Unit);
    if (!u) continue;
    Say(*u, s.Line);
    if (!s.Title.empty()) DrawBattleText(u->AnchorX() - 30, u->AnchorY() - 50, s.Title, 1, 0xFFFF);
  }
  if (const TBattleUnit* u = UnitAt(shown.StatsOf)) DrawStatsWindow(*u);
  if (BattleListShown) BattleListShown->Draw();
  for (const TShownImage& i : shown.Top) DrawImage(i);
}

void TakeShownLooks(TBattleShown& shown) {
  for (const TShownAnimation& a : shown.Animations)
    if (const TBattleUnit* u = UnitAt(a.Unit)) StartAnimation(*u, a.Image, a.Frames, a.Ticks);
  shown.Animations.clear();
  for (const TShownAura& a : shown.Auras) {
    const TBattleUnit* u = UnitAt(a.Unit);
    if (!u) continue;
    TUnitLook::TAuraStart& start = LookOf(*u).Aura;
    if (!a.Start) {
      start.Serial = 0;
      continue;
    }
    // A chant that goes on keeps its sparks; a new chant starts them from
    // where the unit stands now.
    if (a.ChantGoesOn && start.Serial != 0) continue;
    // Every start has a serial of its own, so that the sparks are made anew.
    static uint32_t serial = 0;
    if (++serial == 0) serial = 1;
    start.Serial = serial;
    start.X = a.X;
    start.Y = a.Y;
    // Each spark rises 2 or 3 a frame from a height under 30 times that.
    for (size_t i = 1; i <= kAuraParticles; ++i) {
      const int32_t v = 2 + ViewRandom(2);
      start.Speed[i] = uint8_t(v);
      start.Height[i] = uint8_t(ViewRandom(30 * v));
    }
  }
  shown.Auras.clear();
  for (const int32_t n : shown.WalkSteps)
    if (const TBattleUnit* u = UnitAt(n)) {
      TUnitLook& l = LookOf(*u);
      l.WalkFrame = (l.WalkFrame + 1) % 4;
    }
  shown.WalkSteps.clear();
  TakeClearedWalkTargets(shown);
}

void TakeClearedWalkTargets(TBattleShown& shown) {
  for (const int32_t n : shown.WalkTargetsCleared)
    if (const TBattleUnit* u = UnitAt(n)) {
      TUnitLook& l = LookOf(*u);
      l.KeyTargetDX = l.KeyTargetDY = 0;
    }
  shown.WalkTargetsCleared.clear();
}

void SpawnShownSparks(TBattleShown& shown) {
  // Where a pop-up's spark flies only changes how it looks.
  for (const TShownSpark& s : shown.Sparks)
    SpawnEffect(s.X, s.Y + ViewRandom(20) - 10, 1103, 20, 20, -5, 0, 4, 4, kEffectAddTrail);
  shown.Sparks.clear();
  for (const TShownWind& w : shown.Winds) {
    BattleLook.WindFrames = w.Frames;
    BattleLook.WindDirection = w.Direction;
  }
  shown.Winds.clear();
}

void DrawFrameAsk(const TFrameAsk& ask) {
  THighlightSet highlight;
  const int32_t target = ask.Highlight;
  if (target > 0 && target < int32_t(highlight.size())) highlight.set(size_t(target));
  RenderBattleFrame(ask.Pointer, ask.AP, ask.Present && target == 0, highlight);
  if (target == 0) return;
  // The unit chosen, drawn once more over everything, highlighted.
  if (TBattleUnit* u = UnitAt(target); u && target != CurrentActor) {
    MoveAnimationOn(*u);
    DrawUnit(*u, 0, 1, 1);
  }
  if (ask.Present) FlipScreen();
}

}  // namespace ost
