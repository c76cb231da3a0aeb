// The renderer's pictures of the sample town seen from many cells: by day and
// at night, in rooms, near the map's edges, with persons half-way through a
// step, with each setting of the effects and in editor mode. Each picture's
// checksum is compared with tests/field/golden/field_views.txt, so that a
// change meant only to make drawing faster shows at once if it changes a
// pixel (regenerate on purpose with OST_UPDATE_GOLDEN=1 after a change of
// the sample world's art or of what the renderer draws).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "golden_frame.h"
#include "app/game.h"
#include "field_world_fixture.h"
#include "field/draw/render.h"
#include "field/scene/scene.h"
#include "field/world/game_system.h"
#include "field/world/map.h"
#include "field/people/person.h"
#include "field/world/tile_table.h"
#include "platform/headless.h"
#include "platform/piece_list.h"
#include "platform/surface.h"
#include "shell/basic.h"
#include "shell/options.h"
#include "shell/voice.h"

namespace ost::test {
namespace {

namespace fs = std::filesystem;
namespace hl = plat::headless;

uint32_t BackBufferSum() {
  uint32_t h = 2166136261u;
  const plat::Surface& b = *Basic.BackBuffer;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) {
      const uint16_t p = b.Pixel(x, y);
      h = (h ^ (p & 0xFF)) * 16777619u;
      h = (h ^ (p >> 8)) * 16777619u;
    }
  return h;
}

class FieldViews : public FieldWorldTest {
 protected:
  FieldViews() : FieldWorldTest("field_views") {}
};

struct TView {
  int X, Y, Hour, StepTicks, DeltaX, DeltaY, Effects, Editor;
};

TEST_F(FieldViews, PicturesFromAcrossTheTown) {
  TPerson* hero = GameSystem.Person(GameSystem.ControlledId);
  ASSERT_NE(hero, nullptr);
  for (int id = 1; id <= PersonCount; ++id)
    if (TPerson* p = GameSystem.Person(id)) p->ClearSpeech();
  const TMap& m = GameSystem.Map;
  std::vector<TView> views = {{hero->X, hero->Y, 12, 0, 0, 0, 1, 0},
                              {hero->X, hero->Y, 22, 2, 1, 0, 1, 0}};
  // The first indoor cell (a room), then a grid of cells over the whole map.
  for (int y = 0, found = 0; y < m.Height() && !found; ++y)
    for (int x = 0; x < m.Width() && !found; ++x)
      if (m.GetCell(kLayerFloor, x, y) >= kFirstIndoorFloor) {
        views.push_back({x, y, 12, 0, 0, 0, 1, 0});
        views.push_back({x, y, 22, 3, 0, -1, 2, 0});
        found = 1;
      }
  for (int y = 0; y < m.Height(); y += 11)
    for (int x = 0; x < m.Width(); x += 9)
      views.push_back({x, y, (x + y) % 2 ? 22 : 12, (x / 9) % 4, (y / 11) % 3 - 1, (x / 9) % 3 - 1,
                       (x / 9 + y / 11) % 3, (x + y) % 5 == 0});
  const fs::path golden = fs::path(OST_SOURCE_DIR) / "tests/field/golden/field_views.txt";
  const bool update = std::getenv("OST_UPDATE_GOLDEN") != nullptr;
  std::vector<std::string> expected;
  if (!update) {
    std::ifstream in(golden);
    ASSERT_TRUE(in) << golden;
    for (std::string line; std::getline(in, line);) expected.push_back(line + "\n");
    EXPECT_EQ(expected.size(), views.size()) << "views in " << golden;
  }
  std::string sums;
  for (size_t i = 0; i < views.size(); ++i) {
    const TView& v = views[i];
    GameSystem.SetTime(uint8_t(v.Hour), 0, 0);
    hero->Warp(v.X, v.Y);
    Options.Effects = uint8_t(v.Effects);
    Options.EditorMode = uint8_t(v.Editor);
    // Every person half-way through a step the same way.
    for (int id = 1; id <= PersonCount; ++id)
      if (TPerson* p = GameSystem.Person(id)) {
        p->StepTicks = v.StepTicks;
        p->Delta = TPoint{v.DeltaX, v.DeltaY};
      }
    GameSystem.FrameCounter = 0;
    FieldDraw(false, false, false);
    char line[96];
    std::snprintf(line, sizeof line, "%d,%d h%d t%d d%d,%d e%d ed%d %08x\n", v.X, v.Y, v.Hour,
                  v.StepTicks, v.DeltaX, v.DeltaY, v.Effects, v.Editor, BackBufferSum());
    sums += line;
    if (!update && i < expected.size()) {
      const plat::Surface& b = *Basic.BackBuffer;
      std::vector<uint16_t> pixels;
      for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) pixels.push_back(b.Pixel(x, y));
      const std::string why =
          GoldenFrame(golden, "view" + std::to_string(i), pixels, b.Width(), b.Height(), expected[i] == line);
      EXPECT_EQ(expected[i], line) << why;
    }
  }
  Options.EditorMode = 0;
  Options.Effects = 1;
  for (int id = 1; id <= PersonCount; ++id)
    if (TPerson* p = GameSystem.Person(id)) {
      p->StepTicks = 0;
      p->Delta = TPoint{};
    }

