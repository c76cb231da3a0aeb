// The state commands of the map scripts: flags, variables, the mailbox, the
// clock, map cells and the conversation's lists.
#include "imf_fixture.h"
#include "platform/headless.h"
#include "shell/voice.h"

#include <algorithm>

namespace ost::testing {
namespace {

using ImfCommands = ImfFixture;

// Runs one script statement at a time through the fixture's Run and checks what it leaves behind:
// its return value, the fields of GameSystem, SystemMessage and TalkData, the cells of the map, or
// the headless audio log. The tests lean on the fixture's starting state, such as a clock at 8:00
// on day 18. Within a test the order of statements matters, because later checks build on the
// values that earlier statements left. The music tests also lend a local player to the SharedVoice
// pointer and take it back before they end.
TEST_F(ImfCommands, ValuesOfStatements) {
  EXPECT_EQ(Run("test()"), 1);
  // A statement in square brackets is run first and its value takes its place as the argument, so
  // variable 3 receives the 1 that test() returns.
  Run("set var(3,[test()])");
  EXPECT_EQ(GameSystem.GetVar(3), 1);
  Run("set var(9,77)");
  Run("set var(4,[get var(9)])");
  EXPECT_EQ(GameSystem.GetVar(4), 77);
  EXPECT_EQ(Run("get var(4)"), 77);
  EXPECT_EQ(Run("set var(5,1)"), 0);
  EXPECT_EQ(Run("no call"), 0);  // the empty slot 8
}

TEST_F(ImfCommands, VariablesAreBytes) {
  Run("set var(10,10)");
  // The sum wraps at 256: 10 + 250 = 260, which is stored as 4.
  Run("add var(10,250)");
  EXPECT_EQ(GameSystem.GetVar(10), 4);
  Run("add var(10,-1)");  // 255 as a byte
  EXPECT_EQ(GameSystem.GetVar(10), 3);
  Run("set var(300,7)");  // reaches the game as 44
  EXPECT_EQ(GameSystem.GetVar(44), 7);
  Run("set var(306,7)");  // 50: nothing
  // Values wrap like numbers do: 513 - 2 * 256 = 1.
  Run("set var(11,513)");
  EXPECT_EQ(GameSystem.GetVar(11), 1);
  // Reading wraps the number in the same way as writing, so 300 finds variable 44 and its 7.
  EXPECT_EQ(Run("get var(300)"), 7);
}

TEST_F(ImfCommands, FlagsSetAndReset) {
  Run("set flag(7)");
  Run("set flag(8)");
  // Flags are packed eight to a byte, lowest bit first: flag 7 is the top bit of byte 0, and flag
  // 8 the bottom bit of byte 1.
  EXPECT_EQ(GameSystem.Flags[0], 0x80);
  EXPECT_EQ(GameSystem.Flags[1], 0x01);
  Run("reset flag(7)");
  Run("set flag(400)");
  EXPECT_FALSE(GameSystem.GetFlag(7));
  EXPECT_TRUE(GameSystem.GetFlag(8));
}

TEST_F(ImfCommands, TalkListsAndColours) {
  Run("add talk(2,\"first\")");
  Run("add talk(5,\"second\")");
  Run("add talk(7,\"third\")");
  // The 5 is the answer's own number, not its place in the list. The gap closes, so "third" moves
  // up to place 2; places count from 1.
  Run("remove talk(5)");
  ASSERT_EQ(TalkData.ChoiceCount, 2);
  EXPECT_EQ(TalkData.Choices[2].Text, "third");
  Run("talk(\"hello\")");
  // The number becomes a talk line of its own, as text.
  Run("debug value(-42)");
  ASSERT_EQ(TalkData.LineCount, 2);
  EXPECT_EQ(TalkData.Lines[1], "hello");
  EXPECT_EQ(TalkData.Lines[2], "-42");
  // Red goes into the lowest byte, then green, then blue. Each is cut to a byte, so the 256 adds
  // no blue.
  Run("set color(255,0,256)");
  EXPECT_EQ(TalkData.Colour, 0x000000FFu);
  Run("default color(1,2,3)");
  EXPECT_EQ(TalkData.DefaultColour, 0x00030201u);
  EXPECT_EQ(TalkData.Colour, 0x000000FFu);  // a new default, not restored
  Run("remove all talk()");
  EXPECT_EQ(TalkData.ChoiceCount, 0);
  Run("initialize talk()");
  EXPECT_EQ(TalkData.LineCount, 0);
  EXPECT_EQ(TalkData.Selected, 2);
  EXPECT_EQ(TalkData.DefaultColour, 0x00FFFFFFu);
}

TEST_F(ImfCommands, ExitTalkClearsOnlyTheTalk) {
  SystemMessage.Set(kEventTalk);
  // Set as a second event, so that the test can tell clearing one from clearing all.
  SystemMessage.Set(kEventTimed);
  Run("exit talk()");
  EXPECT_FALSE(SystemMessage.Has(kEventTalk));
  EXPECT_TRUE(SystemMessage.Has(kEventTimed));
}

TEST_F(ImfCommands, ClockCommands) {
  // From the fixture's 8:00:00, one hour and 90 seconds give 9:01:30; the seconds carry into the
  // minutes.
  Run("pass time(1,0,90)");
  EXPECT_EQ(GameSystem.Clock.Hour, 9);
  EXPECT_EQ(GameSystem.Clock.Minute, 1);
  EXPECT_EQ(GameSystem.Clock.Second, 30);
  // Sets the time of day instead of adding to it, so the day stays as it was.
  Run("modify time(20,0,0)");
  EXPECT_EQ(GameSystem.Clock.Hour, 20);
  EXPECT_EQ(GameSystem.Clock.Second, 0);
  EXPECT_EQ(GameSystem.Clock.Day, 18);
  EXPECT_EQ(GameSystem.Night, 1);
}

TEST_F(ImfCommands, SetEventTimeArmsTheTimedEvent) {
  GameSystem.Clock = TGameTime{72, 10, 29, 23, 50, 10};
  // Event 6 is due 0:20:55 from now. 23:50:10 plus that is 0:11:05 of the next day, and since days
  // run from 0 to 29, day 29 rolls over to day 0 of month 11.
  Run("set event time(6,0,20,55)");
  EXPECT_TRUE(SystemMessage.Has(kEventTimed));
  EXPECT_EQ(SystemMessage.EventNumber, 6);
  const TGameTime& t = SystemMessage.EventTime;
  EXPECT_EQ(t.Month, 11);
  EXPECT_EQ(t.Day, 0);
  EXPECT_EQ(t.Hour, 0);
  EXPECT_EQ(t.Minute, 11);
  EXPECT_EQ(t.Second, 5);
  EXPECT_FALSE(GameSystem.TimeReached(t));
  // 21 minutes lead to 0:11:10, five seconds past the event's time.
  GameSystem.PassTime(0, 21, 0);
  EXPECT_TRUE(GameSystem.TimeReached(t));
}

TEST_F(ImfCommands, MapWrites) {
  TMap& m = GameSystem.Map;
  Run("write map(3,2,1,150)");
  // The level layer holds at most 10 here, so 12 is stored as 10.
  Run("write map(1,2,1,12)");
  Run("write map(0,2,1,-2)");
  Run("write map(259,3,1,9)");  // layer 3 as a byte
  Run("write map(0,99,1,5)");   // off the map: nothing
  EXPECT_EQ(m.GetCell(kLayerObject, 2, 1), 150);
  EXPECT_EQ(m.GetCell(kLayerLevel, 2, 1), 10);
  EXPECT_EQ(m.GetCell(kLayerFloor, 2, 1), -2);
  EXPECT_EQ(m.GetCell(kLayerObject, 3, 1), 9);
  Run("write event map(2,4,4,5)");
  EXPECT_TRUE(m.IsEvent(2, 4, 4));
  // The 0 replaces the 2 in the same cell, so it no longer matches event 2.
  Run("write event map(0,4,4,1)");
  EXPECT_FALSE(m.IsEvent(2, 4, 4));
}

TEST_F(ImfCommands, FillMapWritesTheClampedRectangle) {
  TMap& m = GameSystem.Map;
  // Both corners belong to the rectangle: columns 1 to 3 by rows 2 to 3 make 6 cells. Counting
  // over the whole map shows that nothing outside was written.
  Run("fill map(0,1,2,3,3,99)");
  int written = 0;
  for (int y = 0; y < m.Height(); ++y)
    for (int x = 0; x < m.Width(); ++x) written += m.GetCell(kLayerFloor, x, y) == 99;
  EXPECT_EQ(written, 6);
  EXPECT_EQ(m.GetCell(kLayerFloor, 3, 3), 99);
  Run("fill map(0,4,0,3,5,55)");  // last column left of the first: nothing
  // The last row, 3, lies above the first, 4, so this one is empty too.
  Run("fill map(0,0,4,7,3,55)");
  for (int y = 0; y < m.Height(); ++y)
    for (int x = 0; x < m.Width(); ++x) EXPECT_NE(m.GetCell(kLayerFloor, x, y), 55);
  // A huge rectangle costs no more than the map.
  Run("fill map(3,-2000000000,-2000000000,2000000000,2000000000,151)");
  for (int y = 0; y < m.Height(); ++y)
    for (int x = 0; x < m.Width(); ++x) EXPECT_EQ(m.GetCell(kLayerObject, x, y), 151);
}

TEST_F(ImfCommands, PlayWavIsTheOneShotSoundOfABareName) {
  hl::Reset();
  // Lets the headless audio accept names without files behind them.
  hl::SetAudioOpensAnything(true);
  Run("play WAV(\"hit1\")");
  Run("play WAV(\"door.wav\")");
  Run("play WAV(\"../hit1\")");
  Run("play WAV(\"/etc/hit1.wav\")");
  // Two entries for four statements: a name without an extension gains ".Wav", one with an
  // extension is kept, and names holding a path are passed over.
  EXPECT_EQ(hl::AudioLog(), (std::vector<std::string>{"sound hit1.Wav", "sound door.wav"}));
}

TEST_F(ImfCommands, MusicGoesThroughTheSharedPlayer) {
  hl::Reset();
  hl::SetAudioOpensAnything(true);
  Run("play MIDI(\"Town01\")");  // no player: nothing
  EXPECT_TRUE(hl::AudioLog().empty());
  TVoice voice;
  SharedVoice = &voice;
  GameSystem.Map.Header.Music = "Field02";
  Run("play MIDI(\"Town01\")");
  Run("play MIDI(\"\")");  // the map's own music
  Run("play MIDI(\"theme.mid\")");
  Run("play MIDI(\"../Town01\")");  // not a bare name: passed over
  Run("stop MIDI()");
  // Must be reset before voice goes out of scope, or the global would point at a dead object.
  SharedVoice = nullptr;
  // Collects the file names alone: "open sequencer " is 15 characters long and " ->" ends the
  // name.
  std::vector<std::string> opened;
  for (const std::string& line : hl::AudioLog())
    if (line.rfind("open sequencer ", 0) == 0) opened.push_back(line.substr(15, line.find(" ->") - 15));
  EXPECT_EQ(opened, (std::vector<std::string>{"Town01.Mid", "Field02.Mid", "theme.mid"}));
  EXPECT_EQ(voice.MidiDevice, 0);
  EXPECT_NE(std::find(hl::AudioLog().begin(), hl::AudioLog().end(), "play 2 notify"),
            hl::AudioLog().end());
}

TEST_F(ImfCommands, ALongMusicNameKeepsTwelveCharacters) {
  hl::Reset();
  hl::SetAudioOpensAnything(true);
  TVoice voice;
  SharedVoice = &voice;
  GameSystem.Map.Header.Music = "Mountain1";  // "Mountain1.Mid" is 13
  Run("play MIDI(\"\")");
  // Done before the assertion below, which leaves the test at once when it fails.
  SharedVoice = nullptr;
  ASSERT_FALSE(hl::AudioLog().empty());
  // 15 characters of command, 12 of name and one space; the space shows that the name really ends
  // after "Mi".
  EXPECT_EQ(hl::AudioLog()[0].substr(0, 28), "open sequencer Mountain1.Mi ");
}

}  // namespace
}  // namespace ost::testing
