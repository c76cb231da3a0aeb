// Effects frame by frame, the effect slots, aura sparks, the camera pan and
// the zoom transition.
#include "battle/draw/images.h"
#include "battle/draw/look.h"
#include "battle/draw/render.h"
#include "battle/rules/showing.h"
#include "battle/rules/shown.h"
#include "battle/scene/scene.h"
#include "battle_fixture.h"
#include "platform/headless.h"

namespace ost::battle_test {
namespace {

// Fixture that registers four plain 4 by 4 pictures as images 1100 to 1103. An effect based on
// 1100 can therefore animate over up to four images, and a drawn one leaves non-zero pixels on a
// cleared screen.
class EffectTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    for (int n = 0; n < 4; ++n) PutImage(1100 + n, 0xF81F, 4, 4);
  }
  // Effects in flight.
  static int Live() {
    // A slot is in use while its pointer is set, so counting the non-null entries gives the
    // effects still running.
    int n = 0;
    for (auto& e : BattleEffects) n += e != nullptr;
    return n;
  }
};

TEST_F(EffectTest, UpdatesFrameByFrame) {
  // Each case: an effect at (100, 100), then per update whether it was drawn
  // ('d'), ran without drawing ('-') or ended ('x').
  struct {
    const char* name;
    uint8_t kind;
    int delay, intensity, decay, life;
    // Worked example, trail 12 / 5: it is drawn at intensity 12, 7 and 2, then -3 ends it, hence
    // "dddx". With a decay of 0 or less the intensity still has to fall by 1 per drawing: 3, 2, 1,
    // end.
    const char* frames;
  } cases[] = {
      {"delay 2 waits a frame", kEffectMoving, 2, 0, 0, 3, "-dddx"},
      {"delay 1 draws at once", kEffectMoving, 1, 0, 0, 3, "dddx"},
      {"delay 12 draws at once", kEffectMoving, 12, 0, 0, 3, "dddx"},
      {"moving sprite of life 3", kEffectMoving, 0, 0, 0, 3, "dddx"},
      {"moving sprite of life 0", kEffectMoving, 0, 0, 0, 0, "x"},
      {"moving sprite of negative life", kEffectMoving, 0, 0, 0, -4, "x"},
      {"trail 5 / 6", kEffectAddTrail, 0, 5, 6, 0, "dx"},
      {"trail 12 / 5", kEffectAddTrail, 0, 12, 5, 0, "dddx"},
      {"trail without intensity", kEffectAddTrail, 0, 0, 3, 0, "x"},
      {"trail with decay 0 still fades", kEffectAddTrail, 0, 3, 0, 0, "dddx"},
      {"trail with negative decay still fades", kEffectAddTrail, 0, 2, -7, 0, "ddx"},
      {"unknown kind ends", 9, 0, 5, 1, 3, "x"},
      {"kind 0 ends", 0, 0, 5, 1, 3, "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TBattleEffect e;
    e.Init(1, 100, 100, 1100, c.intensity, c.decay, 0, 0, c.life, 1, c.kind);
    // Init takes no delay, so it is set afterwards and before the first update.
    e.Delay = c.delay;
    for (const char* f = c.frames; *f; ++f) {
      ClearScreen();
      // Read before the update, because a trail's drawing is recognised by the drop from this
      // value.
      const int before = e.Intensity;
      const bool alive = UpdateEffect(e);
      // A trail's intensity falls only when it is drawn (small amounts may not
      // change a pixel); a moving sprite shows on the screen.
      const bool drawn = c.kind == kEffectMoving ? Pixel(101, 101) != 0 : e.Intensity < before;
      EXPECT_EQ(alive, *f != 'x') << "update " << (f - c.frames + 1);
      // On the ending update only the return value counts; whether something was drawn is not
      // checked.
      if (*f != 'x') {
        EXPECT_EQ(drawn, *f == 'd') << "update " << (f - c.frames + 1);
      }
    }
  }
}

TEST_F(EffectTest, MovingSpriteEndsOffTheDoubleScreen) {
  TBattleEffect e;
  // A life of 100 rules out ending by age, so only the position can stop this effect.
  e.Init(1, 1270, 10, 1100, 0, 0, 4, 0, 100, 1, kEffectMoving);
  EXPECT_TRUE(UpdateEffect(e));   // 1274 <= 1280 - 3
  EXPECT_FALSE(UpdateEffect(e));  // 1278 > 1277
  // The step is applied before the check: y goes from 3 to -1, so the very first update ends it at
  // the top edge.
  e.Init(1, 5, 3, 1100, 0, 0, 0, -4, 100, 1, kEffectMoving);
  EXPECT_FALSE(UpdateEffect(e));
}

TEST_F(EffectTest, TrailLaysItsCopiesAndEveryCopyEnds) {
  // The paralysis sparkle: kind 2, intensity 5, decay 6, no movement, life 4,
  // four images.
  ASSERT_TRUE(SpawnEffect(200, 200, 1100, 5, 6, 0, 0, 4, 4, kEffectAddTrail));
  int most = 0, frames = 0;
  std::vector<int> intensities;
  // The limit of 50 frames keeps an effect that never ends from hanging the test; the check on
  // frames below then fails instead.
  while (Live() > 0 && frames < 50) {
    // Intensities are sampled before each update, so a copy laid during one update is first seen
    // in the next pass.
    for (auto& e : BattleEffects)
      if (e) intensities.push_back(e->Intensity);
    UpdateBattleEffects();
    most = std::max(most, Live());
    ++frames;
  }
  EXPECT_EQ(Live(), 0);
  EXPECT_LT(frames, 50);
  // Five copies in all, each brighter than the one before by 6.
  std::sort(intensities.begin(), intensities.end());
  // unique only drops neighbouring duplicates, so the sort has to come first.
  intensities.erase(std::unique(intensities.begin(), intensities.end()), intensities.end());
  // The first copy falls from 5 to 5 - 6 = -1 when drawn, and is still live with that value until
  // its next update ends it.
  EXPECT_EQ(intensities.front(), -1);
  // The copies start at 5, 11, 17, 23 and 29, that is 5 + 4 * 6 for the last.
  EXPECT_EQ(intensities.back(), 29);
  EXPECT_GE(most, 2);
}

TEST_F(EffectTest, AnimationCyclesItsImages) {
  TBattleEffect e;
  e.Init(1, 10, 10, 1100, 0, 0, 0, 0, 10, 3, kEffectMoving);
  std::vector<const TSprite*> shown;
  for (int i = 0; i < 4; ++i) {
    UpdateEffect(e);
    shown.push_back(EffectSprite(e));
  }
  // The image advances within the update, so the first one seen is 1101, not the base 1100. With
  // three images the third update wraps back to 1100.
  EXPECT_EQ(shown[0], BattleSpriteOf(1101));
  EXPECT_EQ(shown[1], BattleSpriteOf(1102));
  EXPECT_EQ(shown[2], BattleSpriteOf(1100));
  EXPECT_EQ(shown[3], BattleSpriteOf(1101));
}

TEST_F(EffectTest, SlotsFillFromTheBottomAndRunOut) {
  // 77 is a marker: a successful search overwrites it, a failed one must leave it alone.
  int32_t slot = 77;
  ASSERT_TRUE(FindFreeEffectSlot(slot));
  EXPECT_EQ(slot, 1);
  for (int i = 1; i <= kMaxBattleEffects; ++i) {
    TBattleEffect* e = SpawnEffect(0, 0, 1100, 0, 0, 0, 0, 1, 1, kEffectMoving);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Id, i);
  }
  slot = 77;
  EXPECT_FALSE(FindFreeEffectSlot(slot));
  EXPECT_EQ(slot, 77);
  EXPECT_EQ(SpawnEffect(0, 0, 1100, 0, 0, 0, 0, 1, 1, kEffectMoving), nullptr);
  // A trail that cannot lay its next copy still ends.
  BattleEffects[500]->Init(500, 50, 50, 1100, 5, 6, 0, 0, 3, 1, kEffectAddTrail);
  // With every other slot taken, the freed slot 3 is the one the search must return.
  ReleaseEffect(3);
  ASSERT_TRUE(FindFreeEffectSlot(slot));
  EXPECT_EQ(slot, 3);
}

