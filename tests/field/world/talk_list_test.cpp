// The conversation's lists as the talk commands fill them.
#include <gtest/gtest.h>

#include "field/world/talk_data.h"
#include "shell/basic.h"

namespace ost {
namespace {

TEST(TalkList, ResetSelectsTheSecondChoiceAndWhite) {
  TTalkData t;
  t.AddChoice(3, "a");
  t.AddLine("x");
  // These fields get values that differ from what Reset must leave, so one it forgot would show.
  t.DefaultColour = MakeColour(1, 2, 3);
  t.Colour = MakeColour(4, 5, 6);
  t.Mode = 0;
  t.Selected = 7;
  t.CursorPending = 0;
  Basic.LastKey = 13;
  t.Reset();
  EXPECT_EQ(t.ChoiceCount, 0);
  EXPECT_EQ(t.LineCount, 0);
  // Holds although the list is empty: the selection is set before any choices are added.
  EXPECT_EQ(t.Selected, 2);
  EXPECT_EQ(t.CursorPending, 1);
  EXPECT_EQ(t.Mode, 1);
  EXPECT_EQ(t.DefaultColour, 0x00FFFFFFu);
  EXPECT_EQ(t.Colour, 0x00FFFFFFu);
  EXPECT_EQ(Basic.LastKey, 0);
}

TEST(TalkList, ClearLinesReturnsToTheDefaultColour) {
  TTalkData t;
  t.DefaultColour = MakeColour(10, 20, 30);
  t.Colour = MakeColour(200, 0, 0);
  t.AddLine("one");
  t.AddChoice(2, "keep");
  Basic.LastKey = 32;
  t.ClearLines();
  EXPECT_EQ(t.LineCount, 0);
  EXPECT_EQ(t.ChoiceCount, 1);
  // Red sits in the lowest byte: 10, 20, 30 are 0x0A, 0x14, 0x1E, giving 0x1E140A.
  EXPECT_EQ(t.Colour, 0x001E140Au);
  EXPECT_EQ(Basic.LastKey, 0);
}

TEST(TalkList, TheEleventhChoiceAndLineAreDropped) {
  // Both lists count from 1 and hold ten entries; an eleventh is dropped without disturbing the
  // tenth, and choice numbers 0 and 11 read as value 0.
  TTalkData t;
  for (int i = 1; i <= 11; ++i) {
    t.AddChoice(i * 10, 'c' + std::to_string(i));
    t.AddLine('l' + std::to_string(i));
  }
  EXPECT_EQ(t.ChoiceCount, 10);
  EXPECT_EQ(t.LineCount, 10);
  EXPECT_EQ(t.ChoiceValue(10), 100);
  EXPECT_EQ(t.Lines[10], "l10");
  EXPECT_EQ(t.ChoiceValue(0), 0);
  EXPECT_EQ(t.ChoiceValue(11), 0);
}

TEST(TalkList, RemoveChoiceTakesTheFirstOfThatValue) {
  TTalkData t;
  t.AddChoice(2, "two");
  t.AddChoice(5, "five");
  t.AddChoice(7, "seven");
  t.AddChoice(5, "five again");
  // The search runs from the front, so the 5 in place 2 goes and the later choices move down one,
  // which leaves place 4 reading 0.
  t.RemoveChoice(5);
  ASSERT_EQ(t.ChoiceCount, 3);
  EXPECT_EQ(t.Choices[1].Text, "two");
  EXPECT_EQ(t.Choices[2].Text, "seven");
  EXPECT_EQ(t.Choices[3].Text, "five again");
  EXPECT_EQ(t.ChoiceValue(4), 0);
  t.RemoveChoice(99);  // no such value: nothing changes
  EXPECT_EQ(t.ChoiceCount, 3);
}

}  // namespace
}  // namespace ost
