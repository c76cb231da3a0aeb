// For the tests of the program that draws: a step of the battle run with the
// screen as the battle scene runs it (scene.h RunShown), with its result, and
// the battle's sounds opened as the scene opens them, played through the
// headless backend's audio.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "battle/rules/flow.h"
#include "battle/rules/state.h"
#include "battle/rules/task.h"
#include "battle/scene/scene.h"
#include "platform/headless.h"
#include "shell/voice.h"

namespace ost::battle_test {

template <class T>
T RunShownFor(TBattleTask<T> task, bool frame_clock = false) {
  T out{};
  RunShown(Into(std::move(task), out), frame_clock);
  return out;
}

// The battle's sounds opened as the scene opens them, for as long as it
// stands (the shared player goes with it).
class TSceneSounds {
 public:
  static constexpr const char* kFiles[kBattleSoundCount] = {
      "hit1.WAV",  "pang1.WAV", "move.WAV",  "spell1.WAV", "spell1.WAV", "kang.WAV",  "chick.WAV",
      "whoosh.WAV", "firework.WAV", "sprinkle.WAV", "pyut.WAV", "walk1.WAV", "vault.WAV", "zee.WAV"};

  TSceneSounds() {
    plat::headless::SetAudioOpensAnything(true);
    voice_.Reset();
    SharedVoice = &voice_;
    for (int i = 0; i < kBattleSoundCount; ++i) BattleSounds[i] = voice_.OpenWave(kFiles[i]);
    for (const std::string& line : plat::headless::AudioLog()) {
      const size_t arrow = line.find(" -> ");
      if (line.rfind("open waveaudio ", 0) == 0 && arrow != std::string::npos)
        names_[line.substr(arrow + 4)] = line.substr(15, arrow - 15);
    }
    plat::headless::ClearAudioLog();
  }
  ~TSceneSounds() {
    voice_.CloseWaves();
    if (SharedVoice == &voice_) SharedVoice = nullptr;
  }
  TSceneSounds(const TSceneSounds&) = delete;
  TSceneSounds& operator=(const TSceneSounds&) = delete;

  // The waves played since the sounds opened (or since Forget), by file, in
  // order, each followed by a blank.
  std::string Played() {
    std::string out;
    for (const std::string& line : plat::headless::AudioLog())
      if (line.rfind("play ", 0) == 0) out += names_[line.substr(5)] + " ";
    return out;
  }
  void Forget() { plat::headless::ClearAudioLog(); }
  // The files of sound entries, as Played writes them.
  static std::string Files(const std::vector<int>& entries) {
    std::string out;
    for (int e : entries) out += std::string(e >= 0 && e < kBattleSoundCount ? kFiles[e] : "?") + " ";
    return out;
  }

 private:
  TVoice voice_;
  std::map<std::string, std::string> names_;
};

}  // namespace ost::battle_test
