// The input script of ostrevane-headless: one timed event per line,
//   at FRAME key VK          a key press (Windows virtual-key code)
//   at FRAME down VK         the key goes down and stays held ...
//   at FRAME up VK           ... until it is let go (walking by held keys)
//   at FRAME click X Y [right]
//   at FRAME move X Y
//   at FRAME shot FILE       saves the frame just presented as a BMP
//   at FRAME line TEXT       runs TEXT as a line of the field's map script
//                            (e.g. "modify time(20,0,0)"); nothing elsewhere
//   at FRAME activate | deactivate | minimize | restore | close
//   at FRAME wait SCENE      no further event until the scene (title, battle,
//                            field, ending) has started again; the frames of
//                            the lines after it count on from FRAME there
//                            (so a battle may last any number of frames)
//   at FRAME wipe heroes|enemies  a battle side loses all its hit points (HP
//                            -1), so the battle's own rules end it
// FRAME counts presented frames (0: before the first; while the title or the
// ending stands waiting for a key, presenting nothing, the frames go on at the
// pace of the frames presented before); "at FIRST..LAST ..."
// gives the event at every frame of the range (at most 100000 frames, and
// 1000000 events in a script), as in
// "at 1..1299 key 32" to press a key on every frame. Blank lines and lines
// starting with '#' are skipped.
// "at FRAME when GATE WHAT ..." holds the event (and every one after it)
// from FRAME on until the game is in that state and no input is still on its
// way; one held event goes out per presented frame. Gates:
//   placing   the battle's heroes are being chosen (dropped once they are)
//   hero      a hero acts and chooses its move
//   facing    a hero chooses its facing after a move
//   battle    a battle is being fought (its roster is built)
//   field     the field runs
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ost::runner {

struct TScriptEvent {
  enum class Kind { Key, KeyDown, KeyUp, Click, Move, Shot, Line, Activate, Deactivate, Minimize, Restore, Close, Wait,
                    Wipe };
  enum class Gate { None, Placing, Hero, Facing, Battle, Field };
  uint64_t Frame = 0;
  Kind What = Kind::Key;
  Gate When = Gate::None;
  // key code; mouse button (1 left, 2 right); the scene waited for; wiped
  // side (1 heroes, 2 enemies)
  int Code = 0;
  int X = 0, Y = 0;
  std::string File;  // also the script line of a Line event
};

// Parses the script text; on an error returns false with a message naming the line.
bool ParseScript(const std::string& text, std::vector<TScriptEvent>* events, std::string* error);

}  // namespace ost::runner
