// The field on screen, end to end in the program: the shell's new-game
// request starts the field on the sample town, frames are drawn through the
// shell's frame step, by day and at night, and checked: not black, the hero
// standing at (320, 264), the night darker, and each frame's checksum
// against tests/field/golden/field_frames.txt (regenerate on purpose with
// OST_UPDATE_GOLDEN=1 after a change of the sample world's art).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/game.h"
#include "field_world_fixture.h"
#include "golden_frame.h"
#include "field/scene/scene.h"
#include "field/world/game_system.h"
#include "field/world/map.h"
#include "field/people/person.h"
#include "field/talk/system_menu.h"
#include "shell/graphic_box.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/basic.h"
#include "shell/options.h"
#include "shell/pixel_layer.h"
#include "shell/voice.h"

namespace ost::test {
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

double MeanLevel(const std::vector<uint16_t>& pixels) {
  double sum = 0;
  for (uint16_t p : pixels) {
    uint8_t r, g, b;
    SplitPixel(p, r, g, b);
    sum += r + g + b;
  }
  return pixels.empty() ? 0 : sum / double(pixels.size());
}

class FieldFrames : public FieldWorldTest {
 protected:
  FieldFrames() : FieldWorldTest("field_frames") {}
  // One picture of the field as the shell's frame step draws it, with the
  // persons standing where they are (the picture alone, not their turns).
  std::vector<uint16_t> Picture(const char* name) {
    FieldDraw(true, true, true);
    // OST_FIELD_FRAMES=folder keeps the pictures to look at.
    if (const char* keep = std::getenv("OST_FIELD_FRAMES"))
      hl::SaveFrame((fs::path(keep) / (std::string(name) + ".bmp")).string());
    return hl::PresentedFrame();
  }
};

TEST_F(FieldFrames, DayAndNightOfTheTown) {
  // A few frames of the game as it runs, then the pictures by day and night.
  for (int i = 0; i < 5; ++i) Basic.DoFrame(true);
  TPerson* hero = GameSystem.Person(GameSystem.ControlledId);
  ASSERT_NE(hero, nullptr);
  for (int id = 1; id <= PersonCount; ++id)
    if (TPerson* p = GameSystem.Person(id)) p->ClearSpeech();
  GameSystem.SetTime(12, 0, 0);
  const std::vector<uint16_t> day = Picture("day");
  ASSERT_EQ(day.size(), size_t(640 * 480));
  GameSystem.SetTime(22, 0, 0);
  ASSERT_EQ(GameSystem.Night, 1);
  const std::vector<uint16_t> night = Picture("night");
  GameSystem.SetTime(12, 0, 0);

  // Not black, and the night darker.
  const double day_level = MeanLevel(day), night_level = MeanLevel(night);
  EXPECT_GT(day_level, 10.0);
  EXPECT_LT(night_level, day_level * 0.9);

  // The hero stands at (320, 264): without its images the picture changes
  // only around that point.
  const int32_t base = hero->SpriteBase;
  hero->SpriteBase = 1000;  // no image
  const std::vector<uint16_t> without = Picture("without_hero");
  hero->SpriteBase = base;
  int left = 640, right = -1, top = 480, bottom = -1;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (without[size_t(y) * 640 + x] != day[size_t(y) * 640 + x]) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, 0) << "the hero is not drawn";
  EXPECT_LE(left, 320);
  EXPECT_GE(right, 320);
  EXPECT_LE(right - left, 64);
  EXPECT_LT(bottom, 264);
  EXPECT_GT(bottom, 264 - 120);

  // The frames' checksums against the golden ones.
  std::map<std::string, uint32_t> sums = {{"day", Fnv1a(day)}, {"night", Fnv1a(night)}};
  const fs::path golden = fs::path(OST_SOURCE_DIR) / "tests/field/golden/field_frames.txt";
  if (std::getenv("OST_UPDATE_GOLDEN")) {
    std::ofstream out(golden);
    for (const auto& [name, sum] : sums) out << name << " " << std::hex << sum << "\n";
    GTEST_SKIP() << "golden checksums rewritten: " << golden;
  }
  std::ifstream in(golden);
  ASSERT_TRUE(in) << golden;
  std::map<std::string, uint32_t> expected;
  for (std::string name, hex; in >> name >> hex;) expected[name] = uint32_t(std::stoul(hex, nullptr, 16));
  const std::map<std::string, const std::vector<uint16_t>*> pictures = {{"day", &day}, {"night", &night}};
  for (const auto& [name, sum] : sums) {
    const std::string why = GoldenFrame(golden, name, *pictures.at(name), 640, 480, expected[name] == sum);
    EXPECT_EQ(expected[name], sum) << why;
  }
}

// The back buffer's pixels, row by row.
std::vector<uint16_t> BackPixels() {
  Basic.UnlockBackBuffer();
  std::vector<uint16_t> out;
  const plat::Surface& b = *Basic.BackBuffer;
  for (int y = 0; y < 480; ++y) out.insert(out.end(), b.Row(y), b.Row(y) + 640);
  return out;
}

size_t Differing(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, const plat::Rect& r) {
  size_t n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += a[size_t(y) * 640 + x] != b[size_t(y) * 640 + x];
  return n;
}

