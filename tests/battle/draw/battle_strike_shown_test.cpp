// Strikes, heavy strikes and the duel frames as the battle scene plays them:
// the rolls and the images they hold, shown and not shown.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "actions/strike_fixture.h"
#include "battle/actions/duel.h"
#include "battle/actions/unit_actions.h"
#include "battle/draw/look.h"
#include "battle/scene/scene.h"
#include "shell/scene_hooks.h"
#include "shown_fixture.h"

namespace ost::battle_test {
namespace {

// Striker kind 3 (base damage 30 + roll of 20, bonus 45, no knock-back) on
// (5,5) facing +X; the defender kind 12 on (6,5). Bonus terms: striker
// 40 * 50 / 100 = 20, defender 30 * 30 / 100 = 9.
TEST_F(StrikeTest, StrikeOutcomes) {
  struct Case {
    const char* name;
    int defender_facing;
    std::vector<uint8_t> stances;  // pushed in order: the first is the active one
    bool exhausted;
    std::deque<int32_t> rolls;
    int damage_to_d, fatigue_d, ap_change_a, damage_to_a, stances_left;
    int end_turn;
    int dx;  // where the defender ends, relative to (6,5)
    const char* sounds;
  };
  const Case cases[] = {
      // dodge roll (99: none), base roll 10 -> B 40: 40/2 + 20
      {"no stance", kFacingMinusX, {}, false, {99, 10}, 40, 0, 0, 0, 0, 0, 0, "hit1.WAV "},
      // dodge 0 < (10 + 10) / 2 with the cell behind free: a miss, no damage, a step back
      {"dodge", kFacingMinusX, {}, false, {0, 10}, 0, 0, 0, 0, 0, 0, 1, "move.WAV walk1.WAV "},
      // facing each other the guard breaks only on 0
      {"defend holds", kFacingMinusX, {kStanceDefend}, false, {10, 5}, 0, 2, -1, 0, 0, 0, 0, "kang.WAV "},
      {"defend breaks", kFacingMinusX, {kStanceDefend}, false, {10, 0}, 40, 5, 0, 0, 0, 0, 0, "hit1.WAV "},
      // win below 50 + 45 - 40 - (10 + 30 + 10) / 3 = 39: B + bonus term
      {"counter wins", kFacingMinusX, {kStanceCounter}, false, {10, 38}, 60, 10, 0, 0, 0, 0, 0, "hit1.WAV "},
      // second roll below 40 + 20 - 10: a clash
      {"clash", kFacingMinusX, {kStanceCounter}, false, {10, 39, 49}, 0, 7, -3, 0, 0, 0, 0,
       "kang.WAV chick.WAV "},
      {"hit back", kFacingMinusX, {kStanceCounter}, false, {10, 39, 50}, 0, 5, -10, 49, 0, 1, 0, "hit1.WAV "},
      // from behind the Counter is cancelled for this strike and used up
      {"from behind", kFacingPlusX, {kStanceCounter, kStanceDefend}, false, {10}, 40, 0, 0, 0, 1, 0, 0,
       "hit1.WAV "},
      {"exhausted", kFacingMinusX, {kStanceDefend}, true, {10}, 40, 0, 0, 0, 0, 0, 0, "hit1.WAV "},
      // the edges of each bar: the dodge below (10 + 10) / 2 = 10
      {"dodge at 9", kFacingMinusX, {}, false, {9, 10}, 0, 0, 0, 0, 0, 0, 1, "move.WAV walk1.WAV "},
      {"no dodge at 10", kFacingMinusX, {}, false, {10, 10}, 40, 0, 0, 0, 0, 0, 0, "hit1.WAV "},
      {"defend holds at 1", kFacingMinusX, {kStanceDefend}, false, {10, 1}, 0, 2, -1, 0, 0, 0, 0, "kang.WAV "},
      // from the side the guard breaks below 4 in 10
      {"side defend breaks at 3", kFacingPlusY, {kStanceDefend}, false, {10, 3}, 40, 5, 0, 0, 0, 0, 0,
       "hit1.WAV "},
      {"side defend holds at 4", kFacingPlusY, {kStanceDefend}, false, {10, 4}, 0, 2, -1, 0, 0, 0, 0,
       "kang.WAV "},
      // from the side no penalty: win below 50 + 45 - (10 + 30 + 10) / 3 = 79
      {"side counter wins at 78", kFacingPlusY, {kStanceCounter}, false, {10, 78}, 60, 10, 0, 0, 0, 0, 0,
       "hit1.WAV "},
      {"side counter clash at 79", kFacingPlusY, {kStanceCounter}, false, {10, 79, 49}, 0, 7, -3, 0, 0, 0, 0,
       "kang.WAV chick.WAV "},
      // the clash's bar: 40 + 20 - 10 = 50
      {"hit back at 50", kFacingMinusX, {kStanceCounter}, false, {10, 39, 50}, 0, 5, -10, 49, 0, 1, 0,
       "hit1.WAV "},
  };
  // The same run by the scene and with no screen: the strike's rules do not
  // depend on what is shown, and the sounds the step asks for are the ones
  // the scene plays.
  for (bool shown : {true, false})
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (shown ? "" : ", no screen"));
    ReleaseTables();
    NewMap();
    TSceneSounds sounds;
    BattleState = TBattleState{};
    TBattleUnit* a = Make(1, 3, 5, 5, kFacingPlusX);
    TBattleUnit* d = Make(6, 12, 6, 5, c.defender_facing);
    d->Strength = 30;
    d->WeaponSkill = 30;
    d->Reflexes = 10;
    for (uint8_t s : c.stances) d->PushStance(s);
    d->Exhausted = c.exhausted;
    CurrentActor = 1;
    rolls_ = c.rolls;
    std::string played;
    if (shown) {
      RunShown(Strike(*a, 0, 0, 1));
      played = sounds.Played();
    } else {
      TShownLog log;
      log.Run(Strike(*a, 0, 0, 1));
      played = TSceneSounds::Files(log.Sounds);
    }
    EXPECT_EQ(d->Pending, c.damage_to_d);
    EXPECT_EQ(d->HP, 500 - c.damage_to_d);
    EXPECT_EQ(d->ComboHits, c.damage_to_d > 0 ? 1 : 0);
    EXPECT_EQ(d->Fatigue, c.fatigue_d);
    EXPECT_EQ(a->AP, 40 + c.ap_change_a);
    EXPECT_EQ(a->Pending, c.damage_to_a);
    EXPECT_EQ(a->HP, 500 - c.damage_to_a);
    EXPECT_EQ(d->StanceCount, c.stances_left);
    EXPECT_EQ(BattleState.EndTurn, c.end_turn);
    if (c.end_turn) {
      EXPECT_EQ(a->AttackActions, 0);
    }
    EXPECT_EQ(d->X, 6 + c.dx);
    EXPECT_EQ(d->Facing, kFacingMinusX);  // the defender ends facing the striker
    EXPECT_EQ(BattleOffset(a->Id).X, 0);
    EXPECT_EQ(BattleOffset(d->Id).X, 0);
    EXPECT_FALSE(d->ImageHeld);
    EXPECT_EQ(LookOf(*d).AnimFrames, 0);
    EXPECT_EQ(played, c.sounds);
    EXPECT_TRUE(rolls_.empty());
  }
}

