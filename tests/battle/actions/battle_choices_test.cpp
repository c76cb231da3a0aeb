// Decisions handed to the actions: a curse, a spell, a shot, a chain and a
// chant run on what they are given; what they ask part-way goes to the
// answerer of the asking unit's side, at the moment they reach the question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/actions/skills.h"
#include "battle/actions/unit_actions.h"
#include "battle/rules/blows.h"
#include "battle/rules/magic.h"
#include "battle/rules/turn.h"
#include "battle_fixture.h"

namespace ost::battle_test {
namespace {

// What happened, in order: the spoken lines and the questions.
using TLog = std::vector<std::string>;

class ChoicesTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    NewMap();
  }
  static uint8_t MarkAt(int x, int y) { return BattleMap->GetCell(kBattleLayerFloorMark, x, y); }
  // Runs steps with no screen, logging each spoken line as it begins.
  TShownLog Shown() {
    TShownLog shown;
    shown.OnSpeech = [this](const TShownSpeech&) { log_.push_back("speak"); };
    return shown;
  }
  void Run(TBattleTask<> step) { Shown().Run(std::move(step)); }
  // The side answers with the unit and the cell set, logging each question
  // and the asking unit's mode at that moment.
  void Answer(TBattleSide side) {
    SetDecisionAnswerer(side, AnswerAtOnce([this](const TDecision& d) {
      const TBattleUnit* u = UnitAt(d.Unit);
      mode_asked_ = u ? u->Mode : 0;
      switch (d.Kind) {
        case TDecisionKind::Listener: log_.push_back("listener"); break;
        case TDecisionKind::BowTarget: log_.push_back("bow"); break;
        case TDecisionKind::LeapCell: log_.push_back("leap"); break;
        case TDecisionKind::SpellCell: log_.push_back("spell cell"); break;
        case TDecisionKind::SpellUnit: log_.push_back("spell unit"); break;
        case TDecisionKind::CurseTarget: log_.push_back("curse"); break;
        default: log_.push_back("other"); return AnswerGivingUp(d);
      }
      const bool cell = d.Kind == TDecisionKind::LeapCell || d.Kind == TDecisionKind::SpellCell;
      if (cell) return TAnswer{answer_x_ > 0 ? 1 : 0, answer_x_, answer_y_};
      return TAnswer{answer_, 0, 0};
    }));
  }
  TLog log_;
  int32_t answer_ = 0, answer_x_ = 0, answer_y_ = 0;
  uint8_t mode_asked_ = 0;
};

TEST_F(ChoicesTest, ACurseLaidOnTheTargetGivenAsksNobody) {
  TBattleUnit* c = Make(6, 14, 2, 2);
  TBattleUnit* t = Make(1, 0, 5, 5);
  c->RuneLevel = 4;
  CurrentActor = 6;
  Answer(TBattleSide::Heroes);  // a question would be logged
  Answer(TBattleSide::Enemies);
  EXPECT_TRUE(Shown().RunFor(AnnounceCurse(*c, "52")));
  Run(c->CastCurse(0, 0, 1, "52"));
  ASSERT_EQ(t->StatusCount, 1);
  EXPECT_EQ(t->StatusKind[1], kStatusAPDrain);
  EXPECT_EQ(t->StatusAmount[1], 4);
  EXPECT_EQ(CurrentActor, 6);
  EXPECT_FALSE(Shown().RunFor(AnnounceCurse(*c, "131")));  // no curse: nothing said
  EXPECT_EQ(log_, TLog{"speak"});
}

