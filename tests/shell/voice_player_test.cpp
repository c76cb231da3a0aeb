// The music and sound player on the recording audio backend: wave indices,
// one wave at a time, the music loop on its completion notice, and failures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "shell/voice.h"

namespace ost {
namespace {

namespace fs = std::filesystem;
namespace hl = plat::headless;
using Log = std::vector<std::string>;

// Device ids appear in the audio log as decimal text, so expected lines are built as a verb, a
// space and this string.
std::string Id(uint16_t id) { return std::to_string(id); }

// Each test drives its own voice_ against the headless backend and compares the log lines that
// result. Music notices travel from the backend's queue through plat::ProcessMessages and the
// music_notify handler into voice_.MciNotify, so a test has to pump messages before it looks for a
// restart.
class VoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hl::Reset();
    // The process id keeps test programs running side by side out of each other's folder; tests in
    // one process reuse the path, which TearDown empties.
    dir_ = fs::temp_directory_path() / ("voice_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // The content is a dummy, as only the names matter here: a name not in this list, such as
    // absent.WAV, fails to open.
    for (const char* name : {"hit1.WAV", "kang.WAV", "Titl01.Mid", "Batl01.Mid"})
      std::ofstream(dir_ / name) << "x";
    plat::SetRoots(dir_.string(), dir_.string());
    plat::AppHandlers handlers;
    handlers.music_notify = [this](uint32_t code, uint32_t device) { voice_.MciNotify(code, device); };
    plat::SetHandlers(handlers);
    voice_.Reset();
    SharedVoice = &voice_;
    hl::ClearAudioLog();
  }
  void TearDown() override {
    // SharedVoice and the handler both point into this fixture, so they are dropped before voice_
    // is destroyed.
    SharedVoice = nullptr;
    plat::SetHandlers({});
    fs::remove_all(dir_);
  }
  // The log since the last call.
  Log Take() {
    Log log = hl::AudioLog();
    hl::ClearAudioLog();
    return log;
  }
  static size_t Count(const Log& log, const std::string& prefix) {
    // A prefix ending in an id would also match longer ids ("play 1" matches "play 12"), so a
    // caller that counts one device adds the text after the id.
    return size_t(std::count_if(log.begin(), log.end(),
                                [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }
  // Starts Titl01 looping and returns its device.
  uint16_t StartMusic(const std::string& file = "Titl01.Mid") {
    // EXPECT, not ASSERT, because gtest's ASSERT macros need a function returning void.
    EXPECT_EQ(voice_.OpenMidi(file), 0u);
    EXPECT_EQ(voice_.PlayMidi(), 0u);
    EXPECT_NE(voice_.MidiDevice, 0);
    // Drops the lines of opening and starting, so a test sees only what it causes itself.
    Take();
    return voice_.MidiDevice;
  }

  fs::path dir_;
  TVoice voice_;
};

TEST_F(VoiceTest, At255WavesTheIndicesRunOut) {
  // None of the names w1.WAV to w255.WAV exists in the folder.
  hl::SetAudioOpensAnything(true);
  for (int i = 1; i <= 255; ++i) ASSERT_EQ(voice_.OpenWave('w' + std::to_string(i) + ".WAV"), i);
  EXPECT_NE(voice_.WaveDevices[255], 0);
  Take();
  EXPECT_EQ(voice_.OpenWave("more.WAV"), 0);
  EXPECT_EQ(voice_.WaveCount, 255);
  // An empty log shows that the refused wave never reached the backend.
  EXPECT_TRUE(Take().empty());
}

TEST_F(VoiceTest, MissingWaveKeepsItsIndexAndPlaysNothing) {
  EXPECT_EQ(voice_.OpenWave("hit1.WAV"), 1);
  EXPECT_EQ(voice_.OpenWave("absent.WAV"), 2);
  EXPECT_EQ(voice_.OpenWave("kang.WAV"), 3);
  EXPECT_NE(voice_.WaveDevices[1], 0);
  EXPECT_EQ(voice_.WaveDevices[2], 0);
  const uint16_t kang = voice_.WaveDevices[3];
  EXPECT_NE(kang, 0);
  Take();
  voice_.PlayWave(2);
  EXPECT_TRUE(Take().empty());
  voice_.PlayWave(3);  // the silent wave has nothing to stop
  EXPECT_EQ(Take(), (Log{"seek " + Id(kang) + " 0", "play " + Id(kang)}));
}

TEST_F(VoiceTest, PlayWaveStopsTheLastStartedOne) {
  voice_.OpenWave("hit1.WAV");
  voice_.OpenWave("kang.WAV");
  const uint16_t hit = voice_.WaveDevices[1], kang = voice_.WaveDevices[2];
  Take();
  voice_.PlayWave(1);
  EXPECT_EQ(Take(), (Log{"seek " + Id(hit) + " 0", "play " + Id(hit)}));
  voice_.PlayWave(1);  // restarts itself
  EXPECT_EQ(Take(), (Log{"stop " + Id(hit), "seek " + Id(hit) + " 0", "play " + Id(hit)}));
  voice_.PlayWave(2);
  EXPECT_EQ(Take(), (Log{"stop " + Id(hit), "seek " + Id(kang) + " 0", "play " + Id(kang)}));
  // The stop is expected all three times: an index outside 1..255 starts nothing, yet kang stays
  // remembered as the last one started.
  for (int outside : {0, 256, -1}) {
    SCOPED_TRACE(outside);
    voice_.PlayWave(outside);
    EXPECT_EQ(Take(), (Log{"stop " + Id(kang)}));
  }
}

TEST_F(VoiceTest, CloseWavesClosesEachOpenDeviceOnce) {
  voice_.OpenWave("hit1.WAV");
  voice_.OpenWave("absent.WAV");
  voice_.OpenWave("kang.WAV");
  const uint16_t hit = voice_.WaveDevices[1], kang = voice_.WaveDevices[3];
  voice_.PlayWave(1);
  Take();
  voice_.CloseWaves();
  // The playing wave is closed without a stop first, and index 2, whose device is 0, adds no line.
  EXPECT_EQ(Take(), (Log{"close " + Id(hit), "close " + Id(kang)}));
  voice_.CloseWaves();
  voice_.PlayWave(3);  // closed ids are not reached again
  EXPECT_TRUE(Take().empty());
}

TEST_F(VoiceTest, SuccessfulEndRestartsThePiece) {
  const uint16_t id = StartMusic();
  // The second round proves that the restarted play asked for a notice again; without that the
  // loop would end after one repeat.
  for (int round = 0; round < 2; ++round) {
    hl::EndMusic(true);
    plat::ProcessMessages();
    EXPECT_EQ(Take(), (Log{"seek " + Id(id) + " 0", "play " + Id(id) + " notify"}));
  }
}

TEST_F(VoiceTest, AbortedEndOrEndAfterCloseDoesNotRestart) {
  const uint16_t id = StartMusic();
  hl::EndMusic(false);
  plat::ProcessMessages();
  EXPECT_TRUE(Take().empty());

  EXPECT_EQ(voice_.CloseMidi(), 0u);
  EXPECT_EQ(voice_.MidiDevice, 0);
  EXPECT_EQ(Take(), (Log{"close " + Id(id)}));
  // Pushed by hand, since the device is already closed: this is a success notice that arrives
  // late.
  hl::Push({hl::Event::Kind::MusicNotify, int(plat::kNotifySuccessful), id, 0});
  plat::ProcessMessages();
  voice_.SeekMidi(0);
  EXPECT_TRUE(Take().empty());
}

TEST_F(VoiceTest, StaleNoticeOfAReplacedPieceIsIgnored) {
  const uint16_t first = StartMusic("Titl01.Mid");
  voice_.CloseMidi();
  const uint16_t second = StartMusic("Batl01.Mid");
  // With equal ids the stale notice could not be told from a current one.
  ASSERT_NE(first, second);
  hl::Push({hl::Event::Kind::MusicNotify, int(plat::kNotifySuccessful), first, 0});
  plat::ProcessMessages();
  EXPECT_EQ(Count(Take(), "play "), 0u);
  hl::EndMusic(true, second);
  plat::ProcessMessages();
  EXPECT_EQ(Count(Take(), "play " + Id(second) + " notify"), 1u);
}

TEST_F(VoiceTest, OpeningAnotherPieceClosesTheOneOpen) {
  const uint16_t first = StartMusic("Titl01.Mid");
  EXPECT_EQ(voice_.OpenMidi("Batl01.Mid"), 0u);
  const Log log = Take();
  ASSERT_FALSE(log.empty());
  // Checking the front of the log pins the order: the old device is closed before anything is done
  // for the new piece.
  EXPECT_EQ(log.front(), "close " + Id(first));
}

TEST_F(VoiceTest, FailedPortQueryLeavesNoDeviceOpen) {
  // The open itself succeeds and the status query after it fails, so the log must hold one open
  // and one matching close.
  hl::FailAudioStatus(true);
  EXPECT_NE(voice_.OpenMidi("Titl01.Mid"), 0u);
  EXPECT_EQ(voice_.MidiDevice, 0);
  const Log log = Take();
  EXPECT_EQ(Count(log, "open sequencer"), 1u);
  EXPECT_EQ(Count(log, "close "), 1u);
  EXPECT_NE(voice_.PlayMidi(), 0u);
  voice_.SeekMidi(0);
  voice_.CloseMidi();
  EXPECT_TRUE(Take().empty());
}

TEST_F(VoiceTest, MissingMusicLeavesTheSceneSilent) {
  EXPECT_NE(voice_.OpenMidi("Absent.Mid"), 0u);
  EXPECT_EQ(voice_.MidiDevice, 0);
  EXPECT_NE(voice_.PlayMidi(), 0u);
  EXPECT_EQ(Count(Take(), "play "), 0u);
}

TEST_F(VoiceTest, SeekMidiSeeksItsOwnDevice) {
  const uint16_t id = StartMusic();
  // With no shared player set, the seek can only come from voice_'s own MidiDevice.
  SharedVoice = nullptr;
  voice_.SeekMidi(120);
  EXPECT_EQ(Take(), (Log{"seek " + Id(id) + " 120"}));
}

}  // namespace
}  // namespace ost
