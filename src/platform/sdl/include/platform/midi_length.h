// The playing time of a standard MIDI file, read from its own events: the
// synthesiser keeps sounding for a while after a piece, so the music's end is
// timed from the file instead.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

namespace plat::sdl {

// Milliseconds from the start to the last event (the latest End of Track of
// all tracks), through the file's tempo map. Accepts a bare file ("MThd") or
// one in a RIFF "RMID" wrapper; a track cut short ends at its last whole
// event. Nothing when the data is not a MIDI file the synthesiser could play.
std::optional<uint64_t> MidiLengthMs(const uint8_t* data, size_t size);

}  // namespace plat::sdl