// The system menu over the town's plaza, the hero beside the persons at the
// well (Esc, two Downs): the menu's frame is the field's picture of that pass
// with the box drawn over it, so nothing of the field (persons, trees) comes
// over the box, and that picture is the field's own, with nothing left of the
// box drawn on the pass before. Checked against
// tests/field/golden/system_menu.txt (regenerate on purpose with
// OST_UPDATE_GOLDEN=1 after a change of the world's art).
TEST_F(FieldFrames, SystemMenuOverThePersons) {
  TPerson* hero = GameSystem.Person(GameSystem.ControlledId);
  ASSERT_NE(hero, nullptr);
  hero->Warp(29, 30);
  GameSystem.SetTime(12, 0, 0);
  for (int id = 1; id <= PersonCount; ++id)
    if (TPerson* p = GameSystem.Person(id)) p->ClearSpeech();
  Basic.DoFrame(true);
  const std::function<void()> saved = PopupBackdrop;
  std::vector<uint16_t> field;  // the picture the menu's last pass drew its box over
  int passes = 0;
  PopupBackdrop = [&] {
    FieldDraw(false, false, false);
    if (++passes == 1) {
      hl::PushKey(40, 0);
      hl::PushKey(40, 2);
    }
    if (passes == 30) Basic.LastKey = 27;
    field = BackPixels();
  };
  EXPECT_EQ(PopupMenu(SystemMenuItems(), 2), 0);
  PopupBackdrop = saved;
  const std::vector<uint16_t> menu = hl::PresentedFrame();
  if (const char* keep = std::getenv("OST_FIELD_FRAMES"))
    hl::SaveFrame((fs::path(keep) / "system_menu.bmp").string());
  // That picture with the system menu's box drawn over it (22 cells wide at
  // column 29, rows 11 to 17, the third item selected): the same frame.
  plat::Surface& back = *Basic.BackBuffer;
  for (int y = 0; y < 480; ++y) std::copy_n(field.begin() + y * 640, 640, back.Row(y));
  TGraphicBox over = PopupMenuBox(SystemMenuItems(), 2);
  ASSERT_EQ(over.Left, 29);
  ASSERT_EQ(over.Top, 11);
  over.Selected = 3;
  Basic.LockBackBuffer();
  over.Draw();
  const plat::Rect screen{0, 0, 640, 480};
  EXPECT_EQ(Differing(menu, BackPixels(), screen), 0u) << "something of the field comes over the box";
  // The picture under the box is the field's as the menu draws it (no
  // pointer), every pixel drawn anew (here over a cleared back buffer), and
  // the persons stand in it.
  auto plain = [&back] {
    plat::ColorFill(back, nullptr, 0xF81F);
    FieldDraw(false, false, true);
    return hl::PresentedFrame();
  };
  const std::vector<uint16_t> fresh = plain();
  EXPECT_EQ(Differing(field, fresh, screen), 0u) << "the box of the pass before is left in the picture";
  std::vector<int32_t> bases;
  for (int id = 1; id <= PersonCount; ++id)
    if (TPerson* p = GameSystem.Person(id)) bases.push_back(std::exchange(p->SpriteBase, 1000));
  const std::vector<uint16_t> nobody = plain();
  for (int id = 1, i = 0; id <= PersonCount; ++id)
    if (TPerson* p = GameSystem.Person(id)) p->SpriteBase = bases[size_t(i++)];
  EXPECT_GT(Differing(fresh, nobody, plat::Rect{232, 176, 416, 288}), 1000u) << "no persons under the box";

  const fs::path golden = fs::path(OST_SOURCE_DIR) / "tests/field/golden/system_menu.txt";
  if (std::getenv("OST_UPDATE_GOLDEN")) {
    std::ofstream(golden) << std::hex << Fnv1a(menu) << "\n";
    GTEST_SKIP() << "golden checksum rewritten: " << golden;
  }
  std::ifstream in(golden);
  ASSERT_TRUE(in) << golden;
  std::string hex;
  in >> hex;
  const bool same = uint32_t(std::stoul(hex, nullptr, 16)) == Fnv1a(menu);
  const std::string why = GoldenFrame(golden, "menu", menu, 640, 480, same);
  EXPECT_TRUE(same) << why;
}

TEST_F(FieldFrames, ARoomIsDrawnAlone) {
  TPerson* hero = GameSystem.Person(GameSystem.ControlledId);
  ASSERT_NE(hero, nullptr);
  const TMap& m = GameSystem.Map;
  TPoint room;
  for (int y = 0; y < m.Height() && room == TPoint{}; ++y)
    for (int x = 0; x < m.Width(); ++x)
      if (m.GetCell(kLayerFloor, x, y) >= 197 && m.GetCell(kLayerOccupancy, x, y) == 0) {
        room = TPoint{x, y};
        break;
      }
  if (room == TPoint{}) GTEST_SKIP() << "no indoor floor on the first map";
  hero->Warp(room.X, room.Y);
  GameSystem.SetTime(12, 0, 0);
  const std::vector<uint16_t> inside = Picture("room");
  // Around the room the backdrop shows: the bottom corners are Vuza1's.
  const plat::Surface& backdrop = *Basic.PictureA();
  int same = 0, keyed = 0;
  for (int y = 440; y < 480; ++y)
    for (int x : {0, 1, 2, 3, 636, 637, 638, 639}) {
      if (backdrop.Pixel(x, y) == 0) continue;  // black is the blit's colour key
      ++keyed;
      same += inside[size_t(y) * 640 + x] == backdrop.Pixel(x, y);
    }
  EXPECT_EQ(same, keyed);
  // The room mask holds the room around the hero.
  EXPECT_EQ(m.GetCell(kLayerRoomMask, room.X, room.Y) >= 1, true);
}

}  // namespace
}  // namespace ost::test
