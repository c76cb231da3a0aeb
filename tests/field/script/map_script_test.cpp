// The map script's description and person readers, the schedule record's
// byte layout and the section runners, on small scripts written here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "field/script/interpreter.h"
#include "field/script/map_script.h"
#include "field/people/schedule.h"
#include "field/script/section_runners.h"
#include "platform/files.h"
#include "text/cp949.h"

namespace ost {
namespace {

// Feeds small scripts to the description and person readers, checks the byte layout of a schedule
// record, and runs the sections of a loaded script. For the readers, text goes through TTextLines
// into a parser, which fills a TMapDescription, or a sink and an array of schedules. WithCrLf puts
// a CR before each LF, so the same text can be read with both line endings. The last test goes
// through a file instead: it must load the script into the shared Interpreter before any runner
// can work. The schedules and the Interpreter are globals that outlive a test.
std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Parses the text from memory, without a file. std::ref passes the line reader itself, not a copy
// of it.
TMapDescription Describe(const std::string& text) {
  TMapDescription d;
  TTextLines lines(text);
  ParseDescription(std::ref(lines), d);
  return d;
}

TEST(MapDescription, KeysAsWritten) {
  // The text and the two values expected from it; an empty string means that the key was not
  // taken. Values are trimmed and cut to eight characters, so "LongerName12" gives "LongerNa".
  // Only the first colon separates, so "Map File:B:C" gives "B:C".
  struct Case {
    const char* text;
    const char* map_file;
    const char* bmp_tile;
  } cases[] = {
      {"Description Begin\nMap File : Tosk1\nBMP Tile : Block\nDescription End\n", "Tosk1", "Block"},
      {"Description Begin\nmap file : Tosk1\nDescription End\n", "", ""},        // case counts
      {"Description Begin\nMap File : LongerName12\nDescription End\n", "LongerNa", ""},
      {"Description Begin\n  // note\n/Map File : A\nMap File:B:C\nDescription End\n", "B:C", ""},
      {"Description Begin\nMap File\n\nMap File :  Town2  \n  Description End  \nMap File : X\n",
       "Town2", ""},  // the end marker is trimmed; later lines are not read
      {"Map File : Tosk1\n", "", ""},                             // no block
      {" Description Begin\nMap File : Tosk1\n", "", ""},         // the begin line is exact
      {"junk\nDescription Begin\nMap File : Tosk1", "Tosk1", ""},  // no end line, no last LF
  };
  for (const Case& c : cases) {
    for (bool crlf : {false, true}) {
      const TMapDescription d = Describe(crlf ? WithCrLf(c.text) : c.text);
      EXPECT_EQ(d.MapFile, c.map_file) << c.text << " crlf " << crlf;
      EXPECT_EQ(d.BmpTile, c.bmp_tile) << c.text;
    }
  }
}

class ScriptDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the real name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/ost_mapscript_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    // The slash is needed because Write joins directory and name by plain concatenation.
    dir_ = std::string(tmpl) + "/";
    plat::SetRoots(dir_, dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Binary mode keeps the line endings exactly as the test gave them.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ + name, std::ios::binary) << text;
  }
  std::string dir_;
};

TEST_F(ScriptDir, ReadDescriptionOpensTheScriptFile) {
  Write("Town.QV", WithCrLf("Description Begin\nMap File : Town\nDescription End\n"));
  TMapDescription d;
  // A leftover value, to show that reading replaces what the description held.
  d.MapFile = "stale";
  ReadDescription("Town", d);  // ".QV" appended
  EXPECT_EQ(d.MapFile, "Town");
  ReadDescription("Town.QV", d);
  EXPECT_EQ(d.MapFile, "Town");
  ReadDescription("Missing", d);  // nothing opens: empty, nothing raised
  EXPECT_EQ(d.MapFile, "");
  // The extension is added only to a name that has none.
  EXPECT_EQ(AddScriptExt("A"), "A.QV");
  EXPECT_EQ(AddScriptExt("A.QVX"), "A.QVX");
}

