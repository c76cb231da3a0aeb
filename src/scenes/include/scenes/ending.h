// The ending scene: the ending music and five pictures, each faded in, held
// until a key or click and faded out; then the program is asked to quit.
#pragma once
#include <cstdint>
#include <string>

namespace ost {

extern uint8_t EndingState;     // 0..3
extern uint32_t EndingStart;    // multimedia time (ms) at which the running fade began
extern int32_t EndingLevel;     // fade level
extern int32_t EndIndex;        // picture shown, 0 at program start, never reset
extern const char* const EndNames[6];  // 1..5

void StartEnding();
void EndingFrame();
void StopEnding();
// Advances to the next picture into PictureA; false after the fifth.
bool NextEndPicture();

// Back to the state a fresh program starts with (tests).
void ResetEndingModule();

}  // namespace ost
