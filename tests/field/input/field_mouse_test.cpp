// Click-to-walk on the window around the controlled person, and the map
// editor's keys and buttons.
#include "field/scene/field_mouse.h"
#include "field/editor/map_editor.h"
#include "field/draw/mouse_draw.h"
#include "field/input/mouse.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "field/world/game_system.h"
#include "field/people/person.h"
#include "field_fixture.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "shell/basic.h"
#include "shell/options.h"
#include "shell/pixel_layer.h"

namespace ost {
namespace {

namespace hl = plat::headless;

class FieldMouseTest : public test::FieldTest {
 protected:
  void SetUp() override {
    test::FieldTest::SetUp();
    hl::Reset();
    hl::SetFocus(true);
    VeShSubInitialization();
    test::MakeMap(GameSystem.Map, 60, 60);
    hero_ = AddPerson(1, 30, 30);
    GameSystem.AutoWalk = 0;
    GameSystem.TalkActive = 0;
  }
  void TearDown() override {
    hl::Reset();
    Basic.LastKey = 0;
    test::FieldTest::TearDown();
  }
  static TPoint Middle(TPoint c) {
    const TPoint q = GameSystem.Map.CellToScreen(c);
    return TPoint{q.X + 32, q.Y + 12};
  }
  bool Click(TPoint c) { return ClickToWalk(c, Middle(c), GameSystem.Map.CellToScreen(c)); }
  TPerson* hero_ = nullptr;
};

TEST_F(FieldMouseTest, ClickToWalkStartsOnlyOnReachableCellsInTheWindow) {
  EXPECT_FALSE(Click(TPoint{30, 30}));  // the person's own cell
  EXPECT_FALSE(Click(TPoint{46, 30}));  // 16 cells away: outside the window
  EXPECT_FALSE(Click(TPoint{30, 14}));
  EXPECT_EQ(GameSystem.AutoWalk, 0);
  EXPECT_TRUE(hero_->Path.empty());

  ASSERT_TRUE(Click(TPoint{40, 30}));  // 10 cells away, on open ground
  EXPECT_EQ(hero_->Path.size(), 10u);
  EXPECT_EQ(hero_->ManualControl, 0);
  EXPECT_EQ(GameSystem.AutoWalk, 1);
  EXPECT_EQ(GameSystem.WalkTarget, (TPoint{40, 30}));
  EXPECT_EQ(GameSystem.PointerOffset, (TPoint{32, 12}));
}

TEST_F(FieldMouseTest, WalledInCellStartsNoWalk) {
  TMap& map = GameSystem.Map;
  for (int y = 33; y <= 37; ++y)
    for (int x = 33; x <= 37; ++x)
      if (x == 33 || x == 37 || y == 33 || y == 37) map.SetCell(kLayerLevel, x, y, 10);
  ASSERT_FALSE(map.CanPersonEnter(30, 30, 33, 35));
  EXPECT_FALSE(Click(TPoint{35, 35}));
  EXPECT_EQ(GameSystem.AutoWalk, 0);
  EXPECT_TRUE(Click(TPoint{38, 35}));
}

TEST_F(FieldMouseTest, FieldMouseWalksOnALeftClickOnScreenOnly) {
  GameSystem.ViewOrigin = TPoint{34, 14};  // the hero near the middle of the screen
  const TPoint c{34, 31};
  const TPoint p = Middle(c);
  ASSERT_TRUE(p.X > 0 && p.X < ScreenWidth && p.Y > 0 && p.Y < ScreenHeight);
  ASSERT_EQ(GameSystem.Map.ScreenToCell(p), c);
  plat::SetCursorPos(p.X, p.Y);
  GameSystem.TalkActive = 1;  // no walk during a talk
  Basic.LastKey = 1;
  FieldMouse();
  EXPECT_EQ(GameSystem.AutoWalk, 0);
  GameSystem.TalkActive = 0;
  Basic.LastKey = 13;  // not a click
  FieldMouse();
  EXPECT_EQ(GameSystem.AutoWalk, 0);
  Basic.LastKey = 1;
  FieldMouse();
  EXPECT_EQ(GameSystem.AutoWalk, 1);
  EXPECT_EQ(hero_->Path.size(), 5u);
  // While it walks, the pointer is held on the clicked spot.
  plat::SetCursorPos(5, 5);
  Basic.LastKey = 0;
  FieldMouse();
  int x = 0, y = 0;
  plat::GetCursorPos(&x, &y);
  EXPECT_EQ((TPoint{x, y}), p);
}

TEST_F(FieldMouseTest, AfterAWalkAClickGoesFromWhereTheWalkLeftThePointer) {
  // The system reports the pointer's moves three polls late, and the
  // player's mouse rested on another cell before the walk began.
  GameSystem.ViewOrigin = TPoint{34, 14};
  const TPoint c{34, 31}, other{32, 29};
  hl::SetWarpReportLag(3);
  hl::PushMouseMove(Middle(other).X, Middle(other).Y);
  plat::PollInput();
  GameSystem.AutoWalk = 1;  // a walk to c is under way: the pointer is held there
  GameSystem.WalkTarget = c;
  GameSystem.PointerOffset = TPoint{32, 12};
  Basic.LastKey = 0;
  FieldMouse();
  GameSystem.AutoWalk = 0;  // the walk is over; the next click comes at once
  Basic.LastKey = 1;
  FieldMouse();
  EXPECT_EQ(GameSystem.AutoWalk, 1);
  EXPECT_EQ(GameSystem.WalkTarget, c);
}

class MapEditorTest : public FieldMouseTest {
 protected:
  void SetUp() override {
    FieldMouseTest::SetUp();
    Options.EditorMode = 1;
    GameSystem.EditMode = 0;
    GameSystem.EditLayer = 0;
    GameSystem.PalettePage = 0;
    GameSystem.PaletteShown = 0;
    GameSystem.Brush = 1;
    GameSystem.BrushLevel = 0;
  }
  // One editor pass with vk held (and pressed) for its length.
  void With(std::initializer_list<int> keys, TPoint c, TPoint p = {100, 100}) {
    for (int vk : keys) hl::Push({hl::Event::Kind::KeyDown, vk});
    plat::PollInput();
    RunMapEditor(c, p, true);
    for (int vk : keys) hl::Push({hl::Event::Kind::KeyUp, vk});
    plat::PollInput();
  }
};

TEST_F(MapEditorTest, PaintPickClearAndDigits) {
  TMap& map = GameSystem.Map;
  GameSystem.Brush = 7;
  With({1}, TPoint{3, 4});  // left button held: paint the floor
  EXPECT_EQ(map.GetCell(kLayerFloor, 3, 4), 7);
  GameSystem.EditLayer = 1;
  With({1}, TPoint{3, 5});
  EXPECT_EQ(map.GetCell(kLayerObject, 3, 5), 7);
  With({192}, TPoint{3, 5});  // the grave accent clears
  EXPECT_EQ(map.GetCell(kLayerObject, 3, 5), 0);
  EXPECT_EQ(GameSystem.Brush, 0);
  GameSystem.EditLayer = 0;
  map.SetCell(kLayerLevel, 3, 4, 2);
  With({2}, TPoint{3, 4});  // right button: pick up
  EXPECT_EQ(GameSystem.Brush, 7);
  EXPECT_EQ(GameSystem.BrushLevel, 2);
  EXPECT_EQ(GameSystem.PalettePage, 7);
  With({'1'}, TPoint{6, 6});  // digit 1: the first entry of the palette page
  EXPECT_EQ(map.GetCell(kLayerFloor, 6, 6), 7);
  With({'0'}, TPoint{6, 7});  // digit 0: the tenth
  EXPECT_EQ(map.GetCell(kLayerFloor, 6, 7), 16);
  With({104}, TPoint{0, 0});  // keypad 8: ten pages on
  EXPECT_EQ(GameSystem.PalettePage, 17);
  GameSystem.PalettePage = 265;
  With({104}, TPoint{0, 0});
  EXPECT_EQ(GameSystem.PalettePage, 267);
  // The palette strip: column 2 picks PalettePage + 2.
  GameSystem.PaletteShown = 1;
  hl::Push({hl::Event::Kind::KeyDown, 1});
  plat::PollInput();
  RunMapEditor(TPoint{0, 0}, TPoint{130, 470}, false);
  EXPECT_EQ(GameSystem.Brush, 269);
}

TEST_F(MapEditorTest, ModesLayersLevelsAndEvents) {
  TMap& map = GameSystem.Map;
  Options.EditorTool = 2;
  With({46}, TPoint{0, 0});  // Delete: the next mode, the tool back to 0
  EXPECT_EQ(GameSystem.EditMode, 1);
  EXPECT_EQ(Options.EditorTool, 0);
  GameSystem.EditMode = 3;
  With({46}, TPoint{0, 0});
  EXPECT_EQ(GameSystem.EditMode, 0);
  With({112 + 3}, TPoint{0, 0});  // F4
  EXPECT_EQ(Options.EditorTool, 3);
  With({106}, TPoint{0, 0});
  With({106}, TPoint{0, 0});
  With({106}, TPoint{0, 0});
  EXPECT_EQ(GameSystem.EditLayer, 2);
  With({111}, TPoint{0, 0});
  EXPECT_EQ(GameSystem.EditLayer, 1);
  GameSystem.EditLayer = 0;

  Basic.LastKey = 107;  // keypad +: the cell's level, and the brush picks it up
  map.SetCell(kLayerFloor, 5, 5, 12);
  With({}, TPoint{5, 5});
  EXPECT_EQ(map.GetCell(kLayerLevel, 5, 5), 1);
  EXPECT_EQ(GameSystem.Brush, 12);
  EXPECT_EQ(GameSystem.BrushLevel, 1);
  GameSystem.EditMode = 2;  // a hill
  With({}, TPoint{20, 20});
  EXPECT_EQ(map.GetCell(kLayerLevel, 20, 20), 1);
  Basic.LastKey = 0;

  GameSystem.EditMode = 3;
  With({'2'}, TPoint{8, 8});
  EXPECT_EQ(map.GetCell(kLayerAttributes, 8, 8) & 3, 2);
  With({'5'}, TPoint{8, 8});
  EXPECT_EQ(map.GetCell(kLayerAttributes, 8, 8), 2 | 8);
  With({'5'}, TPoint{8, 8});
  EXPECT_EQ(map.GetCell(kLayerAttributes, 8, 8), 2);
  With({112 + 6}, TPoint{0, 0});  // F7 in mode 3
  EXPECT_EQ(Options.EditorTool, 10);
}

TEST_F(MapEditorTest, SelectionCopyAndPaste) {
  TMap& map = GameSystem.Map;
  map.SetCell(kLayerFloor, 12, 10, 33);
  GameSystem.EditMode = 1;
  With({1}, TPoint{12, 11});  // start at the bottom-right corner
  EXPECT_EQ(GameSystem.Selection.right, -1);
  With({2}, TPoint{10, 10});  // finish at the top-left: ordered
  const plat::Rect r = GameSystem.Selection;
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 10);
  EXPECT_EQ(r.right, 12);
  EXPECT_EQ(r.bottom, 11);
  EXPECT_NE(map.GetCell(kLayerAttributes, 10, 11) & 0x80, 0);  // the outline is marked
  With({113}, TPoint{0, 0});  // F2 copies
  EXPECT_EQ(map.ClipWidth, 3);
  GameSystem.Selection = plat::Rect{40, 50, 41, 51};
  With({114}, TPoint{0, 0});  // F3 pastes at the selection's top-left
  EXPECT_EQ(map.GetCell(kLayerFloor, 42, 50), 33);
  // A new selection clears the old marks.
  With({1}, TPoint{30, 30});
  EXPECT_EQ(map.GetCell(kLayerAttributes, 10, 11) & 0x80, 0);
  EXPECT_EQ(EditorCoordinateText(TPoint{3, 14}).substr(4), " <3,14>");
}

TEST_F(MapEditorTest, F8WritesTheMapWithTheMapWriter) {
  char tmpl[] = "/tmp/map_editor_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  plat::SetRoots(dir, dir);
  TMap& map = GameSystem.Map;
  map.FileName = "Edited.ZMp";
  GameSystem.Brush = 21;
  With({1}, TPoint{2, 2});
  With({119}, TPoint{0, 0});
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(plat::ReadWholeFile(dir + "/Edited.ZMp", &bytes));
  EXPECT_EQ(bytes, map.Serialize());
  TMap back;
  back.LoadFromBytes(bytes.data(), bytes.size());
  EXPECT_EQ(back.GetCell(kLayerFloor, 2, 2), 21);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ost
