// Battle frames of the sample world, drawn as the game draws them and checked
// against the checksums in tests/battle/golden/battle_frames.txt: the grid
// while the heroes are placed, the acting hero's move range with its path and
// the tooltip of a hovered enemy, the side panel with planned stances and the
// key help, the action ring and the statistics window, the skill list over
// the units. The scene is built directly (fixed cells, statistics and frame
// counter), so the goldens follow the drawing code and the world's art, not
// the turn logic. Frames with text
// are kept per font (by a checksum of the text renderer's font tables): with
// a font that has none yet they are skipped, so that a new font does not fail
// here; the grid has no text and is always checked. After a change of the
// world's art, or for a new font, regenerate on purpose with
// OST_UPDATE_GOLDEN=1; OST_BATTLE_FRAMES=folder keeps the pictures as BMPs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "golden_frame.h"
#include "app/game.h"
#include "battle/rules/grid.h"
#include "battle/draw/images.h"
#include "battle/input/input.h"
#include "battle/draw/render.h"
#include "battle/rules/state.h"
#include "battle/actions/skills.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "shell/basic.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"
#include "shell/pixel_layer.h"
#include "shell/present.h"
#include "text/cp949.h"
#include "shell/graphic_box.h"
#include "text/hangul.h"
#include "text/win_han.h"

namespace ost {
namespace {

namespace fs = std::filesystem;
namespace hl = plat::headless;

uint32_t Fnv1a(const std::vector<uint16_t>& pixels) {
  uint32_t h = 2166136261u;
  for (uint16_t p : pixels) {
    h = (h ^ (p & 0xFF)) * 16777619u;
    h = (h ^ (p >> 8)) * 16777619u;
  }
  return h;
}

size_t Differing(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
  size_t n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

class BattleFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = std::string(OST_WORLD_DIR) + "/";
    if (!fs::exists(world_ + "zelboys1.dat") || !fs::exists(world_ + "Vuza0.BMP"))
      GTEST_SKIP() << "the sample world is not built";
    hl::Reset();
    plat::SetRoots(world_, world_);
    Basic = TBasic();
    InitGame();
    Basic.FormCreate();
    Basic.FormShow();
    ASSERT_TRUE(Basic.DisplayReady);
    // The prepared battle ground, as the field's preset battles load it.
    Basic.ReloadBitmap(Basic.PictureB(), Basic.MakeBitmapName("Vuza", 0));
    KeyRing.Init();
    BattleState = TBattleState{};
    CurrentActor = 0;
    BattleKeyHelp = false;
    LoadBattleImages();
    BattleMap = std::make_unique<TBattleMap>();
    BattleMap->InitFromBytes(nullptr, 0);
    plat::RandSeed(7);
    struct TPlace {
      int number, kind, x, y, facing;
    };
    for (const TPlace& p : {TPlace{1, 0, 6, 5, kFacingMinusX}, TPlace{2, 1, 7, 8, kFacingMinusX},
                            TPlace{3, 5, 8, 4, kFacingMinusX}, TPlace{6, 9, 3, 3, kFacingPlusX},
                            TPlace{7, 12, 2, 6, kFacingPlusX}, TPlace{8, 11, 4, 7, kFacingPlusY},
                            TPlace{9, 14, 1, 4, kFacingPlusX}}) {
      LoadKindImages(uint8_t(p.kind));
      TBattleUnit* u = CreateBattleUnit(p.number, p.x, p.y, p.facing, BaseImages[p.kind]);
      ASSERT_NE(u, nullptr);
      u->Mode = kModeIdle;
      u->Agility = 40;
      u->Wait = 4 * p.number;
      u->HP = u->MaxHP = 100 + 10 * p.number;
    }
    BattleUnits[8]->Wait = 60;  // beyond its agility: "not ready"
  }
  void TearDown() override {
    if (world_.empty() || !Basic.DisplayReady) return;
    FreeBattleObjects();
    BattleState = TBattleState{};
    CurrentActor = 0;
    BattleKeyHelp = false;
    MousePresent = 0;
    Basic.FormDestroy();
    hl::Reset();
  }

