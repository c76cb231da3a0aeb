// Whole battles on the headless backend with the sample world: the game
// starts in the battle scene with a request, frames run, input arrives by
// the present hook, and the battle ends through the shell (back to the field
// after a victory, the defeat transition and the close after a defeat).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "app/game.h"
#include "battle/rules/grid.h"
#include "battle/draw/look.h"
#include "battle/rules/shown.h"
#include "battle/draw/images.h"
#include "battle/rules/state.h"
#include "battle/scene/scene.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "common/battle_setup.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "shell/basic.h"
#include "shell/options.h"
#include "shell/pixel_layer.h"
#include "shell/voice.h"

#include "battle_world_fixture.h"

namespace ost {
namespace {

namespace hl = plat::headless;
namespace fs = std::filesystem;

class BattleGameTest : public battle_test::BattleWorldTest {
 protected:
  // Runs the game until it closes; hook runs after every presented frame
  // (Close from it to stop) and the run stops by itself after max frames.
  void Run(const std::function<void(uint64_t)>& hook, uint64_t max_frames = 3000) {
    hl::SetPresentHook([this, hook, max_frames](uint64_t frame) {
      if (plat::Terminated()) return;
      if (frame > max_frames) {
        ran_out_ = true;
        Basic.Close();
        return;
      }
      hook(frame);
    });
    RunApplication();
  }

  static TBattleUnit* HeroChoosingMove() {
    TBattleUnit* a = Actor();
    return BattleState.RosterBuilt && a && a->Id <= kMaxHeroes && a->Mode == kModeChoosingMove ? a
                                                                                                 : nullptr;
  }

  // A preset battle of one hero (kinds in mask) against one kind-12 monster
  // on cell (1, 1).
  static void OneHeroAgainstOneMonster(uint16_t mask) {
    BattleRequest.Mode = 0;
    BattleRequest.HeroCount = 1;
    BattleRequest.HeroMask = mask;
    BattleRequest.Groups[12].Count = 1;
    BattleRequest.Groups[12].Cells[0] = TPoint{1, 1};
  }

