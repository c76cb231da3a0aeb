// The battle scene: the start (player, sounds, music, images, ground), the
// frame (roster on the first one, then the step, the turn handed to the
// hero's input or the enemy) and the end (everything released).
#include "battle/scene/scene.h"

#include <exception>

#include "battle/actions/skills.h"
#include "battle/enemy/enemy.h"
#include "battle/rules/grid.h"
#include "battle/rules/screen.h"
#include "battle/rules/state.h"
#include "battle/draw/images.h"
#include "battle/draw/render.h"
#include "battle/input/input.h"
#include "battle/input/loops.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "platform/random.h"
#include "shell/present.h"
#include "shell/basic.h"
#include "shell/keyboard.h"
#include "shell/voice.h"

namespace ost {

namespace {

constexpr const char* kSoundFiles[kBattleSoundCount] = {
    "hit1.WAV",     "pang1.WAV", "move.WAV",  "spell1.WAV", "spell1.WAV",
    "kang.WAV",     "chick.WAV", "whoosh.WAV", "firework.WAV", "sprinkle.WAV",
    "pyut.WAV",     "walk1.WAV", "vault.WAV",  "zee.WAV"};

TVoice* OwnVoice = nullptr;  // the player this scene made

void ReleaseVoice() {
  if (!OwnVoice) return;
  OwnVoice->CloseWaves();
  if (SharedVoice == OwnVoice) SharedVoice = nullptr;
  delete OwnVoice;
  OwnVoice = nullptr;
}

}  // namespace

void BattleMusic(const std::string& command) {
  const size_t blank = command.find(' ');
  const std::string word = command.substr(0, blank);
  if (word != "Veshara") return;
  const char digit = blank != std::string::npos && blank + 1 < command.size() ? command[blank + 1] : '\0';
  if (!SharedVoice) return;
  if (digit == '0') {
    SharedVoice->CloseMidi();
    return;
  }
  std::string name = BattleRequest.Music.empty() ? "Batl01" : BattleRequest.Music;
  if (name.find('.') == std::string::npos) name += ".Mid";
  if (SharedVoice->OpenMidi(name) == 0) SharedVoice->PlayMidi();
}

int32_t TakeTurn(TBattleUnit& u) {
  UpdateMoveAllowance(u);
  int32_t code = 0;
  if (u.Id >= 1 && u.Id <= kMaxHeroes)
    code = TakeHeroTurn(u);
  else
    TakeEnemyTurn(u);
  UpdateMoveAllowance(u);
  return code;
}

void ResetBattleGlobals() {
  ResetBattleRules();
  ResetBattleActions();
  SetBattleScreen(RendererScreen());
  for (auto& i : BattleImages) i.reset();
  ResetEnemySkill();
  LastChooserKey = 0;
  HeroChooser = nullptr;
  BattleKeyHelp = false;
  BattleWaiting = TBattleWait::None;
  BattleRingOpen = nullptr;
  BattleCellCursorX = BattleCellCursorY = 0;
  BattleListSelected = 0;
  BattlePointer = TPointerGate{};
  BattleViewPointer = TViewPointerGate{};
}

void StartBattle() {
  OpenScreen();
  BattleStartFailed = false;
  ReleaseVoice();
  OwnVoice = new TVoice();
  OwnVoice->Reset();
  SharedVoice = OwnVoice;
  for (int i = 0; i < kBattleSoundCount; ++i) BattleSounds[i] = SharedVoice->OpenWave(kSoundFiles[i]);
  BattleMusic("Veshara 2");
  try {
    LoadBattleImages();
  } catch (const std::exception& e) {
    // No frame runs on a half-built scene: the error is shown and the first
    // frame sends the game back to the field.
    FreeBattleObjects();
    BattleStartFailed = true;
    BattleState.RosterBuilt = 0;
    Basic.AppException(e);
    return;
  }
  if (KeyPressed()) FlushKeys();
  BattleMap = std::make_unique<TBattleMap>();
  BattleMap->Init();
  BattleMap->ClearMarks();
  CurrentActor = 0;
}

void RunBattle() {
  if (BattleStartFailed || !BattleMap) {
    BattleRequest.Result = 0;
    BattleState.EndCode = 27;
    return;
  }
  if (BattleState.RosterBuilt == 0) {
    switch (BattleRequest.Mode) {
      case 0:
        CreateEnemies(BattleRequest);
        ChooseHeroes(BattleRequest.HeroCount, BattleRequest.HeroMask);
        break;
      case 1:
        PlaceCountedEnemies(BattleRequest);
        CreateEnemies(BattleRequest);
        ChooseHeroes(BattleRequest.HeroCount, BattleRequest.HeroMask);
        break;
      default: {
        const TBattleRequest r =
            plat::Random(2) == 0 ? GenerateRandomBattle({"5", "3", "0"}) : GenerateRandomBattle({"", "", ""});
        ChooseHeroes(r.HeroCount, r.HeroMask);
        break;
      }
    }
    BattleState.EndCode = 0;
    BattleState.RosterBuilt = 1;
    CurrentActor = PickNextUnit();
    if (TBattleUnit* u = Actor()) {
      u->BeginTurn();
    } else {
      // Nobody to fight: the battle is over at once.
      BattleRequest.Result = HeroesAlive() ? 1 : 2;
      BattleState.EndCode = 27;
      return;
    }
  }
  BattleStep(TakeTurn);
}

void EndBattle() {
  OverlayNextPresent(nullptr);  // the last frame's pointer and tooltip stay in the battle
  FreeBattleObjects();
  CurrentActor = 0;
  BattleMusic("Veshara 0");
  ReleaseVoice();
  CloseScreen();
}

}  // namespace ost
