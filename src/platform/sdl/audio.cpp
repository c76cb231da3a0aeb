// The audio service over SDL2_mixer: "sequencer" devices are MIDI music
// rendered by the mixer's FluidSynth decoder with a General MIDI soundfont,
// "waveaudio" devices are chunks, and a one-shot player has its own channel.
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/app.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/midi_length.h"
#include "platform/sdl_backend.h"
#include "sdl_internal.h"

namespace plat {
namespace {

enum class Kind { Sequencer, Wave };

struct Device {
  Kind kind = Kind::Wave;
  Mix_Music* music = nullptr;
  Mix_Chunk* chunk = nullptr;
  int channel = -1;        // the channel a wave last started on
  uint32_t position = 0;   // logical position (ms) for the next play
  std::optional<uint64_t> length_ms;  // a sequencer's playing time
};

enum class MixerState { Closed, Open, Failed };

MixerState g_mixer = MixerState::Closed;
bool g_have_soundfont = false;
std::map<uint16_t, Device> g_devices;
uint16_t g_last_id = 0;
Mix_Chunk* g_one_shot = nullptr;

// The one music playing. Every play and every stop moves the generation on;
// the mixer's end-of-music hook stamps its notice with the generation it
// sees, so only the end of the piece still playing counts as its natural end.
std::atomic<int32_t> g_generation{0};
struct Playing {
  uint16_t device = 0;
  bool notify = false;
  int32_t generation = -1;
};
Playing g_music;

// The synthesiser keeps rendering silence for seconds after the last event
// before the mixer calls the piece finished; a clock on the mixer's thread
// counts the frames played instead and ends the piece at its last event
// (plus a short release). The clock runs for the generation it was set for.
std::atomic<int32_t> g_clock_generation{-1};
std::atomic<int64_t> g_clock_frames_left{0};
int g_frame_bytes = 4;
int g_frequency = 44100;
constexpr uint64_t kReleaseTailMs = 150;

constexpr int kOneShotChannel = 0;
constexpr int kInitialChannels = 16;
constexpr const char* kSoundFonts[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
};

bool Exists(const std::string& path) {
  struct stat st{};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The mixer leaks its reader when a file is not a sound it knows; keep the
// reader in our hands.
Mix_Chunk* LoadChunk(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (rw == nullptr) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
  SDL_RWclose(rw);
  return chunk;
}

// Callers pass names relative to the data folder or full paths: a relative
// name is looked up in the data folder only, never in the working directory.
std::string ResolveAudioFile(const std::string& name) {
  if (name.empty()) return {};
  const std::string path = ResolveFilePath(name);
  return Exists(path) ? path : std::string();
}

// Runs on the mixer's thread (or inside Mix_HaltMusic on ours).
void OnMusicFinished() {
  SDL_Event e{};
  e.type = sdl::MusicEndedEventType();
  e.user.code = g_generation.load();
  SDL_PushEvent(&e);
}

// Runs on the mixer's thread after each buffer is mixed.
void OnBufferMixed(void* /*unused*/, Uint8* /*stream*/, int len) {
  int32_t generation = g_clock_generation.load();
  if (generation < 0) return;
  if (g_clock_frames_left.fetch_sub(len / g_frame_bytes) > len / g_frame_bytes) return;
  if (!g_clock_generation.compare_exchange_strong(generation, -1)) return;
  SDL_Event e{};
  e.type = sdl::MusicEndedEventType();
  e.user.code = generation;
  SDL_PushEvent(&e);
}

bool OpenMixer() {
  if (g_mixer == MixerState::Open) return true;
  if (g_mixer == MixerState::Failed) return false;
  g_mixer = MixerState::Failed;
  if (!sdl::EnsureEvents()) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "SDL audio: %s\n", SDL_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_MID);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) != 0) {
    std::fprintf(stderr, "SDL mixer: %s\n", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kInitialChannels);
  Mix_ReserveChannels(1);  // the one-shot player's
  Mix_HookMusicFinished(OnMusicFinished);
  Uint16 format = 0;
  int channels = 2;
  if (Mix_QuerySpec(&g_frequency, &format, &channels) != 0) {
    g_frame_bytes = std::max(1, channels * int(SDL_AUDIO_BITSIZE(format) / 8));
  }
  Mix_SetPostMix(OnBufferMixed, nullptr);
  const char* env = std::getenv("SDL_SOUNDFONTS");
  g_have_soundfont = env != nullptr && *env != '\0';
  for (const char* font : kSoundFonts) {
    if (g_have_soundfont) break;
    if (Exists(font)) {
      Mix_SetSoundFonts(font);
      g_have_soundfont = true;
    }
  }
  g_mixer = MixerState::Open;
  return true;
}

// Stops the music playing, if any; a notice it asked for ends as aborted.
void AbortMusic() {
  if (g_music.device == 0) return;
  const Playing was = g_music;
  g_music = Playing{};
  g_clock_generation.store(-1);
  ++g_generation;  // the hook's own notice for this halt no longer matches
  Mix_HaltMusic();
  if (was.notify) PostMusicNotify(kNotifyAborted, was.device);
}

void StopWave(Device& d) {
  if (d.channel >= 0 && Mix_Playing(d.channel) && Mix_GetChunk(d.channel) == d.chunk) {
    Mix_HaltChannel(d.channel);
  }
  d.channel = -1;
}

void FreeDevice(uint16_t id, Device& d) {
  if (d.kind == Kind::Sequencer) {
    if (g_music.device == id) AbortMusic();
    if (d.music != nullptr) Mix_FreeMusic(d.music);
  } else {
    StopWave(d);
    if (d.chunk != nullptr) Mix_FreeChunk(d.chunk);
  }
  d.music = nullptr;
  d.chunk = nullptr;
}

// Ids go up and are not handed out again soon, so a stale id reaches nothing.
uint16_t NextId() {
  for (;;) {
    g_last_id = static_cast<uint16_t>(g_last_id + 1);
    if (g_last_id != 0 && g_devices.count(g_last_id) == 0) return g_last_id;
  }
}

Device* Find(uint16_t id) {
  auto it = g_devices.find(id);
  return it == g_devices.end() ? nullptr : &it->second;
}

bool SameType(const std::string& a, const char* b) { return SDL_strcasecmp(a.c_str(), b) == 0; }

}  // namespace

