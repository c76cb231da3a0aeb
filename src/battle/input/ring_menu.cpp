// The ring menu: entries on an ellipse around a centre; Left and Right turn
// the ring a place with a short animation, Enter or a click on an entry takes
// the entry on top, Space or a click on the end-turn button ends the turn.
#include <algorithm>
#include <climits>

#include "battle/draw/images.h"
#include "battle/input/input.h"
#include "battle/draw/render.h"
#include "battle/draw/unit_draw.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"
#include "shell/present.h"
#include "shell/voice.h"

namespace ost {

namespace {

int32_t Mod(int32_t a, int32_t n) {
  if (n <= 0) return 0;
  const int32_t r = a % n;
  return r < 0 ? r + n : r;
}

void PlayBattleSound(int entry) {
  if (SharedVoice && entry >= 0 && entry < kBattleSoundCount) SharedVoice->PlayWave(BattleSounds[entry]);
}

int32_t Count(const TRingMenu& ring) { return std::clamp(ring.Count, int32_t(1), int32_t(kRingMaxEntries)); }

void SetPlaces(TRingMenu& ring) {
  const int32_t n = Count(ring), step = 360 / n;
  for (int32_t p = 0; p < n; ++p) ring.Angles[size_t(p)] = p * step;
}

}  // namespace

int32_t RingEntryOnTop(int32_t offset, int32_t n) { return Mod(n - offset, n); }
int32_t RingPlaceOf(int32_t entry, int32_t offset, int32_t n) { return Mod(offset + entry, n); }
int32_t RingOffsetFor(int32_t entry, int32_t n) { return n - entry; }
int32_t RingReduce(int32_t offset, int32_t n) { return offset < 0 ? offset : Mod(offset, n); }

uint16_t RingPicture(const TRingMenu& ring, int32_t s, int32_t p) {
  const int32_t n = Count(ring);
  const uint16_t first = ring.Images[size_t(std::clamp(s, int32_t(0), n - 1))];
  if (ring.Style == 1 || p == 0 || p == 1 || p == n - 1) return first;
  if (p == n / 2) return uint16_t(first + 2 * ring.Stride);
  return uint16_t(first + ring.Stride);
}

void RingPoint(const TRingMenu& ring, int32_t angle, int32_t& x, int32_t& y) {
  // The radius divides 1000 first, as the battle's tables are scaled; a
  // radius outside 1..1000 is held there so that nothing divides by zero.
  const int32_t dx = 1000 / std::clamp(ring.RadiusX, int32_t(1), int32_t(1000));
  const int32_t dy = 1000 / std::clamp(ring.RadiusY, int32_t(1), int32_t(1000));
  const size_t a = size_t(Mod(angle, 360));
  x = ring.CenterX - SinTable[a] / dx;
  y = ring.CenterY - CosTable[a] / dy;
}

int32_t RingTurnFrames(int32_t n) {
  n = std::clamp(n, int32_t(1), int32_t(kRingMaxEntries));
  return std::max(int32_t(1), (360 / n) / 15);
}

int32_t RingTurnAngle(int32_t n, int32_t p, int32_t f, bool left) {
  n = std::clamp(n, int32_t(1), int32_t(kRingMaxEntries));
  const int32_t step = 360 / n, frames = RingTurnFrames(n);
  if (left) {
    int32_t a = (step / frames) * f + step * (p - 1);
    if (a < 0) a += 360;
    return a;
  }
  return (step / frames) * f + step * p;
}

void DrawRingMenu(TRingMenu& ring) {
  // The actor's points label is drawn after the entries, above them.
  RenderFrame(1, 0, 0);
  const int32_t n = Count(ring);
  int32_t px = 0, py = 0;
  const bool mouse = ChooserPointer(px, py);
  ring.Hover = -1;
  std::array<uint16_t, kRingMaxEntries> pictures{};
  std::array<int32_t, kRingMaxEntries> xs{}, ys{};
  for (int32_t s = 0; s < n; ++s) {
    const int32_t p = RingPlaceOf(s, ring.Offset, n);
    pictures[size_t(s)] = RingPicture(ring, s, p);
    RingPoint(ring, ring.Angles[size_t(p)], xs[size_t(s)], ys[size_t(s)]);
    const TSprite* sp = BattleSpriteOf(pictures[size_t(s)]);
    if (!mouse || !sp || ring.Hover >= 0) continue;
    // The pointer is drawn with its tip at the mouse position: the entry
    // under it is the one whose picture, as drawn, holds that point.
    const int32_t left = xs[size_t(s)] - sp->Width / 2, top = ys[size_t(s)] - sp->Height / 2;
    if (px >= left && px < left + sp->Width && py >= top && py < top + sp->Height) {
      ring.Hover = s;
      pictures[size_t(s)] = ring.Images[size_t(s)];
    }
  }
  // A resting pointer keeps its entry for a click but shows the keys' choice.
  const bool shows_hover = ring.Hover >= 0 && BattlePointer.Chooses();
  if (ring.Hover >= 0 && !shows_hover)
    pictures[size_t(ring.Hover)] = RingPicture(ring, ring.Hover, RingPlaceOf(ring.Hover, ring.Offset, n));
  const int32_t top_entry = RingEntryOnTop(ring.Offset, n);
  int32_t ring_top = INT32_MAX;
  for (int32_t s = 0; s < n; ++s) {
    const TSprite* sp = BattleSpriteOf(pictures[size_t(s)]);
    if (!sp) continue;
    const int32_t x = xs[size_t(s)] - sp->Width / 2, y = ys[size_t(s)] - sp->Height / 2;
    ring_top = std::min(ring_top, y - 2);
    if (shows_hover)
      ShadeSprite(x, y, sp, s == ring.Hover ? 25 : -40);
    else if (s == top_entry)
      PutSprite(x, y, sp);
    else
      ShadeSprite(x, y, sp, -40);
  }
  if (const TBattleUnit* a = Actor(); a && a->Mode != kModeIdle && !a->Dead) DrawPointsLabel(*a, ring_top);
  FlipScreen();
}

int32_t RunRingMenu(TRingMenu& ring) {
  const TBattleWaitScope waiting(TBattleWait::Ring);
  struct TOpen {
    const TRingMenu* Saved = BattleRingOpen;
    ~TOpen() { BattleRingOpen = Saved; }
  } open;
  BattleRingOpen = &ring;
  const int32_t n = Count(ring);
  const int32_t frames = RingTurnFrames(n);
  SetPlaces(ring);
  ring.Offset = Mod(ring.Start, n);
  BattleState.RingIndex = ring.Offset;
  BattlePointer.Rest();
  for (;;) {
    if (InputClosing()) return kRingCancel;
    DrawRingMenu(ring);
    const uint8_t b = ArmedMouseButtons();
    if (b == 1) {
      int32_t px = 0, py = 0;
      int16_t mx = 0, my = 0;
      if (MouseGetPos(Mouse, mx, my) && OnEndTurnButton(mx, my)) {
        BattleState.EndTurn = 1;
        return kRingEndTurn;
      }
      if (ChooserPointer(px, py) && ring.Hover >= 0) return RingReduce(RingOffsetFor(ring.Hover, n), n);
    } else if (b == 2) {
      return kRingCancel;
    } else if (b == 3) {
      BattleState.EndTurn = 1;
      return kRingEndTurn;
    }
    const uint16_t key = KeyRing.KeyPressed() ? KeyRing.ReadKey() : 0;
    if (key != 0) BattlePointer.Rest();
    if (key == 37 || key == 39) {
      const bool left = key == 37;
      ring.Offset = Mod(ring.Offset + (left ? 1 : -1), n);
      BattleState.RingIndex = ring.Offset;
      PlayBattleSound(kSoundSprinkle);
      // The entries glide from their old places; the last frame is the
      // next pass's.
      for (int32_t i = 1; i < frames; ++i) {
        const int32_t f = left ? i : frames - i;
        for (int32_t p = 0; p < n; ++p) ring.Angles[size_t(p)] = RingTurnAngle(n, p, f, left);
        DrawRingMenu(ring);
        if (InputClosing()) break;
      }
      SetPlaces(ring);
    } else if (key == 13) {
      BattleState.RingIndex = ring.Offset;
      return ring.Offset;
    } else if (key == 8 || key == 27 || key == 35) {
      BattleState.RingIndex = ring.Offset;
      PlayBattleSound(kSoundPyut);
      return kRingCancel;
    } else if (key == 32) {
      BattleState.RingIndex = ring.Offset;
      BattleState.EndTurn = 1;
      PlayBattleSound(kSoundSprinkle);
      return kRingEndTurn;
    }
  }
}

int32_t RingMenu(TBattleUnit& unit, int32_t n, int32_t stride, uint16_t first, int32_t start) {
  TRingMenu ring;
  ring.Style = 0;
  ring.CenterX = unit.AnchorX();
  ring.CenterY = unit.AnchorY() - int32_t(unit.Height()) * 4 / 5;
  ring.Count = std::clamp(n, int32_t(1), int32_t(kRingMaxEntries));
  ring.Stride = stride;
  for (int32_t s = 0; s < ring.Count; ++s) ring.Images[size_t(s)] = uint16_t(first + s);
  ring.Start = start;
  ring.RadiusX = ring.RadiusY = 50;
  return RunRingMenu(ring);
}

}  // namespace ost