  bool ran_out_ = false;
};

#define NEED_WORLD() \
  if (!HasWorld()) GTEST_SKIP() << "the sample world is not built"

TEST_F(BattleGameTest, PresetBattleBuildsItsRosterAndPlaysItsMusic) {
  NEED_WORLD();
  battle_test::RequestPresetBattle();
  BattleRequest.Groups[12].Levels[1] = 3;
  bool seen = false;
  Run([&](uint64_t) {
    if (!BattleState.RosterBuilt) return;
    seen = true;
    Basic.Close();
  });
  ASSERT_TRUE(seen);
  EXPECT_FALSE(ran_out_);
  // Checked before the end released the roster: the hook stopped on the
  // first frame after it was built; the end ran at the close.
  std::string log;
  for (const std::string& c : hl::AudioLog()) log += c + "\n";
  EXPECT_NE(log.find("Batl01.Mid"), std::string::npos) << log;
  EXPECT_NE(log.find("walk1.WAV"), std::string::npos) << log;
  EXPECT_EQ(SharedVoice, nullptr);
  EXPECT_EQ(BattleUnits[6], nullptr);  // released by the end of the battle
}

TEST_F(BattleGameTest, RostersByModeUnderAFixedClock) {
  NEED_WORLD();
  struct Case {
    int mode;
    int min_enemies, max_enemies;
  };
  for (const Case c : {Case{0, 2, 2}, Case{1, 10, 10}, Case{2, 2, 8}}) {
    // Each case from a fresh start: the request and the battle put back.
    ResetBattleSetup();
    ResetBattleGlobals();
    SetUp();
    BattleRequest.Mode = c.mode;
    BattleRequest.HeroCount = 3;
    BattleRequest.HeroMask = 0x7F;
    if (c.mode == 0) {
      BattleRequest.Groups[9].Count = 2;
      BattleRequest.Groups[9].Cells[0] = TPoint{1, 1};
      BattleRequest.Groups[9].Cells[1] = TPoint{5, 8};
    } else if (c.mode == 1) {
      BattleRequest.Groups[11].Count = 12;
    }
    int enemies = -1, heroes = -1;
    std::set<std::pair<int, int>> cells;
    Run([&](uint64_t) {
      if (!BattleState.RosterBuilt) return;
      enemies = heroes = 0;
      for (int i = 1; i <= 20; ++i) {
        if (!BattleUnits[i]) continue;
        (i <= 5 ? heroes : enemies)++;
        cells.insert({BattleUnits[i]->X, BattleUnits[i]->Y});
      }
      Basic.Close();
    });
    EXPECT_GE(enemies, c.min_enemies) << "mode " << c.mode;
    EXPECT_LE(enemies, c.max_enemies) << "mode " << c.mode;
    EXPECT_GE(heroes, 3) << "mode " << c.mode;
    EXPECT_EQ(int(cells.size()), enemies + heroes);
    TearDown();
  }
}

// The hero's walk: an arrow key moves the target inside the move range,
// Enter walks there.
TEST_F(BattleGameTest, AHeroWalksByKeys) {
  NEED_WORLD();
  OneHeroAgainstOneMonster(0x01);
  BattleRequest.Groups[12].Levels[0] = 1;
  BattleRequest.Groups[9].Count = 2;
  BattleRequest.Groups[9].Cells[0] = TPoint{3, 3};
  BattleRequest.Groups[9].Cells[1] = TPoint{4, 6};
  int stage = 0, x0 = 0, y0 = 0;
  Run([&](uint64_t) {
    TBattleUnit* h = HeroChoosingMove();
    if (stage == 0 && h && h->MoveAllowance > 0) {
      // OST_BATTLE_SHOT=file.bmp keeps this frame for a look.
      if (const char* shot = std::getenv("OST_BATTLE_SHOT")) hl::SaveFrame(shot);
      x0 = h->X;
      y0 = h->Y;
      hl::PushKey(38);  // up: Y - 1
      stage = 1;
    } else if (stage == 1 && h && LookOf(*h).KeyTargetDY == -1) {
      hl::PushKey(13);
      stage = 2;
    } else if (stage == 2 && BattleUnits[1] && BattleUnits[1]->Y == y0 - 1 &&
               BattleOffset(BattleUnits[1]->Id).X == 0) {
      stage = 3;
      Basic.Close();
    }
  });
  EXPECT_EQ(stage, 3);
  EXPECT_FALSE(ran_out_);
  (void)x0;
}

// A click on a cell of the move range walks there: the pointer sets the
// target as the frame is drawn, the left button walks.
TEST_F(BattleGameTest, AHeroWalksByAClick) {
  NEED_WORLD();
  OneHeroAgainstOneMonster(0x01);
  int stage = 0, tx = 0, ty = 0;
  Run([&](uint64_t) {
    TBattleUnit* h = HeroChoosingMove();
    if (stage == 0 && h && h->MoveAllowance >= 2) {
      tx = h->X - 2;
      ty = h->Y;
      ASSERT_NE(BattleMap->GetCell(kBattleLayerMoveRange, tx, ty), 0);
      const int sx = CellScreenX(tx, ty) - ViewX, sy = CellScreenY(tx, ty) - 10 - ViewY;
      hl::PushMouseMove(sx, sy);
      hl::PushClick(sx, sy, 1, 3);
      stage = 1;
    } else if (stage == 1 && BattleUnits[1]->X == tx && BattleUnits[1]->Y == ty &&
               BattleOffset(BattleUnits[1]->Id).X == 0) {
      stage = 2;
      Basic.Close();
    }
  });
  EXPECT_EQ(stage, 2);
  EXPECT_FALSE(ran_out_);
}

TEST_F(BattleGameTest, VictoryGoesBackToTheField) {
  NEED_WORLD();
  BattleRequest.Mode = 0;
  BattleRequest.HeroCount = 2;
  BattleRequest.HeroMask = 0x7F;
  BattleRequest.Groups[12].Count = 2;
  BattleRequest.Groups[12].Cells[0] = TPoint{1, 1};
  BattleRequest.Groups[12].Cells[1] = TPoint{2, 4};
  bool killed = false;
  Run([&](uint64_t) {
    if (Options.Scene == kSceneField) {
      Basic.Close();
      return;
    }
    if (BattleState.RosterBuilt && !killed) {
      for (int i = 6; i <= 20; ++i)
        if (BattleUnits[i]) BattleUnits[i]->HP = -1;
      killed = true;
    }
  });
  EXPECT_FALSE(ran_out_);
  EXPECT_TRUE(killed);
  EXPECT_EQ(Options.Scene, kSceneField);
  EXPECT_EQ(BattleRequest.Result, 1);
  EXPECT_EQ(SystemMessage.BattleResult, 1);
  EXPECT_EQ(BattleUnits[1], nullptr);
}

TEST_F(BattleGameTest, DefeatPlaysTheTransitionAndCloses) {
  NEED_WORLD();
  OneHeroAgainstOneMonster(0x7F);
  bool killed = false;
  Run([&](uint64_t) {
    if (BattleState.RosterBuilt && !killed) {
      BattleUnits[1]->HP = -1;
      killed = true;
    }
  });
  EXPECT_FALSE(ran_out_);
  EXPECT_TRUE(plat::Terminated());
  EXPECT_EQ(BattleRequest.Result, 2);
  EXPECT_EQ(Options.Scene, kSceneBattle);
  EXPECT_EQ(BattleUnits[6], nullptr);  // the end ran as the form closed
}

TEST_F(BattleGameTest, BothSidesGoneEndsTheBattle) {
  NEED_WORLD();
  OneHeroAgainstOneMonster(0x7F);
  bool killed = false;
  Run([&](uint64_t) {
    if (BattleState.RosterBuilt && !killed) {
      BattleUnits[1]->HP = -1;
      BattleUnits[6]->HP = -1;
      killed = true;
    }
  });
  EXPECT_FALSE(ran_out_);
  EXPECT_TRUE(plat::Terminated());
  EXPECT_EQ(BattleRequest.Result, 2);
}

TEST_F(BattleGameTest, AMissingEffectBankSendsTheGameBack) {
  NEED_WORLD();
  fs::remove(dir_ / "zelboys2.dat");
  Run([&](uint64_t) {
    if (Options.Scene == kSceneField) Basic.Close();
  });
  EXPECT_FALSE(ran_out_);
  EXPECT_EQ(Options.Scene, kSceneField);
  EXPECT_EQ(SystemMessage.BattleResult, 0);
  bool shown = false;
  for (const hl::Dialog& d : hl::Dialogs())
    shown = shown || d.text.find("File not found : zelboys2.dat") != std::string::npos;
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace ost
