// The ring menu: entries on an ellipse around a centre; Left and Right turn
// the ring a place with a short animation, Enter or a click on an entry takes
// the entry on top, Space or a click on the end-turn button ends the turn.
#include <algorithm>
#include <climits>

#include <string>

#include "battle/draw/images.h"
#include "battle/draw/look.h"
#include "battle/input/input.h"
#include "battle/rules/flow.h"
#include "battle/rules/shown.h"
#include "battle/rules/stances.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "draw/frame_parts.h"
#include "input/input_parts.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"

namespace ost {

namespace {

int32_t Mod(int32_t a, int32_t n) {
  if (n <= 0) return 0;
  const int32_t r = a % n;
  return r < 0 ? r + n : r;
}

int32_t Count(const TRingMenu& ring) { return std::clamp(ring.Count, int32_t(1), int32_t(kRingMaxEntries)); }

// The offset of the ring open now, and where each unit's action and stance
// rings closed last (entry 0 and the spare slot: numbers off the table).
int32_t g_ring_offset = 0;
std::array<int32_t, kMaxBattleUnits + 2> g_action_offsets{}, g_stance_offsets{};

int32_t& Slot(std::array<int32_t, kMaxBattleUnits + 2>& slots, int32_t unit) {
  return unit >= 1 && unit <= kMaxBattleUnits ? slots[size_t(unit)] : slots[size_t(kMaxBattleUnits + 1)];
}

// The acting unit's points label over the ring (as the frame puts it, kept
// above the entries, whose top is below).
void ShowPointsLabel(const TBattleUnit& u, int32_t below) {
  int32_t nx = 0, px = 0, y = 0;
  PointsLabelBox(u, nx, px, y, below);
  BattleShown().Text(nx, y, std::to_string(u.AP), 1, 0xFFE0);
  BattleShown().Text(px, y, "PTS", 1, 0xF800);
}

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

int32_t BattleRingOffset() { return g_ring_offset; }
int32_t& ActionRingOffsetOf(int32_t unit) { return Slot(g_action_offsets, unit); }
int32_t& StanceRingOffsetOf(int32_t unit) { return Slot(g_stance_offsets, unit); }

void ResetRingRecords() {
  g_ring_offset = 0;
  g_action_offsets = {};
  g_stance_offsets = {};
}

TBattleTask<> DrawRingMenu(TRingMenu& ring) {
  co_await NextFrame(1, 0, 0);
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
    const int32_t picture = pictures[size_t(s)];
    const TSprite* sp = BattleSpriteOf(picture);
    if (!sp) continue;
    const int32_t x = xs[size_t(s)] - sp->Width / 2, y = ys[size_t(s)] - sp->Height / 2;
    ring_top = std::min(ring_top, y - 2);
    if (shows_hover)
      BattleShown().Image(x, y, picture, s == ring.Hover ? 25 : -40, TShownHow::Shade);
    else if (s == top_entry)
      BattleShown().Image(x, y, picture, 0, TShownHow::Put);
    else
      BattleShown().Image(x, y, picture, -40, TShownHow::Shade);
  }
  // The actor's points label is drawn after the entries, above them.
  if (const TBattleUnit* a = Actor(); a && a->Mode != kModeIdle && !a->Dead) ShowPointsLabel(*a, ring_top);
  co_await PresentFrame();
}

TBattleTask<int32_t> RunRingMenu(TRingMenu& ring) {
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
  g_ring_offset = ring.Offset;
  ForgetPresses();  // a key or click made before the ring opened chooses nothing
  BattlePointer.Rest();
  for (;;) {
    if (InputClosing()) co_return kRingCancel;
    co_await DrawRingMenu(ring);
    const uint8_t b = ArmedMouseButtons();
    if (b == 1) {
      int32_t px = 0, py = 0;
      int16_t mx = 0, my = 0;
      if (MouseGetPos(Mouse, mx, my) && OnEndTurnButton(mx, my)) co_return kRingEndTurn;
      if (ChooserPointer(px, py) && ring.Hover >= 0) co_return RingReduce(RingOffsetFor(ring.Hover, n), n);
    } else if (b == 2) {
      co_return kRingCancel;
    } else if (b == 3) {
      co_return kRingEndTurn;
    }
    const uint16_t key = KeyRing.KeyPressed() ? KeyRing.ReadKey() : 0;
    if (key != 0) BattlePointer.Rest();
    if (key == 37 || key == 39) {
      const bool left = key == 37;
      ring.Offset = Mod(ring.Offset + (left ? 1 : -1), n);
      g_ring_offset = ring.Offset;
      BattleShown().Sound(kSoundSprinkle);
      // The entries glide from their old places; the last frame is the
      // next pass's.
      for (int32_t i = 1; i < frames; ++i) {
        const int32_t f = left ? i : frames - i;
        for (int32_t p = 0; p < n; ++p) ring.Angles[size_t(p)] = RingTurnAngle(n, p, f, left);
        co_await DrawRingMenu(ring);
        if (InputClosing()) break;
      }
      SetPlaces(ring);
    } else if (key == 13) {
      g_ring_offset = ring.Offset;
      co_return ring.Offset;
    } else if (key == 8 || key == 27 || key == 35) {
      g_ring_offset = ring.Offset;
      BattleShown().Sound(kSoundPyut);
      co_return kRingCancel;
    } else if (key == 32) {
      g_ring_offset = ring.Offset;
      BattleShown().Sound(kSoundSprinkle);
      co_return kRingEndTurn;
    }
  }
}

TBattleTask<int32_t> RingMenu(TBattleUnit& unit, int32_t n, int32_t stride, uint16_t first, int32_t start) {
  TRingMenu ring;
  ring.Style = 0;
  ring.CenterX = unit.AnchorX();
  ring.CenterY = unit.AnchorY() - DrawnHeight(unit) * 4 / 5;
  ring.Count = std::clamp(n, int32_t(1), int32_t(kRingMaxEntries));
  ring.Stride = stride;
  for (int32_t s = 0; s < ring.Count; ++s) ring.Images[size_t(s)] = uint16_t(first + s);
  ring.Start = start;
  ring.RadiusX = ring.RadiusY = 50;
  co_return co_await RunRingMenu(ring);
}

static_assert(kStancePlanEnd == kRingEndTurn && kStancePlanCancel == kRingCancel,
              "the ring's answers are the planning's");

TBattleTask<int32_t> ChooseStance(TBattleUnit& unit) {
  // A full list asks nothing: the planning ends.
  if (unit.StancesFull()) co_return kStancePlanEnd;
  int32_t& remembered = StanceRingOffsetOf(unit.Id);
  const int32_t c = co_await RingMenu(unit, 3, 3, 66, remembered);
  if (c < 0) co_return c;
  // The ring opens again where this stance was chosen.
  remembered = g_ring_offset;
  co_return RingEntryOnTop(c, 3) + 1;
}

}  // namespace ost
