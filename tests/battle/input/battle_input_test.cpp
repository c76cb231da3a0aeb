// The hero's input pieces: ring menu tables and runs, the facing, cell and
// unit choosers, and the list loop over the battle, driven by queued keys and
// scripted mouse events on the headless backend, each run with the screen as
// the battle scene runs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "battle/draw/images.h"
#include "battle/draw/look.h"
#include "battle/draw/render.h"
#include "input_fixture.h"
#include "platform/app.h"
#include "shell/basic.h"
#include "shell/graphic_box.h"
#include "shell/voice.h"

namespace ost::battle_test {
namespace {

namespace hl = plat::headless;

TEST(RingTables, EntryOnTopPlacesAndOffsets) {
  // Six entries: the entry on top at offsets 0..5, and back again.
  const int32_t top6[6] = {0, 5, 4, 3, 2, 1};
  for (int32_t c = 0; c < 6; ++c) {
    EXPECT_EQ(RingEntryOnTop(c, 6), top6[c]) << c;
    EXPECT_EQ(RingPlaceOf(top6[c], c, 6), 0) << c;
    EXPECT_EQ(RingReduce(RingOffsetFor(top6[c], 6), 6), c) << c;
  }
  EXPECT_EQ(RingOffsetFor(0, 6), 6);  // a click on entry 0 ...
  EXPECT_EQ(RingReduce(6, 6), 0);     // ... is offset 0
  EXPECT_EQ(RingReduce(kRingEndTurn, 6), kRingEndTurn);
  EXPECT_EQ(RingReduce(kRingCancel, 6), kRingCancel);
  const int32_t top3[3] = {0, 2, 1};
  for (int32_t c = 0; c < 3; ++c) EXPECT_EQ(RingEntryOnTop(c, 3), top3[c]);
}

TEST(RingTables, PicturesByPlace) {
  TRingMenu ring;
  ring.Count = 6;
  ring.Stride = 6;
  for (int s = 0; s < 6; ++s) ring.Images[size_t(s)] = uint16_t(2 + s);
  // Places 0, 1 and 5 are top places, 3 the far one, 2 and 4 the sides.
  const int32_t expect[6] = {2, 2, 2 + 6, 2 + 12, 2 + 6, 2};
  for (int p = 0; p < 6; ++p) EXPECT_EQ(RingPicture(ring, 0, p), expect[p]) << p;
  ring.Style = 1;
  for (int p = 0; p < 6; ++p) EXPECT_EQ(RingPicture(ring, 0, p), 2);
  TRingMenu three;
  three.Count = 3;
  three.Stride = 3;
  for (int s = 0; s < 3; ++s) three.Images[size_t(s)] = uint16_t(66 + s);
  for (int s = 0; s < 3; ++s)
    for (int p = 0; p < 3; ++p) EXPECT_EQ(RingPicture(three, s, p), 66 + s);
}

TEST(RingTables, TurnFramesAndAngles) {
  EXPECT_EQ(RingTurnFrames(6), 4);
  EXPECT_EQ(RingTurnFrames(3), 8);
  EXPECT_EQ(RingTurnFrames(8), 3);
  EXPECT_GE(RingTurnFrames(10), 1);
  EXPECT_GE(RingTurnFrames(0), 1);  // held to one entry: no division by zero
  // Six entries turned on: place 0 comes from 300 degrees in 15-degree steps.
  const int32_t left0[4] = {315, 330, 345, 0};
  for (int f = 1; f <= 4; ++f) EXPECT_EQ(RingTurnAngle(6, 0, f, true) % 360, left0[f - 1]) << f;
  EXPECT_EQ(RingTurnAngle(6, 2, 4, true), 120);
  // Turned back: place 1 comes down from 120 to 60.
  const int32_t right1[4] = {60, 75, 90, 105};
  for (int f = 0; f < 4; ++f) EXPECT_EQ(RingTurnAngle(6, 1, f, false), right1[f]) << f;
}

TEST_F(InputTest, RingPointsAndRadiusGuard) {
  TRingMenu ring;
  ring.CenterX = 300;
  ring.CenterY = 200;
  int32_t x = 0, y = 0;
  RingPoint(ring, 0, x, y);  // place 0 straight above
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 150);
  RingPoint(ring, 90, x, y);  // anticlockwise: a quarter on is to the left
  EXPECT_EQ(x, 250);
  EXPECT_EQ(y, 200);
  ring.RadiusX = 0;
  ring.RadiusY = 5000;
  RingPoint(ring, 90, x, y);  // held radii: no division by zero
  SUCCEED();
}

TEST_F(InputTest, RingKeysWrapAndAnimate) {
  struct Case {
    int32_t n, start;
    std::initializer_list<uint16_t> keys;
    int32_t result, ring_index, frames;
  } cases[] = {
      {6, 5, {37, 13}, 0, 0, 1 + 3 + 1},  // wraps to 0; three frames drawn by the turn
      {6, 0, {39, 13}, 5, 5, 1 + 3 + 1},
      {3, 0, {37, 37, 13}, 2, 2, 1 + 7 + 1 + 7 + 1},
      {6, 2, {13}, 2, 2, 1},
      {6, 3, {27}, kRingCancel, 3, 1},
      {6, 3, {8}, kRingCancel, 3, 1},
      {6, 3, {35}, kRingCancel, 3, 1},
      {6, 4, {37, 32}, kRingEndTurn, 5, 1 + 3 + 1},
      {6, 1, {9, 36, 89, 13}, 1, 1, 4},  // other keys change nothing
  };
  for (const Case& c : cases) {
    Keys(c.keys);
    int32_t r = 0;
    const uint32_t frames = RunShown(Into(RingMenu(*hero_, c.n, c.n, 2, c.start), r));
    EXPECT_EQ(r, c.result) << c.n << " " << c.start;
    EXPECT_EQ(BattleRingOffset(), c.ring_index) << c.n << " " << c.start;
    EXPECT_EQ(frames, uint32_t(c.frames)) << c.n << " " << c.start;
    EXPECT_FALSE(KeyRing.KeyPressed());
  }
}

TEST_F(InputTest, GoldenRingFrame) {
  // Entry pictures by their place: plain on top, darkened by 40 elsewhere;
  // the far place shows the third picture, the sides the second.
  const uint16_t plain[6] = {0xF800, 0x07E0, 0x001F, 0xF800, 0x07E0, 0x001F};
  for (int s = 0; s < 6; ++s) {
    PutImage(2 + s, plain[s], 8, 8);
    PutImage(8 + s, uint16_t(plain[s] & 0x8410), 8, 8);  // second picture: half channels
    PutImage(14 + s, 0x0841, 8, 8);                     // third picture
  }
  Keys({13});
  EXPECT_EQ(RunShownFor(RingMenu(*hero_, 6, 6, 2, 0)), 0);
  TRingMenu ring;
  ring.Count = 6;
  ring.CenterX = hero_->AnchorX();
  ring.CenterY = hero_->AnchorY() - int32_t(hero_->Height()) * 4 / 5;
  auto dark = [](uint16_t c) {  // five bits a channel
    const int r = (c >> 11) * 24 / 64, g = ((c >> 6) & 31) * 24 / 64, b = (c & 31) * 24 / 64;
    return uint16_t(r << 11 | g << 6 | b);
  };
  const uint16_t expect[6] = {plain[0], dark(plain[1]), dark(uint16_t(plain[2] & 0x8410)), dark(0x0841),
                              dark(uint16_t(plain[4] & 0x8410)), dark(plain[5])};
  for (int p = 0; p < 6; ++p) {
    int32_t x = 0, y = 0;
    RingPoint(ring, p * 60, x, y);
    EXPECT_EQ(Pixel(x - ViewX, y - ViewY), expect[p]) << "place " << p;
  }
  // The places: straight above, then anticlockwise.
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  RingPoint(ring, 0, x0, y0);
  RingPoint(ring, 60, x1, y1);
  EXPECT_LT(x1, x0);
  EXPECT_GT(y1, y0);
}

TEST_F(InputTest, RingClicks) {
  // Entry 0's pictures cover the screen; the others are a pixel.
  for (int n = 3; n <= 19; ++n) PutImage(n, 0x001F, 1, 1);
  for (int n : {2, 8, 14}) PutImage(n, 0x07E0, 600, 460);
  TRingMenu ring;
  ring.Count = 6;
  ring.Stride = 6;
  for (int s = 0; s < 6; ++s) ring.Images[size_t(s)] = uint16_t(2 + s);
  ring.Start = 3;
  // A click over entry 0 gives offset 0 wherever it stands.
  RenderFrame(0, 0, 0);
  ring.CenterX = ViewX + 320;
  ring.CenterY = ViewY + 240;
  MouseAt(100, 300, 1);
  EXPECT_EQ(RunShownFor(RunRingMenu(ring)), 0);
  EXPECT_EQ(BattleRingOffset(), 3);  // a mouse exit leaves the offset
  // A click on the end-turn button wins over the entry under it.
  PutImage(1190, 0xF800, 40, 20);
  ArmMouse();
  MouseAt(5, 420, 1);
  EXPECT_EQ(RunShownFor(RunRingMenu(ring)), kRingEndTurn);
  // Right cancels.
  ArmMouse();
  MouseAt(300, 100, 2);
  EXPECT_EQ(RunShownFor(RunRingMenu(ring)), kRingCancel);
}

// The pointer is an arrow drawn with its tip at the mouse position; a click
// takes the top entry exactly when the tip is on its picture as drawn, in the
// portrait ring of the heroes' choice and in a hero's action ring. A click
// that misses is no answer: the Esc queued behind it ends the ring.
TEST_F(InputTest, RingClickTakesThePictureUnderThePointersTip) {
  PutImage(1082, 0xFFFF, 17, 22);  // the arrow's size
  for (int k = 0; k < 3; ++k) PutImage(1207 + k, uint16_t(0xF800 >> k), 60, 68);
  for (int s = 0; s < 6; ++s) {
    PutImage(2 + s, 0x07E0, 40, 40);
    PutImage(8 + s, 0x07E0, 32, 32);
    PutImage(14 + s, 0x07E0, 24, 24);
  }
  RenderFrame(0, 0, 0);
  TRingMenu portraits;  // as the heroes' choice builds it
  portraits.Style = 1;
  portraits.CenterX = ViewX + 320;
  portraits.CenterY = ViewY + 260;
  portraits.Count = 3;
  for (int k = 0; k < 3; ++k) portraits.Images[size_t(k)] = uint16_t(1207 + k);
  portraits.RadiusX = portraits.RadiusY = 100;
  portraits.Start = 1;
  TRingMenu action;  // as the action ring places itself round the hero
  action.CenterX = hero_->AnchorX();
  action.CenterY = hero_->AnchorY() - int32_t(hero_->Height()) * 4 / 5;
  action.RadiusX = action.RadiusY = 50;
  struct Edge {
    int x, y;  // from the picture's top-left; w and h stand for its size
    bool wx, hy;
    bool hit;
  } edges[] = {
      {0, 0, false, false, true},   {-1, 0, true, false, true},  {0, -1, false, true, true},
      {-1, -1, true, true, true},   {-5, -5, true, true, true},  // the lower right
      {-1, 30, false, false, false}, {0, 30, true, false, false},  // left and right of it
      {20, -1, false, false, false}, {20, 0, false, true, false},  // above and below it
  };
  for (bool hero_ring : {true, false}) {
    const TRingMenu& ring = hero_ring ? portraits : action;
    const int32_t w = hero_ring ? 60 : 40, h = hero_ring ? 68 : 40;
    int32_t x = 0, y = 0;
    RingPoint(ring, 0, x, y);
    const int32_t left = x - w / 2 - ViewX, top = y - h / 2 - ViewY;
    for (const Edge& e : edges) {
      const int mx = left + e.x + (e.wx ? w : 0), my = top + e.y + (e.hy ? h : 0);
      ArmMouse();
      KeyRing.Init();
      Keys({27});
      MouseAt(mx, my, 1);
      int32_t r = 0;
      if (hero_ring) {
        TRingMenu run = portraits;
        r = RunShownFor(RunRingMenu(run));
      } else {
        r = RunShownFor(RingMenu(*hero_, 6, 6, 2, 2));
      }
      const int32_t on_top = hero_ring ? portraits.Start : 2;
      EXPECT_EQ(r, e.hit ? on_top : kRingCancel)
          << (hero_ring ? "portrait ring" : "action ring") << " at " << mx - left << "," << my - top;
    }
  }
}

TEST_F(InputTest, RingEndsWhenClosing) {
  plat::Terminate();
  EXPECT_EQ(RunShownFor(RingMenu(*hero_, 6, 6, 2, 0)), kRingCancel);
  TGraphicBox box;
  box.Init(30, 23, 12, 0, 0, 0, 3, 0, 0);
  EXPECT_EQ(RunShownFor(RunGraphicBox(box, 1)), 0);
  EXPECT_EQ(RunShownFor(ChooseFacing(*hero_)).Value, 27);
  EXPECT_EQ(RunShownFor(ChooseCellInRange(*hero_, 2)).Value, 27);
  EXPECT_EQ(RunShownFor(SelectCell(*hero_)).Value, 27);
  EXPECT_EQ(RunShownFor(SelectTargetUnit(*hero_)), -1);
}

// After a move the hero's step asks the facing: the arrows turn the hero,
// Enter takes the facing and opens the action menu, Esc and Backspace go
// back to the walk step, Space ends the turn.
TEST_F(InputTest, FacingChooserKeys) {
  struct Case {
    std::initializer_list<uint16_t> keys;
    int32_t code, facing;
    uint8_t mode, end_turn;
  } cases[] = {
      {{37, 13}, 13, kFacingMinusX, kModeActionMenu, 0}, {{38, 13}, 13, kFacingMinusY, kModeActionMenu, 0},
      {{39, 13}, 13, kFacingPlusX, kModeActionMenu, 0},  {{40, 13}, 13, kFacingPlusY, kModeActionMenu, 0},
      {{40, 27}, 27, kFacingPlusY, kModeChoosingMove, 0}, {{8}, 8, kFacingMinusX, kModeChoosingMove, 0},
      {{39, 32}, 32, kFacingPlusX, kModeActionMenu, 1},
  };
  for (const Case& c : cases) {
    hero_->Facing = kFacingMinusX;
    hero_->Mode = kModeMoving;
    BattleState.EndTurn = 0;
    THeroAnswers answers;
    TKeysWhen keys(TBattleWait::Facing, c.keys);
    TakeHeroStep(*hero_);
    EXPECT_TRUE(keys.AllGiven());
    const std::vector<TAnswer> facing = answers.Of(TDecisionKind::Facing);
    ASSERT_EQ(facing.size(), 1u);
    EXPECT_EQ(facing[0].Value, c.code);
    EXPECT_EQ(facing[0].X, c.facing);
    EXPECT_EQ(hero_->Facing, c.facing);
    EXPECT_EQ(hero_->Mode, c.mode);
    EXPECT_EQ(BattleState.EndTurn, c.end_turn);
  }
}

// The battle music loops while a chooser waits (the chooser handles no
// window messages, but every input poll hands the piece's end to the
// player): a chooser held for eight seconds hears a three-second piece start
// again within a battle frame of each end.
TEST_F(InputTest, TheMusicLoopsWhileAChooserWaits) {
  hl::SetAudioOpensAnything(true);
  hl::SetMusicLength(3000);
  TVoice voice;
  voice.Reset();
  SharedVoice = &voice;
  std::vector<uint64_t> ends;
  plat::Handlers().music_notify = [&ends](uint32_t code, uint32_t device) {
    if (code == plat::kNotifySuccessful) ends.push_back(hl::Now());
    Basic.WMMciNotify(code, device);
  };
  BattleMusic("Veshara 2");
  const uint16_t device = voice.MidiDevice;
  ASSERT_NE(device, 0);
  const uint64_t t0 = hl::Now();
  bool pushed = false;
  hl::SetPumpHook([t0, &pushed](uint64_t) {
    if (!pushed && hl::Now() >= t0 + 8000) {
      pushed = true;
      hl::PushKey(13);
    }
  });
  EXPECT_EQ(RunShownFor(ChooseFacing(*hero_)).Value, 13);
  hl::SetPumpHook(nullptr);
  EXPECT_TRUE(hl::AudioPlaying(device));
  ASSERT_EQ(ends.size(), 2u);  // at about 3 and 6 seconds
  uint64_t start = t0;
  for (uint64_t end : ends) {
    EXPECT_GE(end, start + 3000);
    EXPECT_LE(end, start + 3000 + 100) << "the piece was silent for more than a frame";
    start = end;  // restarted at once
  }
  const std::string play = "play " + std::to_string(device) + " notify";
  EXPECT_EQ(std::count(hl::AudioLog().begin(), hl::AudioLog().end(), play), 3);
  BattleMusic("Veshara 0");
  SharedVoice = nullptr;
  plat::Handlers().music_notify = nullptr;
}

TEST_F(InputTest, RangeChooserStaysInItsCircle) {
  hero_->TargetDX = 1;
  hero_->TargetDY = -1;
  struct Case {
    std::initializer_list<uint16_t> keys;
    int32_t code, x, y;
  } cases[] = {
      {{39, 39, 39, 13}, 13, 7, 5},      // the third step would leave the circle
      {{39, 40, 13}, 13, 6, 6},          // sqrt 2 is within 2
      {{39, 40, 39, 13}, 13, 6, 6},      // sqrt 5 is not
      {{38, 38, 38, 38, 27}, 27, 5, 3},  // Esc gives the cursor cell back, marked as backed out
      {{32}, 32, 5, 5},
  };
  for (const Case& c : cases) {
    Keys(c.keys);
    const TAnswer a = RunShownFor(ChooseCellInRange(*hero_, 2));
    EXPECT_EQ(a.Value, c.code);
    EXPECT_EQ(a.X, c.x);
    EXPECT_EQ(a.Y, c.y);
    EXPECT_EQ(LastChooserKey, c.code);
    // The view showed the range with the cursor where it ended; the walk
    // target's offsets are the hero's still.
    EXPECT_EQ(BattleLook.HighlightMode, 0);
    EXPECT_EQ(BattleLook.CursorRange, 2);
    EXPECT_EQ(BattleLook.CursorX, c.x);
    EXPECT_EQ(BattleLook.CursorY, c.y);
    EXPECT_EQ(hero_->TargetDX, 1);
    EXPECT_EQ(hero_->TargetDY, -1);
  }
  // The grid's edge holds the cursor too.
  hero_->X = 1;
  hero_->Y = 1;
  Keys({37, 38, 13});
  const TAnswer a = RunShownFor(ChooseCellInRange(*hero_, 3));
  EXPECT_EQ(a.X, 1);
  EXPECT_EQ(a.Y, 1);
}

TEST_F(InputTest, RangeChooserPointerPicksCellsInRange) {
  RenderFrame(0, 0, 0);
  const int32_t vx = ViewX, vy = ViewY;
  auto at = [&](int32_t cx, int32_t cy) {
    // A click with the tip on the cell's point (the chooser opens with the
    // pointer at rest, so it is the click that takes the cell).
    ArmMouse();
    MouseAt(CellScreenX(cx, cy) - vx, CellScreenY(cx, cy) - vy, 1);
  };
  at(6, 5);  // in range 1
  TAnswer a = RunShownFor(ChooseCellInRange(*hero_, 1));
  EXPECT_EQ(a.Value, 13);
  EXPECT_EQ(a.X, 6);
  EXPECT_EQ(a.Y, 5);
  at(8, 8);  // out of range: the cursor stays on the hero
  a = RunShownFor(ChooseCellInRange(*hero_, 1));
  EXPECT_EQ(a.X, 5);
  EXPECT_EQ(a.Y, 5);
}

TEST_F(InputTest, AnyCellChooser) {
  Keys({37, 37, 37, 37, 37, 40, 13});
  const TAnswer a = RunShownFor(SelectCell(*hero_));
  EXPECT_EQ(a.Value, 13);
  EXPECT_EQ(a.X, 1);
  EXPECT_EQ(a.Y, 6);
  EXPECT_EQ(BattleLook.SelectX, 1);
  EXPECT_EQ(BattleLook.SelectY, 6);
  EXPECT_EQ(BattleLook.HighlightMode, 0);
  EXPECT_EQ(LastChooserKey, 13);
}

TEST_F(InputTest, TargetChooser) {
  CreateBattleUnit(6, 5, 8, 0, BaseImages[9]);
  CreateBattleUnit(7, 8, 5, 0, BaseImages[9]);
  Keys({13});
  EXPECT_EQ(RunShownFor(SelectTargetUnit(*hero_)), 6);  // the first enemy
  EXPECT_FALSE(BattleLook.PickingTarget);
  Keys({38, 13});  // up from (5, 8): the hero at (5, 5)
  EXPECT_EQ(RunShownFor(SelectTargetUnit(*hero_)), 1);
  Keys({39, 13});  // right from (5, 8): ring 3 reaches (5, 5) before (8, 5)
  EXPECT_EQ(RunShownFor(SelectTargetUnit(*hero_)), 1);
  Keys({39, 39, 13});  // right again from the hero (5, 5): (8, 5) in ring 3
  EXPECT_EQ(RunShownFor(SelectTargetUnit(*hero_)), 7);
  Keys({27});
  EXPECT_EQ(RunShownFor(SelectTargetUnit(*hero_)), -1);  // backed out
  Keys({8});
  EXPECT_EQ(RunShownFor(SelectTargetUnit(*hero_)), -1);
  ArmMouse();
  MouseAt(600, 10, 2);
  EXPECT_EQ(RunShownFor(SelectTargetUnit(*hero_)), -1);
  // With no unit at all there is nothing to loop over.
  for (int n = 1; n <= kMaxBattleUnits; ++n) ReleaseBattleUnit(n);
  CurrentActor = 0;
  hero_ = nullptr;
  TBattleUnit u;
  EXPECT_EQ(RunShownFor(SelectTargetUnit(u)), -1);
}

// The unit chooser draws its target highlighted: while the hero is in its
// action menu the target stands plain, the others darkened.
TEST_F(InputTest, TargetChooserHighlightsTheTarget) {
  TBattleUnit* first = CreateBattleUnit(6, 5, 8, 0, BaseImages[9]);
  TBattleUnit* other = CreateBattleUnit(7, 8, 5, 0, BaseImages[9]);
  ASSERT_EQ(first->PoseImage(), other->PoseImage());
  for (TBattleUnit* u : {first, other}) u->Wait = 0;  // both ready: no red glow
  constexpr uint16_t kBody = 0x7BEF;
  PutImage(first->PoseImage(), kBody, 20, 30);
  hero_->Mode = kModeActionMenu;
  MouseAt(600, 10, 2);  // right click away from every unit: one frame, then out
  EXPECT_EQ(RunShownFor(SelectTargetUnit(*hero_)), -1);
  auto at = [this](const TBattleUnit* u) {
    return Pixel(u->ScreenLeft() + 10 - ViewX, u->ScreenTop() + 15 - ViewY);
  };
  EXPECT_EQ(at(first), kBody);
  EXPECT_NE(at(other), kBody);
  EXPECT_NE(at(other), 0);
}

// A chooser opens with no key or click made before it (during the frames of
// an action, the camera's pan): the Enter or the click pressed then chooses
// nothing, and the Esc pressed once it waits backs out.
TEST_F(InputTest, ChoosersTakeNoKeyOrClickMadeBeforeTheyOpen) {
  CreateBattleUnit(6, 5, 8, 0, BaseImages[9]);
  TGraphicBox box;
  box.Init(30, 23, 12, 0xC0FFFF, 0x600028, 0x607C88, 3, 0, 0);
  for (int i = 1; i <= 3; ++i) box.SetItem(uint8_t(i), "item");
  struct Case {
    const char* chooser;
    std::function<bool()> waits;
    std::function<int32_t()> run;
    int32_t backed_out;
  } cases[] = {
      {"the action ring", TKeysWhen::Waiting(TBattleWait::Ring),
       [this] { return RunShownFor(RingMenu(*hero_, 6, 6, 2, 0)); }, kRingCancel},
      {"the facing", TKeysWhen::Waiting(TBattleWait::Facing),
       [this] { return RunShownFor(ChooseFacing(*hero_)).Value; }, 27},
      {"a cell in range", TKeysWhen::Waiting(TBattleWait::Cell),
       [this] { return RunShownFor(ChooseCellInRange(*hero_, 3)).Value; }, 27},
      {"any cell", TKeysWhen::Waiting(TBattleWait::Cell),
       [this] { return RunShownFor(SelectCell(*hero_)).Value; }, 27},
      {"a unit", [] { return BattleLook.PickingTarget; },
       [this] { return RunShownFor(SelectTargetUnit(*hero_)); }, -1},
      {"the list", TKeysWhen::Waiting(TBattleWait::List),
       [&box] { return RunShownFor(RunGraphicBox(box, 2)); }, 0},
  };
  for (const Case& c : cases) {
    for (const bool click : {false, true}) {
      SCOPED_TRACE(std::string(c.chooser) + (click ? ", a click before" : ", Enter before"));
      KeyRing.Init();
      ArmMouse();
      if (click)
        MouseAt(600, 300, 1);
      else
        hl::PushKey(13);
      plat::PollInput();  // the press is the system's, not yet read
      // Esc a few looks after the chooser waits, behind what it read first.
      TKeysWhen esc({{[&c, looks = 0]() mutable { return c.waits() && ++looks > 3; }, {27}}});
      EXPECT_EQ(c.run(), c.backed_out);
      EXPECT_TRUE(esc.AllGiven());
    }
  }
  box.Done();
}

TEST_F(InputTest, ListLoopKeysAndMouse) {
  TGraphicBox box;
  box.Init(30, 23, 12, 0xC0FFFF, 0x600028, 0x607C88, 5, 0, 0);
  for (int i = 1; i <= 5; ++i) box.SetItem(uint8_t(i), "item");
  box.SetItem(3, "");  // a separator can be chosen by the keys
  struct Case {
    int32_t start;
    std::initializer_list<uint16_t> keys;
    int32_t result;
  } cases[] = {
      {2, {13}, 2},          {2, {38, 13}, 1},         {2, {38, 38, 38, 13}, 1}, {2, {40, 13}, 3},
      {4, {40, 40, 40, 13}, 5}, {1, {27}, 0},          {0, {13}, 1},             {9, {13}, 5},
      {2, {9, 36, 32, 13}, 2}, {2, {40, 40, 38, 40, 13}, 4},
  };
  for (const Case& c : cases) {
    Keys(c.keys);
    EXPECT_EQ(RunShownFor(RunGraphicBox(box, c.start)), c.result) << c.start;
    EXPECT_FALSE(KeyRing.KeyPressed());
  }
  // Up to three keys a pass, each becoming the last key: Down read behind
  // Enter in the same pass leaves the box open (the Enter of a later pass
  // chooses), and a fourth key waits for the next pass.
  Keys({13, 40});
  hl::PushKey(13, 40);
  EXPECT_EQ(RunShownFor(RunGraphicBox(box, 2)), 3);
  EXPECT_FALSE(KeyRing.KeyPressed());
  Keys({38, 38, 13, 40});
  EXPECT_EQ(RunShownFor(RunGraphicBox(box, 4)), 2);
  ASSERT_TRUE(KeyRing.KeyPressed());
  EXPECT_EQ(KeyRing.ReadKey(), 40);
  // Left click away from the box takes the keys' item; on the lower half of
  // item 4's text row (row 12 + 4) takes it; right click backs out.
  MouseAt(10, 10, 1);
  EXPECT_EQ(RunShownFor(RunGraphicBox(box, 2)), 2);
  const int row4 = 16 * (12 + 4) + 12;
  MouseAt(8 * 29 + 4, row4, 1);
  EXPECT_EQ(RunShownFor(RunGraphicBox(box, 2)), 4);
  MouseAt(10, 10, 2);
  EXPECT_EQ(RunShownFor(RunGraphicBox(box, 2)), 0);
  TGraphicBox empty;
  EXPECT_EQ(RunShownFor(RunGraphicBox(empty, 1)), 0);
}

// A diamond like the range tiles': 54 x 30 with its tip 27 in and 15 down.
void PutDiamond(int n, uint16_t colour) {
  TSpriteBuffer block(54, 30, Basic.ColorKey);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 54; ++x)
      if (std::abs(x - 27) * 11 + std::abs(y - 15) * 27 <= 27 * 11) block.At(x, y) = colour;
  auto image = std::make_unique<TBattleImage>();
  image->Adopt(std::move(block), true);
  SetBattleImage(n, std::move(image));
}

