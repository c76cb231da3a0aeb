// A person's facing helpers, walking animation and speech lines.
#include "field/world/game_system.h"
#include "field/people/person.h"
#include "field/world/talk_data.h"
#include "field/world/walk_speed.h"

namespace ost {

// The X tests come last, so a diagonal faces along X: (1, -1) sets 0, then 2. A zero delta keeps
// the facing.
void TPerson::FaceDelta(TPoint D) {
  if (D.Y < 0) Facing = 0;
  if (D.Y > 0) Facing = 3;
  if (D.X < 0) Facing = 1;
  if (D.X > 0) Facing = 2;
}

// Kinds 1, 2, 0 and 2 in a row look at the other three sides and end at the first facing, as
// TalkToNeighbour needs.
void TPerson::Turn(uint8_t Kind) {
  static constexpr uint8_t kCounterClockwise[4] = {1, 3, 0, 2};
  static constexpr uint8_t kClockwise[4] = {2, 0, 3, 1};
  static constexpr uint8_t kAround[4] = {3, 2, 1, 0};
  const int f = Facing & 3;
  switch (Kind) {
    case 0: Facing = kCounterClockwise[f]; break;
    case 1: Facing = kClockwise[f]; break;
    case 2: Facing = kAround[f]; break;
    default: break;
  }
}

TPoint TPerson::FacingDelta() const {
  // Opposite facings add up to 3, which StartTalk relies on.
  static constexpr TPoint kSteps[4] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
  return kSteps[Facing & 3];
}

void TPerson::Animate() {
  // An image lasts FrameDelay calls; Frame then cycles within 0..3 either way.
  if (++AnimTick < FrameDelay) return;
  Frame += FrameStep;
  if (FrameStep > 0) {
    if (Frame >= 4) Frame = 0;
  } else if (Frame < 0) {
    Frame = 3;
  }
  AnimTick = 0;
}

void TPerson::AddSpeech(const std::string& Text, uint8_t R, uint8_t G, uint8_t B) {
  // Slot 0 stays unused, and with all three lines taken the text is dropped.
  for (int i = 1; i <= 3; ++i) {
    if (!SpeechLines[i].empty()) continue;
    SpeechLines[i] = Text;
    SpeechColours[i] = MakeColour(R, G, B);
    return;
  }
}

void TPerson::SetSpeechTime(uint8_t H, uint8_t M, uint8_t S) {
  TGameTime t = GameSystem.Clock;
  // Sums are cut to 8 bits before they are normalised.
  t.Hour = uint8_t(t.Hour + H);
  t.Minute = uint8_t(t.Minute + M);
  t.Second = uint8_t(t.Second + S);
  GameSystem.NormaliseTime(t);
  SpeechExpiry = t;
}

}  // namespace ost
