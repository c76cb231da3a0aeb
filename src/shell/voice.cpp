// The music and sound player over the platform's audio devices.
#include "shell/voice.h"

#include "platform/app.h"
#include "platform/audio.h"

namespace ost {

TVoice* SharedVoice = nullptr;

void TVoice::Reset() {
  CurrentWave = 0;
  WaveCount = 0;
  for (uint16_t& id : WaveDevices) id = 0;
}

int32_t TVoice::OpenWave(const std::string& file_name) {
  if (WaveCount >= kMaxWaves) return 0;
  const int32_t index = ++WaveCount;
  uint16_t id = 0;
  if (plat::AudioOpen("waveaudio", file_name, &id) == plat::kAudioOk) WaveDevices[index] = id;
  return index;
}

void TVoice::PlayWave(int32_t index) {
  if (CurrentWave >= 1 && CurrentWave <= kMaxWaves && WaveDevices[CurrentWave] != 0)
    plat::AudioStop(WaveDevices[CurrentWave]);
  if (index < 1 || index > kMaxWaves) return;
  // A wave that failed to open has no device and plays nothing.
  if (const uint16_t id = WaveDevices[index]; id != 0) {
    plat::AudioSeek(id, 0);
    plat::AudioPlay(id, false);
  }
  CurrentWave = index;
}

void TVoice::CloseWaves() {
  // The ids are cleared too: the system may hand a closed id to a new device.
  for (int32_t i = 1; i <= kMaxWaves; ++i) {
    if (WaveDevices[i] != 0) plat::AudioClose(WaveDevices[i]);
    WaveDevices[i] = 0;
  }
  CurrentWave = 0;
}

uint32_t TVoice::OpenMidi(const std::string& file_name) {
  // One piece at a time: a piece still open would otherwise play on unseen.
  if (MidiDevice != 0) CloseMidi();
  uint16_t id = 0;
  const plat::AudioError err = plat::AudioOpen("sequencer", file_name, &id);
  if (err != plat::kAudioOk) return err;
  MidiDevice = id;
  uint32_t port = 0;
  if (const plat::AudioError status = plat::AudioStatusPort(id, &port); status != plat::kAudioOk) {
    CloseMidi();
    return status;
  }
  return plat::kAudioOk;
}

uint32_t TVoice::PlayMidi() {
  if (MidiDevice == 0) return plat::kAudioInvalidDevice;
  const plat::AudioError err = plat::AudioPlay(MidiDevice, true);
  if (err != plat::kAudioOk) CloseMidi();
  return err;
}

void TVoice::SeekMidi(uint32_t position) {
  if (MidiDevice != 0) plat::AudioSeek(MidiDevice, position);
}

uint32_t TVoice::CloseMidi() {
  if (MidiDevice == 0) return plat::kAudioInvalidDevice;
  const plat::AudioError err = plat::AudioClose(MidiDevice);
  MidiDevice = 0;
  return err;
}

void TVoice::MciNotify(uint32_t code, uint32_t device) {
  if (code != plat::kNotifySuccessful) return;
  if (MidiDevice == 0 || device != MidiDevice) return;  // a stale notice
  SeekMidi(0);
  PlayMidi();
}

}  // namespace ost