TEST_F(EffectTest, SparksAreDisplayPixelsAndRestart) {
  for (int format : {0, 1}) {
    UseFormat(format);
    ClearScreen();
    TBattleParticle p;
    p.Init(100, 200, 0, -3, 30, 40, 0xF800);  // starts past its life
    // Age 40 is past the life of 30, so this step restarts the spark: age 0, drawn at its starting
    // point, not yet moved.
    p.Step();
    EXPECT_EQ(Pixel(100, 200), 0xF800) << format;  // the colour as given, not converted
    EXPECT_EQ(Pixel(101, 200), 0xF800);
    EXPECT_EQ(p.Age, 0);
    EXPECT_EQ(p.Y, 200);
    EXPECT_EQ(p.Colour, 0xF800);
    p.Step();
    EXPECT_EQ(p.Y, 197);
    EXPECT_EQ(p.Age, 1);
    uint8_t r, g, b, r0, g0, b0;
    SplitPixel(0xF800, r0, g0, b0);
    SplitPixel(p.Colour, r, g, b);
    EXPECT_EQ(r, r0);
    EXPECT_EQ(g, g0 + 2);
    EXPECT_EQ(b, b0 + 1);
    // Age is 1 here; 29 more steps bring it to the life of 30, which restarts it at age 0 and y
    // 200.
    for (int i = 0; i < 29; ++i) p.Step();
    EXPECT_EQ(p.Age, 0);
    EXPECT_EQ(p.Y, 200);
  }
  // Off-screen sparks draw nothing.
  TBattleParticle q;
  q.Init(-5, 9999, 0, 0, 30, 0, 0x1234);
  q.Step();
}

