// What a step of the battle shows in a frame, as data: the rules and the
// hero's input add to it between a frame they hand out and its present
// (rules/flow.h); the battle scene draws it over the frame (draw/shown.h),
// plays its sounds and clears it. Nothing here draws.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/point.h"

namespace ost {

// How an image is laid over the frame.
enum class TShownHow : uint8_t {
  Put,      // as it is
  Add,      // added, brightened by Amount
  GlowRed,  // glowing red by Amount
  Shade,    // darkened (below 0) or lightened by Amount
  Dither,   // every other pixel, so that what lies under it shows through
};

struct TShownImage {
  int32_t X = 0, Y = 0;  // world point of its top-left corner
  int32_t Image = 0;     // entry of the battle's image table
  int32_t Amount = 0;
  TShownHow How = TShownHow::Put;
  bool Blinks = false;   // the entry after Image while the pointer's blink is on
};

struct TShownText {
  int32_t X = 0, Y = 0;  // world point
  std::string Text;      // code page 949
  uint8_t Outline = 1;
  uint16_t Colour = 0xFFFF;  // RGB565
};

// A unit drawn once more over the frame, as the battle frame draws it (the
// animation it plays moved on first when Pose is set).
struct TShownUnit {
  int32_t Unit = 0;
  uint8_t IsActor = 0, AP = 0, Highlighted = 0;
  bool Pose = false;
};

// The speech box of a unit over the frame, with a title over its head.
struct TShownSpeech {
  int32_t Unit = 0;
  std::string Line, Title;
};

// The wind that blows over the ground for Frames frames from a direction
// 0..3 (a spell's look).
struct TShownWind {
  int32_t Frames = 0;
  uint8_t Direction = 0;
};

// A spark of a pop-up at a point; where it flies only changes a look, so
// the drawing rolls its offset from its own generator.
struct TShownSpark {
  int32_t X = 0, Y = 0;
};

// An animation a unit plays over its own image: Frames images from Image,
// Ticks frames each (Frames 0: the one it plays stops). The view moves it on
// by the frames it draws.
struct TShownAnimation {
  int32_t Unit = 0;
  uint16_t Image = 0;
  int32_t Frames = 0, Ticks = 0;
};

// A unit's chanting aura: its sparks start from the foot point (X, Y) the
// unit is shown at (or, for a chant that goes on, stay as they are when it
// has some) or are released. Where each spark flies only changes a look:
// the view rolls it.
struct TShownAura {
  int32_t Unit = 0;
  bool Start = false;
  bool ChantGoesOn = false;
  int32_t X = 0, Y = 0;
};

// Where a unit is drawn off its cell (a lean, a step's slide, a knock-back):
// it stands from frame to frame until the rules move it back.
struct TShownOffset {
  int32_t X = 0, Y = 0;
};

// What the camera does besides following the actor: the point a pan has
// reached, the insets of a zoom (both stand until the step changes them).
struct TShownPan {
  bool On = false;
  int32_t X = 0, Y = 0;  // the point the camera follows
};
struct TShownZoom {
  bool On = false;
  int32_t InsetX = 0, InsetY = 0;  // the view's inset while zoomed
};

struct TBattleShown {
  std::vector<TShownImage> Images;
  std::vector<TShownText> Texts;
  std::vector<TShownUnit> Units;
  std::vector<TShownSpeech> Speech;
  std::vector<TShownSpark> Sparks;
  std::vector<TShownWind> Winds;
  // Looks of units that the view takes on at once and keeps: animations,
  // auras, a step of a unit's walk (its next picture of four); and the units
  // whose walk target the rules put back (the arrows' target goes back with
  // it).
  std::vector<TShownAnimation> Animations;
  std::vector<TShownAura> Auras;
  std::vector<int32_t> WalkSteps;
  std::vector<int32_t> WalkTargetsCleared;
  // Images drawn over everything else (the pointer over a list box).
  std::vector<TShownImage> Top;
  // Entries of the battle's sounds (rules/state.h) to play, in order.
  std::vector<int> Sounds;
  // The unit whose pop-ups stand: its tooltip is not drawn.
  int32_t PopUpUnit = 0;
  // The statistics window of a unit, 0 none.
  int32_t StatsOf = 0;
  // Keys and clicks queued so far are dropped (a turn starts without the
  // keys meant for the one before).
  bool DropKeys = false;

  // Empties the items of a frame; PopUpUnit and StatsOf stand until the
  // step that set them puts them back.
  // Everything shown (but the pop-up unit and the statistics window, which
  // their step clears), and only the pictures drawn over a frame, which a
  // new frame covers.
  void Clear();
  void ClearPictures();
  void Image(int32_t x, int32_t y, int32_t n, int32_t amount, TShownHow how) {
    Images.push_back(TShownImage{x, y, n, amount, how});
  }
  void Text(int32_t x, int32_t y, std::string text, uint8_t outline, uint16_t colour) {
    Texts.push_back(TShownText{x, y, std::move(text), outline, colour});
  }
  void Sound(int entry) { Sounds.push_back(entry); }
};

// What the running step shows now. The camera's pan and zoom stand from
// frame to frame until the step changes them.
TBattleShown& BattleShown();
TShownPan& BattlePan();
TShownZoom& BattleZoom();
// The offset unit n (1..20) is shown at; a number off the table reads (and
// writes) a spare that stays at (0, 0) for readers.
TShownOffset& BattleOffset(int32_t n);
// The cell the line-up asks a hero's kind for: the camera and the start
// cells' glow follow it while no unit acts.
TPoint& BattleCursor();
// Puts everything back as the program starts it.
void ResetBattleShown();

}  // namespace ost
