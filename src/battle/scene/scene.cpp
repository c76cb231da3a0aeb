// The battle scene: the start (player, sounds, music, images, ground), the
// frame (roster on the first one, then the step, the turn handed to the
// hero's input or the enemy) and the end (everything released).
#include "battle/scene/scene.h"

#include <exception>
#include <memory>

#include "battle/actions/skills.h"
#include "battle/enemy/enemy.h"
#include "battle/rules/grid.h"
#include "battle/actions/battle.h"
#include "battle/draw/look.h"
#include "battle/draw/shown.h"
#include "battle/input/stats_view.h"
#include "battle/rules/banks.h"
#include "battle/rules/decision.h"
#include "battle/rules/flow.h"
#include "battle/rules/shown.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/time.h"
#include "shell/clock.h"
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

namespace {

// The battle's task and, between two of its steps, a step of the view (the
// right-click statistics view).
std::unique_ptr<TBattleRun> Fight;
std::unique_ptr<TBattleRun> ViewStep;

// The clock the scene hands the rules: the game's, read as they read it.
TBattleClock GameClock() { return TBattleClock{GetTick(), plat::RandomizeClockMs(), BattleLook.Frames}; }

// Who answers each side's decisions in the game, and the clock the rules
// read: the hero's input, the enemy's own choices, the game's clock.
void InstallBattleSides() {
  SetDecisionAnswerer(TBattleSide::Heroes, AnswerHero);
  SetDecisionAnswerer(TBattleSide::Enemies, AnswerEnemy);
  SetBattleClockSource(GameClock);
}

TBattleClockSource SwapClockSource(TBattleClockSource source) {
  const TBattleClockSource before = BattleClockSource();
  SetBattleClockSource(source);
  return before;
}

// What happens at once whatever the step asks: its sounds, its sparks, the
// keys it drops, the looks it gives units.
void CarryOutEvents(TBattleShown& shown) {
  for (int entry : shown.Sounds)
    if (SharedVoice && entry >= 0 && entry < kBattleSoundCount) SharedVoice->PlayWave(BattleSounds[entry]);
  shown.Sounds.clear();
  if (shown.DropKeys) FlushKeys();
  shown.DropKeys = false;
  SpawnShownSparks(shown);
  TakeShownLooks(shown);
}

// Carries out what run asked; true at the end of a battle step, where the
// scene's frame ends.
bool CarryOut(const TBattleRun& run) {
  TBattleShown& shown = BattleShown();
  CarryOutEvents(shown);
  switch (run.Asked()) {
    case TFlowAsk::Frame:
      // A new frame covers whatever was shown over the one before.
      shown.ClearPictures();
      DrawFrameAsk(run.Frame());
      return false;
    case TFlowAsk::Present:
      DrawBattleShown(shown);
      shown.Clear();
      FlipScreen();
      return false;
    case TFlowAsk::Input:
      plat::WaitForEvent();
      return false;
    case TFlowAsk::Pause:
      plat::SleepMs(run.Frame().Ms);
      return false;
    case TFlowAsk::StepEnd: return true;
    case TFlowAsk::DropKeys:
      FlushKeys();
      return false;
    case TFlowAsk::None: break;
  }
  return false;
}

// What a test run looks at in the scene's frame: with FrameClock the rules'
// clock of a battle without a screen, moved on by every ask; Each called
// after every ask is carried out; the battle frames drawn.
struct TFrameWatch {
  bool FrameClock = false;
  const std::function<void(TFlowAsk)>* Each = nullptr;
  uint32_t Frames = 0;
};

// The scene's frame: the battle's step (and the view's, while one runs)
// goes on ask by ask up to the step's end, or at once when the game closes.
// The game's loop reads the window's events between two of these frames, as
// every present does. True once fight has ended.
bool SceneFrame(TBattleRun& fight, TFrameWatch* watch) {
  for (;;) {
    if (!ViewStep && StatsViewOf != 0) ViewStep = std::make_unique<TBattleRun>(ShowStatsView(StatsViewOf));
    TBattleRun& run = ViewStep ? *ViewStep : fight;
    if (!run.Resume()) {
      if (&run == ViewStep.get()) {
        ViewStep.reset();
        continue;
      }
      return true;
    }
    if (watch) {
      if (watch->FrameClock) AdvanceBattleClock(run);
      if (run.Asked() == TFlowAsk::Frame) ++watch->Frames;
    }
    const bool step_end = CarryOut(run);
    if (watch && watch->Each && *watch->Each) (*watch->Each)(run.Asked());
    // The game closing (F12, the window's close) ends the frame at once; the
    // scene's end leaves the battle wherever its step stands.
    if (step_end || BattleClosing()) return false;
  }
}

}  // namespace

uint32_t RunShown(TBattleTask<> step, bool frame_clock, const std::function<void(TFlowAsk)>& each) {
  TBattleRun run(std::move(step));
  TFrameWatch watch{frame_clock, &each};
  // The scene's frames one after the other, with no game's loop between
  // them: a step that goes on when the game closes is run to its end.
  auto loop = [&] {
    while (!SceneFrame(run, &watch)) {
    }
  };
  if (frame_clock) {
    WithOwnBattleClock(loop);
  } else {
    const TBattleClockSource before = SwapClockSource(GameClock);
    loop();
    SwapClockSource(before);
  }
  return watch.Frames;
}

TBattleTask<> EnemyTurnStep(TBattleUnit& u) { co_await TakeEnemyTurn(u); }

void ResetBattleGlobals() {
  if (Fight) Fight->Stop();
  if (ViewStep) ViewStep->Stop();
  Fight.reset();
  ViewStep.reset();
  ResetBattleRules();
  ResetBattleActions();
  ResetBattleShown();
  SetBattleBanks(RendererBanks());
  InstallBattleSides();
  ResetBattleInput();
  BattleLook = TBattleLook{};
  SeedViewRandom(kViewRandomSeed);
  StatsViewOf = 0;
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
  InstallBattleSides();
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
  if (!Fight) {
    SeedViewRandom(kViewRandomSeed);
    Fight = std::make_unique<TBattleRun>(FightBattle(EnemyTurnStep));
  }
  // The battle's task has ended: the battle is over.
  if (SceneFrame(*Fight, nullptr)) BattleState.EndCode = 27;
}

void EndBattle() {
  // The battle is left wherever its step stands.
  if (ViewStep) ViewStep->Stop();
  if (Fight) Fight->Stop();
  ViewStep.reset();
  Fight.reset();
  OverlayNextPresent(nullptr);  // the last frame's pointer and tooltip stay in the battle
  FreeBattleObjects();
  CurrentActor = 0;
  BattleMusic("Veshara 0");
  ReleaseVoice();
  CloseScreen();
}

}  // namespace ost
