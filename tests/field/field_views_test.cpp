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

#include "app/game.h"
#include "field/field_scene.h"
#include "field/game_system.h"
#include "field/map.h"
#include "field/person.h"
#include "field/tile_table.h"
#include "platform/headless.h"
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

class FieldViews : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(OST_WORLD_DIR) / "Tosk1.QV"))
      GTEST_SKIP() << "the sample world has no Tosk1.QV";
    hl::Reset();
    dir_ = fs::temp_directory_path() / ("field_views_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const auto& e : fs::directory_iterator(OST_WORLD_DIR))
      if (e.is_regular_file() && e.path().filename().string().rfind("ostrevane", 0) != 0)
        fs::copy_file(e.path(), dir_ / e.path().filename());
    plat::SetRoots(dir_.string(), dir_.string());
    InitGame();
    Options.AutoSpeed = 0;
    Basic = TBasic();
    Basic.FormCreate();
    Basic.FormShow();
    ASSERT_TRUE(Basic.DisplayReady);
    Basic.ReloadBitmap(Basic.PictureA(), Basic.MakeBitmapName("Vuza", 1));
    Basic.ReloadBitmap(Basic.PictureB(), Basic.MakeBitmapName("Vuza", 2));
    SystemMessage.Request = kRequestNewGame;
    Basic.DoFrame(true);
    ASSERT_EQ(Options.Scene, kSceneField);
    ASSERT_TRUE(FieldReady());
  }
  void TearDown() override {
    if (dir_.empty()) return;
    Options.EditorMode = 0;
    Basic.FormDestroy();
    if (SharedVoice) {
      delete SharedVoice;
      SharedVoice = nullptr;
    }
    hl::Reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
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
  std::string sums;
  for (const TView& v : views) {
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
  }
  Options.EditorMode = 0;
  Options.Effects = 1;
  for (int id = 1; id <= PersonCount; ++id)
    if (TPerson* p = GameSystem.Person(id)) {
      p->StepTicks = 0;
      p->Delta = TPoint{};
    }

  const fs::path golden = fs::path(OST_SOURCE_DIR) / "tests/field/golden/field_views.txt";
  if (std::getenv("OST_UPDATE_GOLDEN")) {
    std::ofstream(golden) << sums;
    GTEST_SKIP() << "golden checksums rewritten: " << golden;
  }
  std::ifstream in(golden);
  ASSERT_TRUE(in) << golden;
  const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(expected, sums) << "a picture differs from " << golden;
}

}  // namespace
}  // namespace ost::test
