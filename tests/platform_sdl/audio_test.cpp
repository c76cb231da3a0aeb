// The audio service through the real SDL_mixer path, with SDL's disk audio
// driver writing the mixed samples to a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/app.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/sdl_backend.h"
#include "platform/time.h"
#include "sdl_test_env.h"

namespace {

struct Notice {
  uint32_t code;
  uint32_t device;
  std::thread::id thread;
};

bool HaveSoundFont() {
  for (const char* f : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2"}) {
    if (std::ifstream(f).good()) return true;
  }
  return false;
}

// Bytes the disk audio driver has written so far (stereo 16-bit, 44100 Hz).
uintmax_t DiskAudioBytes() {
  std::error_code ec;
  const uintmax_t n = std::filesystem::file_size(sdltest::DiskAudioFile(), ec);
  return ec ? 0 : n;
}

class SdlAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    sdltest::DiskAudioFile();
    plat::AppHandlers h;
    h.music_notify = [this](uint32_t code, uint32_t device) {
      notices_.push_back({code, device, std::this_thread::get_id()});
    };
    plat::SetHandlers(h);
    dir_ = sdltest::TempDir();
  }
  void TearDown() override {
    plat::sdl::ShutdownAudio();
    plat::SetHandlers({});
  }

  // Pumps the loop until pred holds or ms have passed.
  template <typename Pred>
  bool PumpUntil(Pred pred, uint64_t ms) {
    const uint64_t end = plat::SystemTickMs() + ms;
    while (!pred()) {
      if (plat::SystemTickMs() > end) return false;
      plat::ProcessMessages();
      plat::SleepMs(5);
    }
    return true;
  }
  void Pump(uint64_t ms) {
    PumpUntil([] { return false; }, ms);
  }

  std::string WriteMidi(const std::string& name, const std::vector<int>& notes, int ticks) {
    const std::string path = dir_ + "/" + name;
    sdltest::WriteFile(path, sdltest::MakeMidi(notes, ticks));
    return path;
  }

  uint16_t OpenMidi(const std::string& path) {
    uint16_t id = 0;
    EXPECT_EQ(plat::AudioOpen("sequencer", path, &id), plat::kAudioOk);
    EXPECT_NE(id, 0);
    return id;
  }

  std::vector<Notice> notices_;
  std::string dir_;
};

TEST_F(SdlAudio, ErrorsOfOpenAndOfUnknownDevices) {
  uint16_t id = 77;
  EXPECT_EQ(plat::AudioOpen("sequencer", dir_ + "/missing.mid", &id), plat::kAudioFileNotFound);
  EXPECT_EQ(plat::AudioOpen("waveaudio", "no/such/file.WAV", &id), plat::kAudioFileNotFound);
  EXPECT_EQ(id, 77);
  // A file that is not music does not open as a sequencer.
  const std::string junk = dir_ + "/junk.mid";
  sdltest::WriteFile(junk, {'n', 'o', 't', ' ', 'm', 'i', 'd', 'i'});
  EXPECT_EQ(plat::AudioOpen("sequencer", junk, &id), HaveSoundFont() ? plat::kAudioCannotLoad
                                                                     : plat::kAudioNoDevice);
  EXPECT_EQ(plat::AudioOpen("waveaudio", junk, &id), plat::kAudioCannotLoad);
  EXPECT_EQ(plat::AudioOpen("cdaudio", junk, &id), plat::kAudioInvalidDevice);
  for (uint16_t bad : {uint16_t(0), uint16_t(999)}) {
    uint32_t port = 5;
    EXPECT_EQ(plat::AudioPlay(bad, true), plat::kAudioInvalidDevice);
    EXPECT_EQ(plat::AudioStop(bad), plat::kAudioInvalidDevice);
    EXPECT_EQ(plat::AudioSeek(bad, 0), plat::kAudioInvalidDevice);
    EXPECT_EQ(plat::AudioStatusPort(bad, &port), plat::kAudioInvalidDevice);
    EXPECT_EQ(plat::AudioClose(bad), plat::kAudioInvalidDevice);
  }
}

