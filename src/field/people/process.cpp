// A person's turn in each field frame: the walk along a clicked path, the
// player's keys, following another person, the day schedule, and the hero's
// night monologue.
#include <algorithm>
#include <iterator>
#include <cstdlib>

#include "field/world/field_hooks.h"
#include "field/world/game_system.h"
#include "field/world/map.h"
#include "field/world/map_change.h"
#include "field/world/talk_data.h"
#include "field/people/person.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/time.h"
#include "shell/basic.h"
#include "shell/keyboard.h"
#include "shell/options.h"
#include "text/cp949.h"

namespace ost {

namespace {

// Windows virtual-key codes.
enum : int {
  kVkRightButton = 2,
  kVkEnter = 13,
  kVkEsc = 27,
  kVkSpace = 32,
  kVkPageUp = 33,
  kVkPageDown = 34,
  kVkEnd = 35,
  kVkHome = 36,
  kVkLeft = 37,
  kVkUp = 38,
  kVkRight = 39,
  kVkDown = 40,
  kVkNumpad1 = 97,
  kVkNumpad3 = 99,
  kVkNumpad7 = 103,
  kVkNumpad9 = 105,
};

// The four walking groups in the order they are tried, with their steps.
struct TKeyGroup {
  int Keys[3];
  TPoint Step;
};
constexpr TKeyGroup kKeyGroups[4] = {
    {{kVkUp, kVkNumpad9, kVkPageUp}, {1, 0}},
    {{kVkDown, kVkNumpad1, kVkEnd}, {-1, 0}},
    {{kVkLeft, kVkNumpad7, kVkHome}, {0, -1}},
    {{kVkRight, kVkNumpad3, kVkPageDown}, {0, 1}},
};

// The hero's night lines, as the game's code page 949 text.
const std::string& NightLine(int i) {
  static const std::string lines[3] = {Cp949FromUtf8("아.. 졸립군..."),
                                       Cp949FromUtf8("이제 자야 하는데..."),
                                       Cp949FromUtf8("아.. 피곤해..")};
  return lines[i];
}

// Held down now.
bool Held(int vk) { return plat::KeyDownNow(vk); }
bool PressedSinceLastQuery(int vk) { return (KeyHeld(vk) & 0xFF) != 0; }

// The presses of a walking group's keys since they were last looked at.
int PressesOf(const TKeyGroup& g) {
  int n = 0;
  for (int vk : g.Keys)
    while (PressedSinceLastQuery(vk)) ++n;
  return n;
}

int Sign(int v) { return (v > 0) - (v < 0); }

bool IsNight(int hour) { return hour <= 7 || hour >= 21; }

}  // namespace

bool TPerson::Process() {
  if (Moving) {
    if (Id == GameSystem.ControlledId && ManualControl != 0) SteppedSinceKeys_ = true;
    Step();
    return true;
  }
  if (ManualControl == 0) {
    WalkClickedPath();
    return true;
  }
  if (Id == GameSystem.ControlledId) {
    if (PlayerTurn()) NightMonologue();
    return true;
  }
  if (Internal[kFollowSlot] > 0) {
    Follow();
    return true;
  }
  ScheduleWalk();
  return true;
}

void TPerson::WalkClickedPath() {
  if (PressedSinceLastQuery(kVkEsc) || PressedSinceLastQuery(kVkRightButton)) {
    Path.clear();
    ManualControl = 1;
    GameSystem.AutoWalk = 0;
    return;
  }
  if (!Path.empty()) {
    const char c = Path[0];
    Path.erase(0, 1);
    switch (c) {
      case '2': Move(-1, 0); break;
      case '4': Move(0, -1); break;
      case '6': Move(0, 1); break;
      case '8': Move(1, 0); break;
      default: break;
    }
  }
  if (Path.empty()) {
    ManualControl = 1;
    GameSystem.AutoWalk = 0;
  }
}

// The keys of the controlled person; false when its turn ended with a
// conversation or a map change.
bool TPerson::PlayerTurn() {
  if (Options.EditorMode) {
    for (const TKeyGroup& g : kKeyGroups)
      if (PressedSinceLastQuery(g.Keys[0])) Move(g.Step.X, g.Step.Y);
    return false;
  }
  TakeWalkTaps();
  for (int i = 0; i < 4; ++i) {
    const TKeyGroup& g = kKeyGroups[i];
    if (Held(g.Keys[0]) || Held(g.Keys[1]) || Held(g.Keys[2])) {
      // The press of a key held down is the hold's, not a tap of its own.
      if (WalkTaps[i] > 0) --WalkTaps[i];
      const bool stood = !Moving;
      Move(g.Step.X, g.Step.Y);
      // A held key that walks takes over from the taps of the other ways.
      if (stood && Moving)
        for (int k = 0; k < 4; ++k)
          if (k != i) WalkTaps[k] = 0;
    }
    // Walking through an exit ends the turn: this person belongs to the old map.
    if (PendingMapChange.Pending || GameSystem.TalkActive) {
      DropWalkTaps();
      return false;
    }
  }
  // With no key held, a tap made during the last step walks its cell (one
  // a frame: a tap that only turns the person is used up all the same).
  for (int i = 0; i < 4 && !Moving; ++i) {
    if (WalkTaps[i] == 0) continue;
    --WalkTaps[i];
    Move(kKeyGroups[i].Step.X, kKeyGroups[i].Step.Y);
    if (PendingMapChange.Pending || GameSystem.TalkActive) {
      DropWalkTaps();
      return false;
    }
    break;
  }
  // The keys of a talk's last moments open no new talk and no menu.
  const bool after_talk = TalkData.JustEnded(plat::SystemTickMs());
  if (Basic.LastKey == kVkSpace || Basic.LastKey == kVkEnter) {
    Basic.LastKey = 0;
    if (!after_talk && TalkToNeighbour()) {
      DropWalkTaps();
      return false;
    }
  }
  if (Basic.LastKey == kVkEsc && !after_talk) {
    DropWalkTaps();
    FieldHooks.OpenSystemMenu();
  }
  return true;
}

// The presses of the walking keys since the last look: those made while a
// step ran are taps, each a cell to walk once the step is over (a tap
// shorter than a step is never seen held); a press made while the person
// stood is its held key's, which walks as long as it is held.
void TPerson::TakeWalkTaps() {
  for (int i = 0; i < 4; ++i) {
    const int n = PressesOf(kKeyGroups[i]);
    if (SteppedSinceKeys_) WalkTaps[i] = uint8_t(std::min(int(WalkTaps[i]) + n, int(plat::kMaxPendingPresses)));
  }
  SteppedSinceKeys_ = false;
}

// A talk, a map change or the menu ends the walk: its taps are not walked.
void TPerson::DropWalkTaps() { std::fill(std::begin(WalkTaps), std::end(WalkTaps), uint8_t{0}); }

// The talk key: the person in front, then to the right, to the left and
// behind; with nobody around the facing is what it was.
bool TPerson::TalkToNeighbour() {
  static constexpr int kTurns[4] = {-1, 1, 2, 0};
  for (int turn : kTurns) {
    if (turn >= 0) Turn(uint8_t(turn));
    const TPoint d = FacingDelta();
    const int o = GameSystem.Map.GetCell(kLayerOccupancy, X + d.X, Y + d.Y);
    TPerson* other = o >= 1 && o <= PersonCount ? GameSystem.Person(o) : nullptr;
    if (other == nullptr) continue;
    SystemMessage.EventPerson = Id;
    other->StartTalk(Facing);
    return true;
  }
  Turn(2);
  return false;
}

void TPerson::NightMonologue() {
  if (!IsNight(GameSystem.Clock.Hour) || !SpeechLines[1].empty() || plat::Random(100) != 0) return;
  ClearSpeech();
  AddSpeech(NightLine(plat::Random(3)), 255, 255, 255);
  SetSpeechTime(0, 3, 0);
}

void TPerson::Follow() {
  const int t = Internal[kFollowSlot];
  const TPerson* target = t >= 1 && t <= PersonCount ? GameSystem.Person(t) : nullptr;
  if (target == nullptr) {
    Internal[kFollowSlot] = 0;
    return;
  }
  const int dx = target->X - X, dy = target->Y - Y;
  if (std::abs(dx) > 1 || std::abs(dy) > 1) {
    int sx = Sign(dx), sy = Sign(dy);
    if (sx != 0 && sy != 0) {
      if (plat::Random(2) == 0)
        sx = 0;
      else
        sy = 0;
    }
    Move(sx, sy);
  } else {
    FaceDelta(TPoint{Sign(dx), Sign(dy)});
  }
}

}  // namespace ost