TEST(StrToByte, ReadsAsTheRunTimeLibrary) {
  // The text, the byte stored and whether the whole text was a number. Numbers wrap to a byte: 300
  // - 256 = 44. On "12a" the leading 12 is stored although the result is false.
  struct Case {
    const char* s;
    uint8_t value;
    bool whole;
  } cases[] = {{"17", 17, true}, {" 8", 8, true},  {"300", 44, true}, {"-1", 255, true},
               {"$1F", 31, true}, {"0x10", 16, true}, {"12a", 12, false}, {"", 0, false},
               {"x", 0, false}};
  for (const Case& c : cases) {
    // A value that none of the cases expects, so a 0 after a failure shows that the byte was
    // really written.
    uint8_t b = 99;
    EXPECT_EQ(StrToByte(c.s, b), c.whole) << c.s;
    EXPECT_EQ(b, c.value) << c.s;
  }
}

// Records what the person reader asks for.
class RecordingSink : public TPersonSink {
 public:
  // Hands out the next number, the first being 2, or 0 when the limit is reached. The vectors are
  // one longer than the count, so a person's number indexes them directly.
  int32_t AddPerson() override {
    if (count == limit) return 0;
    ++count;
    names.resize(size_t(count) + 1);
    bases.resize(size_t(count) + 1, 28);
    return count;
  }
  void SetName(int32_t id, const std::string& name) override { names[size_t(id)] = name; }
  void SetSpriteBase(int32_t id, int32_t base) override { bases[size_t(id)] = base; }
  // Takes the number back by lowering the count, which is right only for the person added last.
  // The name and base stay in the vectors.
  void Discard(int32_t id) override {
    discarded.push_back(id);
    --count;
  }
  void Place(int32_t id) override { placed.push_back(id); }
  // Message and detail are joined by a bar, so a test can compare them as one string.
  void Error(const std::string& m, const std::string& d) override {
    errors.push_back(m + "|" + d);
  }

  int32_t count = 1;  // person 1, the hero
  int32_t limit = 100;
  std::vector<std::string> names;
  std::vector<int32_t> bases;
  std::vector<int32_t> placed, discarded;
  std::vector<std::string> errors;
};

// Two persons. Bram's values are valid, and his second route holds a doubled hyphen. Ida's block
// has a key in capitals, a face and a pitch out of range, a word that is no waypoint, and a facing
// ahead of its waypoint.
const char kPersons[] =
    "Description Begin\n"
    "Map File : Tosk1\n"
    "Description End\n"
    "Script File Begin\n"
    "  name <Bram>\n"
    "  face <2>\n"
    "  pitch <30>\n"
    "  ability <3>\n"
    "  time <8..17>\n"
    "  (3,4)-(3,9)-faced(up)\n"
    "  time <22..6>\n"
    "  (3,4)--(5,4)\n"
    "Scription Ready\n"
    "  talk(\"hello\")\n"
    "Scription Begin\n"
    "Scription End\n"
    "  NAME <Ida>\n"
    "  face <9>\n"
    "  pitch <60>\n"
    "  time <6..12>\n"
    "  (3,4)-(5,4)-door-(6,6)\n"
    "  time <12..22>\n"
    "  faced(left)-(7, 8)\n"
    "Scription Ready\n"
    "Scription Begin\n"
    "Scription End\n"
    "Script File End\n";

