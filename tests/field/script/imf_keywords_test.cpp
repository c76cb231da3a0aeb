// The keyword tables of the script vocabulary and how the interpreter finds
// their slots.
#include <gtest/gtest.h>

#include <set>

#include "field/script/imf_main.h"

namespace ost {
namespace {

TEST(ImfKeywords, TablesHaveTheirSlots) {
  const auto& cond = ConditionKeywords();
  const auto& cmd = CommandKeywords();
  ASSERT_EQ(cond.size(), 16u);
  ASSERT_EQ(cmd.size(), 56u);
  EXPECT_EQ(cond[0], "equal to");
  EXPECT_EQ(cond[8], "event map is");
  EXPECT_EQ(cond[15], "special condition");
  const std::set<int> empty = {8, 15, 16, 17, 18, 28, 30, 31, 32, 33, 34, 35, 36, 37, 38};
  for (int i = 0; i < 56; ++i) EXPECT_EQ(cmd[i].empty(), empty.count(i) == 1) << i;
  EXPECT_EQ(cmd[0], "test");
  EXPECT_EQ(cmd[14], "set event time");
  EXPECT_EQ(cmd[29], "set internal");
  EXPECT_EQ(cmd[39], "play MIDI");
  EXPECT_EQ(cmd[41], "play WAV");
  EXPECT_EQ(cmd[48], "execute special script");
  EXPECT_EQ(cmd[55], "initialize position");
  std::set<std::string> unique(cmd.begin(), cmd.end());
  EXPECT_EQ(unique.size(), 41u + 1u);  // 41 keywords and the empty text
}

TEST(ImfKeywords, TheInterpreterFindsEachSlot) {
  std::vector<int> commands;
  std::vector<int> conditions;
  auto imf = TIMF::Create(
      [&](TExcuteCommandParam& p) {
        commands.push_back(p.Index);
        return 0;
      },
      [&](TExcuteCommandParam& p) {
        conditions.push_back(p.Index);
        return false;
      },
      CommandKeywords(), ConditionKeywords());
  imf->ExecuteStatement("clear monologue(3)");
  imf->ExecuteStatement("play WAV(\"hit1\")");
  imf->ExecuteStatement("no call here");  // a line without a call: the first empty slot
  imf->ExecuteStatement("Play WAV(\"hit1\")");  // case counts: not a keyword
  imf->EvaluateCondition("time is(6..18)");
  imf->EvaluateCondition("person in map(3,4)");
  EXPECT_EQ(commands, (std::vector<int>{54, 41, 8}));
  EXPECT_EQ(conditions, (std::vector<int>{11, 14}));
}

}  // namespace
}  // namespace ost