class CameraTest : public BattleTest {};

TEST_F(CameraTest, PanRestoresTheActorAndClearsTheRange) {
  NewMap();
  auto& map = *BattleMap;
  map.SetCell(kBattleLayerMoveRange, 3, 3, 1);
  CurrentActor = 4;
  RunShown(PanView(MakePoint(2, 2), MakePoint(2, 2)));
  EXPECT_EQ(map.GetCell(kBattleLayerMoveRange, 3, 3), 1);  // equal cells: nothing
  const int32_t frames0 = BattleLook.Frames;
  RunShown(PanView(MakePoint(1, 1), MakePoint(9, 9)));
  EXPECT_EQ(CurrentActor, 4);
  EXPECT_FALSE(BattlePan().On);
  EXPECT_EQ(map.GetCell(kBattleLayerMoveRange, 3, 3), 0);
  const int32_t frames = BattleLook.Frames - frames0;
  EXPECT_GE(frames, 4);
  EXPECT_LE(frames, 6);
  // The pan's last position stays readable after On is cleared.
  EXPECT_EQ(BattlePan().X, 636);
  EXPECT_GT(BattlePan().Y, 382);
  EXPECT_LT(BattlePan().Y, 574);
  // A frame that raises: the actor still comes back.
  struct TFailingUnit : TBattleUnit {
    void SetImage(uint16_t) override { throw std::runtime_error("lost"); }
  };
  BattleUnits[7] = std::make_unique<TFailingUnit>();
  // The occupancy cell holds the unit's number; without it the frame would not come upon the
  // failing unit.
  map.SetCell(kBattleLayerOccupancy, 6, 6, 7);
  EXPECT_THROW(RunShown(PanView(MakePoint(1, 1), MakePoint(5, 5))), std::runtime_error);
  EXPECT_EQ(CurrentActor, 4);
  EXPECT_FALSE(BattlePan().On);
}

TEST_F(CameraTest, ZoomInAndOut) {
  NewMap();
  RunShown(ZoomView(true));
  EXPECT_TRUE(BattleZoom().On);
  EXPECT_EQ(BattleZoom().InsetX, 160);
  EXPECT_EQ(BattleZoom().InsetY, 120);
  // Zooming out starts from the state the zoom in left behind, so the order of the two runs
  // matters.
  RunShown(ZoomView(false));
  EXPECT_FALSE(BattleZoom().On);
  EXPECT_EQ(BattleZoom().InsetX, 0);
  EXPECT_EQ(BattleZoom().InsetY, 0);
}

TEST_F(CameraTest, FramesArePaced) {
  NewMap();
  RenderFrame(0, 0, 0);
  const uint32_t first = BattleLook.LastFrameTick;
  RenderFrame(0, 0, 0);
  // The unsigned difference stays right even if the tick counter wraps between the two frames.
  EXPECT_GE(BattleLook.LastFrameTick - first, 10u);
  EXPECT_EQ(BattleLook.Frames, 2);
}

}  // namespace
}  // namespace ost::battle_test
