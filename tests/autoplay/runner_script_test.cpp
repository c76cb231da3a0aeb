// The input script of the headless runner.
#include <gtest/gtest.h>

#include "autoplay/headless_script.h"

namespace ost::runner {
namespace {

using K = TScriptEvent::Kind;

// Events come out sorted by frame, whatever the order of the lines. Here the move at frame 7 is
// written fifth and comes first, and the shot at 400 is written first and comes last.
TEST(ShellRunnerScript, EventsInFrameOrder) {
  std::vector<TScriptEvent> e;
  std::string error;
  ASSERT_TRUE(ParseScript("# title\r\nat 400 shot title.bmp\n\nat 120 key 13\n"
                          "at 300 click 334 333\nat 300 click 5 6 right\nat 7 move -1 2\n"
                          "at 9 deactivate\nat 10 close\n",
                          &e, &error))
      << error;
  // The text has nine lines. The "#" line, which ends in a carriage return, and the blank line
  // give no event, so seven remain.
  ASSERT_EQ(e.size(), 7u);
  EXPECT_EQ(e[0].What, K::Move);
  EXPECT_EQ(e[0].X, -1);
  EXPECT_EQ(e[1].What, K::Deactivate);
  EXPECT_EQ(e[2].What, K::Close);
  EXPECT_EQ(e[3].What, K::Key);
  EXPECT_EQ(e[3].Frame, 120u);
  EXPECT_EQ(e[3].Code, 13);
  EXPECT_EQ(e[4].What, K::Click);  // same frame: the order of the file
  // For a click, Code is the mouse button: 1 when the line names none, 2 for "right".
  EXPECT_EQ(e[4].Code, 1);
  EXPECT_EQ(e[4].X, 334);
  EXPECT_EQ(e[5].Code, 2);
  EXPECT_EQ(e[6].What, K::Shot);
  EXPECT_EQ(e[6].File, "title.bmp");
}

// Two keys may be held at once. Both go down on frame 10 in file order, then 39 is released on
// frame 20 and 38 on frame 30.
TEST(ShellRunnerScript, HeldKeysGoDownAndUp) {
  std::vector<TScriptEvent> e;
  std::string error;
  ASSERT_TRUE(ParseScript("at 30 up 38\nat 10 down 38\nat 10 down 39\nat 20 up 39\n", &e, &error))
      << error;
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].What, K::KeyDown);
  EXPECT_EQ(e[0].Code, 38);
  EXPECT_EQ(e[1].What, K::KeyDown);
  EXPECT_EQ(e[1].Code, 39);
  EXPECT_EQ(e[2].What, K::KeyUp);
  EXPECT_EQ(e[2].Frame, 20u);
  EXPECT_EQ(e[3].What, K::KeyUp);
  EXPECT_EQ(e[3].Code, 38);
}

TEST(ShellRunnerScript, ErrorsNameTheLine) {
  const char* bad[] = {"at x key 13", "at 5 key 0", "at 5 key 256", "at 5 key", "key 13",
                       "at -1 key 13", "at 5 click 1", "at 5 click 1 2 middle", "at 5 jump",
                       "at 5 close now", "at 99999999999999999999 key 1", "at 5 shot",
                       "at 5 down", "at 5 up 0", "at 5 down 38 39", "at 5 up 256"};
  for (const char* line : bad) {
    std::vector<TScriptEvent> e;
    std::string error;
    EXPECT_FALSE(ParseScript(std::string("at 1 key 13\n") + line, &e, &error)) << line;
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
  }
}

// The script line that runs a map-script line, frame ranges and waits.
TEST(ShellRunnerScript, LinesFrameRangesAndWaits) {
  std::vector<TScriptEvent> e;
  std::string error;
  ASSERT_TRUE(ParseScript("at 5 line  modify time(22,0,0) \n", &e, &error)) << error;
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].What, TScriptEvent::Kind::Line);
  EXPECT_EQ(e[0].Frame, 5u);
  // The spaces around the map-script line are trimmed, and its text is kept in File.
  EXPECT_EQ(e[0].File, "modify time(22,0,0)");
  EXPECT_FALSE(ParseScript("at 5 line\n", &e, &error));
  // A frame range repeats the event on every frame of it.
  ASSERT_TRUE(ParseScript("at 3..6 key 32\nat 4 key 13\n", &e, &error)) << error;
  // Both ends of a range count: 3..6 gives four events, and the key at frame 4 makes five. The
  // event left from the parse above is gone, so a parse replaces the list.
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].Frame, 3u);
  EXPECT_EQ(e[4].Frame, 6u);
  EXPECT_EQ(e[2].Code, 13);  // in frame order, a range's events before a later line's
  for (const char* bad : {"at 6..3 key 32\n", "at 1..200000 key 32\n", "at 1.. key 32\n",
                          "at ..4 key 32\n", "at 1...4 key 32\n"})
    EXPECT_FALSE(ParseScript(bad, &e, &error)) << bad;
  // A wait names the scene that must start again.
  ASSERT_TRUE(ParseScript("at 7 wait field\nat 8 wait battle\n", &e, &error)) << error;
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].What, TScriptEvent::Kind::Wait);
  // Code tells the scene to wait for: 2 for the field, 1 for the battle.
  EXPECT_EQ(e[0].Code, 2);
  EXPECT_EQ(e[1].Code, 1);
  for (const char* bad : {"at 7 wait\n", "at 7 wait map\n", "at 7 wait field now\n"})
    EXPECT_FALSE(ParseScript(bad, &e, &error)) << bad;
  std::string many;
  // Eleven lines of 100000 events each ask for 1,100,000 in all.
  for (int i = 0; i < 11; ++i) many += "at 1..100000 key 32\n";
  EXPECT_FALSE(ParseScript(many, &e, &error));  // over a million events
}

}  // namespace
}  // namespace ost::runner
