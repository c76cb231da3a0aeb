// The commands that run the field while a script waits or draws: "press any
// key" and "display map", on the sample world.
#include "field/script/imf_main.h"
#include "field/world/talk_data.h"
#include "world_fixture.h"

namespace ost::testing {
namespace {

using ImfFieldCommands = WorldField;

int32_t RunLine(const std::string& statement) {
  auto imf = TIMF::Create(ExecuteCommand, CheckCondition, CommandKeywords(), ConditionKeywords());
  return imf->ExecuteStatement(statement);
}

TEST_F(ImfFieldCommands, PressAnyKeyDrawsUntilAKeyThenClearsTheLines) {
  TalkData.AddLine("one");
  TalkData.Colour = MakeColour(1, 2, 3);
  const uint64_t presents = hl::PresentCount();
  hl::PushKey(65, 20);  // a key after some pumps
  RunLine("press any key()");
  EXPECT_GT(hl::PresentCount() - presents, 10u);
  EXPECT_EQ(TalkData.LineCount, 0);
  EXPECT_EQ(TalkData.Colour, TalkData.DefaultColour);
  EXPECT_EQ(Basic.LastKey, 0);
  hl::PushClick(100, 100, 1, 5);  // a click ends it too
  RunLine("press any key()");
  EXPECT_FALSE(plat::Terminated());
}

TEST_F(ImfFieldCommands, AClosingGameEndsTheKeyWait) {
  hl::Push(hl::Event{hl::Event::Kind::Close, 0, 0, 0, 3});
  RunLine("press any key()");
  EXPECT_TRUE(plat::Terminated());
}

TEST_F(ImfFieldCommands, DisplayMapDrawsAndPresentsAsItsFlagsSay) {
  uint64_t presents = hl::PresentCount();
  const int32_t frames = GameSystem.FrameCounter;
  RunLine("display map(0,0,0)");
  EXPECT_EQ(hl::PresentCount(), presents);
  EXPECT_EQ(GameSystem.FrameCounter, frames + 1);
  RunLine("display map(1,1,1)");
  EXPECT_EQ(hl::PresentCount(), presents + 1);
  presents = hl::PresentCount();
  RunLine("flip page()");
  EXPECT_EQ(hl::PresentCount(), presents + 1);
}

}  // namespace
}  // namespace ost::testing
