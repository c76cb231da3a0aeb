// Whole games on a copy of the sample world with one file damaged: from the
// title's menu into a new game (or the credits, or a map change), on the
// headless backend. The message names the file, the game never stops
// presenting frames, and it goes on as it should: back to the title's menu
// when the field cannot start, the field with what it could read, the town
// kept when the next map is damaged, the page skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "app/game.h"
#include "field/scene/scene.h"
#include "field/world/game_system.h"
#include "field/world/map.h"
#include "field/world/map_change.h"
#include "field/people/person.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "scenes/ending.h"
#include "scenes/title.h"
#include "shell/basic.h"
#include "shell/options.h"
#include "shell/voice.h"

#include "field_world_fixture.h"

namespace ost::test {
namespace {

namespace fs = std::filesystem;
namespace hl = plat::headless;

// MapChange: a change to "Tosk2" asked for directly; Exit: the hero walks off
// the town's map through its exits.
enum class Path { NewGame, MapChange, Exit, Credits };
enum class Then { Title, Field, Town, Closes };

struct Damage {
  const char* name;
  const char* file;
  // The file's new bytes from its old ones; none: the file is missing.
  std::function<std::string(const std::string&)> bytes;
  Path path;
  const char* message;  // the one message, "" for none
  Then then;
};

std::string Cut(const std::string& b, size_t n) { return b.substr(0, std::min(n, b.size())); }
std::string Replace(std::string b, const std::string& from, const std::string& to) {
  const size_t at = b.find(from);
  return at == std::string::npos ? b : b.replace(at, from.size(), to);
}
// Every exit of a map file leads to target (its short string rewritten).
std::string ExitsTo(std::string b, const std::string& target) {
  for (int i = 0; i < zmp::kMaxExits; ++i) {
    const size_t at = zmp::kExits + zmp::kExitSize * size_t(i);
    b[at] = char(target.size());
    for (size_t k = 0; k < zmp::kMaxTarget; ++k) b[at + 1 + k] = k < target.size() ? target[k] : '\0';
  }
  return b;
}
std::string Lie32(std::string b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = char(v >> (8 * i));
  return b;
}

const Damage kDamages[] = {
    {"NoDamage", "", nullptr, Path::NewGame, "", Then::Field},
    {"MapCutInItsHeader", "Tosk1.ZMp", [](const std::string& b) { return Cut(b, 200); }, Path::NewGame,
     "Tosk1.ZMp: Read beyond end of file", Then::Title},
    {"MapEmpty", "Tosk1.ZMp", [](const std::string&) { return std::string(); }, Path::NewGame,
     "Tosk1.ZMp: Read beyond end of file", Then::Title},
    {"MapCutInItsCells", "Tosk1.ZMp", [](const std::string& b) { return Cut(b, b.size() - 1); },
     Path::NewGame, "Tosk1.ZMp: Read beyond end of file", Then::Title},
    {"MapHeightLies", "Tosk1.ZMp", [](const std::string& b) { return Lie32(b, 332, 1000); }, Path::NewGame,
     "Tosk1.ZMp: Read beyond end of file", Then::Title},
    {"TileSheetCut", "Block1.BMP", [](const std::string& b) { return Cut(b, 100); }, Path::NewGame,
     "Block1.BMP: truncated file", Then::Title},
    {"TileSheetNotABitmap", "Block3.BMP", [](const std::string&) { return std::string(64, 'x'); },
     Path::NewGame, "Block3.BMP: not a BMP file", Then::Title},
    {"PersonDataEmpty", "Tosk.Dat", [](const std::string&) { return std::string(); }, Path::NewGame,
     "Tosk.Dat: Read beyond end of file", Then::Field},
    {"PersonDataCut", "Tosk.Dat", [](const std::string& b) { return Cut(b, b.size() / 2); }, Path::NewGame,
     "Tosk.Dat: Read beyond end of file", Then::Field},
    {"TownScriptNotCompressed", "Tosk1.QVC", [](const std::string&) { return std::string("garbage"); },
     Path::NewGame, "Tosk1.QVC: Read beyond end of file", Then::Title},
    {"NextMap", "", nullptr, Path::MapChange, "", Then::Field},
    {"NextMapCut", "Tosk2.ZMp", [](const std::string& b) { return Cut(b, 1000); }, Path::MapChange,
     "Tosk2.ZMp: Read beyond end of file", Then::Town},
    {"NextScriptForeign", "Tosk2.QVC", [](const std::string& b) { return 'X' + b.substr(1); },
     Path::MapChange, "Tosk2.QVC: not a compressed script", Then::Town},
    {"LogoCut", "Logo.BMP", [](const std::string& b) { return Cut(b, 3000); }, Path::NewGame,
     "Logo.BMP: truncated file", Then::Field},
    {"NextScriptMissing", "Tosk2.QVC", nullptr, Path::MapChange, "File not found : Tosk2.QV", Then::Town},
    {"NextMapMissing", "Tosk2.ZMp", nullptr, Path::MapChange, "File not found : Tosk2.ZMp", Then::Town},
    {"LogoMissing", "Logo.BMP", nullptr, Path::NewGame, "File not found : Logo.BMP", Then::Field},
    {"CreditsPageForeign", "Dornwick.QVC", [](const std::string& b) { return 'X' + b.substr(1); },
     Path::Credits, "Dornwick.QVC: not a compressed script", Then::Closes},
    {"CreditsPageCut", "Pavon.QVC", [](const std::string& b) { return Cut(b, 10); }, Path::Credits,
     "Pavon.QVC: Read beyond end of file", Then::Closes},
    // A script that names no map file, or one outside the game's folder,
    // is what the message names, not the map file it fails to name.
    {"TownScriptEmpty", "Tosk1.QV", [](const std::string&) { return std::string(); }, Path::NewGame,
     "Tosk1.QV: no map file", Then::Title},
    {"TownScriptGarbage", "Tosk1.QV", [](const std::string&) { return std::string("TTTTTTTT\r\n"); },
     Path::NewGame, "Tosk1.QV: no map file", Then::Title},
    {"TownScriptCutInItsDescription", "Tosk1.QV", [](const std::string& b) { return Cut(b, 20); },
     Path::NewGame, "Tosk1.QV: no map file", Then::Title},
    {"TownScriptMapFileOutside", "Tosk1.QV",
     [](const std::string& b) { return Replace(b, "Map File : Tosk1", "Map File : ../Tosk1"); }, Path::NewGame,
     "Tosk1.QV: map file ../Tosk1.ZMp is not in the game's folder", Then::Title},
    {"TownScriptMapFileMissing", "Tosk1.QV",
     [](const std::string& b) { return Replace(b, "Map File : Tosk1", "Map File : Tosk9"); }, Path::NewGame,
     "File not found : Tosk9.ZMp", Then::Title},
    // A compressed script is named as the file read, not the plain name.
    {"NextScriptEmpty", "Tosk2.QVC", [](const std::string& b) { return Cut(b, 18); }, Path::MapChange,
     "Tosk2.QVC: no map file", Then::Town},
    // A map whose exits lead nowhere: the message names the map.
    {"TownExitsToGarbage", "Tosk1.ZMp", [](const std::string& b) { return ExitsTo(b, "TTTTTTTTTTT"); },
     Path::Exit, "Tosk1.ZMp: exit to TTTTTTTTTTT.QV, which is not there", Then::Town},
    {"TownExitsToNothing", "Tosk1.ZMp", [](const std::string& b) { return ExitsTo(b, ""); }, Path::Exit,
     "Tosk1.ZMp: an exit without a map", Then::Town},
    {"TownExitsOutside", "Tosk1.ZMp", [](const std::string& b) { return ExitsTo(b, "../Tosk2"); }, Path::Exit,
     "Tosk1.ZMp: an exit without a map", Then::Town},
    {"TownExitToAMissingScript", "Tosk2.QVC", nullptr, Path::Exit,
     "Tosk1.ZMp: exit to Tosk2.QV, which is not there", Then::Town},
};

class DamagedWorld : public WholeGameTest<Damage> {
 protected:
  DamagedWorld() : WholeGameTest("damaged_world") {}

  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary | std::ios::trunc) << bytes;
  }
};