// A cast at no target asks its side once, after the caster's words; the
// answer is where the spell goes. With nobody to answer the cast is given up.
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
    answer_ = 1;
    answer_x_ = answer_y_ = 5;
    Answer(TBattleSide::Enemies);
    Run(CastTask(*caster, c.code, 0, 4));
    EXPECT_EQ(log_, (TLog{"speak", c.question}));
    EXPECT_TRUE(t->StatusCount == 1 || t->HP < hp || MarkAt(5, 5) == kMarkFireSilence);
    // Nobody answers: the question is given up and nothing happens.
    t->StatusCount = 0;
    t->HP = hp;
    BattleMap->SetCell(kBattleLayerFloorMark, 5, 5, kMarkNone);
    log_.clear();
    SetDecisionAnswerer(TBattleSide::Enemies, nullptr);
    Run(CastTask(*caster, c.code, 0, 4));
    EXPECT_EQ(log_, TLog{"speak"});
    EXPECT_EQ(t->StatusCount, 0);
    EXPECT_EQ(t->HP, hp);
    EXPECT_EQ(MarkAt(5, 5), kMarkNone);
  }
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
  RunUnshown(ShootLongbow(*archer, 1, 1, 6));
  EXPECT_EQ(target->HP, target->MaxHP - 40);
  EXPECT_TRUE(log_.empty());
  target->HP = target->MaxHP;
  answer_ = 6;
  Answer(TBattleSide::Heroes);
  RunUnshown(ShootLongbow(*archer, 1, 1, 0));
  EXPECT_EQ(log_, TLog{"bow"});
  EXPECT_EQ(mode_asked_, kModeFixedImage);  // the bow already drawn
  EXPECT_EQ(target->HP, target->MaxHP - 40);
  EXPECT_EQ(archer->Mode, kModeActionMenu);
  // No target and nobody to ask: the shot is given up.
  SetDecisionAnswerer(TBattleSide::Heroes, nullptr);
  RunUnshown(ShootLongbow(*archer, 1, 1, 0));
  EXPECT_TRUE(SkillWithdrawn());
}

TEST_F(ChoicesTest, AChainAsksItsLinksQuestionsOfItsSide) {
  TBattleUnit* leaper = Make(1, 2, 5, 5);
  TBattleUnit* speaker = Make(2, 0, 8, 8);
  TBattleUnit* listener = Make(3, 1, 9, 8);
  CurrentActor = 1;
  leaper->AP = 30;
  answer_x_ = 7;
  answer_y_ = 6;
  Answer(TBattleSide::Heroes);
  Run(PerformSkill(*leaper, 1, 1, 2));  // the leap to a chosen cell
  EXPECT_EQ(log_, TLog{"leap"});
  EXPECT_EQ(leaper->X, 7);
  EXPECT_EQ(leaper->Y, 6);
  EXPECT_FALSE(SkillWithdrawn());
  log_.clear();
  CurrentActor = 2;
  speaker->AP = 30;
  listener->Wait = 40;
  answer_ = 3;
  Run(PerformSkill(*speaker, -1, 1, 1));  // the cheer
  EXPECT_EQ(log_, (TLog{"listener", "speak", "speak"}));
  EXPECT_LT(listener->Wait, 40);
}

TEST_F(ChoicesTest, AChantAddsTheRuneGivenAndTellsARefusal) {
  TBattleUnit* e = Make(6, 9, 4, 4);  // an enemy: the incantation is short
  e->RuneLevel = 4;
  e->AP = 30;
  CurrentActor = 6;
  EXPECT_EQ(RunesOffered(*e), 4);
  EXPECT_FALSE(RunUnshownFor(ChantRune(*e, 0, 0, kChantAdd, 3)));
  EXPECT_EQ(e->RuneCount, 1);
  EXPECT_EQ(e->Runes[1], 2);
  EXPECT_FALSE(RunUnshownFor(ChantRune(*e, 0, 0, kChantAdd, 0)));  // none chosen: nothing
  EXPECT_EQ(e->AP, 20);
  BattleMap->SetCell(kBattleLayerFloorMark, 4, 4, kMarkElementSilence);
  EXPECT_TRUE(RunUnshownFor(ChantRune(*e, 0, 0, kChantAdd, 1)));
  EXPECT_EQ(e->RuneCount, 0);
  e->AP = 5;
  EXPECT_EQ(RunesOffered(*e), 0);  // the price is out of reach
}

}  // namespace
}  // namespace ost::battle_test