  if (update) {
    std::ofstream(golden) << sums;
    GTEST_SKIP() << "golden checksums rewritten: " << golden;
  }
}

// The renderer leaves out what later pieces cover, and keeps that culling
// while the same pieces come again shifted by a walk. Each frame of walks
// (in the town, by the map's edge over the backdrop, in a room, at night) is
// drawn after the one before, so that the kept culling is used, and compared
// with the same frame drawn with every piece in full, in both pixel layouts.
class FieldCulling : public FieldViews, public ::testing::WithParamInterface<plat::PixelLayout> {
 protected:
  plat::PixelLayout Layout() const override { return GetParam(); }
  void TearDown() override {
    plat::PieceList::SetCulling(true);
    FieldViews::TearDown();
  }
  // The map picture over a back buffer of a fixed pattern (what is not drawn
  // over keeps it), culled or not.
  static std::vector<uint16_t> Picture(bool culled) {
    plat::Surface& b = *Basic.BackBuffer;
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) b.Row(y)[x] = uint16_t(x * 31 + y * 7 + 1);
    plat::PieceList::SetCulling(culled);
    DrawMap();
    plat::PieceList::SetCulling(true);
    std::vector<uint16_t> out;
    for (int y = 0; y < b.Height(); ++y) out.insert(out.end(), b.Row(y), b.Row(y) + b.Width());
    return out;
  }
};

struct TWalk {
  const char* Name;
  int X, Y, DeltaX, DeltaY, Cells, Hour;
};

TEST_P(FieldCulling, WalkingFramesEqualThoseDrawnInFull) {
  TPerson* hero = GameSystem.Person(GameSystem.ControlledId);
  ASSERT_NE(hero, nullptr);
  // Speech that runs out while a frame is drawn would show in one picture only.
  for (int id = 1; id <= PersonCount; ++id)
    if (TPerson* p = GameSystem.Person(id)) p->ClearSpeech();
  const TMap& m = GameSystem.Map;
  TPoint room{};
  for (int y = 0; y < m.Height() && room == TPoint{}; ++y)
    for (int x = 0; x < m.Width(); ++x)
      if (m.GetCell(kLayerFloor, x, y) >= kFirstIndoorFloor) {
        room = TPoint{x, y};
        break;
      }
  const std::vector<TWalk> walks = {
      {"town", hero->X, hero->Y, 1, 0, 3, 12},
      {"town at night", hero->X, hero->Y, 0, -1, 3, 22},
      {"left edge", 12, m.Height() / 2, -1, 0, 3, 12},
      {"bottom edge", m.Width() / 2, m.Height() - 18, 0, 1, 3, 22},
      {"room", room.X, room.Y, 0, 0, 2, 12},
  };
  const int steps = std::max(StepsPerCell, 1);
  for (const TWalk& w : walks) {
    GameSystem.SetTime(uint8_t(w.Hour), 0, 0);
    for (int cell = 0; cell < w.Cells; ++cell)
      for (int t = 0; t < steps; ++t) {
        hero->Warp(w.X + w.DeltaX * cell, w.Y + w.DeltaY * cell);
        hero->StepTicks = t;
        hero->Delta = TPoint{w.DeltaX, w.DeltaY};
        ++GameSystem.FrameCounter;  // the room's exit arrows bob
        const std::vector<uint16_t> fast = Picture(true);
        const std::vector<uint16_t> full = Picture(false);
        size_t first = 0;
        while (first < fast.size() && fast[first] == full[first]) ++first;
        ASSERT_EQ(first, fast.size())
            << w.Name << ", cell " << cell << ", step " << t << ": pixel (" << first % 640 << ", "
            << first / 640 << ") differs";
      }
    hero->StepTicks = 0;
    hero->Delta = TPoint{};
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, FieldCulling,
                         ::testing::Values(plat::PixelLayout::Rgb565, plat::PixelLayout::Rgb555),
                         [](const auto& info) {
                           return info.param == plat::PixelLayout::Rgb565 ? "Rgb565" : "Rgb555";
                         });

}  // namespace
}  // namespace ost::test