// Heavy strikes: kind 0's first heavy blow (base 50 + roll of 50, bonus 80,
// tumbling defender).
TEST_F(StrikeTest, HeavyStrikeOutcomes) {
  struct Case {
    const char* name;
    std::vector<uint8_t> stances;
    std::deque<int32_t> rolls;
    int damage, fatigue, ap_change, stances_left;
    bool pushed;
    int striker_skill = 50;
    int defender_facing = kFacingMinusX;
  };
  const Case cases[] = {
      // base roll 10 -> 60: (60 / 3) * 2 + 20
      {"no stance", {}, {10}, 60, 5, 0, 0, true},
      {"defend holds", {kStanceDefend}, {10, 5}, 0, 7, -1, 0, true},
      {"defend breaks", {kStanceDefend}, {10, 0}, 60, 10, 0, 0, true},
      // win below 50 + 80 + 30 - 30 - (10 + 10) / 2 = 120: always
      {"counter wins", {kStanceCounter}, {10, 99}, 80, 15, 0, 0, false},
      {"check is no defence", {kStanceCheck, kStanceDefend}, {10}, 60, 5, 0, 2, true},
      // the edges of each bar
      {"defend holds at 1", {kStanceDefend}, {10, 1}, 0, 7, -1, 0, true},
      {"side defend breaks at 3", {kStanceDefend}, {10, 3}, 60, 10, 0, 0, true, 50, kFacingPlusY},
      {"side defend holds at 4", {kStanceDefend}, {10, 4}, 0, 7, -1, 0, true, 50, kFacingPlusY},
      // weapon skill -20: win below -20 + 80 + 30 - 30 - 10 = 50 (bonus term 40 * -20 / 100 = -8)
      {"counter beaten at 49", {kStanceCounter}, {10, 49}, 60 - 8, 15, 0, 0, false, -20},
      {"counter clash at 50", {kStanceCounter}, {10, 50}, 0, 12, -3, 0, false, -20},
      // from the side no penalty: weapon skill -50, the bar 50 again (bonus term -20)
      {"side counter beaten at 49", {kStanceCounter}, {10, 49}, 60 - 20, 15, 0, 0, false, -50, kFacingPlusY},
      {"side counter clash at 50", {kStanceCounter}, {10, 50}, 0, 12, -3, 0, false, -50, kFacingPlusY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReleaseTables();
    NewMap();
    TBattleUnit* a = Make(1, 0, 5, 5, kFacingPlusX);
    TBattleUnit* d = Make(6, 12, 6, 5, c.defender_facing);
    a->WeaponSkill = c.striker_skill;
    d->Reflexes = 10;
    for (uint8_t s : c.stances) d->PushStance(s);
    rolls_ = c.rolls;
    RunShown(HeavyStrike(*a, 0, 0, 1));
    EXPECT_EQ(d->Pending, c.damage);
    EXPECT_EQ(d->Fatigue, c.fatigue);
    EXPECT_EQ(a->AP, 40 + c.ap_change);
    EXPECT_EQ(d->StanceCount, c.stances_left);
    EXPECT_EQ(d->X, c.pushed ? 7 : 6);
    EXPECT_EQ(d->Facing, kFacingMinusX);
    EXPECT_TRUE(rolls_.empty());
  }
}

TEST_F(StrikeTest, HeavyClashAndRangedBlowsPastACounter) {
  TBattleUnit* a = Make(1, 0, 5, 5, kFacingPlusX);
  TBattleUnit* d = Make(6, 12, 6, 5, kFacingMinusX);
  d->PushStance(kStanceCounter);
  a->WeaponSkill = -200;  // cannot win: a clash
  rolls_ = {10, 0};
  RunShown(HeavyStrike(*a, 0, 0, 1));
  EXPECT_EQ(d->Pending, 0);
  EXPECT_EQ(d->Fatigue, 12);
  EXPECT_EQ(a->AP, 37);
  EXPECT_EQ(d->X, 6);

  // A bow heavy strike is not countered: the Counter stays, the blow lands
  // with two thirds and pushes.
  ReleaseTables();
  NewMap();
  TBattleUnit* archer = Make(6, 13, 2, 5, kFacingPlusX);
  TBattleUnit* h = Make(1, 3, 5, 5, kFacingMinusX);
  h->PushStance(kStanceCounter);
  rolls_ = {19};  // base 29: (29 / 3) * 2 + 20
  RunShown(HeavyStrike(*archer, 0, 0, 0));
  EXPECT_EQ(h->Pending, 18 + 20);
  EXPECT_EQ(h->StanceCount, 1);
  EXPECT_EQ(h->X, 6);
  EXPECT_EQ(h->Fatigue, 5);
}

TEST_F(StrikeTest, DuelFramesHoldImagesAndGiveThemBack) {
  TBattleUnit* a = Make(1, 3, 5, 5, kFacingPlusX);
  TBattleUnit* d = Make(6, 12, 6, 5, kFacingMinusX);
  TSceneSounds sounds;
  TDuelFrames af{}, df{};
  for (int i = 1; i <= 10; ++i) {
    af[size_t(i)].Image = uint16_t(406 + i);
    af[size_t(i)].Renders = 1;
    af[size_t(i)].DX = i;
    df[size_t(i)].DY = -i;
  }
  // Entry 0 of the sounds is heard (the frame holds the player's index).
  df[2].Sound = DuelSound(kSoundHit);
  int rendered = 0, last_frame = -1;
  // Every presented frame asks the presenter's view of the battle (the
  // backdrop asks too: one look per frame counts).
  const auto view = SceneHooks.BattleView;
  SceneHooks.BattleView = [&] {
    if (BattleLook.Frames == last_frame) return TBattleView{};
    last_frame = BattleLook.Frames;
    ++rendered;
    EXPECT_EQ(a->PoseImage(), 406 + rendered);
    EXPECT_EQ(BattleOffset(a->Id).X, rendered);
    EXPECT_EQ(BattleOffset(d->Id).Y, -rendered);
    return TBattleView{};
  };
  RunShown(PlayDuelFrames(*a, 10, d, af, df));
  SceneHooks.BattleView = view;
  EXPECT_EQ(rendered, 10);
  EXPECT_EQ(a->ImageNo, BaseImages[3]);
  EXPECT_FALSE(a->ImageHeld);
  EXPECT_EQ(BattleOffset(a->Id).X, 0);
  EXPECT_EQ(BattleOffset(d->Id).Y, 0);
  EXPECT_EQ(sounds.Played(), "hit1.WAV ");
}

}  // namespace
}  // namespace ost::battle_test
