// Random bytes through the MIDI length reader: no crash, no hang, and a
// result only for data that starts like a MIDI file.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/midi_length.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto ms = plat::sdl::MidiLengthMs(data, size);
  if (ms && !(size >= 4 && (std::memcmp(data, "MThd", 4) == 0 || std::memcmp(data, "RIFF", 4) == 0))) {
    std::abort();
  }
  return 0;
}