namespace sdl {

std::optional<MusicNotice> TranslateMusicEnded(const SDL_Event& e) {
  if (g_music.device == 0 || e.user.code != g_music.generation) return std::nullopt;
  const Playing was = g_music;
  g_music = Playing{};
  g_clock_generation.store(-1);
  if (Mix_PlayingMusic()) {  // the clock ended it: cut the silent tail
    ++g_generation;
    Mix_HaltMusic();
  }
  if (Device* d = Find(was.device)) d->position = 0;
  if (!was.notify) return std::nullopt;
  return MusicNotice{kNotifySuccessful, was.device};
}

void ShutdownAudio() {
  if (g_mixer != MixerState::Open) {
    g_mixer = MixerState::Closed;
    return;
  }
  Mix_HookMusicFinished(nullptr);
  Mix_SetPostMix(nullptr, nullptr);
  g_clock_generation.store(-1);
  g_music = Playing{};
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  for (auto& [id, d] : g_devices) FreeDevice(id, d);
  g_devices.clear();
  if (g_one_shot != nullptr) Mix_FreeChunk(g_one_shot);
  g_one_shot = nullptr;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_mixer = MixerState::Closed;
}

}  // namespace sdl

AudioError AudioOpen(const std::string& device_type, const std::string& file, uint16_t* device) {
  Kind kind;
  if (SameType(device_type, "sequencer")) {
    kind = Kind::Sequencer;
  } else if (SameType(device_type, "waveaudio")) {
    kind = Kind::Wave;
  } else {
    return kAudioInvalidDevice;
  }
  const std::string path = ResolveAudioFile(file);
  if (path.empty()) return kAudioFileNotFound;
  if (!OpenMixer()) return kAudioNoDevice;
  Device d;
  d.kind = kind;
  if (kind == Kind::Sequencer) {
    if (!g_have_soundfont) return kAudioNoDevice;
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, &bytes)) return kAudioFileNotFound;
    d.length_ms = sdl::MidiLengthMs(bytes.data(), bytes.size());
    if (!d.length_ms) return kAudioCannotLoad;  // the decoder would accept any ".mid"
    d.music = Mix_LoadMUS(path.c_str());
    if (d.music == nullptr) return kAudioCannotLoad;
    if (Mix_GetMusicType(d.music) != MUS_MID) {
      Mix_FreeMusic(d.music);
      return kAudioCannotLoad;
    }
  } else {
    d.chunk = LoadChunk(path);
    if (d.chunk == nullptr) return kAudioCannotLoad;
  }
  const uint16_t id = NextId();
  g_devices[id] = d;
  if (device != nullptr) *device = id;
  return kAudioOk;
}