TEST_P(DamagedWorld, TheMessageNamesTheFileAndTheGameGoesOn) {
  const Damage& d = GetParam();
  if (d.bytes) {
    std::string name = d.file;
    // The town's script is shipped plain: its compressed form stands in.
    if (name == "Tosk1.QVC") fs::remove(dir_ / "Tosk1.QV");
    const std::string old = fs::exists(dir_ / name) ? Read(name) : std::string();
    Write(name, d.bytes(old));
  } else if (*d.file) {
    fs::remove(dir_ / d.file);
  }
  StartFreshProgram();

  // Input by frames, as the runner gives it: keys through the logo, then the
  // menu's choice; a key for every page that waits without presenting.
  int menus = 0;             // times the title's menu came up
  bool field_ran = false;    // the field drew frames
  bool change_asked = false;
  uint64_t last_present_pump = 0, most_pumps_still = 0, field_frames = 0;
  bool timed_out = false;
  uint8_t last_state = 0;
  std::string map_at_end;
  hl::SetPresentHook([&](uint64_t frame) {
    last_present_pump = hl::PumpCount();
    if (frame > 4000) {
      Basic.Close();
      return;
    }
    if (Options.Scene == kSceneField && FieldReady()) {
      field_ran = true;
      ++field_frames;
      if (d.path == Path::MapChange && field_frames == 20 && !change_asked) {
        change_asked = true;
        RequestMapChange("Tosk2", -1, -1);
      }
      if (d.path == Path::Exit && field_frames == 20 && !change_asked) {
        change_asked = true;
        TPerson* hero = GameSystem.Person(1);
        hero->Warp(GameSystem.Map.Width() - 1, hero->Y);
        hero->Move(1, 0);  // off the map's edge
      }
      if (field_frames >= 60) {
        map_at_end = GameSystem.Map.FileName;
        Basic.Close();
      }
      return;
    }
    if (Options.Scene != kSceneTitle) return;
    if (TitleState == 5 && last_state != 5) {
      ++menus;
      if (menus == 1 && d.path == Path::Credits) {
        hl::PushKey(40);
        hl::PushKey(40, 1);
        hl::PushKey(13, 3);
      } else if (menus == 1) {
        hl::PushKey(13);
      } else {
        hl::PushKey(27);  // back at the menu: quit
      }
    } else if (TitleState != 5) {
      hl::PushKey(32);
    }
    last_state = TitleState;
  });
  hl::SetPumpHook([&](uint64_t) {
    const uint64_t still = hl::PumpCount() - last_present_pump;
    most_pumps_still = std::max(most_pumps_still, still);
    // A text page waits for a key without presenting.
    if (still == 20) hl::PushKey(32);
    if (hl::Now() > 30 * 60 * 1000 && !plat::Terminated()) {
      timed_out = true;
      Basic.Close();
    }
  });
  const int code = RunApplication();

  EXPECT_FALSE(timed_out) << "the game stopped presenting frames";
  EXPECT_LT(most_pumps_still, 100u) << "the game ran without presenting";
  std::vector<std::string> shown;
  for (const hl::Dialog& dialog : hl::Dialogs()) shown.push_back(dialog.text);
  if (*d.message)
    EXPECT_EQ(shown, std::vector<std::string>{d.message});
  else
    EXPECT_TRUE(shown.empty()) << shown.front();
  switch (d.then) {
    case Then::Title:
      // The menu came up again, and Esc there ended the game.
      EXPECT_EQ(menus, 2);
      EXPECT_FALSE(field_ran);
      EXPECT_EQ(code, 0);
      break;
    case Then::Field:
      EXPECT_TRUE(field_ran);
      EXPECT_EQ(field_frames, 60u);
      if (d.path == Path::MapChange) {
        EXPECT_EQ(map_at_end, "Tosk2.ZMp");
      }
      break;
    case Then::Town:
      EXPECT_EQ(field_frames, 60u);
      EXPECT_EQ(map_at_end, "Tosk1.ZMp");
      break;
    case Then::Closes:
      EXPECT_EQ(menus, 2) << "the menu after the credits";
      EXPECT_FALSE(field_ran);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Field, DamagedWorld, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ost::test
