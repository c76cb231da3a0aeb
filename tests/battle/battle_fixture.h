// The battle's test bench: a temporary current directory, the headless
// backend with a 640 x 480 back buffer, empty battle tables, helpers to
// write small banks and place units, and the run of a battle step with no
// screen that keeps what each of its frames showed.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle/rules/banks.h"
#include "battle/rules/decision.h"
#include "battle/rules/effects.h"
#include "battle/rules/flow.h"
#include "battle/rules/grid.h"
#include "battle/rules/image_sizes.h"
#include "battle/rules/shown.h"
#include "battle/rules/state.h"
#include "battle/rules/trig_tables.h"
#include "battle/rules/units.h"

namespace ost::battle_test {

// A bank of images w x h filled with one colour each (0: an empty slot).
std::vector<uint8_t> MakeBank(const std::vector<uint16_t>& colours, int w = 2, int h = 3);

// Empties the battle's tables: the map, the units, the effects, the image
// sizes and, in a program that draws, the images (battle_tables_draw.cpp;
// the rules' program links battle_tables_rules.cpp).
void ReleaseTables();
// The bench's screen: in a program that draws a 640 x 480 back buffer of
// display format 0, put back afterwards; none in the rules' program.
void StartScreen();
void EndScreen();

class BattleTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a file into the test's current directory.
  void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) const;
  // A fresh flat battle map (or from the given heights).
  TBattleMap& NewMap(const std::vector<uint8_t>& heights = {});
  // Fills entry n of the image table with a w x h image of one colour (in
  // the rules' program, which draws nothing, only the size the rules see).
  void PutImage(int n, uint16_t colour, int w = 4, int h = 4);
  // In a program that draws: the back buffer in screen coordinates, and
  // the display format (0 RGB565, 1 RGB555) for loading and drawing.
  uint16_t Pixel(int x, int y) const;
  void ClearScreen(uint16_t colour = 0);
  static void UseFormat(int format);
  // A unit of the kind's statistics on (x, y) that resists no spell.
  static TBattleUnit* Make(int number, int kind, int x, int y, int facing = kFacingPlusX);
  // Casts code (runes '1'..'8', in order) by caster at rune level k on
  // target through the chant, with 50 AP; a target 0 is asked of the
  // caster's side. Cast runs it with no screen.
  static TBattleTask<> CastTask(TBattleUnit& caster, std::string code, int32_t target, uint8_t k);
  static void Cast(TBattleUnit& caster, const std::string& code, int32_t target, uint8_t k);

  std::string dir_;
};

// One thing a step handed out, as TShownLog saw it.
struct TShownStep {
  TFlowAsk Ask = TFlowAsk::None;
  TFrameAsk Frame;     // a frame's flags, a pause's length
  TBattleShown Shown;  // what stood shown when it was asked (at a present: what it showed)
  uint32_t Tick = 0;   // the battle's clock then
};

// Runs a step as the battle scene does, with no screen and the clock its
// own (as RunUnshown: a frame moves it by kFrameTicks, a pause by its
// length); the sounds of each ask are taken, a frame covers the images,
// texts, units and speech shown before it, a present shows what stands and
// clears it. Keeps every ask with what was shown then.
class TShownLog {
 public:
  // Runs task to its end (what it throws is thrown here); the frames it took.
  uint32_t Run(TBattleTask<> task);
  template <class T>
  T RunFor(TBattleTask<T> task) {
    T out{};
    Run(Into(std::move(task), out));
    return out;
  }

  // The presents' shown items, in order.
  std::vector<const TShownStep*> Presents() const;
  uint32_t Frames() const;
  // Whether any present showed a text equal to text.
  bool ShowedText(const std::string& text) const;

  std::vector<TShownStep> Steps;
  // Every sound entry played, in order (those the step left after its last
  // ask too: the scene plays them at the next one).
  std::vector<int> Sounds;
  // Each speech as it begins: a present shows a line its present before did
  // not (OnSpeech is called then, e.g. to log it among the decisions).
  std::vector<TShownSpeech> Speeches;
  std::function<void(const TShownSpeech&)> OnSpeech;
  // How many asks dropped the keys queued.
  int DropKeys = 0;

 private:
  void TakeEvents();    // the sounds and the keys dropped of an ask
  void TakeSpeeches();  // the speeches a present begins
  std::vector<TShownSpeech> last_speech_;
};

// An answerer for tests: every decision gets answer(d), at once.
TAnswerer AnswerAtOnce(std::function<TAnswer(const TDecision&)> answer);

// Banks that read no pixels: a kind's bank "loads" (once a battle) by noting
// the sizes of its images (w x h each), and an image noted has pixels. The
// kinds' bank files must exist for a hero's kind to be offered
// (WriteKindBanks).
class TSizedBanks final : public TBattleBanks {
 public:
  explicit TSizedBanks(int w = 48, int h = 64) : W(w), H(h) {}
  bool LoadKindImages(uint8_t kind) override;
  bool ImageBankRead(uint16_t first) override { return Read.count(first) != 0; }
  bool HasImage(int32_t n) override { return BattleImageSize(n).Filled; }
  // Forgets the banks read (a new battle).
  void Forget() { Read.clear(); }
  int W, H;
  std::set<uint16_t> Read;  // first entries of the banks read
};
// Writes an empty file for every kind's bank into the data folder.
void WriteKindBanks();

}  // namespace ost::battle_test
