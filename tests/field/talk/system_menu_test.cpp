// The popup menu's keys, clicks and mouse rows, and the system menu's items.
#include "field/talk/system_menu.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "field/save/save_game.h"
#include "field/talk/float_message.h"
#include "text/cp949.h"
#include "field_fixture.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "shell/basic.h"
#include "shell/pixel_layer.h"

namespace ost {
namespace {

namespace hl = plat::headless;
namespace fs = std::filesystem;

class PopupMenuTest : public test::FieldTest {
 protected:
  void SetUp() override {
    test::FieldTest::SetUp();
    hl::Reset();
    hl::SetFocus(true);
    VeShSubInitialization();
    Basic.LastKey = 0;
    passes_ = 0;
    // Each pass of the menu pumps once; the script acts on a pass number.
    PopupBackdrop = [this] {
      ++passes_;
      if (script_) script_(passes_);
      if (passes_ > 1000) Basic.LastKey = 27;  // never hang
    };
  }
  void TearDown() override {
    PopupBackdrop = nullptr;
    hl::Reset();
    test::FieldTest::TearDown();
  }
  // A folder of its own for the save, and a small map with the player.
  fs::path SaveFolder() {
    char tmpl[] = "/tmp/system_menu_XXXXXX";
    EXPECT_NE(mkdtemp(tmpl), nullptr);
    plat::SetRoots(tmpl, tmpl);
    test::MakeMap(GameSystem.Map, 10, 10);
    AddPerson(1, 2, 2);
    return tmpl;
  }
  // Opens the system menu and picks item by Down keys and Enter.
  void Choose(int item) {
    script_ = [item](int pass) {
      if (pass == 1)
        for (int i = 1; i < item; ++i) hl::PushKey(40, uint64_t(2 * i));
      if (pass == 30) Basic.LastKey = 13;
    };
    passes_ = 0;
    SystemMenu();
  }
  int passes_ = 0;
  std::function<void(int)> script_;
};

std::vector<std::string> Items(int n) {
  std::vector<std::string> v;
  for (int i = 1; i <= n; ++i) v.push_back("item " + std::to_string(i));
  return v;
}

TEST_F(PopupMenuTest, KeysPickAndCancel) {
  struct Case {
    const char* name;
    int downs, ups, last_key, expect;
  } cases[] = {
      {"enter on the first", 0, 0, 13, 1}, {"two downs", 2, 0, 13, 3}, {"down past the end", 9, 0, 13, 4},
      {"up past the start", 1, 3, 13, 1}, {"left click picks", 1, 0, 1, 2}, {"esc cancels", 2, 0, 27, 0},
      {"right click cancels", 2, 0, 2, 0},
  };
  // On a desktop the pointer the menu puts reaches the system a few looks
  // later; the menu must not follow the stale pointer back meanwhile.
  for (uint64_t lag : {0, 1, 3}) {
    hl::SetWarpReportLag(lag);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", warps reported " + std::to_string(lag) + " polls late");
      passes_ = 0;
      script_ = [&](int pass) {
        if (pass == 1) {
          for (int i = 0; i < c.downs; ++i) hl::PushKey(40, uint64_t(2 * i));
          for (int i = 0; i < c.ups; ++i) hl::PushKey(38, uint64_t(2 * (c.downs + i)));
        }
        if (pass == 40) Basic.LastKey = c.last_key;
      };
      EXPECT_EQ(PopupMenu(Items(4), 2), c.expect);
    }
  }
}

// The system menu's box: 22 cells wide at column 29, top row 11; item s's
// text stands from y 192 + 20 (s - 1), its row (which takes the pointer)
// from 2 above it for 20.
int ItemRow(int s) { return 16 * 12 + 20 * (s - 1); }

TEST_F(PopupMenuTest, PointerOnAnItemsTextRowTakesIt) {
  // The menu puts the pointer for item s in the middle of its text row, and
  // a click on the top, middle or bottom pixel row of an item's text takes it.
  for (int s = 1; s <= 5; ++s) {
    for (int off : {0, 7, 15}) {
      SCOPED_TRACE("item " + std::to_string(s) + ", pixel row " + std::to_string(off));
      passes_ = 0;
      int put = 0, seen = 0, x_seen = 0;
      script_ = [&](int pass) {
        if (pass == 1)
          for (int i = 1; i < s; ++i) hl::PushKey(40, uint64_t(2 * i));
        if (pass == 20) plat::GetCursorPos(&x_seen, &put);
        if (pass == 21) hl::PushMouseMove(300, ItemRow(s) + off);
        if (pass == 25) {
          plat::GetCursorPos(&x_seen, &seen);
          Basic.LastKey = 1;
        }
      };
      EXPECT_EQ(PopupMenu(SystemMenuItems(), 2), s);
      EXPECT_EQ(put, ItemRow(s) + 8);
      EXPECT_EQ(seen, ItemRow(s) + off);  // the mouse's row is kept, its x pinned
      EXPECT_EQ(x_seen, 29 * 8);
    }
  }
}

