// The field scene: start, frame and end, the map change and the per-frame
// drawing pass. The walking-speed values it sets from the measured frame rate
// are the world's (field/world/walk_speed.h).
#pragma once
#include <cstdint>
#include <string>

#include "field/world/walk_speed.h"

namespace ost {

// The name of the map of every field start.
constexpr const char* kFirstMapName = "Tosk1";

// Start of the field scene: sprites, tile table, the first map with its
// script, persons and music. A start that fails (a missing "Tosk.Dat" or
// "Tosk1" script) raises with the reason and leaves the field not ready.
void FieldStart();
// One frame: the picture, the persons' turns, the clock, the talk.
void FieldFrame();
// End of the field scene: music, map, persons and sprites released.
void FieldEnd();
// True between a FieldStart that completed and the next FieldEnd; until
// then frames, drawing and map changes do nothing.
bool FieldReady();
// Fills in the field's hooks (field/world/field_hooks.h) with what the
// folders above the world do; done before main, and by the game's start-up.
void WireFieldHooks();
// Puts every field global back as the program starts it: the scene not
// ready, the hooks as the scene wires them, the popup's backdrop, no
// schedules and the world (ResetFieldWorld, the game system made anew last).
// A test starts from it.
void ResetFieldGlobals();

// One complete field picture into the back buffer, presented when Present
// is set. The second flag has no effect (the script passes it through).
void FieldDraw(bool DrawCursor, bool Second, bool Present);

// The clock's step of one frame: 40 game seconds per real second at the
// measured frame rate, rounded half to even, within 0..255.
uint8_t ClockStep(double frames_per_second);

// The date line of the clock: "<72/10/18>  [8:0]".
std::string DateLine();

}  // namespace ost
