// The strike tests' fixture: a duel on a flat map with rolls given in order.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "battle/actions/duel.h"
#include "battle/rules/turn.h"
#include "battle/rules/screen.h"
#include "battle_fixture.h"
#include "platform/audio.h"
#include "platform/headless.h"
#include "shell/scene_hooks.h"
#include "shell/voice.h"

namespace ost::battle_test {

namespace hl = plat::headless;

class StrikeTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    NewMap();
    StrikeRollOverride = [this](int32_t n) {
      if (rolls_.empty()) return n - 1;  // unlisted rolls: the highest
      const int32_t r = rolls_.front();
      rolls_.pop_front();
      return r;
    };
  }
  void TearDown() override {
    if (voice_) {
      SharedVoice = nullptr;
      voice_->CloseWaves();
      delete voice_;
      voice_ = nullptr;
    }
    BattleTest::TearDown();
  }
  // A unit with fixed statistics (no roll of its own left to chance).
  TBattleUnit* Make(int number, int kind, int x, int y, int facing) {
    TBattleUnit* u = CreateBattleUnit(number, x, y, facing, BaseImages[kind]);
    u->StanceCount = 0;
    u->Level = 5;
    u->HP = 500;
    u->AP = 40;
    u->Strength = 40;
    u->StrengthBonus = 0;
    u->WeaponSkill = 50;
    u->Reflexes = 20;
    u->Defence = 10;
    u->Agility = 50;
    u->Wait = 0;
    u->Fatigue = 0;
    u->Mode = kModeIdle;
    return u;
  }
  // The battle's sounds opened as the scene opens them.
  void OpenSounds() {
    hl::SetAudioOpensAnything(true);
    if (voice_) {
      voice_->CloseWaves();
      delete voice_;
    }
    voice_ = new TVoice();
    voice_->Reset();
    SharedVoice = voice_;
    static const char* kFiles[kBattleSoundCount] = {
        "hit1.WAV", "pang1.WAV", "move.WAV", "spell1.WAV", "spell1.WAV", "kang.WAV", "chick.WAV",
        "whoosh.WAV", "firework.WAV", "sprinkle.WAV", "pyut.WAV", "walk1.WAV", "vault.WAV", "zee.WAV"};
    for (int i = 0; i < kBattleSoundCount; ++i) BattleSounds[i] = voice_->OpenWave(kFiles[i]);
    for (const std::string& line : hl::AudioLog()) {
      const size_t arrow = line.find(" -> ");
      if (line.rfind("open waveaudio ", 0) == 0 && arrow != std::string::npos)
        names_[line.substr(arrow + 4)] = line.substr(15, arrow - 15);
    }
    hl::ClearAudioLog();
  }
  // The waves played since OpenSounds, by file, in order.
  std::string Played() {
    std::string out;
    for (const std::string& line : hl::AudioLog())
      if (line.rfind("play ", 0) == 0) out += names_[line.substr(5)] + " ";
    return out;
  }
  std::map<std::string, std::string> names_;

  std::deque<int32_t> rolls_;
  TVoice* voice_ = nullptr;
};

}  // namespace ost::battle_test