TEST_F(PopupMenuTest, MouseAboveAndBelowClamps) {
  // Above item 1 (the box's top row included) keeps item 1 and pulls the
  // pointer back onto its row; below the last item selects the last.
  const std::vector<std::string>& items = SystemMenuItems();
  int y_seen = 0;
  for (auto [y, expect, pulled] : {std::tuple{20, 1, ItemRow(1) + 8}, {ItemRow(1) - 3, 1, ItemRow(1) + 8},
                                   {470, 5, ItemRow(5) + 8}}) {
    passes_ = 0;
    script_ = [&, y = y](int pass) {
      if (pass == 2) plat::SetCursorPos(300, y);
      if (pass == 5) {
        int x = 0;
        plat::GetCursorPos(&x, &y_seen);
        EXPECT_EQ(x, 29 * 8);  // pinned to the menu's left column
        Basic.LastKey = 13;
      }
    };
    EXPECT_EQ(PopupMenu(items, 2), expect);
    EXPECT_EQ(y_seen, pulled);
  }
}

TEST_F(PopupMenuTest, PlayersMouseCountsAndLateReportsOfTheMenusWarpsDoNot) {
  // The player moves onto item 4 while the menu's own warps are still on
  // their way; then a key moves on from there, and the mouse again.
  hl::SetWarpReportLag(4);
  const int item4 = ItemRow(4) + 13;
  passes_ = 0;
  std::vector<int> seen;
  script_ = [&](int pass) {
    if (pass == 2) hl::PushMouseMove(250, item4);
    if (pass == 10) hl::PushKey(38);
    if (pass == 20) hl::PushMouseMove(260, ItemRow(5) + 2);
    if (pass == 9 || pass == 19 || pass == 29) {
      int x = 0, y = 0;
      plat::GetCursorPos(&x, &y);
      seen.push_back(y);
    }
    if (pass == 30) Basic.LastKey = 13;
  };
  EXPECT_EQ(PopupMenu(SystemMenuItems(), 2), 5);
  EXPECT_EQ(seen, (std::vector<int>{item4, ItemRow(3) + 8, ItemRow(5) + 2}));
}

TEST_F(PopupMenuTest, RefusedMenusAndClosingGame) {
  script_ = [](int) { Basic.LastKey = 13; };
  EXPECT_EQ(PopupMenu({}, 2), 0);
  EXPECT_EQ(PopupMenu(Items(21), 2), 0);
  EXPECT_EQ(PopupMenu(Items(20), 2), 1);
  EXPECT_EQ(PopupMenu(Items(1), 2), 1);
  script_ = [](int pass) {
    if (pass == 3) plat::Terminate();
  };
  EXPECT_EQ(PopupMenu(Items(3), 2), 0);
  EXPECT_LT(passes_, 10);
}

TEST_F(PopupMenuTest, SystemMenuItems) {
  const fs::path dir = SaveFolder();
  auto choose = [this](int item) { Choose(item); };
  EXPECT_EQ(SystemMenuItems().size(), 5u);
  EXPECT_EQ(SystemMenuItems()[4].size(), 12u);
  choose(1);
  choose(2);
  EXPECT_FALSE(fs::exists(dir / kSaveFileName));
  EXPECT_FALSE(plat::Terminated());
  GameSystem.SetFlag(11, 1);
  auto saved_shown = [] {
    int n = 0;
    for (const auto& m : GameSystem.Messages) {
      const auto* f = dynamic_cast<const TFloatMessage*>(m.get());
      n += f && f->Text == SavedMessage();
    }
    return n;
  };
  EXPECT_EQ(saved_shown(), 0);
  choose(4);
  EXPECT_EQ(fs::file_size(dir / kSaveFileName), 28590u);
  EXPECT_EQ(saved_shown(), 1) << "a save that went through says so";
  EXPECT_EQ(SavedMessage(), Cp949FromUtf8("저장했습니다."));
  GameSystem.SetFlag(11, 0);
  choose(3);
  EXPECT_TRUE(GameSystem.GetFlag(11));
  choose(5);
  EXPECT_TRUE(plat::Terminated());
  fs::remove_all(dir);
}

// A save that cannot be loaded (or written) is shown from inside the menu;
// the menu's caller goes on, with nothing of the game changed.
TEST_F(PopupMenuTest, RefusedLoadAndSaveChangeNothing) {
  const fs::path dir = SaveFolder();
  GameSystem.ViewOrigin = TPoint{3, -2};
  GameSystem.SetFlag(11, 1);
  auto choose = [this](int item) { Choose(item); };
  const std::vector<uint8_t> before = SerializeSave(CaptureSave());
  std::vector<uint8_t> cut = before;
  cut.resize(cut.size() - 1);
  std::ofstream(dir / kSaveFileName, std::ios::binary).write(reinterpret_cast<const char*>(cut.data()),
                                                           std::streamsize(cut.size()));
  EXPECT_NO_THROW(choose(3));
  ASSERT_EQ(hl::Dialogs().size(), 1u);
  EXPECT_EQ(hl::Dialogs()[0].text, "Toskmar.sav: the file holds 28589 bytes, not 28590");
  EXPECT_EQ(SerializeSave(CaptureSave()), before);

  fs::remove(dir / kSaveFileName);
  fs::create_directory(dir / kSaveFileName);  // no file can be written under its name
  for (auto& m : GameSystem.Messages) m.reset();
  EXPECT_NO_THROW(choose(4));
  ASSERT_EQ(hl::Dialogs().size(), 2u);
  EXPECT_EQ(hl::Dialogs()[1].text, "Toskmar.sav: Disk write error");
  for (const auto& m : GameSystem.Messages) EXPECT_EQ(m, nullptr) << "a failed save says it saved";
  EXPECT_FALSE(plat::Terminated());
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ost
