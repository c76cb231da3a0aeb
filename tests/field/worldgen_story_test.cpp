// The sample story's script run by the game's own interpreter and command
// set on the town's real map: the elder's talk with its three choices gives
// the quest and arms the timed event, Lyneard joins as a follower, the
// signpost's bump is answered, the ready section after the circle's won
// battle moves the story on, and the clearing's edge battle brings the hero
// back.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "field/imf_main.h"
#include "imf_fixture.h"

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
    AddPerson(4, 29, 29);
    AddPerson(5, 27, 23);  // the guard
    AddPerson(6, 40, 30);
    AddPerson(7, 23, 6);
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

TEST_F(WorldgenStory, TheSignpostsBumpIsAnswered) {
  SystemMessage.EventX = 26;
  SystemMessage.EventY = 21;
  imf_->StartNormalEvent();
  imf_->RunToHalt();
  EXPECT_FALSE(GameSystem.Persons[5]->SpeechLines[1].empty());  // the guard beside it speaks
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
