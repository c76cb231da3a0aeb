// The music and sound player: one MIDI piece looped on its completion notice
// and up to 255 wave sounds played by index, one at a time.
#pragma once
#include <cstdint>
#include <string>

namespace ost {

class TVoice {
 public:
  static constexpr int32_t kMaxWaves = 255;

  // Forgets all waves: no current wave, no indices handed out.
  void Reset();
  // Hands out the next wave index (1..255) and opens the file on it; the
  // index is returned even when the open fails (it then plays nothing).
  // 0 once 255 indices are out.
  int32_t OpenWave(const std::string& file_name);
  // Stops the wave started last, then rewinds and plays Index (1..255);
  // any other Index only stops.
  void PlayWave(int32_t index);
  // Closes every open wave device; their indices stay handed out but silent.
  void CloseWaves();
  // Opens the MIDI file (closing a piece still open first) and checks its
  // output port. Returns the audio error, 0 on success; on failure no MIDI
  // device is left open.
  uint32_t OpenMidi(const std::string& file_name);
  // Plays the piece from its current position with a completion notice,
  // which the form hands to MciNotify. On failure closes the piece.
  uint32_t PlayMidi();
  // Seeks this player's MIDI device (nothing when none is open).
  void SeekMidi(uint32_t position);
  // Closes the MIDI device; its id is forgotten.
  uint32_t CloseMidi();
  // The completion notice: a successful end of the piece now open restarts
  // it from the beginning; any other code, or a notice for another device
  // (a piece since closed or replaced), does nothing.
  void MciNotify(uint32_t code, uint32_t device);

  int32_t CurrentWave = 0;
  int32_t WaveCount = 0;
  uint16_t WaveDevices[kMaxWaves + 1] = {};  // 1..255; 0 when none
  uint16_t MidiDevice = 0;                  // 0 when none
};

// The current scene's player, or null between scenes.
extern TVoice* SharedVoice;

}  // namespace ost
