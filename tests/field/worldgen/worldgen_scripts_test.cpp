// The sample world's map scripts read back by the game's own readers: the
// description names the map file, the person blocks make the persons with
// schedules on walkable cells, and every statement's keyword is one the game
// knows.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "field/script/imf_main.h"
#include "field/world/map.h"
#include "field/script/map_script.h"
#include "field/people/schedule.h"
#include "script/imf.h"
#include "shell/qv_decode.h"
#include "text/cp949.h"
#include "world_scripts.h"

namespace ost {
namespace {

namespace fs = std::filesystem;

using test::ReadAll;
using test::ScriptText;

TMap LoadMap(const std::string& name) {
  const std::string bytes = ReadAll(fs::path(OST_WORLD_DIR) / (name + ".ZMp"));
  TMap map;
  map.LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  return map;
}

// Records what ParsePersons reports. Person id n is kept at place n - 2 of names and bases, and
// both lists always have the same length.
class Sink : public TPersonSink {
 public:
  int32_t AddPerson() override {
    names.emplace_back();
    bases.push_back(0);
    return int32_t(names.size()) + 1;  // ids 2, 3, ... after the player
  }
  void SetName(int32_t id, const std::string& n) override { names[size_t(id - 2)] = n; }
  void SetSpriteBase(int32_t id, int32_t b) override { bases[size_t(id - 2)] = b; }
  // The id is ignored and the newest person is dropped, so this holds only for a discard of the
  // person added last. The next AddPerson then gives out the same id again.
  void Discard(int32_t) override {
    names.pop_back();
    bases.pop_back();
  }
  void Place(int32_t) override {}
  // Errors are gathered here, and the test that owns the sink decides what they mean.
  void Error(const std::string& m, const std::string& d) override { errors.push_back(m + " " + d); }
  std::vector<std::string> names, errors;
  std::vector<int32_t> bases;
};

// Keywords of the statements of a loaded script (commands and conditions).
struct Keywords {
  std::set<std::string> commands, conditions, unknown;
};

// LoadScript takes a path, so the text goes through a file. The process id in the folder's name
// keeps test processes running side by side apart.
Keywords StatementKeywords(const std::string& text) {
  const fs::path dir = fs::temp_directory_path() / ("worldgen_scripts_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "Script.QV", std::ios::binary) << text;
  auto imf = TIMF::Create([](TExcuteCommandParam&) { return 0; }, [](TExcuteCommandParam&) { return false; },
                          CommandKeywords(), ConditionKeywords());
  EXPECT_TRUE(imf->LoadScript((dir / "Script.QV").string()));
  fs::remove_all(dir);
  // These lines are whole statements without a call, so they are passed over before ParseCall sees
  // them.
  const std::set<std::string> plain = {"else", "return", "Normal Event End", "Time Event End",
                                       "Script File Begin", "Scription Begin", "Scription End"};
  const std::set<std::string> commands(CommandKeywords().begin(), CommandKeywords().end());
  const std::set<std::string> conditions(ConditionKeywords().begin(), ConditionKeywords().end());
  Keywords k;
  // Script lines count from 1, and LineCount itself is the last one.
  for (int i = 1; i <= imf->LineCount; ++i) {
    std::string s(imf->Lines[size_t(i)].Text());
    if (plain.count(s)) continue;
    const bool is_if = s.rfind("if ", 0) == 0;
    // Cuts the "if " or "if not " so that only the call is left: "if not event is set(3)" becomes
    // "event is set(3)".
    if (is_if) s = s.substr(s.rfind("if not ", 0) == 0 ? 7 : 3);
    std::string name;
    TExcuteCommandParam param;
    imf->ParseCall(s, name, param);
    // A name must be in the list for its place: a command's keyword after "if" is unknown, and so
    // is a condition standing as a statement. Unknown names still go into the sets below, so a
    // caller has to look at unknown too.
    if (name.empty() || !(is_if ? conditions : commands).count(name)) k.unknown.insert(s);
    (is_if ? k.conditions : k.commands).insert(name);
  }
  return k;
}

TEST(WorldgenScripts, EveryMapScriptNamesItsMapAndUsesKnownKeywords) {
  for (const char* name : {"Tosk1", "Tosk2", "Tosk3"}) {
    SCOPED_TRACE(name);
    const std::string text = ScriptText(name);
    ASSERT_FALSE(text.empty());
    TMapDescription d;
    TTextLines lines(text);
    // The reader is handed over by reference, so the parser advances this one and not a copy.
    ParseDescription(std::ref(lines), d);
    EXPECT_EQ(d.MapFile, name);
    EXPECT_TRUE(fs::exists(fs::path(OST_WORLD_DIR) / (d.MapFile + ".ZMp")));
    const Keywords k = StatementKeywords(text);
    // The message is built only when the check fails, so begin() is not read from an empty set.
    EXPECT_TRUE(k.unknown.empty()) << *k.unknown.begin();
  }
  bool compressed = false;
  // The second argument is set to tell which form of the script was read.
  ScriptText("Tosk1", &compressed);
  EXPECT_FALSE(compressed);
  ScriptText("Tosk2", &compressed);
  EXPECT_TRUE(compressed);  // ships only as ".QVC"
}

TEST(WorldgenScripts, TheTownsScriptUsesTheStorysCommandsAndConditions) {
  // Only presence is checked: further keywords in the script do no harm.
  const Keywords k = StatementKeywords(ScriptText("Tosk1"));
  for (const char* c : {"set flag", "reset flag", "add var", "set internal", "set event time", "print hangul",
                        "fade out", "fade in", "press any key", "add monologue", "set monologue", "play WAV",
                        "add talk", "remove talk", "talk", "exit talk", "execute special script", "write map",
                        "write event map", "display map", "set color", "pass time", "modify time"})
    EXPECT_TRUE(k.commands.count(c)) << c;
  for (const char* c : {"event is set", "event map is", "you talked", "win a victory", "in a room", "time is",
                        "greater than"})
    EXPECT_TRUE(k.conditions.count(c)) << c;
}

TEST(WorldgenScripts, PersonsWalkOnCellsTheyMayEnter) {
  for (const char* name : {"Tosk1", "Tosk2"}) {
    SCOPED_TRACE(name);
    const TMap map = LoadMap(name);
    // A new sink for each map makes the ids start at 2 again.
    Sink sink;
    // Indexed by person id, so the sink's person i has schedule i + 2.
    std::array<TPersonSchedule, kScheduleCount + 1> schedules{};
    TTextLines lines(ScriptText(name));
    ParsePersons(std::ref(lines), sink, schedules);
    EXPECT_TRUE(sink.errors.empty()) << sink.errors.front();
    // Without persons the loops below would check nothing and pass.
    ASSERT_FALSE(sink.names.empty());
    bool across_midnight = false;
    for (size_t i = 0; i < sink.names.size(); ++i) {
      const TPersonSchedule& s = schedules[i + 2];
      ASSERT_GE(s.EntryCount, 1) << i;
      for (int e = 1; e <= s.EntryCount; ++e) {
        const TScheduleEntry& entry = s.Entries[size_t(e)];
        // An entry from 22 to 6 crosses midnight, one from 8 to 18 does not; equal hours count as
        // crossing.
        across_midnight |= entry.EndHour <= entry.StartHour;
        ASSERT_GE(entry.LastWaypoint, 1);
        for (int w = 1; w <= entry.LastWaypoint; ++w) {
          const TWaypoint p = entry.Waypoints[size_t(w)];
          // The waypoint is given as both from and to, so the cell itself is judged and not the
          // way there. Walking between waypoints is not tried.
          EXPECT_TRUE(map.CanPersonEnter(p.X, p.Y, p.X, p.Y)) << "person " << i + 2 << " at " << int(p.X) << "," << int(p.Y);
        }
      }
    }
    if (std::string(name) == "Tosk1") {
      EXPECT_TRUE(across_midnight);
      EXPECT_EQ(sink.names.size(), 8u);
      // The script's names are in code page 949, so the UTF-8 literal is converted before
      // comparing.
      EXPECT_EQ(sink.names[0], Cp949FromUtf8("밀레나"));  // the elder
      EXPECT_EQ(sink.names[1], Cp949FromUtf8("리네르드"));
      // Place 3 is person 5.
      EXPECT_EQ(sink.bases[3], 308);  // face <3>: the guard
    }
  }
}

}  // namespace
}  // namespace ost
