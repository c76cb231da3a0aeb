// Headless audio: devices recorded as text, completion notices on demand.
#include "state.h"

namespace plat {

using headless::detail::AudioDevice;
using headless::detail::S;

namespace {

// A zero error writes the line as it stands; any other code is appended, so closing unknown device
// 9 gives "close 9 -> error 257".
void Log(const std::string& line, AudioError error = kAudioOk) {
  S().audio_log.push_back(error ? line + " -> error " + std::to_string(error) : line);
}

// With audio_anything set even an empty name passes, since that test comes first; otherwise an
// empty name is turned down before ResolveFilePath is asked.
bool FileThere(const std::string& file) {
  return S().audio_anything || (!file.empty() && FileExists(Root::Data, ResolveFilePath(file)));
}

// The pointer leads into the map entry itself, so changes through it stick, and it dangles once
// that entry is erased. Null means the id is not open.
AudioDevice* Find(uint16_t device) {
  auto it = S().devices.find(device);
  return it == S().devices.end() ? nullptr : &it->second;
}

// Ends a play that asked for a notice: the notice goes to the next pump.
void EndPlay(AudioDevice& d, uint16_t id, uint32_t code) {
  // The flags are read before they are cleared below, so ending the same play twice posts one
  // notice, and an idle device posts none.
  if (d.playing && d.notify) PostMusicNotify(code, id);
  d.playing = false;
  d.notify = false;
  d.ends_at = 0;
}

}  // namespace

AudioError AudioOpen(const std::string& device_type, const std::string& file, uint16_t* device) {
  std::string line = "open " + device_type + " " + file;
  AudioError error = kAudioOk;
  // The type is judged before the file, so an unknown type gives 274 even when the file is missing
  // too. A failed open leaves *device unwritten.
  if (!device || (device_type != "sequencer" && device_type != "waveaudio"))
    error = kAudioUnsupported;
  else if (!FileThere(file))
    error = kAudioFileNotFound;
  if (error) {
    Log(line, error);
    return error;
  }
  auto& s = S();
  // The id is taken only after the checks, so a failed open uses up no number.
  uint16_t id = s.next_device++;
  s.devices[id] = AudioDevice{device_type, file};
  *device = id;
  Log(line + " -> " + std::to_string(id));
  return kAudioOk;
}

AudioError AudioClose(uint16_t device) {
  std::string line = "close " + std::to_string(device);
  AudioDevice* d = Find(device);
  if (!d) {
    Log(line, kAudioInvalidDevice);
    return kAudioInvalidDevice;
  }
  // This must come before the erase, because d refers into the entry being removed.
  EndPlay(*d, device, kNotifyAborted);
  S().devices.erase(device);
  // Otherwise EndMusic with device 0 would go on looking for the closed id.
  if (S().last_sequencer == device) S().last_sequencer = 0;
  Log(line);
  return kAudioOk;
}

AudioError AudioPlay(uint16_t device, bool notify) {
  std::string line = "play " + std::to_string(device) + (notify ? " notify" : "");
  AudioDevice* d = Find(device);
  if (!d) {
    Log(line, kAudioInvalidDevice);
    return kAudioInvalidDevice;
  }
  EndPlay(*d, device, kNotifyAborted);  // a new play replaces the one running
  d->playing = true;
  d->notify = notify;
  if (d->type == "sequencer") {
    S().last_sequencer = device;
    // The end is fixed when the play starts: at time 500 with length 2000 it is 2500, whatever
    // SetMusicLength says later. Wave devices keep the 0 from EndPlay and have no timed end.
    if (S().music_length > 0) d->ends_at = S().now + S().music_length;
  }
  Log(line);
  return kAudioOk;
}

AudioError AudioStop(uint16_t device) {
  std::string line = "stop " + std::to_string(device);
  AudioDevice* d = Find(device);
  if (!d) {
    Log(line, kAudioInvalidDevice);
    return kAudioInvalidDevice;
  }
  EndPlay(*d, device, kNotifyAborted);
  Log(line);
  return kAudioOk;
}

// The position is only logged; no device field holds it.
AudioError AudioSeek(uint16_t device, uint32_t position) {
  std::string line = "seek " + std::to_string(device) + " " + std::to_string(position);
  AudioDevice* d = Find(device);
  if (!d) {
    Log(line, kAudioInvalidDevice);
    return kAudioInvalidDevice;
  }
  EndPlay(*d, device, kNotifyAborted);  // seeking stops the play
  Log(line);
  return kAudioOk;
}

AudioError AudioStatusPort(uint16_t device, uint32_t* port) {
  std::string line = "status " + std::to_string(device);
  AudioDevice* d = Find(device);
  AudioError error = kAudioOk;
  if (!d)
    error = kAudioInvalidDevice;
  else if (S().fail_status || d->type != "sequencer" || !port)
    error = kAudioUnsupported;
  Log(line, error);
  // The port is written on success only, which also guarantees that the pointer is not null here.
  if (!error) *port = 0;
  return error;
}

bool PlaySoundAsync(const std::string& file) {
  if (file.empty()) {
    Log("sound stop");
    return true;
  }
  bool ok = FileThere(file);
  Log("sound " + file, ok ? kAudioOk : kAudioFileNotFound);
  return ok;
}

namespace headless {

namespace detail {

// The end time itself counts as finished: a play with ends_at 2500 ends when now is 2500. EndPlay
// changes fields but erases no entry, so the iteration stays valid.
void EndFinishedMusic() {
  for (auto& [id, d] : S().devices)
    if (d.playing && d.ends_at != 0 && S().now >= d.ends_at) EndPlay(d, id, kNotifySuccessful);
}

}  // namespace detail

void SetMusicLength(uint64_t ms) { S().music_length = ms; }

const std::vector<std::string>& AudioLog() { return S().audio_log; }
void ClearAudioLog() { S().audio_log.clear(); }
void SetAudioOpensAnything(bool any) { S().audio_anything = any; }
void FailAudioStatus(bool fail) { S().fail_status = fail; }

// An id that is not open is ignored, and nothing is logged in either case.
void EndMusic(bool successful, uint16_t device) {
  uint16_t id = device ? device : S().last_sequencer;
  if (AudioDevice* d = Find(id)) EndPlay(*d, id, successful ? kNotifySuccessful : kNotifyAborted);
}

bool AudioPlaying(uint16_t device) {
  AudioDevice* d = Find(device);
  return d && d->playing;
}

}  // namespace headless
}  // namespace plat