AudioError AudioClose(uint16_t device) {
  auto it = g_devices.find(device);
  if (it == g_devices.end()) return kAudioInvalidDevice;
  FreeDevice(device, it->second);
  g_devices.erase(it);
  return kAudioOk;
}

AudioError AudioPlay(uint16_t device, bool notify) {
  Device* d = Find(device);
  if (d == nullptr) return kAudioInvalidDevice;
  if (d->kind == Kind::Sequencer) {
    AbortMusic();  // one music at a time: a new play replaces the old
    const int32_t generation = ++g_generation;
    if (Mix_PlayMusic(d->music, 1) != 0) return kAudioNoDevice;
    if (d->position > 0) Mix_SetMusicPosition(d->position / 1000.0);
    g_music = Playing{device, notify, generation};
    if (d->length_ms && *d->length_ms > d->position) {
      const uint64_t ms = *d->length_ms - d->position + kReleaseTailMs;
      g_clock_frames_left.store(int64_t(ms * uint64_t(g_frequency) / 1000));
      g_clock_generation.store(generation);
    }
    d->position = 0;
    return kAudioOk;
  }
  StopWave(*d);
  int channel = Mix_PlayChannel(-1, d->chunk, 0);
  if (channel < 0) {  // every channel busy: add some
    Mix_AllocateChannels(Mix_AllocateChannels(-1) + 8);
    channel = Mix_PlayChannel(-1, d->chunk, 0);
  }
  if (channel < 0) return kAudioNoDevice;
  d->channel = channel;
  return kAudioOk;
}

AudioError AudioStop(uint16_t device) {
  Device* d = Find(device);
  if (d == nullptr) return kAudioInvalidDevice;
  if (d->kind == Kind::Sequencer) {
    if (g_music.device == device) AbortMusic();
  } else {
    StopWave(*d);
  }
  return kAudioOk;
}

// A seek stops the device, as the multimedia interface does. Waves always
// start from their beginning.
AudioError AudioSeek(uint16_t device, uint32_t position) {
  Device* d = Find(device);
  if (d == nullptr) return kAudioInvalidDevice;
  if (d->kind == Kind::Sequencer) {
    if (g_music.device == device) AbortMusic();
    d->position = position;
  } else {
    StopWave(*d);
  }
  return kAudioOk;
}

AudioError AudioStatusPort(uint16_t device, uint32_t* port) {
  Device* d = Find(device);
  if (d == nullptr) return kAudioInvalidDevice;
  if (d->kind != Kind::Sequencer) return kAudioUnsupported;
  if (port != nullptr) *port = 0;
  return kAudioOk;
}

bool PlaySoundAsync(const std::string& file) {
  if (g_one_shot != nullptr) {
    Mix_HaltChannel(kOneShotChannel);
    Mix_FreeChunk(g_one_shot);
    g_one_shot = nullptr;
  }
  if (file.empty()) return true;
  const std::string path = ResolveAudioFile(file);
  if (path.empty() || !OpenMixer()) return false;
  g_one_shot = LoadChunk(path);
  if (g_one_shot == nullptr) return false;
  return Mix_PlayChannel(kOneShotChannel, g_one_shot, 0) == kOneShotChannel;
}

}  // namespace plat
