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

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "golden_frame.h"
#include "chosen_rows.h"
#include "text_readability.h"
#include "battle/rules/damage.h"
#include "app/game.h"
#include "battle/rules/grid.h"
#include "battle/draw/images.h"
#include "battle/draw/look.h"
#include "battle/input/input.h"
#include "battle/draw/popups.h"
#include "battle/draw/render.h"
#include "battle/draw/unit_draw.h"
#include "battle/rules/state.h"
#include "battle/actions/skills.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "battle/draw/camera.h"
#include "battle/rules/showing.h"
#include "battle/rules/shown.h"
#include "battle/scene/scene.h"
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
#include "shown_fixture.h"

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
    RunShown(h.BeginTurn());
    h.AP = 20;
    h.MovementLeft = 4;
    h.MoveAllowance = 4;
    return h;
  }
  // Moves unit n to cell (x, y).
  static void MoveTo(int n, int x, int y) {
    TBattleUnit& u = *BattleUnits[n];
    BattleMap->SetCell(kBattleLayerOccupancy, u.X, u.Y, 0);
    u.X = x;
    u.Y = y;
    BattleMap->SetCell(kBattleLayerOccupancy, x, y, uint8_t(n));
  }
  static void FrameStart() {
    BattleLook.Frames = 0;
    BattleLook.CursorBlink = 0;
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
    BattleMap->SetCell(kBattleLayerMoveRange, HeroStartCells[i][0], HeroStartCells[i][1], 1);
  BattleCursor() = TPoint{7, 8};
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
  LookOf(hero).KeyTargetDX = -2;
  LookOf(hero).KeyTargetDY = 1;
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
  EXPECT_EQ(battle_test::RunShownFor(RingMenu(hero, 6, 6, 2, 2)), 2);
  Keep("ring");
  // The statistics window of an enemy as the right-click view shows it: the
  // camera on that unit, its window beside it.
  CurrentActor = 7;
  FrameStart();
  RenderFrame(1, 0, 0);
  DrawStatsWindow(*BattleUnits[7]);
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
  TGraphicBox box = SkillListBox(hero);
  FrameStart();
  KeyRing.PutKey(13);
  EXPECT_EQ(battle_test::RunShownFor(RunGraphicBox(box, 2)), 2);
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
  for (int y = 16 * 12; y <= box.FrameBottom(); ++y)
    for (int x = 8 * box.Left; x < 8 * box.Right + 8; ++x)
      units_under += under[size_t(y) * 640 + x] != alone[size_t(y) * 640 + x];
  EXPECT_GT(units_under, 300u);

  // The action ring (skill list on top), with and without the other units:
  // where its entries are drawn, the same pixels.
  auto ring = [&hero] {
    FrameStart();
    KeyRing.PutKey(13);
    EXPECT_EQ(battle_test::RunShownFor(RingMenu(hero, 6, 6, 2, 2)), 2);
    return hl::PresentedFrame();
  };
  // (The frames under it without the points label: the ring draws its own above it.)
  const std::vector<uint16_t> with = ring(), base = frame(1, 0);
  others(true);
  const std::vector<uint16_t> without = ring(), base_alone = frame(1, 0);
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

// The tooltip of a unit next to the acting hero lies over everything the
// frame and its chooser draw: the frame presented equals the same frame
// without the tooltip (the unit below 0 HP gets none) with the tooltip drawn
// over it, everywhere but under the pointer. Cases: the walk chooser with its
// path cost and the hero's points label, and the action ring around the hero.
TEST_F(BattleFrames, TheTooltipLiesOverEverythingElse) {
  TBattleUnit& hero = HeroActs();
  RenderFrame(0, 1, 0);  // the camera on the hero
  const TSprite* pointer = BattleSpriteOf(1082);
  ASSERT_NE(pointer, nullptr);
  struct TCase {
    const char* name;
    int unit, x, y;
    uint8_t mode;
    int32_t target_dx, target_dy;
  };
  const TCase cases[] = {
      {"walk, a unit up left", 7, 5, 5, kModeChoosingMove, -2, -1},
      {"walk, a unit up right", 7, 6, 4, kModeChoosingMove, -1, -2},
      {"walk, a unit two up", 6, 5, 4, kModeChoosingMove, -2, -1},
      {"ring, a unit up left", 7, 5, 5, kModeActionMenu, 0, 0},
      {"ring, a unit left", 8, 5, 6, kModeActionMenu, 0, 0},
      {"ring, a unit up right", 7, 6, 4, kModeActionMenu, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TBattleUnit& u = *BattleUnits[c.unit];
    const int ox = u.X, oy = u.Y;
    MoveTo(c.unit, c.x, c.y);
    hero.Mode = c.mode;
    LookOf(hero).KeyTargetDX = c.target_dx;
    LookOf(hero).KeyTargetDY = c.target_dy;
    const int px = u.ScreenLeft() + 20 - ViewX, py = u.ScreenTop() + 20 - ViewY;
    PointerAt(px, py);
    auto frame = [&](bool tooltip) {
      u.HP = tooltip ? 100 : -1;
      FrameStart();
      BattlePointer.Rest();  // the keys' walk target holds in both frames
      if (c.mode == kModeActionMenu) {
        KeyRing.PutKey(13);
        battle_test::RunShownFor(RingMenu(hero, 6, 6, 2, 2));
      } else {
        RenderFrame(1, 1, 1);
      }
      return hl::PresentedFrame();
    };
    frame(true);  // the pointer's move is taken by this first frame's poll
    const std::vector<uint16_t> with = frame(true), without = frame(false);
    u.HP = 100;
    Basic.LockBackBuffer();
    for (int y = 0; y < 480; ++y)
      std::copy_n(without.begin() + y * 640, 640, Basic.BackBuffer->Row(y));
    DrawUnitTooltip();
    Basic.UnlockBackBuffer();
    size_t covered = 0, tooltip = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const size_t i = size_t(y) * 640 + size_t(x);
        const uint16_t expected = Basic.BackBuffer->Row(y)[x];
        tooltip += expected != without[i];
        const bool under_pointer = x >= px && x < px + pointer->Width && y >= py && y < py + pointer->Height;
        if (!under_pointer && with[i] != expected) ++covered;
      }
    EXPECT_GT(tooltip, 5000u) << "a tooltip is drawn";
    EXPECT_EQ(covered, 0u) << "pixels of the tooltip covered";
    MoveTo(c.unit, ox, oy);
  }
}

// The clearing: the two bandits left stand on the board's top rows, where the
// side panel is drawn. The panel's picture goes under them: every pixel of
// their pictures shows as it does without the panel, but where the panel's
// lines are written.
TEST_F(BattleFrames, UnitsBehindThePanelShowOverIt) {
  for (int n : {2, 3, 6, 8, 9}) BattleUnits[n]->Dead = 1;
  LoadKindImages(13);
  ASSERT_NE(CreateBattleUnit(10, 1, 3, kFacingPlusX, BaseImages[13]), nullptr);
  BattleUnits[10]->Mode = kModeIdle;
  MoveTo(7, 1, 2);  // the other bandit
  MoveTo(1, 6, 6);
  TBattleUnit& hero = HeroActs();
  hero.Mode = kModeChoosingMove;
  LookOf(hero).KeyTargetDX = -1;
  RenderFrame(1, 1, 0);  // the camera on the hero
  PointerAt(600, 300);
  auto frame = [] {
    FrameStart();
    RenderFrame(1, 1, 1);
    return hl::PresentedFrame();
  };
  const std::vector<uint16_t> shown = frame();
  Keep("clearing");
  // The same frame without the panel's pictures, and without the bandits.
  std::unique_ptr<TBattleImage> panel = TakeBattleImage(1139);
  std::unique_ptr<TBattleImage> portrait = TakeBattleImage(1145);
  const std::vector<uint16_t> bare = frame();
  for (int n : {7, 10}) BattleUnits[n]->Dead = 1;
  const std::vector<uint16_t> empty = frame();
  for (int n : {7, 10}) BattleUnits[n]->Dead = 0;
  // The panel's lines alone.
  Basic.LockBackBuffer();
  for (int y = 0; y < 480; ++y) std::fill_n(Basic.BackBuffer->Row(y), 640, uint16_t(0));
  DrawStatusPanel(hero);
  Basic.UnlockBackBuffer();
  std::vector<bool> lines(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) lines[size_t(y) * 640 + size_t(x)] = Basic.BackBuffer->Row(y)[x] != 0;
  SetBattleImage(1139, std::move(panel));
  SetBattleImage(1145, std::move(portrait));
  const TBattleImage& p = *BattleImages[1139];
  const int32_t l = hero.AnchorX() - 300 - ViewX, t = hero.AnchorY() - 240 - ViewY;
  size_t behind = 0, hidden = 0;
  for (int y = t; y < t + p.Height(); ++y)
    for (int x = l; x < l + p.Width(); ++x) {
      const size_t i = size_t(y) * 640 + size_t(x);
      if (bare[i] == empty[i] || lines[i]) continue;  // no bandit here, or a line of the panel
      ++behind;
      hidden += shown[i] != bare[i];
    }
  EXPECT_GT(behind, 500u) << "the bandits stand behind the panel";
  EXPECT_EQ(hidden, 0u) << "pixels of the bandits hidden by the panel";
  CheckGoldens();
}

// While the hero chooses its walk, its points label ("20 PTS"), the walk
// cost ("-6Pts") and the tooltip of a hovered unit never overlap, wherever
// the target and the unit stand: the pixels of each text as drawn (outline
// included) share none with another's, and neither text meets the tooltip's
// box.
TEST_F(BattleFrames, PointsLabelWalkCostAndTooltipKeepApart) {
  for (int n : {2, 3, 7, 8, 9}) BattleUnits[n]->Dead = 1;
  TBattleUnit& hero = HeroActs();
  hero.Mode = kModeChoosingMove;
  TBattleUnit& u = *BattleUnits[6];
  RenderFrame(0, 1, 0);  // the camera on the hero
  // The pixels of one text drawn alone.
  auto pixels_of = [](const TBattleTextDrawn& t) {
    constexpr uint16_t kGrey = 0x8410;
    Basic.LockBackBuffer();
    for (int y = 0; y < 480; ++y) std::fill_n(Basic.BackBuffer->Row(y), 640, kGrey);
    DrawBattleText(t.X, t.Y, t.Text, 1, t.Colour);
    Basic.UnlockBackBuffer();
    std::vector<bool> out(640 * 480);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) out[size_t(y) * 640 + size_t(x)] = Basic.BackBuffer->Row(y)[x] != kGrey;
    return out;
  };
  const int spots[][2] = {{5, 5}, {6, 4}, {5, 4}, {7, 4}, {5, 6}, {7, 5}, {4, 4}, {6, 3}, {4, 5}, {5, 3}};
  int cases = 0;
  for (const auto& spot : spots) {
    MoveTo(6, spot[0], spot[1]);
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -4; dx <= 4; ++dx) {
        const int tx = hero.X + dx, ty = hero.Y + dy;
        if (std::abs(dx) + std::abs(dy) > 4 || (dx == 0 && dy == 0) || !TBattleMap::OnGrid(tx, ty) ||
            BattleMap->GetCell(kBattleLayerOccupancy, tx, ty) != 0)
          continue;
        LookOf(hero).KeyTargetDX = dx;
        LookOf(hero).KeyTargetDY = dy;
        PointerAt(u.ScreenLeft() + 20 - ViewX, u.ScreenTop() + 20 - ViewY);
        std::vector<TBattleTextDrawn> log;
        FrameStart();
        BattleTextLog = &log;
        RenderFrame(0, 1, 1);
        BattleTextLog = nullptr;
        const std::string where = "unit on (" + std::to_string(spot[0]) + ", " + std::to_string(spot[1]) +
                                  "), target (" + std::to_string(tx) + ", " + std::to_string(ty) + ")";
        // The tooltip's box: 100 x 100, its first line (the name) 10 pixels in.
        const auto name = std::find_if(log.begin(), log.end(), [&u](const TBattleTextDrawn& t) {
          return t.Text == u.Name && t.Colour == 0xF222;
        });
        ASSERT_NE(name, log.end()) << where << ": no tooltip";
        const int x0 = name->X - 10 - ViewX, y0 = name->Y - 10 - ViewY, x1 = x0 + 99, y1 = y0 + 99;
        std::vector<TBattleTextDrawn> points, cost;
        for (const TBattleTextDrawn& t : log) {
          if (t.Colour == 0xF333) cost.push_back(t);
          if ((t.Colour == 0xFFE0 && t.Text == std::to_string(hero.AP)) || (t.Colour == 0xF800 && t.Text == "PTS"))
            points.push_back(t);
        }
        ASSERT_EQ(points.size(), 2u) << where;
        ASSERT_EQ(cost.size(), 1u) << where;
        const std::vector<bool> c = pixels_of(cost[0]);
        std::vector<bool> p = pixels_of(points[0]);
        const std::vector<bool> p2 = pixels_of(points[1]);
        for (size_t i = 0; i < p.size(); ++i) p[i] = p[i] || p2[i];
        size_t shared = 0, cost_in_box = 0, points_in_box = 0;
        for (int y = 0; y < 480; ++y)
          for (int x = 0; x < 640; ++x) {
            const size_t i = size_t(y) * 640 + size_t(x);
            const bool in_box = x >= x0 && x <= x1 && y >= y0 && y <= y1;
            shared += p[i] && c[i];
            cost_in_box += c[i] && in_box;
            points_in_box += p[i] && in_box;
          }
        EXPECT_EQ(shared, 0u) << where << ": the cost runs into the points label";
        EXPECT_EQ(cost_in_box, 0u) << where << ": the tooltip hides the cost";
        EXPECT_EQ(points_in_box, 0u) << where << ": the tooltip hides the points label";
        ++cases;
      }
  }
  EXPECT_GT(cases, 150);
}

