// The music and sound player: one MIDI piece looped on its completion notice
// and up to 255 wave sounds played by index, one at a time.
#pragma once
#include <cstdint>
#include <string>

namespace ost {

class TVoice {
 public:
  void Reset();
  int32_t OpenWave(const std::string& file_name);
  void PlayWave(int32_t index);
  void CloseWaves();
  uint32_t OpenMidi(const std::string& file_name);
  uint32_t PlayMidi();
  void SeekMidi(uint32_t position);
  uint32_t CloseMidi();
  void MciNotify(uint32_t code, uint32_t device);

  int32_t CurrentWave = 0;
  int32_t WaveCount = 0;
  uint16_t WaveDevices[256] = {};  // 1..255
  uint16_t MidiDevice = 0;
};

// The current scene's player, or null between scenes.
extern TVoice* SharedVoice;

}  // namespace ost
