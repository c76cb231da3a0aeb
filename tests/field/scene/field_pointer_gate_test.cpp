// The field pointer's highlight of the cell under it: only on a cell the
// picture shows (on the map; in a room, the room's cells), and not under a
// pointer left lying while the view followed the hero, until it moves.
#include <gtest/gtest.h>

#include <functional>

#include "field/input/mouse.h"
#include "field/talk/system_menu.h"
#include "field/talk/talk_window.h"
#include "field/people/person.h"
#include "field/scene/field_mouse.h"
#include "field/world/game_system.h"
#include "field/world/tile_table.h"
#include "talk_fixture.h"

namespace ost::test {
namespace {

constexpr uint16_t kHighlightColour = 0x07E0;

class FieldPointerGate : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The highlight's piece of the pointer sheet in a colour of its own.
    Fill(3, {36, 391, 100, 414}, kHighlightColour);
    MakeMap(20, 20);
    hero_ = AddPerson(1, 10, 10);
    Step(10, 10);
    GameSystem.AutoWalk = 0;
  }
  // The hero on (x, y) and the view on it, as the field's picture puts it
  // (the hero at the middle of the screen, 31 cells of view around it).
  void Step(int x, int y) {
    hero_->Warp(x, y);
    GameSystem.ViewOrigin = TPoint{x + 5, y + 15 - 31};
  }
  // The cell under a point of the screen.
  static TPoint CellAt(TPoint p) { return GameSystem.Map.ScreenToCell(p); }
  // The pixels of the highlight after a pass of the mouse with the pointer at p.
  static int Highlighted(TPoint p) {
    GameSystem.SetMousePos(p);
    return HighlightedHere();
  }
  // The same with the pointer where it lies.
  static int HighlightedHere() {
    ClearScreen();
    RunFieldMouse();
    Basic.UnlockBackBuffer();
    int n = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) n += Basic.BackBuffer->Row(y)[x] == kHighlightColour;
    return n;
  }
  TPerson* hero_ = nullptr;
};

TEST_F(FieldPointerGate, OnlyCellsThePictureShows) {
  const TPoint near{360, 250};
  ASSERT_TRUE(GameSystem.Map.OnMap(CellAt(near).X, CellAt(near).Y));
  EXPECT_GT(Highlighted(near), 100);
  // Off the map, beyond its top left corner.
  Step(1, 1);
  Highlighted(TPoint{330, 250});  // the view has moved with the warp: the pointer moves on
  EXPECT_GT(Highlighted(near), 100);
  const TPoint off{40, 60};
  ASSERT_FALSE(GameSystem.Map.OnMap(CellAt(off).X, CellAt(off).Y));
  EXPECT_EQ(Highlighted(off), 0);
  // In a room: its cells, not the town's around it.
  for (int y = 9; y <= 11; ++y)
    for (int x = 9; x <= 11; ++x) Cell(x, y).Floor = kFirstIndoorFloor;
  Step(10, 10);
  Highlighted(TPoint{330, 250});
  EXPECT_GT(Highlighted(near), 100);
  const TPoint outside{470, 250};
  ASSERT_EQ(GameSystem.Map.GetCell(kLayerFloor, CellAt(outside).X, CellAt(outside).Y), 1);
  EXPECT_EQ(Highlighted(outside), 0);
}

TEST_F(FieldPointerGate, APointerLeftLyingWhileTheViewFollowsShowsNothingUntilItMoves) {
  const TPoint p{360, 250};
  EXPECT_GT(Highlighted(p), 100);
  Step(11, 10);  // the hero steps on, the view with it
  EXPECT_EQ(Highlighted(p), 0);
  EXPECT_EQ(Highlighted(p), 0);
  EXPECT_GT(Highlighted(TPoint{p.X + 1, p.Y}), 100);  // moved: it shows again
  EXPECT_GT(Highlighted(TPoint{p.X + 1, p.Y}), 100);
}

// The pointer the game puts (on a talk's choice; on the menu's row and back
// where it stood when the menu closes; on the title's menu item before the
// field starts) highlights no cell once the talk or the menu is over, until
// the player moves it.
TEST_F(FieldPointerGate, APointerTheGamePutShowsNothingUntilItMoves) {
  MakeMap(60, 60);
  hero_ = AddPerson(1, 30, 30);
  Step(30, 30);
  struct Case {
    const char* who;
    std::function<void()> put;
  } cases[] = {
      {"a talk's choice",
       [] {
         TalkData.Reset();
         for (int v = 1; v <= 3; ++v) TalkData.AddChoice(v, "choice");
         DrawTalkWindow();
         TalkData.Mode = 0;
       }},
      {"the menu's row",
       [] {
         PopupBackdrop = [] { Basic.LastKey = 27; };
         PopupMenu(SystemMenuItems(), 2);
       }},
      {"the title's menu item",
       [] {
         plat::SetCursorPos(334, 333);
         StartPointerGate();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    hl::PushMouseMove(200, 300);  // the player's pointer shows its cell
    plat::PollInput();
    EXPECT_GT(HighlightedHere(), 100);
    c.put();
    TPoint at;
    GameSystem.GetMousePos(at);
    EXPECT_EQ(HighlightedHere(), 0);
    EXPECT_EQ(HighlightedHere(), 0);
    hl::PushMouseMove(at.X + 1, at.Y);
    plat::PollInput();
    EXPECT_GT(HighlightedHere(), 100);
  }
}

}  // namespace
}  // namespace ost::test
