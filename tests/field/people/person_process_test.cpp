// A person's turn: the player's held keys and talk key, the clicked path,
// following, the day schedule with its warps, and the night monologue.
#include "field/people/schedule.h"
#include "imf_fixture.h"
#include "platform/random.h"
#include "text/cp949.h"

namespace ost::testing {
namespace {

using PersonProcess = ImfFixture;

void Hold(int vk) {
  hl::Push(hl::Event{hl::Event::Kind::KeyDown, vk});
  plat::PollInput();
}
void Release(int vk) {
  hl::Push(hl::Event{hl::Event::Kind::KeyUp, vk});
  plat::PollInput();
}

// Frames of a person's turn (the frame counter runs as in the field).
void Frames(TPerson& p, int n) {
  for (int i = 0; i < n; ++i) {
    ++GameSystem.FrameCounter;
    p.Process();
  }
}

TEST_F(PersonProcess, EachKeyGroupWalksItsWay) {
  struct Case {
    int vk;
    TPoint step;
  } cases[] = {{38, {1, 0}},  {105, {1, 0}}, {33, {1, 0}}, {40, {-1, 0}}, {97, {-1, 0}},
               {35, {-1, 0}}, {37, {0, -1}}, {103, {0, -1}}, {36, {0, -1}}, {39, {0, 1}},
               {99, {0, 1}},  {34, {0, 1}}};
  for (const Case& c : cases) {
    SetUp();
    TPerson& hero = AddPerson(1, 3, 3);
    Hold(c.vk);
    hero.Process();
    EXPECT_EQ(hero.Delta, c.step) << c.vk;
    Release(c.vk);
    TearDown();
  }
}

TEST_F(PersonProcess, ABlockedGroupTurnsAndTheNextHeldGroupStillTries) {
  TPerson& hero = AddPerson(1, 3, 3);
  Wall(4, 3);  // Up is blocked, and so are both of its slides
  Wall(4, 4);
  Wall(4, 2);
  Hold(38);
  Hold(39);
  hero.Process();
  EXPECT_EQ(hero.Delta, (TPoint{0, 1}));
  EXPECT_EQ(hero.Facing, 3);
  // Once a group has started a step the later ones do nothing.
  SetUp();
  TPerson& h2 = AddPerson(1, 3, 3);
  Hold(38);
  Hold(40);
  h2.Process();
  EXPECT_EQ(h2.Delta, (TPoint{1, 0}));
}

TEST_F(PersonProcess, APressTooQuickToBeSeenHeldWalksOnlyWhenAStepRan) {
  // Down pressed and let go between two frames: standing, the hero does not
  // walk on it (a held key walks); during a step it is a tap that walks its
  // cell once the step is over.
  TPerson& hero = AddPerson(1, 3, 3);
  hl::PushKey(40);
  plat::PollInput();
  Frames(hero, 6);
  EXPECT_EQ(hero.X, 3);
  Hold(38);
  Frames(hero, 1);
  Release(38);
  ASSERT_TRUE(hero.Moving);
  hl::PushKey(40);
  plat::PollInput();
  Frames(hero, 12);
  EXPECT_EQ(hero.X, 3);  // one up, one down
  EXPECT_EQ(hero.Facing, 1);
}

TEST_F(PersonProcess, EditorModeTakesPressesNotHeldKeys) {
  Options.EditorMode = 1;
  TPerson& hero = AddPerson(1, 3, 3);
  hl::PushKey(37);  // down and up again: only the press is latched
  plat::PollInput();
  hero.Process();
  EXPECT_EQ(hero.Delta, (TPoint{0, -1}));
  for (int i = 0; i < 8; ++i) hero.Process();
  EXPECT_EQ(hero.Y, 2);
  Hold(37);  // held: the press counts once
  Frames(hero, 12);
  EXPECT_EQ(hero.Y, 1);
}

TEST_F(PersonProcess, TheTalkKeyLooksAroundForAPerson) {
  struct Case {
    TPoint other;  // where the person stands (none when (0, 0))
    uint8_t facing_after;
    bool talks;
  } cases[] = {
      {{3, 2}, 0, true},   // in front
      {{4, 3}, 2, true},   // on the right-hand side
      {{2, 3}, 1, true},   // on the left-hand side
      {{3, 4}, 3, true},   // behind
      {{0, 0}, 0, false},  // nobody: the facing is what it was
  };
  for (const Case& c : cases) {
    for (int key : {32, 13}) {
      SetUp();
      TPerson& hero = AddPerson(1, 3, 3);
      hero.Facing = 0;
      AddPerson(2, 6, 5);
      if (c.other != TPoint{}) GameSystem.Persons[2]->Warp(c.other.X, c.other.Y);
      Basic.LastKey = key;
      hero.Process();
      EXPECT_EQ(Basic.LastKey, 0);
      EXPECT_EQ(hero.Facing, c.facing_after) << c.other.X << "," << c.other.Y;
      EXPECT_EQ(GameSystem.TalkActive == 1, c.talks) << c.other.X << "," << c.other.Y;
      if (c.talks) {
        EXPECT_EQ(SystemMessage.EventNumber, 2);
      }
      TearDown();
    }
  }
}

TEST_F(PersonProcess, AClickedPathWalksDigitByDigit) {
  TPerson& hero = AddPerson(1, 2, 1);
  hero.ManualControl = 0;
  hero.Path = "8866";
  GameSystem.AutoWalk = 1;
  std::vector<TPoint> starts;
  for (int i = 0; i < 40; ++i) {
    const bool was = hero.Moving;
    Frames(hero, 1);
    if (!was && hero.Moving) starts.push_back(hero.Delta);
    if (starts.size() == 4 && hero.Moving) {
      EXPECT_EQ(hero.ManualControl, 1);  // handed back when the last step starts
      EXPECT_EQ(GameSystem.AutoWalk, 0);
    }
  }
  EXPECT_EQ(starts, (std::vector<TPoint>{{1, 0}, {1, 0}, {0, 1}, {0, 1}}));
  EXPECT_EQ(hero.X, 4);
  EXPECT_EQ(hero.Y, 3);
}

TEST_F(PersonProcess, EscCancelsAClickedPath) {
  TPerson& hero = AddPerson(1, 2, 1);
  hero.ManualControl = 0;
  hero.Path = "8888";
  GameSystem.AutoWalk = 1;
  hl::PushKey(27);
  plat::PollInput();
  hero.Process();
  EXPECT_TRUE(hero.Path.empty());
  EXPECT_EQ(hero.ManualControl, 1);
  EXPECT_EQ(GameSystem.AutoWalk, 0);
  EXPECT_EQ(hero.Moving, 0);
}

TEST_F(PersonProcess, AFollowerStepsAlongOneAxisOrTurns) {
  AddPerson(1, 4, 4);
  TPerson& f = AddPerson(2, 2, 2);
  f.Internal[8] = 1;
  f.Process();
  EXPECT_EQ(f.Moving, 1);
  EXPECT_TRUE(f.Delta == (TPoint{1, 0}) || f.Delta == (TPoint{0, 1}));
  SetUp();
  AddPerson(1, 4, 4);
  TPerson& g = AddPerson(2, 3, 3);
  g.Internal[8] = 1;
  g.Facing = 0;
  g.Process();
  EXPECT_EQ(g.Moving, 0);
  EXPECT_EQ(g.Facing, 2);  // toward (1, 1): the column wins
}

TEST_F(PersonProcess, AFollowerOfAMissingPersonStopsFollowing) {
  AddPerson(1, 4, 4);
  TPerson& f = AddPerson(2, 2, 2);
  f.Internal[8] = 3;  // above PersonCount
  f.Process();
  EXPECT_EQ(f.Internal[8], 0);
  f.Internal[8] = -1;  // not following at all: the schedule's turn
  f.Process();
  EXPECT_EQ(f.Internal[8], -1);
}

TEST_F(PersonProcess, TheNightMonologueComesOnlyAtNight) {
  const std::string lines[3] = {Cp949FromUtf8("아.. 졸립군..."), Cp949FromUtf8("이제 자야 하는데..."),
                                Cp949FromUtf8("아.. 피곤해..")};
  plat::RandSeed(7);
  for (int hour : {8, 12, 20}) {
    GameSystem.SetTime(uint8_t(hour), 59, 0);
    TPerson& hero = AddPerson(1, 3, 3);
    Frames(hero, 2000);
    EXPECT_TRUE(hero.SpeechLines[1].empty()) << hour;
  }
  for (int hour : {21, 23, 0, 7}) {
    GameSystem.SetTime(uint8_t(hour), 0, 0);
    TPerson& hero = AddPerson(1, 3, 3);
    int frames = 0;
    while (hero.SpeechLines[1].empty() && frames < 5000) Frames(hero, 1), ++frames;
    ASSERT_FALSE(hero.SpeechLines[1].empty()) << hour;
    EXPECT_TRUE(hero.SpeechLines[1] == lines[0] || hero.SpeechLines[1] == lines[1] ||
                hero.SpeechLines[1] == lines[2]);
    EXPECT_EQ(hero.SpeechColours[1], 0x00FFFFFFu);
    EXPECT_EQ(hero.SpeechExpiry.Minute, 3);
    const std::string first = hero.SpeechLines[1];
    Frames(hero, 2000);  // a line shown: no other
    EXPECT_EQ(hero.SpeechLines[1], first);
    EXPECT_TRUE(hero.SpeechLines[2].empty());
  }
}

TEST_F(PersonProcess, SpeechKeepsThreeLines) {
  TPerson& p = AddPerson(2, 3, 3);
  for (const char* t : {"a", "b", "c", "d"}) p.AddSpeech(t, 1, 2, 3);
  EXPECT_EQ(p.SpeechLines[3], "c");
  EXPECT_EQ(p.SpeechColours[3], 0x00030201u);
  GameSystem.Clock = TGameTime{72, 10, 18, 23, 59, 30};
  p.SetSpeechTime(0, 1, 0);
  EXPECT_EQ(p.SpeechExpiry.Day, 19);
  EXPECT_EQ(p.SpeechExpiry.Hour, 0);
  EXPECT_EQ(p.SpeechExpiry.Minute, 0);
  EXPECT_EQ(p.SpeechExpiry.Second, 30);
}

}  // namespace
}  // namespace ost::testing