// A relative name is a file of the game's data folder, whatever folder the
// game was started from: a file of that name in the working directory is
// never played instead.
TEST_F(SdlAudio, NamesAreLookedUpInTheDataFolderOnly) {
  namespace fs = std::filesystem;
  const fs::path data = fs::path(dir_) / "game", started = fs::path(dir_) / "elsewhere";
  fs::create_directories(data);
  fs::create_directories(started);
  const fs::path cwd = fs::current_path();
  const std::vector<uint8_t> wave = sdltest::MakeWave(22050, 2205, 440);
  sdltest::WriteFile((started / "Titl01.WAV").string(), wave);
  plat::SetRoots(data.string(), started.string());
  fs::current_path(started);
  uint16_t id = 0;
  EXPECT_EQ(plat::AudioOpen("waveaudio", "Titl01.WAV", &id), plat::kAudioFileNotFound);
  sdltest::WriteFile((data / "Titl01.WAV").string(), wave);
  EXPECT_EQ(plat::AudioOpen("waveaudio", "titl01.wav", &id), plat::kAudioOk);
  fs::current_path(cwd);
  if (id != 0) plat::AudioClose(id);
}

TEST_F(SdlAudio, WaveDevicesAndOneShotSounds) {
  const std::string wav = dir_ + "/Beep.WAV";
  sdltest::WriteFile(wav, sdltest::MakeWave(22050, 2205, 440));
  uint16_t a = 0, b = 0;
  ASSERT_EQ(plat::AudioOpen("waveaudio", wav, &a), plat::kAudioOk);
  // The name's case does not matter.
  ASSERT_EQ(plat::AudioOpen("WaveAudio", dir_ + "/beep.wav", &b), plat::kAudioOk);
  EXPECT_NE(a, 0);
  EXPECT_NE(a, b);
  uint32_t port = 0;
  EXPECT_EQ(plat::AudioStatusPort(a, &port), plat::kAudioUnsupported);
  EXPECT_EQ(plat::AudioSeek(a, 0), plat::kAudioOk);
  EXPECT_EQ(plat::AudioPlay(a, false), plat::kAudioOk);
  EXPECT_EQ(plat::AudioPlay(a, false), plat::kAudioOk);  // restarts itself
  EXPECT_EQ(plat::AudioPlay(b, false), plat::kAudioOk);
  EXPECT_EQ(plat::AudioStop(a), plat::kAudioOk);
  EXPECT_EQ(plat::AudioClose(a), plat::kAudioOk);
  EXPECT_EQ(plat::AudioClose(a), plat::kAudioInvalidDevice);
  EXPECT_EQ(plat::AudioPlay(b, false), plat::kAudioOk);

  EXPECT_TRUE(plat::PlaySoundAsync(wav));
  EXPECT_TRUE(plat::PlaySoundAsync(wav));  // replaces the one playing
  EXPECT_FALSE(plat::PlaySoundAsync(dir_ + "/none.WAV"));
  EXPECT_TRUE(plat::PlaySoundAsync(""));
}

TEST_F(SdlAudio, MidiIsHeardAndItsNaturalEndIsNotifiedOnTheMainThread) {
  if (!HaveSoundFont()) GTEST_SKIP() << "no General MIDI soundfont in /usr/share/sounds/sf2 "
                                        "(install timgm6mb-soundfont)";
  const uint16_t id = OpenMidi(WriteMidi("Tune.Mid", {60, 64, 67, 72}, 48));
  uint32_t port = 9;
  EXPECT_EQ(plat::AudioStatusPort(id, &port), plat::kAudioOk);
  EXPECT_EQ(port, 0u);
  EXPECT_EQ(plat::AudioSeek(id, 0), plat::kAudioOk);
  const uintmax_t bytes_before = DiskAudioBytes();
  ASSERT_EQ(plat::AudioPlay(id, true), plat::kAudioOk);
  ASSERT_TRUE(PumpUntil([&] { return !notices_.empty(); }, 8000)) << "the piece never ended";
  // The piece lasts one second; the end comes with it, not seconds later
  // when the synthesiser has rendered its silent tail.
  const double played_ms = (DiskAudioBytes() - bytes_before) / 4 / 44.1;
  EXPECT_GT(played_ms, 900);
  EXPECT_LT(played_ms, 2600);  // the synthesiser alone would end after 3000
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0].code, plat::kNotifySuccessful);
  EXPECT_EQ(notices_[0].device, id);
  EXPECT_EQ(notices_[0].thread, std::this_thread::get_id());

  // Closing the audio flushes the disk driver's file.
  plat::sdl::ShutdownAudio();
  std::ifstream in(sdltest::DiskAudioFile(), std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 44100u);  // more than a quarter second of stereo 16-bit
  int peak = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto s = static_cast<int16_t>(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8));
    peak = std::max(peak, std::abs(int(s)));
  }
  EXPECT_GT(peak, 1000) << "the written samples are silence";
}

