/*
 * Prepares SDL's environment for a whole test process and builds small MIDI and wave files in
 * memory. Static initialisation does the setup: the temporary folder is made first, then
 * DiskAudioFile puts its path into the environment, so tests find both ready. The Make functions
 * return plain bytes, which WriteFile can store for a test to load.
 */
#include "sdl_test_env.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace sdltest {

namespace {

// Removes the folder when the process ends (after SDL has closed its files).
struct TempFolder {
  std::string path;
  TempFolder() {
    char templ[] = "/tmp/ost_sdl_test_XXXXXX";
    // mkdtemp fills in the X's in place, so templ must be a writable array; on failure path stays
    // empty and the destructor removes nothing.
    if (const char* made = mkdtemp(templ)) path = made;
  }
  ~TempFolder() {
    // With an error code a failed removal is ignored instead of throwing out of a destructor.
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

// Must stay above kEnvironmentSet: statics of one file are initialised in order of definition, and
// DiskAudioFile reads this path.
TempFolder g_temp;

}  // namespace

const std::string& TempDir() { return g_temp.path; }

const std::string& DiskAudioFile() {
  static const std::string file = [] {
    const std::string path = TempDir() + "/disk_audio.raw";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    // Each 2048-frame buffer (46 ms of sound) is written after 10 ms, so the
    // pieces run about four times faster than real time.
    setenv("SDL_DISKAUDIODELAY", "10", 1);
    return path;
  }();
  return file;
}

// Before any test starts SDL.
static const bool kEnvironmentSet = (DiskAudioFile(), true);

std::vector<uint8_t> MakeMidi(const std::vector<int>& notes, int ticks) {
  std::vector<uint8_t> track;
  // Seven bits per byte, highest group first, the top bit set on all but the last: 200 becomes
  // 0x81 0x48. Values must stay below 2^28 to fit b.
  auto var_len = [&](uint32_t v) {
    uint8_t b[4];
    int n = 0;
    b[n++] = v & 0x7F;
    while ((v >>= 7) != 0) b[n++] = 0x80 | (v & 0x7F);
    while (n > 0) track.push_back(b[--n]);
  };
  track.insert(track.end(), {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});  // 120 bpm
  track.insert(track.end(), {0x00, 0xC0, 0x00});                          // piano
  for (int note : notes) {
    var_len(0);
    track.insert(track.end(), {0x90, static_cast<uint8_t>(note), 100});
    var_len(ticks);
    track.insert(track.end(), {0x80, static_cast<uint8_t>(note), 0});
  }
  track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
  std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                              'M', 'T', 'r', 'k'};
  const uint32_t len = track.size();
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back((len >> shift) & 0xFF);
  out.insert(out.end(), track.begin(), track.end());
  return out;
}

std::vector<uint8_t> MakeWave(int rate, int samples, int hz) {
  std::vector<uint8_t> out;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(v & 0xFF);
    out.push_back(v >> 8);
  };
  auto tag = [&](const char* four) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(four[i]));
  };
  // Two bytes per sample; 100 samples give 200 data bytes and a RIFF size of 236.
  const uint32_t data = samples * 2;
  tag("RIFF");
  u32(36 + data);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(data);
  for (int i = 0; i < samples; ++i) {
    // The cast through int16_t keeps negative samples defined: -8000 is stored as 0xE0C0.
    u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * M_PI * hz * i / rate))));
  }
  return out;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

}  // namespace sdltest
