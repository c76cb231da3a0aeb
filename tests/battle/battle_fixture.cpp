/*
 * Sets up the world a battle test runs in, and runs battle steps without a screen while recording
 * them. Both file roots point at a fresh temporary folder, which the bank writers fill. A test
 * makes a map and units, then either casts unshown or hands a task to TShownLog::Run, which
 * resumes it ask by ask. The log and the running step share the global shown state, which the log
 * copies and then clears as it serves each ask.
 */
#include "battle_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "battle/actions/unit_actions.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/view.h"

namespace ost::battle_test {

// An empty slot is the single byte 0; a filled one is 255, then little-endian words. The default 2
// x 3 image takes 1 + 10 + 12 = 23 bytes.
std::vector<uint8_t> MakeBank(const std::vector<uint16_t>& colours, int w, int h) {
  std::vector<uint8_t> out;
  auto u16 = [&out](unsigned v) {
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t(v >> 8));
  };
  for (uint16_t c : colours) {
    if (c == 0) {
      out.push_back(0);
      continue;
    }
    out.push_back(255);
    u16(w - 1);
    u16(h - 1);
    // Counts the width and height words and the pixels: 4 + 2 * 2 * 3 = 16. It must fit in 16
    // bits, as u16 drops the rest.
    u16(4 + 2 * w * h);
    u16(w);
    u16(h);
    for (int i = 0; i < w * h; ++i) u16(c);
  }
  return out;
}

void BattleTest::SetUp() {
  plat::headless::Reset();
  // A writable array, because mkdtemp replaces the X's in place.
  char tmpl[] = "/tmp/ost_battle_XXXXXX";
  dir_ = std::string(mkdtemp(tmpl)) + "/";
  plat::SetRoots(dir_, dir_);
  ScreenWidth = 640;
  ScreenHeight = 480;
  ViewX = ViewY = 0;
  StartScreen();
  ReleaseTables();
  FillTrigTables();
  SetBattleClock(TBattleClock{});
}

void BattleTest::TearDown() {
  ReleaseTables();
  // The answerers and banks a test installed go with it.
  SetDecisionAnswerer(TBattleSide::Heroes, nullptr);
  SetDecisionAnswerer(TBattleSide::Enemies, nullptr);
  SetBattleBanks(nullptr);
  ResetBattleShown();
  SetBattleClock(TBattleClock{});
  EndScreen();
  ViewX = ViewY = 0;
  std::filesystem::remove_all(dir_);
}

TBattleUnit* BattleTest::Make(int number, int kind, int x, int y, int facing) {
  TBattleUnit* u = CreateBattleUnit(number, x, y, facing, BaseImages[kind]);
  if (u) u->Resistance = 0;
  return u;
}

// code is taken by value so the coroutine keeps its own copy; caster is a reference and must
// outlive the task.
TBattleTask<> BattleTest::CastTask(TBattleUnit& caster, std::string code, int32_t target, uint8_t k) {
  caster.RuneLevel = k;
  caster.RuneCount = 0;
  // Runes fill from index 1: "31" gives Runes[1] = 2, Runes[2] = 0 and RuneCount 2.
  for (char c : code) caster.Runes[size_t(++caster.RuneCount)] = uint8_t(c - '1');
  caster.Chanting = 1;
  caster.AP = 50;
  CurrentActor = caster.Id;
  (void)co_await ChantRune(caster, 0, 0, 3, target);
}

void BattleTest::Cast(TBattleUnit& caster, const std::string& code, int32_t target, uint8_t k) {
  RunUnshown(CastTask(caster, code, target, k));
}

void TShownLog::TakeEvents() {
  TBattleShown& shown = BattleShown();
  Sounds.insert(Sounds.end(), shown.Sounds.begin(), shown.Sounds.end());
  shown.Sounds.clear();
  if (shown.DropKeys) ++DropKeys;
  shown.DropKeys = false;
}

// Compares with the previous present only, so a line that vanishes for one present and returns
// counts again: A, A+B, B, nothing, B logs A, B, B.
void TShownLog::TakeSpeeches() {
  const std::vector<TShownSpeech>& now = BattleShown().Speech;
  for (const TShownSpeech& s : now) {
    const bool before = std::any_of(last_speech_.begin(), last_speech_.end(), [&](const TShownSpeech& l) {
      return l.Unit == s.Unit && l.Line == s.Line && l.Title == s.Title;
    });
    if (before) continue;
    Speeches.push_back(s);
    if (OnSpeech) OnSpeech(s);
  }
  last_speech_ = now;
}

uint32_t TShownLog::Run(TBattleTask<> task) {
  uint32_t frames = 0;
  // The clock is the run's own, as with RunUnshown.
  WithOwnBattleClock([&] {
    TBattleRun run(std::move(task));
    TBattleShown& shown = BattleShown();
    while (run.Resume()) {
      // Copied before TakeEvents empties the sounds and before the clock moves, so the step keeps
      // both as they stood at the ask.
      TShownStep step{run.Asked(), run.Frame(), shown, BattleTick()};
      TakeEvents();
      if (run.Asked() == TFlowAsk::Frame) {
        ++frames;
        shown.ClearPictures();
      } else if (run.Asked() == TFlowAsk::Present) {
        // Must come before Clear, which would wipe the speech it reads.
        TakeSpeeches();
        shown.Clear();
      }
      AdvanceBattleClock(run);
      Steps.push_back(std::move(step));
    }
    // What the step left for the next ask: the scene carries it out there.
    TakeEvents();
  });
  return frames;
}

// The pointers go into Steps, so another Run may invalidate them.
std::vector<const TShownStep*> TShownLog::Presents() const {
  std::vector<const TShownStep*> out;
  for (const TShownStep& s : Steps)
    if (s.Ask == TFlowAsk::Present) out.push_back(&s);
  return out;
}

uint32_t TShownLog::Frames() const {
  return uint32_t(std::count_if(Steps.begin(), Steps.end(), [](const TShownStep& s) { return s.Ask == TFlowAsk::Frame; }));
}

bool TShownLog::ShowedText(const std::string& text) const {
  for (const TShownStep* p : Presents())
    for (const TShownText& t : p->Shown.Texts)
      if (t.Text == text) return true;
  return false;
}

TAnswerer AnswerAtOnce(std::function<TAnswer(const TDecision&)> answer) {
  return [answer = std::move(answer)](const TDecision& d) { return AnswerNow(answer(d)); };
}

bool TSizedBanks::LoadKindImages(uint8_t kind) {
  if (!KindHasBank(kind)) return false;
  const TUnitKind& k = UnitKinds[kind];
  // A second load returns false until Forget is called.
  if (!Read.insert(k.FirstImage).second) return false;
  for (int n = k.FirstImage; n <= k.LastImage; ++n)
    NoteBattleImageSize(n, TBattleImageSize{true, uint16_t(W - 1), uint16_t(H - 1)});
  return true;
}

void WriteKindBanks() {
  for (const TUnitKind& k : UnitKinds)
    if (k.Bank) std::ofstream(plat::ResolvePath(plat::Root::Data, k.Bank), std::ios::binary);
}

void BattleTest::WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
  std::ofstream(dir_ + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Replaces the current map, so references from an earlier call must be dropped.
TBattleMap& BattleTest::NewMap(const std::vector<uint8_t>& heights) {
  BattleMap = std::make_unique<TBattleMap>();
  BattleMap->InitFromBytes(heights.data(), heights.size());
  return *BattleMap;
}

}  // namespace ost::battle_test