// A loop that only polls for input (a battle chooser) hears the piece end
// at the poll, so the music can start again whatever loop is running.
TEST_F(SdlAudio, APollHandsTheEndOfThePieceToItsHandler) {
  if (!HaveSoundFont()) GTEST_SKIP() << "no General MIDI soundfont in /usr/share/sounds/sf2 "
                                        "(install timgm6mb-soundfont)";
  const uint16_t id = OpenMidi(WriteMidi("Short.Mid", {60, 67}, 24));
  ASSERT_EQ(plat::AudioPlay(id, true), plat::kAudioOk);
  const uint64_t end = plat::SystemTickMs() + 8000;
  while (notices_.empty() && plat::SystemTickMs() < end) {
    plat::PollInput();
    plat::SleepMs(5);
  }
  ASSERT_EQ(notices_.size(), 1u) << "the end never reached the handler";
  EXPECT_EQ(notices_[0].code, plat::kNotifySuccessful);
  EXPECT_EQ(notices_[0].device, id);
}

// A piece that is stopped, sought, closed or replaced ends with an aborted
// notice, and its own end never arrives as a successful one afterwards.
TEST_F(SdlAudio, InterruptedMusicNotifiesAborted) {
  if (!HaveSoundFont()) GTEST_SKIP() << "no General MIDI soundfont in /usr/share/sounds/sf2 "
                                        "(install timgm6mb-soundfont)";
  const std::string tune = WriteMidi("Long.Mid", {60, 62, 64, 65, 67, 69, 71, 72}, 96);
  const std::string other = WriteMidi("Other.Mid", {72, 71}, 24);
  const uint16_t a = OpenMidi(tune);
  const uint16_t b = OpenMidi(other);

  struct Case {
    const char* what;
    std::function<void()> interrupt;
  };
  const Case cases[] = {
      {"stop", [&] { EXPECT_EQ(plat::AudioStop(a), plat::kAudioOk); }},
      {"seek", [&] { EXPECT_EQ(plat::AudioSeek(a, 0), plat::kAudioOk); }},
      {"replace", [&] { EXPECT_EQ(plat::AudioPlay(b, false), plat::kAudioOk); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    notices_.clear();
    ASSERT_EQ(plat::AudioPlay(a, true), plat::kAudioOk);
    Pump(50);
    c.interrupt();
    ASSERT_TRUE(PumpUntil([&] { return !notices_.empty(); }, 1000));
    EXPECT_EQ(notices_[0].code, plat::kNotifyAborted);
    EXPECT_EQ(notices_[0].device, a);
  }
  notices_.clear();
  ASSERT_EQ(plat::AudioPlay(a, true), plat::kAudioOk);
  Pump(50);
  EXPECT_EQ(plat::AudioClose(a), plat::kAudioOk);
  // Long enough for the short piece b (played without notice) and for any
  // stale end to come through.
  Pump(1500);
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0].code, plat::kNotifyAborted);
  EXPECT_EQ(notices_[0].device, a);
  EXPECT_EQ(plat::AudioClose(b), plat::kAudioOk);
}

}  // namespace
