// The audio service in place of a multimedia control interface: devices of the
// types "sequencer" (a MIDI file) and "waveaudio" (a wave file) opened by file
// name and addressed by a device id (never 0), plus a one-shot wave player.
#pragma once
#include <cstdint>
#include <string>

namespace plat {

using AudioError = uint32_t;  // 0 success
constexpr AudioError kAudioOk = 0;
constexpr AudioError kAudioInvalidDevice = 257;   // no such device id
constexpr AudioError kAudioFileNotFound = 275;
constexpr AudioError kAudioCannotLoad = 266;       // file unreadable or not that type
constexpr AudioError kAudioNoDevice = 262;         // no output available (silent machine)
constexpr AudioError kAudioUnsupported = 274;      // command or item not supported

// Opens a device of type device_type ("sequencer" or "waveaudio") on file;
// on success stores its id in *device.
AudioError AudioOpen(const std::string& device_type, const std::string& file, uint16_t* device);
AudioError AudioClose(uint16_t device);
// Plays from the current position. With notify, a completion notice
// (app.h: kNotifySuccessful at the natural end, kNotifyAborted when stopped,
// closed or replaced) is posted to the main loop with the device id.
AudioError AudioPlay(uint16_t device, bool notify);
AudioError AudioStop(uint16_t device);
AudioError AudioSeek(uint16_t device, uint32_t position);
// The sequencer's output port (fails for other device types).
AudioError AudioStatusPort(uint16_t device, uint32_t* port);

// Plays a wave file asynchronously; a new sound replaces the one playing.
// An empty name stops the current one. False when it cannot be played.
bool PlaySoundAsync(const std::string& file);

}  // namespace plat