// After the view moves (a pan after a walk, the camera on the next actor), a
// pointer left lying stands over another unit: it opens no tooltip there
// until it moves.
TEST_F(BattleFrames, APointerLeftLyingOpensNoTooltipAfterTheViewMoves) {
  HeroActs();
  BattleUnits[2]->Mode = kModeChoosingMove;
  const TBattleUnit& bandit = *BattleUnits[7];
  // The enemies whose tooltip a frame shows (their names in the tooltip's red).
  auto tooltips = [](int actor) {
    CurrentActor = actor;
    std::vector<TBattleTextDrawn> log;
    BattleTextLog = &log;
    FrameStart();
    RenderFrame(1, 1, 1);
    BattleTextLog = nullptr;
    std::vector<std::string> names;
    for (const TBattleTextDrawn& t : log)
      if (t.Colour == 0xF222) names.push_back(t.Text);
    return names;
  };
  tooltips(2);  // the camera on hero 2: where the bandit's head shows then
  const int x = bandit.ScreenLeft() + 20 - ViewX, y = bandit.ScreenTop() + 20 - ViewY;
  tooltips(1);
  PointerAt(x, y);
  tooltips(1);
  // Hero 2 acts next: the view moves, the bandit's head comes under the
  // pointer the player left lying.
  EXPECT_TRUE(tooltips(2).empty());
  EXPECT_TRUE(tooltips(2).empty());
  PointerAt(x + 1, y);  // the player moves it
  EXPECT_EQ(tooltips(2), std::vector<std::string>{bandit.Name});
  CurrentActor = 1;
}