// For every cell of a grid with raised cells: the pixels of its diamond as the
// range chooser draws it (its glow against no glow), then clicks with the
// pointer's tip on the middle of that diamond and a few pixels inside each of
// its four corners. The cell taken is the one drawn there, and where a nearer
// raised cell covers a point, the nearer one. The walk target under a moved
// pointer is the same cell.
TEST_F(InputTest, PointersTipTakesTheCellDrawnUnderIt) {
  std::vector<uint8_t> heights(81, 0);
  for (int k : {20, 21, 22, 29, 30, 31}) heights[size_t(k)] = 2;
  heights[60] = 4;
  heights[61] = 1;
  NewMap(heights);
  hero_->X = hero_->Y = 5;
  BattleMap->SetCell(kBattleLayerOccupancy, 5, 5, 1);
  PutDiamond(1084, 0x2945);
  PutDiamond(1085, 0x2965);
  hero_->Mode = kModeActionMenu;  // no walk range drawn
  hero_->StanceCount = 0;         // a hero with stances planned walks no more
  BattleLook.CursorRange = 20;
  BattleLook.HighlightMode = 2;
  auto frame = [&](int32_t tx, int32_t ty) {
    BattleLook.CursorX = tx;
    BattleLook.CursorY = ty;
    ClearScreen();  // no ground picture here: each frame starts black
    RenderFrame(0, 0, 0);
    std::vector<uint16_t> f(640 * 480);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) f[size_t(y * 640 + x)] = Pixel(x, y);
    return f;
  };
  const std::vector<uint16_t> none = frame(0, 0);
  const int32_t vx = ViewX, vy = ViewY;
  // owner[p]: the last cell, in drawing order, whose glow reaches pixel p.
  std::vector<int> owner(640 * 480, 0);
  struct Points { int left = 640, right = -1, top = 480, bottom = -1; };
  std::vector<Points> box(100);
  for (int32_t y = 1; y <= 9; ++y)
    for (int32_t x = 1; x <= 9; ++x) {
      const std::vector<uint16_t> lit = frame(x, y);
      Points& b = box[size_t(10 * y + x)];
      for (size_t p = 0; p < lit.size(); ++p) {
        if (lit[p] == none[p]) continue;
        owner[p] = 10 * y + x;
        const int px = int(p % 640), py = int(p / 640);
        b.left = std::min(b.left, px);
        b.right = std::max(b.right, px);
        b.top = std::min(b.top, py);
        b.bottom = std::max(b.bottom, py);
      }
      ASSERT_LT(b.left, b.right) << "cell " << x << "," << y << " drew no diamond";
    }
  BattleLook.HighlightMode = 0;
  // The middles as drawn, and one grid step across and down from them: each
  // cell's top on the ground is the diamond one step wide and high about its
  // middle, and of the tops holding a point the last one drawn (rows of y,
  // then x) is on top.
  auto middle = [&](int32_t x, int32_t y) {
    const Points& b = box[size_t(10 * y + x)];
    return std::pair<int, int>((b.left + b.right + 1) / 2, (b.top + b.bottom + 1) / 2);
  };
  const int step_x = middle(2, 1).first - middle(1, 1).first;
  const int step_y = middle(2, 1).second - middle(1, 1).second;
  ASSERT_GT(step_x, 0);
  ASSERT_GT(step_y, 0);
  auto on_top = [&](int px, int py) {
    int found = 0;
    for (int32_t y = 1; y <= 9; ++y)
      for (int32_t x = 1; x <= 9; ++x) {
        const auto [mx, my] = middle(x, y);
        if (std::abs(px - mx) * step_y + std::abs(py - my) * step_x < step_x * step_y) found = 10 * y + x;
      }
    return found;
  };
  int covered = 0;
  for (int32_t y = 1; y <= 9; ++y)
    for (int32_t x = 1; x <= 9; ++x) {
      const Points& b = box[size_t(10 * y + x)];
      const auto [mx, my] = middle(x, y);
      const int points[5][2] = {{mx, my}, {b.left + 4, my}, {b.right - 4, my}, {mx, b.top + 2}, {mx, b.bottom - 2}};
      for (const auto& pt : points) {
        const int expected = on_top(pt[0], pt[1]);
        ASSERT_NE(owner[size_t(pt[1] * 640 + pt[0])], 0) << "off the drawn tile";
        if (expected != 10 * y + x) ++covered;
        SCOPED_TRACE(testing::Message() << "cell " << x << "," << y << " at " << pt[0] << "," << pt[1]);
        ArmMouse();
        MouseAt(pt[0], pt[1], 1);
        const TAnswer a = RunShownFor(ChooseCellInRange(*hero_, 20));
        EXPECT_EQ(a.Value, 13);
        EXPECT_EQ(10 * a.Y + a.X, expected);
        // The walk target: the pointer moved onto the point since the step rested.
        hero_->Mode = kModeChoosingMove;
        hero_->MoveAllowance = 20;
        hero_->TargetDX = hero_->TargetDY = LookOf(*hero_).KeyTargetDX = LookOf(*hero_).KeyTargetDY = 0;
        MouseAt(600, 20);
        BattlePointer.Rest();
        MouseAt(pt[0], pt[1]);
        RenderFrame(1, 0, 0);
        ASSERT_EQ(ViewX, vx);
        ASSERT_EQ(ViewY, vy);
        if (expected != 55) {
          EXPECT_EQ(10 * (hero_->Y + hero_->TargetDY) + hero_->X + hero_->TargetDX, expected);
        }
        hero_->Mode = kModeActionMenu;
      }
    }
  EXPECT_GT(covered, 0) << "no raised cell covers another: the heights show nothing";
}

