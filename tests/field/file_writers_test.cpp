// The game's writers under the faults a machine meets (a full disk at a
// chosen byte, a failed close, a kill before the rename): the save, the map
// editor's F8 and "Map.Inf" each leave the old file byte for byte, show a
// message naming it, leave no temporary behind, and the game goes on.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/game.h"
#include "common/battle_setup.h"
#include "field/script/special_script.h"
#include "field/save/save_game.h"
#include "field/editor/map_editor.h"
#include "field/input/mouse.h"
#include "field/world/map.h"
#include "talk_fixture.h"
#include "temporaries.h"

namespace ost::test {
namespace {

using Kind = plat::WriteFault::Kind;

class FileWritersTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    hl::SetFocus(true);
    MakeMap(20, 20, 80);  // a 40-pixel step: levels 0, 1, 2 are classes 5, 10, 255
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) Cell(x, y).Level = uint8_t((x + 2 * y) % 3);
    AddPerson(1, 10, 7);
    GameSystem.ControlledId = 1;
    GameSystem.Map.FileName = "Tosk1.ZMp";
  }
  void TearDown() override {
    plat::SetWriteFault({});
    Options.EditorMode = 0;
    ScreenTest::TearDown();
  }

  // One writer of the game: the file it writes, how the game asks for it
  // (the message it shows: the dialog's text or the raised error's), and
  // what must hold of the game after a failed write.
  struct Writer {
    const char* file;
    std::function<void()> write;
    std::function<void()> game_goes_on;
  };
  static std::vector<Writer> Writers() {
    return {
        {"Toskmar.sav", [] { SaveGame(1); }, [] {}},
        {"Tosk1.ZMp", [] { PressF8(); },
         // The edit stays in play, so F8 can be tried again.
         [] { EXPECT_EQ(EditedFloor(), edited_); }},
        {"Map.Inf", [] { SpecialScript(1); },
         [] {
           // The battle is asked for, on the ground meant, not on the old file.
           EXPECT_EQ(SystemMessage.Request, kRequestBattle);
           const TBattleHeights ground = ReadBattleGround();
           const TPerson* p = GameSystem.Person(1);
           const TBattleHeights meant = BattleGroundHeights(GameSystem.Map, p->X, p->Y);
           for (size_t k = 0; k < kMapInfSize; ++k) EXPECT_EQ(ground[k], meant[k]) << k;
           SystemMessage.Request = kRequestNone;
         }},
    };
  }
  static int EditedFloor() { return GameSystem.Map.GetCell(kLayerFloor, 2, 2); }
  static inline int edited_ = 0;  // the floor of the last edit
  static void PressF8() {
    Options.EditorMode = 1;
    hl::Push({hl::Event::Kind::KeyDown, 119});
    plat::PollInput();
    RunMapEditor(TPoint{0, 0}, TPoint{100, 100}, true);
    hl::Push({hl::Event::Kind::KeyUp, 119});
    plat::PollInput();
    Options.EditorMode = 0;
  }
  // The message the game showed for the write: a dialog, or the error the
  // writer raised for its caller to show (the save: the system menu's).
  static std::string MessageOf(const std::function<void()>& write) {
    const size_t shown = hl::Dialogs().size();
    try {
      write();
    } catch (const plat::InOutError& e) {
      return e.what();
    }
    return hl::Dialogs().size() > shown ? hl::Dialogs().back().text : "";
  }
  // Writes the file once as it is now, so that there is an old file.
  std::vector<uint8_t> OldFile(const Writer& w) {
    EXPECT_EQ(MessageOf(w.write), "") << w.file;
    SystemMessage.Request = kRequestNone;
    std::vector<uint8_t> old = ReadFile(w.file);
    EXPECT_FALSE(old.empty()) << w.file;
    return old;
  }
  // What the next write will hold differs from the old file.
  // A flag no script of the world reads: a load runs the map's ready section
  // again, which takes the story's own flags as it finds them.
  static constexpr uint8_t kFreeFlag = 40;
  static void ChangeTheGame() {
    GameSystem.SetFlag(kFreeFlag, GameSystem.GetFlag(kFreeFlag) ? 0 : 1);
    GameSystem.Map.SetCell(kLayerFloor, 2, 2, int16_t(EditedFloor() == 33 ? 34 : 33));
    TPerson* p = GameSystem.Person(1);
    p->Warp(p->X == 10 ? 11 : 10, 7);
    edited_ = EditedFloor();
  }
};