// A blow's "체력" line stands above the struck unit's head, its outline clear
// of the picture, and a killing blow shows the hit points as 0 (the unit's
// own figure below 0 is the rules').
TEST_F(BattleFrames, TheHitPointsLineStandsAboveTheHeadAndAFelledUnitShowsZero) {
  HeroActs();
  RenderFrame(0, 1, 0);
  MousePresent = 0;
  TBattleUnit& struck = *BattleUnits[6];
  const std::string hp_word = Cp949FromUtf8("체력:");
  for (const auto& [hits, hp, shown] : {std::tuple{1, 77, "77"}, {1, -23, "0"}, {4, -5, "0"}}) {
    SCOPED_TRACE(std::to_string(hits) + " hits, HP " + std::to_string(hp));
    std::vector<TBattleTextDrawn> log;
    BattleTextLog = &log;
    RunShown(ShowDamage(struck, TDamageSettled{40, hits, hits > 3, hp}));
    BattleTextLog = nullptr;
    int lines = 0;
    for (size_t i = 0; i + 1 < log.size(); ++i) {
      if (log[i].Text != hp_word) continue;
      ++lines;
      EXPECT_LE(log[i].Y + 18, struck.ScreenTop()) << "over the unit's head";
      EXPECT_EQ(log[i + 1].Text, shown);
    }
    EXPECT_GT(lines, 0);
  }
}

