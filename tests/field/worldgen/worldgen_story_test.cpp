// The sample story's script run by the game's own interpreter and command
// set on the town's real map: the elder's talk with its three choices gives
// the quest and arms the timed event, Lyneard joins as a follower, the
// signpost's bump is answered, the ready section after the circle's won
// battle moves the story on, and the clearing's edge battle brings the hero
// back.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "common/battle_setup.h"
#include "field/script/imf_main.h"
#include "imf_fixture.h"
#include "text/cp949.h"

namespace ost::testing {
namespace {

namespace fs = std::filesystem;

class WorldgenStory : public ImfFixture {
 protected:
  void SetUp() override {
    ImfFixture::SetUp();
    const fs::path world(OST_WORLD_DIR);
    std::ifstream in(world / "Tosk1.ZMp", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    GameSystem.Map.LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(imf_->LoadScript((world / "Tosk1.QV").string()));
    // The hero in the elder's house, the persons in file order at their day places.
    AddPerson(1, 13, 17);
    AddPerson(2, 13, 15);  // the elder
    AddPerson(3, 29, 31);  // Lyneard
    AddPerson(4, 29, 29);  // Juriel's stall
    AddPerson(5, 27, 23);  // the guard
    AddPerson(6, 40, 30);
    AddPerson(7, 26, 6);
    GameSystem.SetFlag(0, 1);  // the game has begun (no opening fade here)
  }

  // Opening and answer of person id's conversation, as the talk runs them.
  void Open(int id) {
    SystemMessage.EventNumber = id;
    SystemMessage.EventFlags |= 1 << kEventTalk;
    TalkData.Reset();
    imf_->StartScription(id - 1);
    imf_->RunToHalt();
  }
  void Answer(int id, int value) {
    SystemMessage.ChosenAnswer = value;
    TalkData.ClearLines();
    imf_->StartScriptionAnswer(id - 1);
    imf_->RunToHalt();
  }
  bool Talking() const { return SystemMessage.Has(kEventTalk); }
  // The fixture has no window: a key the script waits for is set by hand.
  static void PressKeyAfterPumps(int n) {
    hl::SetPumpHook([n, count = std::make_shared<int>(0)](uint64_t) {
      if (++*count == n) Basic.LastKey = 13;
    });
  }
};

TEST_F(WorldgenStory, TheElderGivesTheQuestAndLyneardFollows) {
  Open(2);
  EXPECT_EQ(TalkData.ChoiceCount, 3);
  EXPECT_EQ(TalkData.LineCount, 1);  // the greeting: the hero stands in a room
  Answer(2, 3);                      // the lamp's tale: back to the choices
  EXPECT_GE(TalkData.LineCount, 2);
  EXPECT_FALSE(GameSystem.GetFlag(1));
  Answer(2, 2);  // what is wrong in the town: the quest
  EXPECT_TRUE(GameSystem.GetFlag(1));
  EXPECT_TRUE(SystemMessage.Has(kEventTimed));
  EXPECT_EQ(TalkData.ChoiceCount, 2);  // that choice is gone
  EXPECT_TRUE(Talking());
  EXPECT_EQ(SystemMessage.EventNumber, 2);  // the timed event keeps the partner

  Open(3);
  EXPECT_EQ(TalkData.ChoiceCount, 3);  // with the quest, the offer to go together
  Answer(3, 2);
  EXPECT_TRUE(GameSystem.GetFlag(2));
  EXPECT_EQ(GameSystem.Persons[3]->FollowId(), 1);
  EXPECT_FALSE(Talking());  // "exit talk"

  // Lyneard's call comes by the timed event, once.
  SystemMessage.EventFlags &= uint16_t(~(1 << kEventTimed));
  imf_->StartTimeEvent();
  imf_->RunToHalt();
  EXPECT_FALSE(GameSystem.GetFlag(6));
}

// The guard beside the signpost answers a step onto it once: stepping on
// again does not stack his line.
TEST_F(WorldgenStory, TheSignpostsBumpIsAnswered) {
  for (int step = 0; step < 2; ++step) {
    SystemMessage.EventX = 28;
    SystemMessage.EventY = 21;
    imf_->StartNormalEvent();
    imf_->RunToHalt();
  }
  EXPECT_FALSE(GameSystem.Persons[5]->SpeechLines[1].empty());  // the guard beside it speaks
  EXPECT_TRUE(GameSystem.Persons[5]->SpeechLines[2].empty());
}

// Each step of the story names the next place: the elder's red-roofed house
// at the start (the hero's first words and every person met before the
// quest), the square where Lyneard waits, the circle beside him, after the
// victory the shrine's altar (as the elder also says then).
TEST_F(WorldgenStory, EachStepNamesTheNextPlace) {
  auto said = [](int id) {
    std::string s;
    for (const std::string& l : GameSystem.Persons[size_t(id)]->SpeechLines) s += l + "|";
    return s;
  };
  auto shown = [] {
    std::string s;
    for (int i = 1; i <= TalkData.LineCount; ++i) s += TalkData.Lines[size_t(i)] + "|";
    return s;
  };
  auto names = [](const std::string& text, const char* place) {
    return text.find(Cp949FromUtf8(place)) != std::string::npos;
  };
  {
    std::ifstream in(fs::path(OST_WORLD_DIR) / "Title.QV", std::ios::binary);
    EXPECT_TRUE(names(std::string(std::istreambuf_iterator<char>(in), {}), "빨간 지붕")) << "the story's page";
  }
  GameSystem.SetFlag(0, 0);  // the opening
  imf_->StartReadySection();
  imf_->RunToHalt();
  EXPECT_TRUE(names(said(1), "빨간 지붕")) << "the hero's first words";
  SystemMessage.EventTime = GameSystem.Clock;  // a talk's time: by day
  for (int id : {3, 4, 5, 6, 7}) {
    Open(id);
    EXPECT_TRUE(names(shown(), "빨간 지붕")) << "person " << id;
  }
  Open(2);
  Answer(2, 2);  // the quest
  EXPECT_TRUE(names(shown(), "광장"));
  imf_->StartTimeEvent();  // Lyneard's call
  imf_->RunToHalt();
  EXPECT_TRUE(names(said(1), "광장"));
  Open(3);
  Answer(3, 2);  // he follows
  EXPECT_TRUE(names(shown(), "마법진"));
  GameSystem.SetFlag(7, 1);  // back from the circle, won
  SystemMessage.BattleResult = 1;
  imf_->StartReadySection();
  imf_->RunToHalt();
  GameSystem.Persons[1]->ClearSpeech();
  PressKeyAfterPumps(5);  // the victory's words wait for a key
  imf_->StartTimeEvent();
  imf_->RunToHalt();
  hl::SetPumpHook(nullptr);
  EXPECT_TRUE(names(said(1), "사당"));
  EXPECT_TRUE(names(said(1), "제단"));
  Open(2);  // she names the shrine as she greets the hero
  EXPECT_TRUE(names(shown(), "사당"));
  Answer(2, 4);  // and what is inside it
  EXPECT_TRUE(names(shown(), "제단"));
}

// Spoken to again, the elder does not introduce herself once more but
// repeats the task at hand and the way to its place, in the screen's words.
TEST_F(WorldgenStory, TheElderRepeatsTheTaskAtHand) {
  auto shown = [] {
    std::string s;
    for (int i = 1; i <= TalkData.LineCount; ++i) s += TalkData.Lines[size_t(i)] + "|";
    return s;
  };
  auto names = [](const std::string& text, const char* words) {
    return text.find(Cp949FromUtf8(words)) != std::string::npos;
  };
  Open(2);
  EXPECT_TRUE(names(shown(), "밀레나"));  // the first time she says who she is
  Answer(2, 2);                           // the quest
  const struct {
    bool circle_won;
    const char* place;
    const char* way;
  } steps[] = {{false, "광장", "오른쪽 아래"}, {true, "사당", "왼쪽 위"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.place);
    GameSystem.SetFlag(3, step.circle_won);
    Open(2);
    EXPECT_FALSE(names(shown(), "밀레나"));
    EXPECT_TRUE(names(shown(), step.place));
    EXPECT_TRUE(names(shown(), "표지판"));
    EXPECT_TRUE(names(shown(), step.way));
  }
}

// What the elder says on opening stays in the window with the lines of the
// answer picked: for each stage of the story and each answer, no line comes
// twice and all fit above the window (at most seven rows of 20 pixels from
// the lowest line's row up to the screen's top).
TEST_F(WorldgenStory, TheElderSaysEachLineOnceAndAllFit) {
  const struct {
    bool first_visit, quest, circle_won;
  } stages[] = {{true, false, false}, {false, false, false}, {false, true, false}, {false, true, true}};
  for (const auto& stage : stages) {
    for (int answer = 1; answer <= 4; ++answer) {
      SCOPED_TRACE(::testing::Message() << "quest " << stage.quest << " circle " << stage.circle_won
                                      << " first " << stage.first_visit << " answer " << answer);
      GameSystem.SetFlag(12, !stage.first_visit);
      GameSystem.SetFlag(1, stage.quest);
      GameSystem.SetFlag(3, stage.circle_won);
      Open(2);
      bool offered = false;
      for (int i = 1; i <= TalkData.ChoiceCount; ++i) offered |= TalkData.ChoiceValue(i) == answer;
      if (!offered) continue;
      SystemMessage.ChosenAnswer = answer;
      imf_->StartScriptionAnswer(1);  // the opening's lines are not cleared, as in the game
      imf_->RunToHalt();
      EXPECT_LE(TalkData.LineCount, 7);
      std::set<std::string> seen;
      for (int i = 1; i <= TalkData.LineCount; ++i)
        EXPECT_TRUE(seen.insert(TalkData.Lines[size_t(i)]).second) << "line " << i << " comes twice";
    }
  }
}

// By the road just below the shrine someone stands day and night who points
// the way on to it and to the altar inside; stepping in through its door the
// hero says where the lit altar is.
TEST_F(WorldgenStory, TheShrineAndItsAltarArePointedOut) {
  AddPerson(9, 28, 10);
  Open(9);
  std::string lines;
  for (int i = 1; i <= TalkData.LineCount; ++i) lines += TalkData.Lines[size_t(i)];
  for (const char* words : {"사당", "회색 돌집", "제단"})
    EXPECT_NE(lines.find(Cp949FromUtf8(words)), std::string::npos) << words;

  GameSystem.Persons[1]->ClearSpeech();
  SystemMessage.EventX = 27;
  SystemMessage.EventY = 6;
  imf_->StartNormalEvent();
  imf_->RunToHalt();
  EXPECT_NE(GameSystem.Persons[1]->SpeechLines[1].find(Cp949FromUtf8("제단")), std::string::npos);
}

TEST_F(WorldgenStory, AWonCircleBattleMovesTheStoryOn) {
  GameSystem.SetFlag(1, 1);
  GameSystem.SetFlag(7, 1);  // the circle's battle was asked for
  SystemMessage.BattleResult = 1;
  imf_->StartReadySection();
  imf_->RunToHalt();
  EXPECT_TRUE(GameSystem.GetFlag(3));
  EXPECT_FALSE(GameSystem.GetFlag(7));
  EXPECT_TRUE(SystemMessage.Has(kEventTimed));
  EXPECT_EQ(GameSystem.Map.GetCell(kLayerFloor, 31, 32), 36);  // the circle is quiet
  EXPECT_FALSE(GameSystem.Map.IsEvent(1, 31, 32));

  // Another battle's victory (the duel on the road) does not count.
  GameSystem.SetFlag(3, 0);
  imf_->StartReadySection();
  imf_->RunToHalt();
  EXPECT_FALSE(GameSystem.GetFlag(3));

  // After the victory the elder sends the hero to the shrine and ends the talk.
  GameSystem.SetFlag(3, 1);
  Open(2);
  EXPECT_EQ(TalkData.ChoiceCount, 2);
  Answer(2, 4);
  EXPECT_FALSE(Talking());
}

// The circle's battle is the story's first and an introduction: a counted
// battle at the encounter level the game starts with, two bandits on the
// flat prepared ground, no caster among them, against four heroes. (Each
// edge encounter fought in the clearing before it adds a bandit.)
TEST_F(WorldgenStory, TheCirclesBattleIsAnIntroduction) {
  GameSystem.SetFlag(1, 1);  // the elder asked for help
  BattleRequest = TBattleRequest{};
  SystemMessage.Request = 0;
  SystemMessage.EventX = 31;
  SystemMessage.EventY = 32;
  imf_->StartNormalEvent();
  imf_->RunToHalt();
  EXPECT_EQ(SystemMessage.Request, kRequestBattle);
  EXPECT_TRUE(GameSystem.GetFlag(7));
  EXPECT_EQ(BattleRequest.Mode, 1);
  EXPECT_EQ(BattleRequest.HeroCount, 4);
  for (int k = 0; k < 15; ++k)
    EXPECT_EQ(BattleRequest.Groups[k].Count, k == 12 ? kMinEncounterLevel : 0) << "kind " << k;
  BattleRequest = TBattleRequest{};
  SystemMessage.Request = 0;
}

// Ledas challenges Lyneard, the duel's one hero: only with him in the party,
// and once (a second duel, a lost one ending the game, is not offered).
// Without him Ledas says whom to bring; with him he offers the duel, and
// his talk opens on it (the second answer from the bottom).
TEST_F(WorldgenStory, LedasDuelsLyneardOnce) {
  auto shown = [] {
    std::string s;
    for (int i = 1; i <= TalkData.LineCount; ++i) s += TalkData.Lines[size_t(i)] + "|";
    return s;
  };
  AddPerson(8, 43, 23);  // Ledas
  Open(8);
  EXPECT_EQ(TalkData.ChoiceCount, 1);  // only the way past
  EXPECT_NE(shown().find(Cp949FromUtf8("리네르드를 데려오면")), std::string::npos) << "who is to come";
  GameSystem.SetFlag(2, 1);
  Open(8);
  EXPECT_EQ(TalkData.ChoiceCount, 2);
  EXPECT_NE(shown().find(Cp949FromUtf8("겨뤄 보겠나")), std::string::npos) << "the offer";
  EXPECT_EQ(TalkData.ChoiceValue(TalkData.Selected), 2);  // the duel is chosen
  GameSystem.SetFlag(8, 1);  // the duel was fought
  Open(8);
  EXPECT_EQ(TalkData.ChoiceCount, 1);
}

// After the circle the way on is told until the player has read it: the
// victory's words name the shrine's altar and the game waits for a key
// while they show (the clock stands still), then they stay a while. Asked
// again, Lyneard, beside the hero or on the square, and the elder say it.
TEST_F(WorldgenStory, TheWayOnAfterTheCircleStaysTold) {
  auto names = [](const std::string& text, const char* words) {
    return text.find(Cp949FromUtf8(words)) != std::string::npos;
  };
  TPerson& hero = *GameSystem.Persons[1];
  GameSystem.SetFlag(1, 1);
  GameSystem.SetFlag(3, 1);
  GameSystem.SetFlag(5, 1);  // the victory still to be cheered
  int waits = 0, told = 0;
  hl::SetPumpHook([&](uint64_t) {
    told += names(hero.SpeechLines[2] + hero.SpeechLines[3], "사당의 제단");
    if (++waits == 20) Basic.LastKey = 13;  // the player has read it
  });
  imf_->StartTimeEvent();
  imf_->RunToHalt();
  hl::SetPumpHook(nullptr);
  EXPECT_EQ(waits, 20) << "the key was waited for";
  EXPECT_EQ(told, waits) << "the way shows all through the wait";
  EXPECT_FALSE(GameSystem.TimeReached(hero.SpeechExpiry)) << "and stays after the key";

  for (bool follows : {true, false}) {
    SCOPED_TRACE(follows ? "following" : "on the square");
    GameSystem.SetFlag(2, follows);
    Open(3);
    std::string lines;
    for (int i = 1; i <= TalkData.LineCount; ++i) lines += TalkData.Lines[size_t(i)];
    EXPECT_TRUE(names(lines, "사당의 제단"));
    EXPECT_TRUE(names(lines, "표지판"));
    for (int i = 1; i <= TalkData.ChoiceCount; ++i) EXPECT_NE(TalkData.ChoiceValue(i), 2) << "the circle is done";
  }
}

// On the altar, with the circle won, the lamp flares up (the altar's cell
// shows the altar ablaze) and the hero's words show all through the wait
// for the key that goes on to the ending.
TEST_F(WorldgenStory, TheLitAltarFlaresAndSpeaksBeforeTheKey) {
  TPerson& hero = *GameSystem.Persons[1];
  GameSystem.SetFlag(3, 1);
  ASSERT_EQ(GameSystem.Map.GetCell(kLayerFloor, 27, 4), 266);
  int waits = 0, shown = 0;
  hl::SetPumpHook([&](uint64_t) {
    if (++waits > 20) return;  // the fade to the ending follows the key
    shown += GameSystem.Map.GetCell(kLayerFloor, 27, 4) == 265 && !hero.SpeechLines[1].empty() &&
             !GameSystem.TimeReached(hero.SpeechExpiry);
    if (waits == 20) Basic.LastKey = 13;
  });
  SystemMessage.EventX = 27;
  SystemMessage.EventY = 5;
  imf_->StartNormalEvent();
  imf_->RunToHalt();
  hl::SetPumpHook(nullptr);
  EXPECT_GE(waits, 20);
  EXPECT_EQ(shown, 20) << "the flare and the line before the key";
  EXPECT_EQ(SystemMessage.Request, kRequestEnding);
  SystemMessage.Request = 0;
}

// The old shrine's clearing tells the town that the hero was there; a won
// battle at its edge brings him back with a word, a lost one (the game then
// closes) or another battle's victory does not.
TEST_F(WorldgenStory, TheClearingsEdgeBattleBringsTheHeroBack) {
  GameSystem.SetFlag(9, 1);
  SystemMessage.BattleResult = 1;
  imf_->StartReadySection();
  imf_->RunToHalt();
  EXPECT_FALSE(GameSystem.GetFlag(9));
  EXPECT_TRUE(GameSystem.GetFlag(11));
  EXPECT_TRUE(SystemMessage.Has(kEventTimed));
  EXPECT_FALSE(GameSystem.GetFlag(3));  // the circle's quest is not done by it
  // The word comes by the timed event, once.
  imf_->StartTimeEvent();
  imf_->RunToHalt();
  EXPECT_FALSE(GameSystem.GetFlag(11));
  EXPECT_FALSE(GameSystem.Persons[1]->SpeechLines[1].empty());

  GameSystem.SetFlag(11, 0);
  SystemMessage.BattleResult = 1;
  imf_->StartReadySection();  // no visit to the clearing: no word
  imf_->RunToHalt();
  EXPECT_FALSE(GameSystem.GetFlag(11));
}

}  // namespace
}  // namespace ost::testing