TEST_F(FileWritersTest, AFailedWriteKeepsTheOldFileAndNamesIt) {
  struct {
    const char* what;
    Kind kind;
    int64_t fit;
  } faults[] = {
      {"a full disk at the first byte", Kind::DiskFull, 0},
      {"a full disk after 40 bytes", Kind::DiskFull, 40},
      {"a failed close", Kind::CloseFails, 0},
  };
  for (const Writer& w : Writers()) {
    const std::vector<uint8_t> old = OldFile(w);
    for (const auto& f : faults) {
      ChangeTheGame();
      plat::SetWriteFault({f.kind, w.file, f.fit});
      EXPECT_EQ(MessageOf(w.write), std::string(w.file) + ": Disk write error") << w.file << ", " << f.what;
      plat::SetWriteFault({});
      EXPECT_EQ(ReadFile(w.file), old) << w.file << ", " << f.what;
      EXPECT_TRUE(TemporariesOf(dir_ + w.file).empty()) << w.file << ", " << f.what;
      w.game_goes_on();
    }
    // With room on the disk again the same write goes through.
    EXPECT_EQ(MessageOf(w.write), "") << w.file;
    EXPECT_NE(ReadFile(w.file), old) << w.file;
    SystemMessage.Request = kRequestNone;
  }
}

// A kill just before the rename: the old file is whole, and the next start
// reads it, never the temporary the kill left, which the next write leaves
// alone (it makes its own) and the next start of the game removes (the
// editor's map's, with the editor on).
TEST_F(FileWritersTest, AKillBeforeTheRenameKeepsTheOldFile) {
  for (const Writer& w : Writers()) {
    const std::vector<uint8_t> old = OldFile(w);
    ChangeTheGame();
    EXPECT_EXIT(
        {
          plat::SetWriteFault({Kind::KilledBeforeRename, w.file, 0});
          w.write();
        },
        testing::KilledBySignal(SIGKILL), "")
        << w.file;
    EXPECT_EQ(ReadFile(w.file), old) << w.file;
    const std::vector<std::string> left = TemporariesOf(dir_ + w.file);
    EXPECT_EQ(left.size(), 1u) << w.file;
    EXPECT_EQ(MessageOf(w.write), "") << w.file;
    EXPECT_NE(ReadFile(w.file), old) << w.file;
    EXPECT_EQ(TemporariesOf(dir_ + w.file), left) << w.file;
    Options.EditorMode = 1;
    RemoveLeftTemporaries();
    Options.EditorMode = 0;
    EXPECT_TRUE(TemporariesOf(dir_ + w.file).empty()) << w.file;
    EXPECT_NE(ReadFile(w.file), old) << w.file;
    SystemMessage.Request = kRequestNone;
  }
  // The save's temporary is never loaded: only the save itself is.
  const std::vector<uint8_t> save = ReadFile("Toskmar.sav");
  WriteFile("Toskmar.sav.tmp", std::string(save.size(), '\x7f'));
  const int32_t flag = GameSystem.GetFlag(kFreeFlag);
  GameSystem.SetFlag(kFreeFlag, flag ? 0 : 1);
  LoadGame(1);
  EXPECT_EQ(GameSystem.GetFlag(kFreeFlag), flag);
}

}  // namespace
}  // namespace ost::test