// The skill list's chosen skill is seen at a glance in each frame the list
// presents as Down moves through it: its row's mean luminance stands 2 : 1
// or more from every other row's, and the names of rows next to each other
// keep apart.
TEST_F(BattleFrames, TheSkillListsChosenRowStandsOut) {
  MousePresent = 0;
  TBattleUnit& hero = HeroActs();
  hero.Mode = kModeActionMenu;
  RenderFrame(0, 1, 0);  // the camera on the hero
  TGraphicBox box = SkillListBox(hero);
  ASSERT_GE(box.Count, 5);
  std::vector<std::string> names;
  for (int i = 1; i <= box.Count; ++i) names.push_back(box.Items[size_t(i)]);
  test::TextRecorder recorder;
  std::string found;
  int frames = 0, chosen = 2;  // the list opens on its second skill
  hl::SetPresentHook([&](uint64_t) {
    const std::vector<uint16_t> frame = hl::PresentedFrame();
    const std::vector<size_t> texts = test::ItemTexts(recorder, names);
    std::vector<test::TListRow> rows;
    for (size_t t : texts)
      if (t != std::string::npos)
        rows.push_back({8 * box.Left + 1, recorder.Texts()[t].Y - 2 - ViewY, 8 * box.Right + 6,
                        recorder.Texts()[t].Y + 17 - ViewY});
    if (rows.size() == names.size()) {
      ++frames;
      const std::string place = "skill " + std::to_string(chosen) + " chosen";
      for (size_t i = 0; i < rows.size(); ++i)
        if (int(i) + 1 != chosen && test::RowContrast565(frame, rows[size_t(chosen - 1)], rows[i]) < 2.0)
          found += "\n  " + place + ": against row " + std::to_string(i + 1) + ": " +
                   std::to_string(test::RowContrast565(frame, rows[size_t(chosen - 1)], rows[i])) + " : 1";
      found += test::TouchingRows(recorder, texts, place);
    }
    recorder.Clear();
    // The next skill down, till the last; then Enter takes it.
    if (chosen < box.Count) {
      KeyRing.PutKey(40);
      ++chosen;
    } else {
      KeyRing.PutKey(13);
    }
  });
  FrameStart();
  EXPECT_EQ(battle_test::RunShownFor(RunGraphicBox(box, 2)), box.Count);
  hl::SetPresentHook(nullptr);
  EXPECT_EQ(frames, box.Count);
  EXPECT_EQ(found, "");
}

