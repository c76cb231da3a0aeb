// Decisions handed to the actions: a curse, a spell, a shot, a chain and a
// chant run on what they are given and read no key; what they ask part-way
// goes to the chooser handed in, at the moment they reach the question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/actions/choices.h"
#include "battle/actions/skills.h"
#include "battle/rules/blows.h"
#include "battle/rules/magic.h"
#include "battle/rules/screen.h"
#include "battle/rules/turn.h"
#include "battle_fixture.h"
#include "platform/time.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"

namespace ost::battle_test {
namespace {

// What happened, in order: the screen's spoken lines and the questions.
using TLog = std::vector<std::string>;

// Shows nothing, a frame in a frame's time, a pan and a spoken line at once;
// logs each spoken line.
class TLoggingScreen final : public TBattleScreen {
 public:
  explicit TLoggingScreen(TLog& log) : Log(log) {}
  void Frame(uint8_t, uint8_t, uint8_t) override { plat::SleepMs(10); }
  void Present() override {}
  void Pan(TPoint, TPoint) override {}
  void Speak(TBattleUnit&, const std::string&, const std::string&, uint32_t) override { Log.push_back("speak"); }
  TLog& Log;
};

// Answers with the unit and the cell set, logging each question and the
// asking unit's mode at that moment.
class TLoggingChooser final : public TActionChooser {
 public:
  explicit TLoggingChooser(TLog& log) : Log(log) {}
  int32_t Listener(TBattleUnit& u) override { return Unit(u, "listener"); }
  int32_t BowTarget(TBattleUnit& u) override { return Unit(u, "bow"); }
  bool LeapCell(TBattleUnit& u, int32_t& x, int32_t& y) override { return Cell(u, "leap", x, y); }
  bool SpellCell(TBattleUnit& u, int32_t& x, int32_t& y) override { return Cell(u, "spell cell", x, y); }
  int32_t SpellUnit(TBattleUnit& u, const TSpellInfo&) override { return Unit(u, "spell unit"); }
  int32_t CurseTarget(TBattleUnit& u) override { return Unit(u, "curse"); }

  TLog& Log;
  int32_t Answer = 0, AnswerX = 0, AnswerY = 0;
  uint8_t ModeAsked = 0;

 private:
  int32_t Unit(const TBattleUnit& u, const char* what) {
    Log.push_back(what);
    ModeAsked = u.Mode;
    return Answer;
  }
  bool Cell(const TBattleUnit& u, const char* what, int32_t& x, int32_t& y) {
    Unit(u, what);
    x = AnswerX;
    y = AnswerY;
    return AnswerX > 0;
  }
};

class ChoicesTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    MousePresent = 0;
    NewMap();
    SetBattleScreen(&screen_);
    KeyRing.PutKey(27);  // would end any chooser that ran
  }
  static uint8_t MarkAt(int x, int y) { return BattleMap->GetCell(kBattleLayerFloorMark, x, y); }
  TLog log_;
  TLoggingScreen screen_{log_};
  TLoggingChooser chooser_{log_};
};

TEST_F(ChoicesTest, ACurseLaidOnTheTargetGivenReadsNoKey) {
  TBattleUnit* c = Make(6, 14, 2, 2);
  TBattleUnit* t = Make(1, 0, 5, 5);
  c->RuneLevel = 4;
  CurrentActor = 6;
  EXPECT_TRUE(AnnounceCurse(*c, "52"));
  c->CastCurse(0, 0, 1, "52");
  ASSERT_EQ(t->StatusCount, 1);
  EXPECT_EQ(t->StatusKind[1], kStatusAPDrain);
  EXPECT_EQ(t->StatusAmount[1], 4);
  EXPECT_EQ(CurrentActor, 6);
  EXPECT_FALSE(AnnounceCurse(*c, "131"));  // no curse: nothing said
  EXPECT_EQ(log_, TLog{"speak"});
  EXPECT_TRUE(KeyRing.KeyPressed());
}

