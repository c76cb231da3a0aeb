// The field scene's map change, persons, clock step, speed and date line, and
// a failed field start, on small maps and scripts written here.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "field/script/map_change.h"
#include "field/scene/scene.h"
#include "field/world/game_system.h"
#include "field/script/interpreter.h"
#include "field/world/map.h"
#include "field/people/person.h"
#include "field/people/schedule.h"
#include "field_fixture.h"
#include "platform/files.h"
#include "shell/qvc_format.h"
#include "shell/voice.h"

namespace ost::test {
namespace {

namespace fs = std::filesystem;

TEST(FieldClock, StepAndSpeedFollowTheFrameRate) {
  struct Case {
    double fps;
    uint8_t step;
    int32_t steps_per_cell, frame_delay;
  } cases[] = {
      {20, 2, 5, 2},   {4, 10, 2, 1},  {16, 2, 4, 2},  // 2.5 rounds to even
      {80, 0, 20, 10}, {0, 255, 2, 1}, {0.1, 255, 2, 1}, {6, 7, 2, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClockStep(c.fps), c.step) << c.fps;
    SetAutoSpeed(c.fps);
    EXPECT_EQ(StepsPerCell, c.steps_per_cell) << c.fps;
    EXPECT_EQ(FrameDelay, c.frame_delay) << c.fps;
  }
  StepsPerCell = 4;
  EXPECT_EQ(FrameInterval(), 65u);
  FrameDelay = 1;
}

class SceneDir : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    char tmpl[] = "/tmp/ost_fieldscene_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = std::string(tmpl) + "/";
    plat::SetRoots(dir_, dir_);
    ClearSchedules();
  }
  void TearDown() override {
    plat::SetWriteFault({});
    for (auto& p : GameSystem.Persons) p.reset();
    if (SharedVoice) {
      delete SharedVoice;
      SharedVoice = nullptr;
    }
    fs::remove_all(dir_);
    FieldTest::TearDown();
  }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ + name, std::ios::binary) << text;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool Exists(const std::string& name) const { return fs::exists(dir_ + name); }
  // The folder's file names, sorted.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // A flat map file with its start cell.
  void WriteMap(const std::string& name, int w, int h, int sx, int sy) const {
    TMap m;
    MakeMap(m, w, h);
    m.Header.StartX = sx;
    m.Header.StartY = sy;
    m.Header.Music = "Town01";
    ASSERT_TRUE(m.Save(name));
  }
  // A script naming map file `map`, with one person standing at (4, 5) all
  // day and a ready section that counts its runs.
  static std::string Script(const std::string& map) {
    return "Description Begin\nMap File : " + map +
           "\nDescription End\nvariable readied\nScript File Ready\nreadied = readied + 1\n"
           "Script File Begin\nname <Guard>\ntime <0..0>\n(4,5)\nScription Ready\n"
           "Scription Begin\nScription End\nScript File End\n";
  }
  // The compressed form of text as the game's decoder reads it (literals only).
  static std::string Compress(const std::string& text) {
    std::string out(reinterpret_cast<const char*>(qvc::kHeader), qvc::kHeaderSize);
    for (size_t i = 0; i < text.size(); i += 8) {
      out += char(qvc::Scramble(0xFF));
      for (size_t k = i; k < std::min(text.size(), i + 8); ++k) out += char(qvc::Scramble(uint8_t(text[k])));
    }
    return out;
  }
  // The message of the error that LoadMap(name) raises; "" when none.
  static std::string LoadMapError(const std::string& name) {
    try {
      LoadMap(name, -1, -1);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
  static int32_t Readied() {
    for (int i = 1; i <= TIMF::kMaxVariables; ++i)
      if (Interpreter->Variables[i].Name == "readied") return Interpreter->Variables[i].Value;
    return -1;
  }
  std::string dir_;
};

TEST_F(SceneDir, LoadMapPlacesThePlayerAndTheMapsPersons) {
  WriteMap("Town.ZMp", 20, 12, 7, 3);
  Write("Town.QV", Script("Town"));
  GameSystem.AutoWalk = 1;
  ASSERT_TRUE(LoadMap("Town", -1, -1));
  EXPECT_EQ(GameSystem.Map.Width(), 20);
  EXPECT_EQ(GameSystem.Map.Header.Music, "Town01");
  ASSERT_NE(GameSystem.Person(1), nullptr);
  EXPECT_EQ(GameSystem.Person(1)->X, 7);
  EXPECT_EQ(GameSystem.Person(1)->Y, 3);
  EXPECT_EQ(GameSystem.AutoWalk, 0);
  EXPECT_EQ(PersonCount, 2);
  ASSERT_NE(GameSystem.Person(2), nullptr);
  EXPECT_EQ(GameSystem.Person(2)->Name, "Guard");
  EXPECT_EQ(GameSystem.Person(2)->X, 4);  // placed by its schedule
  EXPECT_EQ(GameSystem.Map.GetCell(kLayerOccupancy, 4, 5), 2);
  EXPECT_EQ(GameSystem.Map.GetCell(kLayerOccupancy, 7, 3), 1);
  const int32_t readied = Readied();
  EXPECT_GE(readied, 1);
  ASSERT_NE(SharedVoice, nullptr);

  ASSERT_TRUE(LoadMap("Town", 500, 500));  // past the edge: the last cell
  EXPECT_EQ(GameSystem.Person(1)->X, 19);
  EXPECT_EQ(GameSystem.Person(1)->Y, 11);
  EXPECT_EQ(Readied(), readied + 1);

  WriteMap("Odd.ZMp", 10, 10, -4, 30);  // a start cell off the map is clamped at both ends
  Write("Odd.QV", Script("Odd"));
  ASSERT_TRUE(LoadMap("Odd", -1, -1));
  EXPECT_EQ(GameSystem.Person(1)->X, 0);
  EXPECT_EQ(GameSystem.Person(1)->Y, 9);

  // A name without a script changes nothing.
  EXPECT_FALSE(LoadMap("Nowhere", 1, 1));
  EXPECT_FALSE(LoadMap("../Odd", 1, 1));
  EXPECT_EQ(GameSystem.Map.Width(), 10);
  EXPECT_EQ(GameSystem.Person(1)->Y, 9);
}

TEST_F(SceneDir, CompressedScriptsAreDecodedInMemoryAndNothingIsWritten) {
  WriteMap("Cave.ZMp", 8, 8, 1, 1);
  WriteMap("Plain.ZMp", 9, 9, 2, 2);
  // Where nothing can be written (a read-only world), a compressed script is
  // read all the same: it is decoded in memory, and no file is made.
  plat::SetWriteFault({plat::WriteFault::Kind::DiskFull, "", 0});
  Write("Cave.QVC", Compress(Script("Cave")));
  const std::vector<std::string> before = Listing();
  ASSERT_EQ(LoadMapError("Cave"), "");
  EXPECT_EQ(GameSystem.Map.Width(), 8);
  EXPECT_EQ(PersonCount, 2);
  EXPECT_GE(Readied(), 1);
  EXPECT_EQ(Listing(), before);

  // A load that fails part-way (a map file cut short) leaves nothing either.
  Write("Plain.QV", Script("Plain"));
  ASSERT_TRUE(LoadMap("Plain", -1, -1));
  Write("Cut.ZMp", std::string(100, '\0'));
  Write("Cut.QVC", Compress(Script("Cut")));
  const int32_t readied = Readied();
  const std::vector<std::string> with_cut = Listing();
  EXPECT_EQ(LoadMapError("Cut"), "Cut.ZMp: Read beyond end of file");
  EXPECT_EQ(Listing(), with_cut);
  EXPECT_EQ(GameSystem.Map.Width(), 9);  // the old map stays, and its script
  EXPECT_EQ(Interpreter->FileName, "Plain.QV");
  EXPECT_EQ(Readied(), readied);

  // A compressed file that does not decode: nothing changes, and the error
  // names the file.
  Write("Bad.QVC", "this is not a compressed script");
  EXPECT_EQ(LoadMapError("Bad"), "Bad.QVC: not a compressed script");
  Write("Bad.QVC", "short");
  EXPECT_EQ(LoadMapError("Bad"), "Bad.QVC: Read beyond end of file");
  EXPECT_FALSE(Exists("Bad.QV"));
  EXPECT_EQ(GameSystem.Map.Width(), 9);
}

// A plain file beside a compressed script (a decoded copy an older run left,
// whole, cut short, empty, older or newer, or one copied with the world) is
// never read, changed or deleted: the compressed script is what loads.
TEST_F(SceneDir, APlainFileBesideACompressedScriptIsNeverRead) {
  WriteMap("Cave.ZMp", 8, 8, 1, 1);
  WriteMap("Old.ZMp", 11, 11, 1, 1);
  const std::string text = Script("Cave");
  Write("Cave.QVC", Compress(text));
  const auto packed_time = fs::last_write_time(dir_ + "Cave.QVC");
  struct {
    const char* what;
    std::string left;
    int age_s;  // the copy's time against the compressed file's
  } cases[] = {
      {"a whole copy a killed run left", text, 0},
      {"an empty copy, newer than its source", "", 5},
      {"a copy cut short", text.substr(0, text.size() / 2), 5},
      {"a copy with a zeroed tail", text.substr(0, 40) + std::string(text.size() - 40, '\0'), 5},
      {"another script, newer", Script("Old"), 5},
      {"another script, older", Script("Old"), -5},
  };
  for (const auto& c : cases) {
    Write("Cave.QV", c.left);
    fs::last_write_time(dir_ + "Cave.QV", packed_time + std::chrono::seconds(c.age_s));
    EXPECT_EQ(LoadMapError("Cave"), "") << c.what;
    EXPECT_EQ(GameSystem.Map.Width(), 8) << c.what;
    EXPECT_EQ(PersonCount, 2) << c.what;
    EXPECT_EQ(Read("Cave.QV"), c.left) << c.what;
  }
}

// Two games in one folder entering the same compressed map at once: each
// finds the map's people every time (no copy of one is read or removed by
// the other).
TEST_F(SceneDir, TwoGamesEnteringOneCompressedMapEachFindItsPeople) {
  WriteMap("Cave.ZMp", 8, 8, 1, 1);
  Write("Cave.QVC", Compress(Script("Cave")));
  std::vector<pid_t> games;
  for (int g = 0; g < 2; ++g) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int i = 0; i < 100; ++i) {
        if (!LoadMapError("Cave").empty() || PersonCount != 2 || GameSystem.Person(2) == nullptr) ::_exit(1);
      }
      ::_exit(0);
    }
    games.push_back(pid);
  }
  for (const pid_t pid : games) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a game entered the map without its people";
  }
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Cave.QVC", "Cave.ZMp"}));
}