// Every text of the battle can be read where it stands, measured in each
// frame presented from the pixels its glyphs wrote (text_readability.h):
// the walk chooser's cost, the hero's points and the tooltip of a hovered
// unit; the side panel with the key help, a unit on the board's top rows
// beside it; the action ring around the hero; the pop-ups of a blow, a
// killing one and a combo; a unit's spoken line; the statistics window.
TEST_F(BattleFrames, EveryTextCanBeReadWhereItStands) {
  TBattleUnit& hero = HeroActs();
  RenderFrame(0, 1, 0);  // the camera on the hero
  std::string unreadable, place;
  size_t frames = 0, texts = 0;
  test::TextRecorder recorder;
  std::set<std::string> seen;  // each text's first failure in a place
  hl::SetPresentHook([&](uint64_t) {
    ++frames;
    texts += recorder.Shown();
    if (const char* keep = std::getenv("OST_BATTLE_FRAMES"))
      hl::SaveFrame((fs::path(keep) / ("readable_" + std::to_string(frames) + ".bmp")).string());
    std::istringstream lines(recorder.Unreadable(hl::PresentedFrame(), place));
    for (std::string line; std::getline(lines, line);) {
      const std::string what = line.substr(0, line.find(": ", line.find('"')));
      if (!line.empty() && seen.insert(what).second) unreadable += "\n" + line;
    }
    recorder.Clear();
  });
  auto at = [&](const std::string& name) {
    place = name;
    recorder.Clear();
  };
  const TBattleUnit& enemy = *BattleUnits[6];
  at("walk chooser with a tooltip");
  hero.Mode = kModeChoosingMove;
  LookOf(hero).KeyTargetDX = -2;
  LookOf(hero).KeyTargetDY = 1;
  PointerAt(enemy.ScreenLeft() + 20 - ViewX, enemy.ScreenTop() + 20 - ViewY);
  FrameStart();
  RenderFrame(1, 1, 1);
  at("side panel and key help");
  MoveTo(7, 1, 2);  // a bandit on the board's top rows, beside the panel
  hero.Mode = kModeActionMenu;
  hero.StanceCount = 0;
  hero.PushStance(kStanceCheck);
  hero.PushStance(kStanceDefend);
  BattleKeyHelp = true;
  PointerAt(600, 60);
  FrameStart();
  RenderFrame(1, 1, 1);
  BattleKeyHelp = false;
  MousePresent = 0;
  at("action ring");
  FrameStart();
  KeyRing.PutKey(13);
  battle_test::RunShownFor(RingMenu(hero, 6, 6, 2, 2));
  at("the skill list");
  {
    TGraphicBox list = SkillListBox(hero);
    FrameStart();
    KeyRing.PutKey(13);
    battle_test::RunShownFor(RunGraphicBox(list, 2));
  }
  at("a blow's pop-ups");
  TBattleUnit& struck = *BattleUnits[8];
  RunShown(ShowDamage(struck, TDamageSettled{23, 1, false, 77}));
  at("a killing blow's pop-ups");
  RunShown(ShowDamage(struck, TDamageSettled{123, 1, false, -23}));
  at("a combo's pop-ups");
  RunShown(ShowDamage(struck, TDamageSettled{40, 4, true, 60}));
  at("a spoken line");
  RunShown(Say(*BattleUnits[7], Cp949FromUtf8("더 이상은 무리야.."), 50));
  at("the statistics window");
  CurrentActor = 7;  // as the view shows it: the camera and the panel on that unit
  FrameStart();
  RenderFrame(1, 0, 0);
  DrawStatsWindow(*BattleUnits[7]);
  FlipScreen();
  CurrentActor = 1;
  hl::SetPresentHook(nullptr);
  EXPECT_GT(frames, 10u);
  EXPECT_GT(texts, 40u);
  EXPECT_EQ(unreadable, "");
}

}  // namespace
}  // namespace ost
