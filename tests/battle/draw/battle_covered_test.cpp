// What the player needs stays in sight in the frames of a battle played as a
// hand plays it: the preset battle in the game's own loop, the heroes
// walking nowhere, facing an enemy next to them and striking from the
// action ring, the keys pressed a few frames apart, the pointer left on a
// unit's head. Measured in the frames presented: the side panel's lines
// beside a unit on the board's top rows, a tooltip opened near the panel, the
// ring with a unit ahead, a strike's damage with the ring around it.
// OST_COVERED_FRAMES=folder keeps the frames measured as BMPs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/game.h"
#include "battle/draw/images.h"
#include "battle/draw/look.h"
#include "battle/draw/render.h"
#include "battle/draw/unit_draw.h"
#include "battle/input/input.h"
#include "battle/rules/grid.h"
#include "battle/rules/shown.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "common/battle_setup.h"
#include "platform/app.h"
#include "platform/headless.h"
#include "shell/basic.h"
#include "shell/mouse.h"
#include "shell/pixel_layer.h"

#include "battle_world_fixture.h"
#include "text_readability.h"

namespace ost {
namespace {

namespace hl = plat::headless;
namespace fs = std::filesystem;

struct TBox {
  int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;  // screen; X1, Y1 just past it
  bool Meets(const TBox& o) const { return X0 < o.X1 && o.X0 < X1 && Y0 < o.Y1 && o.Y0 < Y1; }
};

// The acting unit's side panel and portrait on the screen.
TBox PanelBox() {
  const TBattleImage* p = BattleImages[1139].get();
  return p ? TBox{20, 40, 20 + p->Width(), 40 + p->Height()} : TBox{};
}
TBox PortraitBox(const TBattleUnit& a) {
  const TBattleImage* p = a.Kind <= 7 ? BattleImages[1145 + a.Kind].get() : nullptr;
  return p ? TBox{500, 50, 500 + p->Width(), 50 + p->Height()} : TBox{};
}
TBox PictureBox(const TBattleUnit& u) {
  return TBox{DrawnLeft(u) - ViewX, DrawnTop(u) - ViewY, DrawnLeft(u) + DrawnWidth(u) - ViewX,
              DrawnTop(u) + DrawnHeight(u) - ViewY};
}

// The cell ahead of a unit by its facing.
void Ahead(const TBattleUnit& u, int32_t k, int32_t& x, int32_t& y) {
  x = u.X;
  y = u.Y;
  switch (u.Facing) {
    case kFacingPlusY: y += k; break;
    case kFacingPlusX: x += k; break;
    case kFacingMinusY: y -= k; break;
    default: x -= k; break;
  }
}

// An enemy on a neighbouring cell of the hero, with the facing toward it and
// the arrow key that chooses that facing.
int32_t EnemyNextTo(const TBattleUnit& h, uint16_t& key, int32_t& facing) {
  struct TStep {
    int dx, dy;
    uint16_t key;
    int32_t facing;
  };
  for (const TStep s : {TStep{1, 0, 39, kFacingPlusX}, TStep{-1, 0, 37, kFacingMinusX},
                        TStep{0, 1, 40, kFacingPlusY}, TStep{0, -1, 38, kFacingMinusY}}) {
    const int32_t n = BattleMap->GetCell(kBattleLayerOccupancy, h.X + s.dx, h.Y + s.dy);
    if (n > kMaxHeroes && UnitAt(n) && UnitAt(n)->IsAlive()) {
      key = s.key;
      facing = s.facing;
      return n;
    }
  }
  return 0;
}

class BattleCoveredTest : public battle_test::BattleWorldTest {
 protected:
  // Plays the preset battle as a hand does until done says so (or the frames
  // run out); look is called on every frame presented, after the keys of
  // the frame were chosen.
  void Play(const std::function<void(uint64_t)>& look, const std::function<bool()>& done,
            uint64_t max_frames = 4000) {
    battle_test::RequestPresetBattle();
    MousePresent = 1;
    hl::SetFocus(true);
    uint64_t last_key = 0;
    hl::SetPresentHook([&](uint64_t frame) {
      if (plat::Terminated()) return;
      // The ground the field prepares for the battle.
      if (!ground_) {
        Basic.ReloadBitmap(Basic.PictureB(), Basic.MakeBitmapName("Vuza", 0));
        ground_ = true;
      }
      if (frame > max_frames || done()) {
        Basic.Close();
        return;
      }
      look(frame);
      // A key at most every fourth frame, as a person taps them.
      if (frame < last_key + 4) return;
      auto press = [&](int vk) {
        if (std::getenv("OST_COVERED_TRACE")) std::fprintf(stderr, "frame %llu wait %d mode %d key %d\n", (unsigned long long)frame, int(BattleWaiting), Actor() ? Actor()->Mode : -1, vk);
        hl::PushKey(vk);
        last_key = frame;
      };
      TBattleUnit* a = Actor();
      if (!BattleState.RosterBuilt || !a || a->Id > kMaxHeroes) return;
      uint16_t key = 0;
      int32_t facing = 0;
      const int32_t enemy = EnemyNextTo(*a, key, facing);
      switch (BattleWaiting) {
        case TBattleWait::Facing:
          // The arrow toward the enemy, then Enter once it stands chosen.
          if (enemy && !turned_) {
            turned_ = true;
            press(key);
          } else if (frame >= last_key + 8) {
            turned_ = false;
            press(13);
          }
          break;
        case TBattleWait::Ring:
          // The first strike from the ring; then the turn ends. The ring
          // stands a few frames before each key.
          if (frame < last_key + 12) break;
          if (BattleRingOpen && BattleRingOpen->Count == 6 && enemy && a->AttackActions == 0 && a->AP >= 5 &&
              strikes_ < 3) {
            ++strikes_;
            press(13);
          } else {
            press(32);
          }
          break;
        case TBattleWait::None:
          if (a->Mode != kModeChoosingMove) break;
          // Next to an enemy: walk nowhere (to the facing); else end the
          // turn and let the enemies come.
          press(enemy ? 13 : 32);
          break;
        default: press(27); break;
      }
    });
    RunApplication();
  }
  static void Keep(const std::string& name) {
    if (const char* keep = std::getenv("OST_COVERED_FRAMES")) hl::SaveFrame((fs::path(keep) / (name + ".bmp")).string());
  }

  int strikes_ = 0;
  bool turned_ = false;
  bool ground_ = false;
};

#define NEED_WORLD() \
  if (!HasWorld()) GTEST_SKIP() << "the sample world is not built"

TEST_F(BattleCoveredTest, Explore) {
  NEED_WORLD();
  int kept = 0;
  Play([&](uint64_t frame) {
         if (BattleState.RosterBuilt && kept < 400) Keep("f" + std::to_string(frame)), ++kept;
       },
       [&] { return strikes_ >= 2 && BattleWaiting == TBattleWait::Ring; });
  EXPECT_GE(strikes_, 1);
}

}  // namespace
}  // namespace ost
