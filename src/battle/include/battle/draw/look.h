// What the view keeps from one battle frame to the next: the frame's pace,
// the frames drawn and the animation phase, the pointer's blink, the wind
// blowing, and what the hero's input's chooser shows on the grid while it
// asks (the 3 x 3 block around a cell, the cells within a range with the
// cursor among them, the units picked from); and, by unit number, the
// animation each unit plays, its aura's start and where the arrows put its
// walk target, its walk's picture. The rules' records hold none of it.
#pragma once
#include <array>
#include <cstdint>

#include "battle/rules/units.h"
#include "platform/point.h"

namespace ost {

// What the view keeps of one unit (its number's entry). Made tells which
// making of the unit it belongs to: a unit made anew starts a fresh look.
struct TUnitLook {
  uint32_t Made = 0;
  // The animation the rules started (TShownAnimation): the frames left, the
  // frames each image stands and how long this one has stood, the image it
  // counts at and the one shown (the last whose picture is not empty).
  int32_t AnimFrames = 0, AnimTicks = 0, AnimCounter = 0;
  uint16_t AnimImage = 0, AnimShown = 0;
  // Where the aura's sparks started (TShownAura): the foot point then, and
  // for spark i (1..50) its rise per frame (2 or 3) and its height above the
  // foot point (its age, under 90). Serial tells one start from another; 0:
  // no sparks.
  struct TAuraStart {
    uint32_t Serial = 0;
    int32_t X = 0, Y = 0;
    std::array<uint8_t, kAuraParticles + 1> Speed{};
    std::array<uint8_t, kAuraParticles + 1> Height{};
  };
  TAuraStart Aura;
  // The walk's picture 0..3 a walking unit shows (the rules step it on).
  int32_t WalkFrame = 0;
  // Where the arrow keys put the walk target (the hero's input sets it): the
  // frame goes back to it when the pointer points at no cell of the range.
  int32_t KeyTargetDX = 0, KeyTargetDY = 0;
};

struct TBattleLook {
  uint32_t LastFrameTick = 0;  // the tick the last frame was drawn at
  int32_t Frames = 0;          // battle frames drawn
  uint8_t AnimPhase = 0;       // 0, 1, 2, 1, ... with the frames
  uint8_t CursorBlink = 0;     // the pointer's picture, 0 or 1
  int32_t WindFrames = 0;      // frames the wind still blows
  uint8_t WindDirection = 0;
  // The chooser's highlight: 1 the block around (SelectX, SelectY), 2 the
  // cells within CursorRange of the actor with the cursor on (CursorX,
  // CursorY); 0 none.
  uint8_t HighlightMode = 0;
  int32_t SelectX = 0, SelectY = 0;
  int32_t CursorRange = 0;
  int32_t CursorX = 0, CursorY = 0;
  bool PickingTarget = false;  // the target chooser runs: the others are shaded deeper
  // While the facing is chosen (HighlightMode 3): the cells ahead the strike
  // would reach that way, glowing. While the facing or the action ring is
  // chosen: the unit the strike would hit (0 none), drawn lit, and over the
  // ring's entries.
  int32_t ReachCount = 0;
  std::array<TPoint, 4> ReachCells{};
  int32_t ReachUnit = 0;
  std::array<TUnitLook, kMaxBattleUnits + 1> Units{};  // by unit number; entry 0 for a unit off the table
};

extern TBattleLook BattleLook;

// The look of u (entry 0 for a number off the table), started afresh when u
// was made after the look was last used.
TUnitLook& LookOf(const TBattleUnit& u);

// The animation the rules handed out starts on u (frames 0: it stops).
void StartAnimation(const TBattleUnit& u, uint16_t image, int32_t frames, int32_t ticks);
// One drawn frame of a living unit: the animation it plays moves on (the
// next image after its ticks; after its last frame the unit's own pose
// shows again). A dead unit is left as it is.
void MoveAnimationOn(const TBattleUnit& u);
// The entry of the image table the unit is drawn with now (the animation's
// while one plays, else the pose its state gives, as TakePose shows it: an
// empty entry leaves the one it shows), and its picture's edges and size as
// the frame draws it: its feet on the point the unit is shown at.
uint16_t DrawnImage(const TBattleUnit& u);
int32_t DrawnWidth(const TBattleUnit& u);
int32_t DrawnHeight(const TBattleUnit& u);
int32_t DrawnLeft(const TBattleUnit& u);
int32_t DrawnTop(const TBattleUnit& u);

}  // namespace ost