  static void PointerAt(int x, int y) {
    MousePresent = 1;
    hl::SetFocus(true);
    hl::PushMouseMove(x, y);
    plat::PollInput();
  }
  // The hero on (6, 5) takes its turn, choosing a move.
  static TBattleUnit& HeroActs() {
    CurrentActor = 1;
    TBattleUnit& h = *BattleUnits[1];
    h.BeginTurn();
    h.AP = 20;
    h.MovementLeft = 4;
    h.MoveAllowance = 4;
    return h;
  }
  static void FrameStart() {
    BattleState.BattleFrames = 0;
    BattleState.CursorBlink = 0;
  }
  // The checksum of the font tables the text is drawn with.
  static std::string FontTag() {
    uint32_t h = 2166136261u;
    auto add = [&h](const uint8_t* p, size_t n) {
      for (size_t i = 0; p && i < n; ++i) h = (h ^ p[i]) * 16777619u;
    };
    if (Hangul) {
      add(Hangul->AsciiFont, 96 * 16);
      add(Hangul->HangulFont, 345 * 32);
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", unsigned(h));
    return buf;
  }
  // The frame presented last, kept as name.bmp with OST_BATTLE_FRAMES; a
  // frame with text is named for the font.
  void Keep(const std::string& name, bool text = true) {
    const std::string key = text ? name + "@" + FontTag() : name;
    frames_[key] = Fnv1a(hl::PresentedFrame());
    pictures_[key] = hl::PresentedFrame();
    if (const char* keep = std::getenv("OST_BATTLE_FRAMES"))
      hl::SaveFrame((fs::path(keep) / (name + ".bmp")).string());
  }
  void CheckGoldens() {
    const fs::path golden = fs::path(OST_SOURCE_DIR) / "tests/battle/golden/battle_frames.txt";
    if (std::getenv("OST_UPDATE_GOLDEN")) {
      std::map<std::string, uint32_t> all;
      {
        std::ifstream in(golden);
        for (std::string name, hex; in >> name >> hex;) all[name] = uint32_t(std::stoul(hex, nullptr, 16));
      }
      for (const auto& [name, sum] : frames_) all[name] = sum;
      std::ofstream out(golden);
      for (const auto& [name, sum] : all) out << name << " " << std::hex << sum << "\n";
      GTEST_SKIP() << "golden checksums rewritten: " << golden;
    }
    std::ifstream in(golden);
    ASSERT_TRUE(in) << golden;
    std::map<std::string, uint32_t> expected;
    for (std::string name, hex; in >> name >> hex;) expected[name] = uint32_t(std::stoul(hex, nullptr, 16));
    int unknown = 0;
    for (const auto& [name, sum] : frames_) {
      if (!expected.count(name) && name.find('@') != std::string::npos) {
        ++unknown;  // a font without goldens yet
        continue;
      }
      const std::string why = test::GoldenFrame(golden, name, pictures_[name], 640, 480, expected[name] == sum);
      EXPECT_EQ(expected[name], sum) << why;
    }
    if (unknown > 0)
      GTEST_SKIP() << unknown << " frames with text have no goldens for font " << FontTag()
                   << " (regenerate with OST_UPDATE_GOLDEN=1)";
  }

  std::string world_;
  std::map<std::string, uint32_t> frames_;
  std::map<std::string, std::vector<uint16_t>> pictures_;
};

TEST_F(BattleFrames, GridRangeAndSidePanel) {
  // The grid while the heroes are placed: their start cells lit, the cursor
  // cell glowing, no actor and so no panel.
  for (int i = 1; i <= 3; ++i)
    BattleMap->SetCell(kBattleLayerMoveRange, kHeroStartCells[i][0], kHeroStartCells[i][1], 1);
  BattleState.CursorX = 7;
  BattleState.CursorY = 8;
  FrameStart();
  RenderFrame(0, 0, 1);
  Keep("grid", false);
  const std::vector<uint16_t> grid = hl::PresentedFrame();
  ASSERT_EQ(grid.size(), size_t(640 * 480));
  int lit = 0;
  for (uint16_t p : grid) lit += p != 0;
  EXPECT_GT(lit, 640 * 480 / 2) << "the ground and the backdrop are drawn";

  // The hero's move range, the walk target two cells left with its path and
  // cost, and the tooltip of the enemy under the pointer.
  BattleMap->ClearRange();
  TBattleUnit& hero = HeroActs();
  hero.KeyTargetDX = -2;
  hero.KeyTargetDY = 1;
  RenderFrame(1, 1, 0);  // the camera on the hero
  const TBattleUnit& enemy = *BattleUnits[6];
  PointerAt(enemy.ScreenLeft() + 20 - ViewX, enemy.ScreenTop() + 20 - ViewY);
  FrameStart();
  RenderFrame(1, 1, 1);
  Keep("range");
  EXPECT_EQ(hero.TargetDX, -2);
  EXPECT_EQ(hero.TargetDY, 1);
  EXPECT_EQ(BattleMap->GetCell(kBattleLayerMoveRange, 4, 6), kMoveRangeTarget);

  // The side panel of a hero in its action menu with two stances planned
  // and the key help on.
  hero.Mode = kModeActionMenu;
  hero.StanceCount = 0;
  hero.PushStance(kStanceCheck);
  hero.PushStance(kStanceDefend);
  BattleKeyHelp = true;
  PointerAt(600, 60);
  FrameStart();
  RenderFrame(1, 1, 1);
  Keep("panel");
  CheckGoldens();
}

TEST_F(BattleFrames, ActionRingAndStatsWindow) {
  TBattleUnit& hero = HeroActs();
  hero.Mode = kModeActionMenu;
  RenderFrame(0, 1, 0);
  // The action ring at offset 2 (the skill list on top), one pass and Enter.
  FrameStart();
  KeyRing.PutKey(13);
  EXPECT_EQ(RingMenu(hero, 6, 6, 2, 2), 2);
  Keep("ring");
  // The statistics window of an enemy as the right-click view shows it: the
  // camera on that unit, its window beside it.
  CurrentActor = 7;
  FrameStart();
  RenderFrame(1, 0, 0);
  BattleUnits[7]->DrawStatsWindow();
  FlipScreen();
  Keep("stats");
  CurrentActor = 1;
  CheckGoldens();
}

// The hero's skill list and its action ring over the units around it: what
// each loop draws comes over everything of the battle frame. The list's frame
// is the battle frame of that pass with the box drawn over it; the ring's
// entries show the same pixels whether units stand under them or not.
TEST_F(BattleFrames, SkillListAndRingOverTheUnits) {
  MousePresent = 0;  // no pointer drawn after the overlays
  TBattleUnit& hero = HeroActs();
  hero.Mode = kModeActionMenu;
  RenderFrame(0, 1, 0);  // the camera on the hero
  auto frame = [](uint8_t pointer, uint8_t ap) {
    FrameStart();
    RenderFrame(pointer, ap, 1);
    return hl::PresentedFrame();
  };
  auto others = [](bool gone) {
    for (int i = 2; i <= kMaxBattleUnits; ++i)
      if (BattleUnits[i]) BattleUnits[i]->Dead = gone;
  };

  // The skill list as the action ring opens it, one pass and Enter.
  TGraphicBox box;
  auto rgb = [](TColor r, TColor g, TColor b) { return r | g << 8 | b << 16; };
  const int32_t count = SkillCount(hero.Kind);
  box.Init(uint8_t(ScreenWidth / 16 - 10), 23, 12, rgb(255, 255, 192), rgb(40, 0, 96), rgb(136, 124, 96),
           uint8_t(count), 0, 0);
  for (int32_t i = 1; i <= count; ++i) box.SetItem(uint8_t(i), Cp949FromUtf8(SkillName(hero.Kind, i)));
  FrameStart();
  KeyRing.PutKey(13);
  EXPECT_EQ(RunGraphicBox(box, 2), 2);
  Keep("list");
  const std::vector<uint16_t> list = hl::PresentedFrame();
  FrameStart();
  RenderFrame(0, 0, 0);
  Basic.LockBackBuffer();
  box.Draw();
  FlipScreen();
  EXPECT_EQ(Differing(list, hl::PresentedFrame()), 0u) << "something of the battle comes over the list";
  const std::vector<uint16_t> under = frame(0, 0);
  others(true);
  const std::vector<uint16_t> alone = frame(0, 0);
  others(false);
  size_t units_under = 0;  // pixels of other units inside the box
  for (int y = 16 * 12; y < 16 * (12 + count + 1) + 16; ++y)
    for (int x = 8 * box.Left; x < 8 * box.Right + 8; ++x)
      units_under += under[size_t(y) * 640 + x] != alone[size_t(y) * 640 + x];
  EXPECT_GT(units_under, 300u);

  // The action ring (skill list on top), with and without the other units:
  // where its entries are drawn, the same pixels.
  auto ring = [&hero] {
    FrameStart();
    KeyRing.PutKey(13);
    EXPECT_EQ(RingMenu(hero, 6, 6, 2, 2), 2);
    return hl::PresentedFrame();
  };
  const std::vector<uint16_t> with = ring(), base = frame(1, 1);
  others(true);
  const std::vector<uint16_t> without = ring(), base_alone = frame(1, 1);
  others(false);
  size_t entries = 0, over_units = 0, changed = 0;
  for (size_t i = 0; i < with.size(); ++i) {
    if (without[i] == base_alone[i]) continue;  // no entry drawn here
    ++entries;
    over_units += base[i] != base_alone[i];
    changed += with[i] != without[i];
  }
  EXPECT_GT(entries, 3000u);
  EXPECT_GT(over_units, 100u);
  EXPECT_EQ(changed, 0u) << "units come over the ring";
  CheckGoldens();
}

}  // namespace
}  // namespace ost
