// The field scene: start, frame and end, the map change, the per-frame
// drawing pass, and the walking-speed values that follow the measured frame
// rate.
#pragma once
#include <cstdint>
#include <string>

namespace ost {

extern int32_t StepsPerCell;  // frames per person step from cell to cell (4 at start)
extern int32_t FrameDelay;    // frames between two walking images (1 at start)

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

// One complete field picture into the back buffer, presented when Present
// is set. The second flag has no effect (the script passes it through).
void FieldDraw(bool DrawCursor, bool Second, bool Present);

// Makes the next person of the map; its id, or 0 when 100 persons exist.
int32_t AddPerson();

// The clock's step of one frame: 40 game seconds per real second at the
// measured frame rate, rounded half to even, within 0..255.
uint8_t ClockStep(double frames_per_second);
// The automatic walking speed for a measured frame rate.
void SetAutoSpeed(double frames_per_second);
// The minimum time between two field frames (260 div StepsPerCell ms).
uint32_t FrameInterval();

// The date line of the clock: "<72/10/18>  [8:0]".
std::string DateLine();

// Provided by the conversations and the field mouse (their own modules):
// the talk window, its input (when the talk ends its mode becomes 0), and
// the pointer with hover and click-to-walk.
void DrawTalkWindow();
void ReadTalkInput();
void RunFieldMouse();

}  // namespace ost