TEST_F(SceneDir, AddPersonGivesIdsUpToAHundred) {
  PersonCount = 1;
  EXPECT_EQ(ost::AddPerson(), 2);
  EXPECT_EQ(ost::AddPerson(), 3);
  ASSERT_NE(GameSystem.Person(3), nullptr);
  PersonCount = 99;
  EXPECT_EQ(ost::AddPerson(), 100);
  EXPECT_EQ(ost::AddPerson(), 0);
  EXPECT_EQ(PersonCount, 100);
}

TEST_F(SceneDir, DateLineOfTheStartingClock) {
  EXPECT_EQ(DateLine(), "<72/10/18>  [8:0]");
  GameSystem.Clock = TGameTime{73, 0, 5, 21, 7, 59};
  EXPECT_EQ(DateLine(), "<73/0/5>  [21:7]");
}

TEST_F(SceneDir, AFailedStartIsContained) {
  // No "Tosk.Dat": the start raises and the field stays inert.
  EXPECT_THROW(FieldStart(), std::runtime_error);
  EXPECT_FALSE(FieldReady());
  GameSystem.FrameCounter = 0;
  FieldFrame();
  FieldDraw(true, true, true);
  EXPECT_EQ(GameSystem.FrameCounter, 0);
  FieldEnd();  // with no music player either
  EXPECT_EQ(SharedVoice, nullptr);

  // A bank but no "Tosk1" script.
  Write("Tosk.Dat", std::string(461, '\0'));
  try {
    FieldStart();
    ADD_FAILURE() << "no error raised";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "File not found : Tosk1.QV");
  }
  EXPECT_FALSE(FieldReady());
  FieldEnd();
}

}  // namespace
}  // namespace ost::test