// A pointer at rest does not undo the keys; moved, it chooses again.
TEST_F(InputTest, RestingPointerLeavesTheKeysChoice) {
  ASSERT_NE(CreateBattleUnit(6, 9, 9, 0, BaseImages[9]), nullptr);  // the battle goes on
  RenderFrame(0, 0, 0);
  const int32_t ax = hero_->AnchorX() + 3 - ViewX, ay = hero_->AnchorY() - 4 - ViewY;
  // Facing: the pointer lies up and right of the unit (arrow for facing 8).
  MouseAt(ax + 40, ay - 40);
  hero_->Facing = kFacingPlusY;
  Keys({37, 13});
  TAnswer facing = RunShownFor(ChooseFacing(*hero_));
  EXPECT_EQ(facing.Value, 13);
  EXPECT_EQ(facing.X, kFacingMinusX);
  hero_->Facing = facing.X;
  // Moved down and left after the keys, it takes the facing.
  Keys({38});
  hl::PushMouseMove(ax - 40, ay + 40, hl::PumpCount() + 20);
  hl::PushKey(13, hl::PumpCount() + 40);
  facing = RunShownFor(ChooseFacing(*hero_));
  EXPECT_EQ(facing.Value, 13);
  EXPECT_EQ(facing.X, kFacingPlusY);

  // The cell chooser: the pointer lies on (5, 3); Right, Enter take (6, 5).
  MouseAt(CellScreenX(5, 3) - ViewX, CellScreenY(5, 3) - ViewY);
  Keys({39, 13});
  TAnswer cell = RunShownFor(ChooseCellInRange(*hero_, 3));
  EXPECT_EQ(cell.X * 10 + cell.Y, 65);
  hl::PushMouseMove(CellScreenX(4, 4) - ViewX, CellScreenY(4, 4) - ViewY, hl::PumpCount() + 20);
  hl::PushKey(13, hl::PumpCount() + 40);
  cell = RunShownFor(ChooseCellInRange(*hero_, 3));
  EXPECT_EQ(cell.X * 10 + cell.Y, 44);

  // The walk target: the pointer lies on (5, 3) as the walk step opens.
  hero_->Mode = kModeChoosingMove;
  RunShown(hero_->BeginTurn());
  MouseAt(CellScreenX(5, 3) - ViewX, CellScreenY(5, 3) - 6 - ViewY);
  TakeHeroStep(*hero_);
  RenderFrame(1, 0, 0);  // the walk range
  Keys({39});
  TakeHeroStep(*hero_);
  RenderFrame(1, 0, 0);
  EXPECT_EQ(hero_->TargetDX, 1);
  EXPECT_EQ(hero_->TargetDY, 0);
  MouseAt(CellScreenX(5, 7) - ViewX, CellScreenY(5, 7) - ViewY);
  RenderFrame(1, 0, 0);
  EXPECT_EQ(hero_->TargetDX, 0);
  EXPECT_EQ(hero_->TargetDY, 2);
  // A key goes on from the pointer's target.
  Keys({40});
  TakeHeroStep(*hero_);
  RenderFrame(1, 0, 0);
  EXPECT_EQ(hero_->TargetDY, 3);

  // The list: the pointer lies on item 4; Down, Enter take item 2.
  TGraphicBox box;
  box.Init(30, 23, 12, 0xC0FFFF, 0x600028, 0x607C88, 5, 0, 0);
  for (uint8_t i = 1; i <= 5; ++i) box.SetItem(i, "item");
  const int row4 = box.ItemY(4) + 4;
  MouseAt(8 * 29 + 4, row4);
  Keys({40, 13});
  EXPECT_EQ(RunShownFor(RunGraphicBox(box, 1)), 2);
  hl::PushMouseMove(8 * 29 + 6, row4 + kGraphicBoxRow, hl::PumpCount() + 20);
  hl::PushKey(13, hl::PumpCount() + 40);
  EXPECT_EQ(RunShownFor(RunGraphicBox(box, 1)), 5);
  box.Done();
}