// A cast at no target asks its chooser once, after the caster's words; the
// answer is where the spell goes. Without a chooser the cast is given up.
TEST_F(ChoicesTest, ACastAsksItsTargetAfterItsWords) {
  struct {
    const char* code;
    const char* question;
  } cases[] = {{"52", "curse"}, {"13", "spell unit"}, {"441", "spell cell"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    TBattleUnit* caster = Make(6, 14, 2, 2);
    TBattleUnit* t = Make(1, 0, 5, 5);
    const int32_t hp = t->HP;
    log_.clear();
    chooser_.Answer = 1;
    chooser_.AnswerX = chooser_.AnswerY = 5;
    Cast(*caster, c.code, 0, 4, &chooser_);
    EXPECT_EQ(log_, (TLog{"speak", c.question}));
    EXPECT_TRUE(t->StatusCount == 1 || t->HP < hp || MarkAt(5, 5) == kMarkFireSilence);
    // No chooser: nobody is asked and nothing happens.
    t->StatusCount = 0;
    t->HP = hp;
    BattleMap->SetCell(kBattleLayerFloorMark, 5, 5, kMarkNone);
    log_.clear();
    Cast(*caster, c.code, 0, 4);
    EXPECT_EQ(log_, TLog{"speak"});
    EXPECT_EQ(t->StatusCount, 0);
    EXPECT_EQ(t->HP, hp);
    EXPECT_EQ(MarkAt(5, 5), kMarkNone);
  }
  EXPECT_TRUE(KeyRing.KeyPressed());
}

TEST_F(ChoicesTest, TheLongbowShootsTheTargetGivenOrAskedWithTheBowDrawn) {
  TBattleUnit* archer = Make(1, 3, 3, 5, kFacingPlusX);
  TBattleUnit* target = Make(6, 12, 6, 5, kFacingMinusX);
  archer->Strength = 40;
  archer->Mode = kModeActionMenu;
  target->StanceCount = 0;
  target->Defence = 10;
  CurrentActor = 1;
  StrikeRollOverride = [](int32_t n) { return n == 100 ? 99 : n == 10 ? 9 : 0; };
  archer->ShootLongbow(1, 1, 6);
  EXPECT_EQ(target->HP, target->MaxHP - 40);
  EXPECT_TRUE(log_.empty());
  target->HP = target->MaxHP;
  chooser_.Answer = 6;
  archer->ShootLongbow(1, 1, 0, &chooser_);
  EXPECT_EQ(log_, TLog{"bow"});
  EXPECT_EQ(chooser_.ModeAsked, kModeFixedImage);  // the bow already drawn
  EXPECT_EQ(target->HP, target->MaxHP - 40);
  EXPECT_EQ(archer->Mode, kModeActionMenu);
  // No target and nobody to ask: the shot is given up.
  archer->ShootLongbow(1, 1, 0);
  EXPECT_TRUE(SkillWithdrawn());
  EXPECT_TRUE(KeyRing.KeyPressed());
}

TEST_F(ChoicesTest, AChainAsksItsLinksQuestionsOfItsChooser) {
  TBattleUnit* leaper = Make(1, 2, 5, 5);
  TBattleUnit* speaker = Make(2, 0, 8, 8);
  TBattleUnit* listener = Make(3, 1, 9, 8);
  CurrentActor = 1;
  leaper->AP = 30;
  chooser_.AnswerX = 7;
  chooser_.AnswerY = 6;
  leaper->PerformSkill(1, 1, 2, &chooser_);  // the leap to a chosen cell
  EXPECT_EQ(log_, TLog{"leap"});
  EXPECT_EQ(leaper->X, 7);
  EXPECT_EQ(leaper->Y, 6);
  EXPECT_FALSE(SkillWithdrawn());
  log_.clear();
  CurrentActor = 2;
  speaker->AP = 30;
  listener->Wait = 40;
  chooser_.Answer = 3;
  speaker->PerformSkill(-1, 1, 1, &chooser_);  // the cheer
  EXPECT_EQ(log_, (TLog{"listener", "speak", "speak"}));
  EXPECT_LT(listener->Wait, 40);
  EXPECT_TRUE(KeyRing.KeyPressed());
}

TEST_F(ChoicesTest, AChantAddsTheRuneGivenAndTellsARefusal) {
  TBattleUnit* e = Make(6, 9, 4, 4);  // an enemy: the incantation is short
  e->RuneLevel = 4;
  e->AP = 30;
  CurrentActor = 6;
  EXPECT_EQ(RunesOffered(*e), 4);
  EXPECT_FALSE(e->ChantRune(0, 0, kChantAdd, 3));
  EXPECT_EQ(e->RuneCount, 1);
  EXPECT_EQ(e->Runes[1], 2);
  EXPECT_FALSE(e->ChantRune(0, 0, kChantAdd, 0));  // none chosen: nothing
  EXPECT_EQ(e->AP, 20);
  BattleMap->SetCell(kBattleLayerFloorMark, 4, 4, kMarkElementSilence);
  EXPECT_TRUE(e->ChantRune(0, 0, kChantAdd, 1));
  EXPECT_EQ(e->RuneCount, 0);
  e->AP = 5;
  EXPECT_EQ(RunesOffered(*e), 0);  // the price is out of reach
}

}  // namespace
}  // namespace ost::battle_test