TEST(PersonBlocks, OnePersonPerScriptionReady) {
  for (bool crlf : {false, true}) {
    RecordingSink sink;
    std::array<TPersonSchedule, kScheduleCount + 1> s;
    s[9].Pitch = 5;  // every record is cleared first
    TTextLines lines(crlf ? WithCrLf(kPersons) : std::string(kPersons));
    ParsePersons(std::ref(lines), sink, s);

    EXPECT_EQ(sink.count, 3);  // 1 + the two blocks; the block after the last end is gone
    // The hero already holds number 1, so the blocks become persons 2 and 3.
    EXPECT_EQ(sink.placed, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(sink.discarded, (std::vector<int32_t>{4}));
    EXPECT_EQ(sink.names[2], "Bram");
    EXPECT_EQ(sink.names[3], "Ida");  // keys are read in any case, values keep theirs
    EXPECT_EQ(sink.bases[2], 288);
    EXPECT_EQ(sink.bases[3], 28);  // face <9> keeps the set
    EXPECT_EQ(s[9].Pitch, 0);

    const TPersonSchedule& a = s[2];
    EXPECT_EQ(a.Pitch, 30);
    ASSERT_EQ(a.EntryCount, 2);
    EXPECT_EQ(a.Entries[1].StartHour, 8);
    EXPECT_EQ(a.Entries[1].EndHour, 17);
    // The facing at the end of the route is kept apart and does not count as a waypoint.
    ASSERT_EQ(a.Entries[1].LastWaypoint, 2);
    EXPECT_EQ(a.Entries[1].Waypoints[2], (TWaypoint{3, 9}));
    EXPECT_EQ(a.ArrivalFacing[1], 3);  // up: facing 2, stored + 1
    EXPECT_EQ(a.Entries[2].StartHour, 22);
    EXPECT_EQ(a.Entries[2].EndHour, 6);  // across midnight
    // The empty piece between the two hyphens adds no waypoint.
    EXPECT_EQ(a.Entries[2].LastWaypoint, 2);
    EXPECT_EQ(a.Entries[2].Waypoints[2], (TWaypoint{5, 4}));

    const TPersonSchedule& b = s[3];
    EXPECT_EQ(b.Pitch, 0);  // pitch <60> is refused
    EXPECT_EQ(b.Entries[1].LastWaypoint, 2);  // everything from "door" on is ignored
    // The facing comes first in this route, yet (7, 8) is still waypoint 1, and the space inside
    // it does no harm.
    EXPECT_EQ(b.Entries[2].LastWaypoint, 1);
    EXPECT_EQ(b.Entries[2].Waypoints[1], (TWaypoint{7, 8}));
    EXPECT_EQ(b.ArrivalFacing[2], 1);
    EXPECT_EQ(s[4], TPersonSchedule{});  // the discarded block leaves nothing

    // One error for each refused value, in the order of the lines, with the offending line as its
    // detail.
    ASSERT_EQ(sink.errors.size(), 2u);
    EXPECT_EQ(sink.errors[0], Cp949FromUtf8("숫자의 범위가 벗어났습니다.|face <9>"));
    EXPECT_EQ(sink.errors[1], Cp949FromUtf8("숫자의 범위는 0에서 59입니다|pitch <60>"));
  }
}

// Broken pieces read as empty and never stop the reader.
TEST(PersonBlocks, BrokenPiecesReadAsEmpty) {
  std::string text = "Script File Begin\n";
  // Of the five pieces, "(4)", "(,7)" and "()" become waypoints with 0 for each missing number;
  // the two facings give errors and no waypoint.
  text += "time <9>\n(4)-faced(-faced(sideways)-(,7)-()\n";  // no '.', no ','
  text += "time <7..>\n\n";                                  // no end hour, empty route
  for (int e = 0; e < 10; ++e) text += "time <1..2>\n(1,1)\n";  // entries 3..12
  text += "Scription Ready\nScription End\n";
  std::string route;
  // Twelve waypoints where a record holds ten; the last two are dropped.
  for (int k = 1; k <= 12; ++k) route += '(' + std::to_string(k) + ',' + std::to_string(k) + ")-";
  text += "time <1..2>\n" + route + "\n";
  text += "Scription Ready\nScription End\n";
  text += "name <Cut>\ntime <3..4>";  // the file ends inside a block, and before a route

  RecordingSink sink;
  std::array<TPersonSchedule, kScheduleCount + 1> s;
  TTextLines lines(text);
  ParsePersons(std::ref(lines), sink, s);

  EXPECT_EQ(sink.placed, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(sink.discarded, (std::vector<int32_t>{4}));
  const TPersonSchedule& a = s[2];
  ASSERT_EQ(a.EntryCount, 10);  // two more entries dropped, their routes consumed
  EXPECT_EQ(a.Entries[1].StartHour, 9);
  EXPECT_EQ(a.Entries[1].EndHour, 0);
  ASSERT_EQ(a.Entries[1].LastWaypoint, 3);
  // The missing row reads as 0.
  EXPECT_EQ(a.Entries[1].Waypoints[1], (TWaypoint{4, 0}));
  EXPECT_EQ(a.Entries[1].Waypoints[2], (TWaypoint{0, 7}));
  EXPECT_EQ(a.Entries[1].Waypoints[3], (TWaypoint{0, 0}));
  // 0 means that no facing was given, since a real one is stored one higher.
  EXPECT_EQ(a.ArrivalFacing[1], 0);
  EXPECT_EQ(a.Entries[2].StartHour, 7);
  EXPECT_EQ(a.Entries[2].EndHour, 0);
  EXPECT_EQ(a.Entries[2].LastWaypoint, 0);
  EXPECT_EQ(a.Entries[10].Waypoints[1], (TWaypoint{1, 1}));
  EXPECT_EQ(sink.errors.size(), 2u);  // "faced(" and "faced(sideways)"

  // The second person starts with a fresh record: one entry, although the first person overfilled
  // theirs.
  const TPersonSchedule& b = s[3];
  EXPECT_EQ(b.EntryCount, 1);
  EXPECT_EQ(b.Entries[1].LastWaypoint, 10);
  EXPECT_EQ(b.Entries[1].Waypoints[10], (TWaypoint{10, 10}));
}

TEST(PersonBlocks, StopsAtTheHundredthPerson) {
  std::string text = "Script File Begin\n";
  for (int i = 0; i < 3; ++i) text += "name <P>\nScription Ready\nScription End\n";
  RecordingSink sink;
  // With the hero counted, two persons fit and the third is refused. The message still names 100,
  // because its text does not depend on the sink's limit.
  sink.limit = 3;
  std::array<TPersonSchedule, kScheduleCount + 1> s;
  TTextLines lines(text);
  ParsePersons(std::ref(lines), sink, s);
  EXPECT_EQ(sink.placed, (std::vector<int32_t>{2, 3}));
  ASSERT_EQ(sink.errors.size(), 1u);
  EXPECT_EQ(sink.errors[0], Cp949FromUtf8("사람이 너무 많습니다|MAX_PERSON = 100"));

  RecordingSink none;  // no "Script File Begin": no person at all
  TTextLines empty("name <P>\nScription Ready\nScription End\n");
  ParsePersons(std::ref(empty), none, s);
  EXPECT_EQ(none.count, 1);
  EXPECT_TRUE(none.placed.empty() && none.discarded.empty());
}

// Fixes the position of each field in the 264 bytes of a record: the fields up to byte 10, ten
// entries of 24 bytes from 11, ten facings from 251, and three zero bytes at the end.
TEST(PersonSchedule, ByteLayout) {
  TPersonSchedule s;
  s.DayWrap = 1;
  s.NextHour = -2;
  s.Pitch = 30;
  s.ActiveEntry = 2;
  s.EntryCount = 10;
  // Start hour, end hour, current waypoint and last waypoint, followed by the waypoints.
  s.Entries[1] = {8, 17, 1, 2, {}};
  s.Entries[1].Waypoints[1] = {3, 4};
  s.Entries[1].Waypoints[10] = {9, 10};
  s.Entries[10].StartHour = 22;
  s.ArrivalFacing[1] = 3;
  s.ArrivalFacing[10] = 4;
  uint8_t b[TPersonSchedule::kSize];
  s.Serialize(b);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[1] | b[2] | b[3], 0);
  // NextHour takes four bytes, lowest first, so -2 is FE FF FF FF.
  EXPECT_EQ(b[4], 0xFE);
  EXPECT_EQ(b[7], 0xFF);
  EXPECT_EQ(b[8], 30);
  EXPECT_EQ(b[9], 2);
  EXPECT_EQ(b[10], 10);
  EXPECT_EQ(b[11], 8);
  EXPECT_EQ(b[12], 17);
  EXPECT_EQ(b[13], 1);
  EXPECT_EQ(b[14], 2);
  EXPECT_EQ(b[15], 3);
  EXPECT_EQ(b[16], 4);
  // Waypoint 10 of entry 1: 11 + 4 bytes of header + 9 * 2 = 33.
  EXPECT_EQ(b[33], 9);
  EXPECT_EQ(b[34], 10);
  EXPECT_EQ(b[11 + 24 * 9], 22);
  // The facings follow the entries: 11 + 10 * 24 = 251.
  EXPECT_EQ(b[251], 3);
  EXPECT_EQ(b[260], 4);
  EXPECT_EQ(b[261] | b[262] | b[263], 0);
  EXPECT_EQ(TPersonSchedule::Deserialize(b), s);

  // Reading must not trust these bytes as indexes: counts and positions past the arrays come back
  // limited to 10.
  b[10] = 200;       // entry count past the layout
  b[9] = 250;        // active entry past the count
  b[11 + 3] = 99;    // last waypoint of entry 1
  b[11 + 2] = 50;    // its waypoint
  const TPersonSchedule d = TPersonSchedule::Deserialize(b);
  EXPECT_EQ(d.EntryCount, 10);
  EXPECT_EQ(d.ActiveEntry, 10);
  EXPECT_EQ(d.Entries[1].LastWaypoint, 10);
  EXPECT_EQ(d.Entries[1].Waypoint, 10);

  std::vector<uint8_t> block(kSchedulesSize);
  Schedules[1] = s;
  Schedules[100].Pitch = 7;
  SerializeSchedules(block.data());
  EXPECT_EQ(block[8], 30);
  // The block begins with record 1, so record 100 starts at 99 * 264, and the pitch is byte 8 of a
  // record.
  EXPECT_EQ(block[99 * 264 + 8], 7);
  // Emptied first, so that what is compared afterwards can only have come from the block.
  ClearSchedules();
  DeserializeSchedules(block.data());
  EXPECT_EQ(Schedules[1], s);
  EXPECT_EQ(Schedules[100].Pitch, 7);
  ClearSchedules();
}

// Looks a script variable up by name; slots count from 1. The -1 for an unknown name differs from
// all values the test expects.
int32_t Var(const char* name) {
  for (int i = 1; i <= TIMF::kMaxVariables; ++i)
    if (Interpreter->Variables[i].Name == name) return Interpreter->Variables[i].Value;
  return -1;
}

TEST_F(ScriptDir, RunnersRunTheirSections) {
  // Each section sets ran to a number of its own, so its value tells which section ran last.
  Write("Run.QV",
        "Description Begin\nMap File : Run\nDescription End\n"
        "variable ran\n"
        "Normal Event Begin\nran = 1\nNormal Event End\n"
        "Time Event Begin\nran = 2\nTime Event End\n"
        "Script File Ready\nran = 3\n"
        "Script File Begin\n"
        "name <A>\nScription Ready\nran = 4\nScription Begin\nran = 5\nScription End\n"
        "name <B>\nScription Ready\nran = 6\nScription Begin\nran = 7\nScription End\n"
        "Script File End\n");
  ASSERT_TRUE(Interpreter->LoadScript("Run.QV"));
  RunNormalEvent();
  EXPECT_EQ(Var("ran"), 1);
  RunTimeEvent();
  EXPECT_EQ(Var("ran"), 2);
  // Runs the lines between "Script File Ready" and "Script File Begin".
  RunScriptReady();
  EXPECT_EQ(Var("ran"), 3);
  // Person 1 has no scription, so person n uses number n - 1. The opening is the part from
  // "Scription Ready" to "Scription Begin", and the answer the part from there to "Scription End".
  RunTalkOpening(3);  // person 3 talks by the second scription
  EXPECT_EQ(Var("ran"), 6);
  RunTalkAnswer(3);
  EXPECT_EQ(Var("ran"), 7);
  // Going back to an earlier person works too: the runner does not depend on where the last run
  // stopped.
  RunTalkOpening(2);
  EXPECT_EQ(Var("ran"), 4);
  // A single line works on the variables of the loaded script, and the interpreter is halted again
  // afterwards.
  ExecuteScriptLine("ran = 9");
  EXPECT_EQ(Var("ran"), 9);
  EXPECT_TRUE(Interpreter->Halted);
}

}  // namespace
}  // namespace ost