// A hero's turn starts with nothing pressed before its first frame: the keys
// and the click of the turn before are dropped, and the taps that follow are
// each taken.
TEST_F(InputTest, TurnStartsWithoutKeysFromBefore) {
  ASSERT_NE(CreateBattleUnit(6, 9, 9, 0, BaseImages[9]), nullptr);  // the battle goes on
  RunShown(hero_->BeginTurn());
  Keys({13, 13});
  ArmMouse();
  MouseAt(300, 200, 1);
  const TTurnTaker taker = HeroStep;
  RunShown(BattleStep(taker));
  RunShown(BattleStep(taker));
  EXPECT_EQ(CurrentActor, 1);
  EXPECT_EQ(hero_->Mode, kModeChoosingMove);
  EXPECT_EQ(LookOf(*hero_).KeyTargetDX, 0);
  EXPECT_EQ(LookOf(*hero_).KeyTargetDY, 0);
  Keys({39});
  RunShown(BattleStep(taker));
  Keys({39});
  RunShown(BattleStep(taker));
  EXPECT_EQ(LookOf(*hero_).KeyTargetDX, 2);
  EXPECT_EQ(hero_->Mode, kModeChoosingMove);
}

// The walk step's gesture is this frame's key or click, answered with no
// frame: a key counts over a click but for the right button's stop, which
// only Tab overrides; any other key is used up for nothing. An arrow names
// the cell the walk target moves to.
TEST_F(InputTest, TheGestureOfTheFrame) {
  PutImage(1190, 0xF800, 40, 20);  // the end-turn button
  hero_->Mode = kModeChoosingMove;
  hero_->MoveAllowance = 2;
  RenderFrame(0, 0, 0);  // the walk range, as the frame shows it
  ASSERT_NE(BattleMap->GetCell(kBattleLayerMoveRange, 6, 5), 0);
  const int cell_x = CellScreenX(6, 5) - ViewX, cell_y = CellScreenY(6, 5) - ViewY;
  struct Case {
    const char* what;
    std::initializer_list<uint16_t> keys;
    int button, x, y;
    TAnswer gesture;
  } cases[] = {
      {"Tab", {9}, 0, 0, 0, {kGestureRestart, 0, 0}},
      {"Enter", {13}, 0, 0, 0, {kGestureWalk, 0, 0}},
      {"Space", {32}, 0, 0, 0, {kGestureEndTurn, 0, 0}},
      {"Left", {37, 39}, 0, 0, 0, {kGestureLeft, 4, 5}},  // one a frame, the rest dropped
      {"Down", {40}, 0, 0, 0, {kGestureDown, 5, 6}},
      {"another key", {36}, 0, 0, 0, {kGestureNone, 0, 0}},
      {"nothing", {}, 0, 0, 0, {kGestureNone, 0, 0}},
      {"a left click on a cell in reach", {}, 1, cell_x, cell_y, {kGestureWalk, 6, 5}},
      {"a left click out of reach", {}, 1, 600, 20, {kGestureWalk, 0, 0}},
      {"a left click on the end-turn button", {}, 1, 5, 420, {kGestureEndTurn, 0, 0}},
      {"a left click and a key", {38}, 1, cell_x, cell_y, {kGestureUp, 5, 4}},
      {"the right button", {}, 2, 300, 100, {kGestureStop, 0, 0}},
      {"the right button and a key", {13}, 2, 300, 100, {kGestureStop, 0, 0}},
      {"the right button and Tab", {9}, 2, 300, 100, {kGestureRestart, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ArmMouse();
    Keys(c.keys);
    if (c.button) MouseAt(c.x, c.y, c.button);
    TDecision d;
    d.Kind = TDecisionKind::Gesture;
    d.Unit = hero_->Id;
    TAnswer a;
    EXPECT_EQ(RunShown(Into(AnswerHero(d), a)), 0u);
    EXPECT_EQ(a.Value, c.gesture.Value);
    EXPECT_EQ(a.X, c.gesture.X);
    EXPECT_EQ(a.Y, c.gesture.Y);
    EXPECT_FALSE(KeyRing.KeyPressed());
  }
}

// Tab asks whether the turn starts again over the frame shown: Y puts the
// hero back where the turn began, any other key keeps the turn.
TEST_F(InputTest, TabAsksToRestartTheTurn) {
  ASSERT_NE(CreateBattleUnit(6, 9, 9, 0, BaseImages[9]), nullptr);
  hero_->Mode = kModeChoosingMove;
  RunShown(hero_->BeginTurn());
  for (uint16_t answer : {78, 89}) {
    // Moved a cell during the turn.
    BattleMap->SetCell(kBattleLayerOccupancy, hero_->X, hero_->Y, 0);
    hero_->X = 4;
    BattleMap->SetCell(kBattleLayerOccupancy, hero_->X, hero_->Y, 1);
    hero_->AP = 2;
    hero_->Mode = kModeChoosingMove;
    THeroAnswers answers;
    Keys({9});
    TKeysWhen keys({{TKeysWhen::Asked(TDecisionKind::Restart), {answer}}});
    TakeHeroStep(*hero_);
    EXPECT_TRUE(keys.AllGiven());
    const std::vector<TAnswer> restart = answers.Of(TDecisionKind::Restart);
    ASSERT_EQ(restart.size(), 1u);
    EXPECT_EQ(restart[0].Value, answer == 89 ? 1 : 0);
    EXPECT_EQ(hero_->X, answer == 89 ? 5 : 4) << answer;
    EXPECT_EQ(hero_->AP, answer == 89 ? hero_->ActionPower : 2) << answer;
  }
}

}  // namespace
}  // namespace ost::battle_test
