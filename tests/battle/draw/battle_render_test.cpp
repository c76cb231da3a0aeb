// The battle frame drawn from small one-colour images: pacing, the move
// range and the walk target, the path, the side panel with its key help and
// planned stances, the actor's AP label, the end-turn button, and the
// tooltip (its stance letters; it leaves the left button alone).
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/actions/hero_turn.h"
#include "battle/actions/unit_actions.h"
#include "battle/draw/shown.h"
#include "battle/draw/camera.h"
#include "battle/draw/images.h"
#include "battle/draw/look.h"
#include "battle/draw/popups.h"
#include "battle/draw/render.h"
#include "battle/draw/unit_draw.h"
#include "battle/enemy/enemy.h"
#include "battle/input/input.h"
#include "battle/rules/damage.h"
#include "battle/rules/decision.h"
#include "battle/rules/magic.h"
#include "battle/rules/shown.h"
#include "battle/rules/stances.h"
#include "battle/rules/turn.h"
#include "battle/scene/scene.h"
#include "battle_fixture.h"
#include "platform/headless.h"
#include "shell/basic.h"
#include "shell/keyboard.h"
#include "shell/mouse.h"
#include "shell/present.h"
#include "shown_fixture.h"
#include "text/cp949.h"
#include "text/win_han.h"

namespace ost::battle_test {
namespace {

namespace hl = plat::headless;

constexpr uint16_t kRed = 0xF800, kBlue = 0x001F, kGreen = 0x07E0, kYellow = 0xFFE0;

class RenderTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    NewMap();
    BattleKeyHelp = false;
    PutImage(1084, kRed, 10, 6);
    PutImage(1085, kBlue, 10, 6);
    for (int d = 0; d < 4; ++d) PutImage(1155 + d, kGreen, 4, 4);
    PutImage(1139, kGreen, 20, 20);   // the side panel
    PutImage(1145, kBlue, 20, 20);    // kind 0's portrait
    PutImage(1190, kYellow, 40, 10);  // the end-turn button
    // The sides answer as in the game: the hero's input, the enemy's own.
    SetDecisionAnswerer(TBattleSide::Heroes, AnswerHero);
    SetDecisionAnswerer(TBattleSide::Enemies, AnswerEnemy);
    hero_ = CreateBattleUnit(1, 5, 5, kFacingMinusX, BaseImages[0]);
    CurrentActor = 1;
    RunShown(hero_->BeginTurn());
    hero_->AP = 6;
    hero_->MovementLeft = 2;
    hero_->MoveAllowance = 2;
    HanInit(PutPixel16);
    ClearScreen();
  }
  void TearDown() override {
    HanDone();
    BattleTest::TearDown();
  }
  static std::vector<uint16_t> Screen() {
    if (Basic.BackLocked) Basic.UnlockBackBuffer();
    std::vector<uint16_t> out;
    for (int y = 0; y < 480; ++y) out.insert(out.end(), Basic.BackBuffer->Row(y), Basic.BackBuffer->Row(y) + 640);
    return out;
  }
  // A pointer at a screen point, taken at once.
  static void PointerAt(int x, int y) {
    MousePresent = 1;
    hl::PushMouseMove(x, y);
    plat::PollInput();
  }
  // The top-left pixel of a cell's tile on screen (the actor's cell is at
  // screen (320, 280)).
  uint16_t TilePixel(int x, int y) const {
    return Pixel(CellScreenX(x, y) - 27 - ViewX + 1, CellScreenY(x, y) - 15 - ViewY + 1);
  }
  bool AnyLit(int x0, int y0, int x1, int y1) const {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (Pixel(x, y) != 0) return true;
    return false;
  }
  // One step of the unit's turn as the battle's task hands it out (the
  // cells it may walk worked out before and after), run by the scene.
  static TBattleTask<> TurnStep(TBattleUnit& u) {
    UpdateMoveAllowance(u);
    if (u.Id <= kMaxHeroes)
      co_await HeroTurnStep(u);
    else
      co_await EnemyTurnStep(u);
    UpdateMoveAllowance(u);
  }
  static void TakeTurn(TBattleUnit& u) { RunShown(TurnStep(u)); }
  TBattleUnit* hero_ = nullptr;
};

TEST_F(RenderTest, TheActorStandsAtTheCentreWithItsRange) {
  RenderFrame(0, 0, 0);
  EXPECT_EQ(hero_->AnchorX() - ViewX, 320);
  EXPECT_EQ(hero_->AnchorY() - ViewY, 280);
  // Reachable cells are lit with their tile (odd x + y red, even blue), the
  // cells beyond the allowance stay dark.
  EXPECT_NE(TilePixel(6, 5) & kRed, 0);
  EXPECT_EQ(TilePixel(6, 5) & kBlue, 0);
  EXPECT_NE(TilePixel(5, 7) & kBlue, 0);
  EXPECT_NE(TilePixel(4, 4) & kBlue, 0);
  EXPECT_EQ(TilePixel(8, 5), 0);
  EXPECT_EQ(TilePixel(5, 8), 0);
  EXPECT_EQ(BattleMap->GetCell(kBattleLayerMoveRange, 5, 5), kMoveRangeTarget);
  // Panel, portrait and the plain button.
  EXPECT_EQ(Pixel(22, 42), kGreen);
  EXPECT_EQ(Pixel(502, 52), kBlue);
  EXPECT_EQ(Pixel(12, 402), kYellow);
}

TEST_F(RenderTest, TheKeyTargetShowsThePathAndItsCost) {
  LookOf(*hero_).KeyTargetDX = 1;
  LookOf(*hero_).KeyTargetDY = 1;
  RenderFrame(0, 0, 0);
  EXPECT_EQ(hero_->TargetDX, 1);
  EXPECT_EQ(hero_->TargetDY, 1);
  EXPECT_EQ(BattleMap->GetCell(kBattleLayerMoveRange, 6, 6), kMoveRangeTarget);
  // The arrows lie on the two cells of the path; the cost text above the target.
  const std::string path = FindPathTo(5, 5, 1, 1);
  ASSERT_EQ(path.size(), 2u);
  const int tx = CellScreenX(6, 6) - ViewX, ty = CellScreenY(6, 6) - ViewY;
  EXPECT_TRUE(AnyLit(tx - 22, ty - 30, tx + 20, ty - 16));
}

TEST_F(RenderTest, KeyHelpOnlyWithTheArgument) {
  RenderFrame(0, 0, 0);
  EXPECT_FALSE(AnyLit(20, 380, 300, 396));
  ClearScreen();
  BattleKeyHelp = true;
  RenderFrame(0, 0, 0);
  // Lifted clear of the end-turn button (its top at 400): the last line's
  // outline ends 3 pixels above it.
  EXPECT_TRUE(AnyLit(20, 319, 300, 335));   // "Arrow/ENTER : Get move"
  EXPECT_TRUE(AnyLit(20, 379, 300, 395));   // "ESC/BS/Alt-X : Exit to dos"
  EXPECT_FALSE(AnyLit(20, 396, 300, 399));
}

// A hero who planned a Check and then a Counter meets the next blow with the
// Check: the side panel lists it first (live and committed), the tooltip
// reads "After: RC".
TEST_F(RenderTest, StancesShowInTheOrderTheyWillBeUsed) {
  RenderFrame(0, 0, 0);  // the camera on the hero
  const std::string check = Cp949FromUtf8("견제"), counter = Cp949FromUtf8("카운터");
  const int32_t ax = hero_->AnchorX(), ay = hero_->AnchorY();
  auto panel = [&] {
    ClearScreen();
    DrawStatusPanel(*hero_);
    return Screen();
  };
  hero_->PushStance(kStanceCheck);
  hero_->PushStance(kStanceCounter);
  const std::vector<uint16_t> live = panel();
  hero_->CommitStances();
  const std::vector<uint16_t> committed = panel();
  hero_->SavedStanceCount = 0;
  ClearScreen();
  DrawStatusPanel(*hero_);
  DrawBattleText(ax + 180, TBattleUnit::StanceLineY(ay, 1), check, 1, 0xFFFF);
  DrawBattleText(ax + 180, TBattleUnit::StanceLineY(ay, 2), counter, 1, 0xFFFF);
  const std::vector<uint16_t> expected = Screen();
  EXPECT_TRUE(live == expected) << "live list";
  EXPECT_TRUE(committed == expected) << "committed copy";

  // The same hero hovered while an enemy on its left acts.
  TBattleUnit* e = CreateBattleUnit(6, 4, 5, kFacingPlusX, BaseImages[12]);
  hero_->PushStance(kStanceCheck);
  hero_->PushStance(kStanceCounter);
  CurrentActor = 6;
  RenderFrame(0, 0, 0);
  PointerAt(hero_->ScreenLeft() + 20 - ViewX, hero_->ScreenTop() + 20 - ViewY);
  ClearScreen();
  DrawUnitTooltip();
  const std::vector<uint16_t> tooltip = Screen();
  hero_->StanceCount = 0;
  ClearScreen();
  DrawUnitTooltip();
  int32_t x0 = hero_->AnchorX() + 20;
  if (e->ScreenLeft() < hero_->ScreenLeft()) x0 -= 130;
  DrawBattleText(x0 + 10, hero_->AnchorY() - 10, "After: RC", 1, 0xFFFF);
  EXPECT_TRUE(tooltip == Screen()) << "tooltip";
}

// The tooltip's lines stand 12 pixels apart, each drawn with a black
// outline: no pixel row that holds a line's letters holds any pixel of
// another line (its letters or its outline), so that each line can be read.
// The same holds for lines of every Latin letter and digit.
TEST_F(RenderTest, TheTooltipsLinesDoNotTouch) {
  constexpr uint16_t kGrey = 0x8410;
  auto fill = [this] { ClearScreen(kGrey); };
  TBattleUnit* e = CreateBattleUnit(6, 4, 5, kFacingPlusX, BaseImages[12]);
  hero_->Level = 12;
  hero_->HP = 123;
  hero_->Wait = 0;
  hero_->PushStance(kStanceCheck);
  hero_->PushStance(kStanceCounter);
  CurrentActor = 6;
  RenderFrame(0, 0, 0);
  PointerAt(hero_->ScreenLeft() + 20 - ViewX, hero_->ScreenTop() + 20 - ViewY);
  fill();
  DrawUnitTooltip();
  const std::vector<uint16_t> tooltip = Screen();
  int32_t x0 = hero_->AnchorX() + 20;
  if (e->ScreenLeft() < hero_->ScreenLeft()) x0 -= 130;
  const int32_t ay = hero_->AnchorY();
  struct Line {
    int32_t dy;
    std::string text;
    uint16_t colour;
  };
  const std::vector<Line> lines = {{-75, hero_->Name, 0x55FF}, {-52, "Level:12", 0xFFFF},
                                   {-38, "Ready:100%", 0xFFFF}, {-24, "HP:123", 0xFFFF},
                                   {-10, "After: RC", 0xFFFF}};
  // These are the tooltip's lines: drawn over its box they give its picture.
  fill();
  ShadeBox(x0, ay - 85, 100, 100, 0);
  for (const Line& l : lines) DrawBattleText(x0 + 10, ay + l.dy, l.text, 1, l.colour);
  ASSERT_TRUE(tooltip == Screen()) << "the tooltip's lines";

  // Each line alone: the screen rows of its letters and of all its pixels.
  auto rows_of = [&](const std::vector<Line>& ls, int32_t y0) {
    std::vector<std::pair<std::vector<bool>, std::vector<bool>>> out;
    for (const Line& l : ls) {
      fill();
      DrawBattleText(x0 + 10, y0 + l.dy, l.text, 1, l.colour);
      const std::vector<uint16_t> px = Screen();
      std::vector<bool> ink(480), any(480);
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
          const uint16_t p = px[size_t(y) * 640 + size_t(x)];
          any[size_t(y)] = any[size_t(y)] || p != kGrey;
          ink[size_t(y)] = ink[size_t(y)] || (p != kGrey && p != 0);
        }
      out.emplace_back(ink, any);
    }
    return out;
  };
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ", small = "abcdefghijklmnopqrstuvwxyz";
  const std::vector<Line> latin = {{-66, letters, 0xFFFF}, {-52, small, 0xFFFF},  {-38, "0123456789%:?", 0xFFFF},
                                   {-24, letters, 0xFFFF}, {-10, small, 0xFFFF}};
  for (const auto& [name, ls, y0] : {std::tuple{"tooltip", lines, ay}, {"Latin", latin, int32_t(ViewY + 200)}}) {
    const auto rows = rows_of(ls, y0);
    for (size_t i = 0; i < rows.size(); ++i)
      for (size_t j = 0; j < rows.size(); ++j)
        for (int y = 0; y < 480 && i != j; ++y)
          EXPECT_FALSE(rows[i].first[size_t(y)] && rows[j].second[size_t(y)])
              << name << ": the letters of \"" << ls[i].text << "\" and the pixels of \"" << ls[j].text
              << "\" meet on screen row " << y;
  }
}

// While the hero chooses its walk, the pointer on another unit's head (the
// box 10 to 30 pixels in from its picture's top left) shows that unit's
// tooltip, and the range cell under the pointer becomes the walk target; on
// the unit's body there is no tooltip.
TEST_F(RenderTest, TheTooltipShowsWhileTheHeroChoosesItsWalk) {
  for (int n = UnitKinds[12].FirstImage; n <= UnitKinds[12].LastImage; ++n) PutImage(n, 0x4208, 57, 68);
  TBattleUnit* e = CreateBattleUnit(6, 5, 7, kFacingPlusX, BaseImages[12]);
  RenderFrame(1, 0, 0);  // the camera on the hero
  // The tooltip's box on screen, drawn with the pointer at (px, py); a unit
  // below 0 HP gets no tooltip, which gives the same frame without it.
  auto box = [&](int px, int py, bool tooltip) {
    e->HP = tooltip ? 100 : -1;
    PointerAt(px, py);
    RenderFrame(1, 0, 0);  // the walk target follows the pointer
    BattleLook.Frames = 0;
    BattleLook.CursorBlink = 0;
    ClearScreen();
    RenderFrame(1, 0, 0);
    FlipScreen();  // the tooltip and the pointer come over the frame as it is shown
    int32_t x0 = e->AnchorX() + 20;
    if (hero_->ScreenLeft() < e->ScreenLeft()) x0 -= 130;
    std::vector<uint16_t> out;
    for (int y = e->AnchorY() - 85 - ViewY; y < e->AnchorY() + 15 - ViewY; ++y)
      for (int x = x0 - ViewX; x < x0 + 100 - ViewX; ++x) out.push_back(Pixel(x, y));
    return out;
  };
  const int hx = e->ScreenLeft() + 20 - ViewX, hy = e->ScreenTop() + 20 - ViewY;
  EXPECT_NE(box(hx, hy, true), box(hx, hy, false)) << "no tooltip for the head";
  // Cell (3, 5) is drawn under the head, two cells up the screen from the
  // unit's own (5, 7).
  EXPECT_EQ(hero_->TargetDX, -2);
  EXPECT_EQ(hero_->TargetDY, 0);
  const int bx = e->AnchorX() - ViewX, by = e->AnchorY() - 12 - ViewY;
  EXPECT_EQ(box(bx, by, true), box(bx, by, false)) << "a tooltip for the body";
}

// "PTS" stands 8 pixels per digit right of the picture's middle, minus 10:
// 5 pixels after the AP, which starts 15 left of the middle.
TEST_F(RenderTest, TheActorsPointsLabel) {
  RenderFrame(0, 0, 0);
  for (int32_t ap : {6, 12, 100}) {
    hero_->AP = ap;
    ClearScreen();
    hero_->TakePose();
    DrawUnit(*hero_, 1, 1, 0);
    const std::vector<uint16_t> drawn = Screen();
    ClearScreen();
    hero_->TakePose();
    DrawUnit(*hero_, 1, 0, 0);
    const std::string n = std::to_string(ap);
    const int32_t x = hero_->ScreenLeft() + hero_->Width() / 2 - 15, y = hero_->ScreenTop() - 20;
    DrawBattleText(x, y, n, 1, 0xFFE0);
    DrawBattleText(x + 8 * int32_t(n.size()) + 5, y, "PTS", 1, 0xF800);
    EXPECT_TRUE(drawn == Screen()) << ap;
  }
}

TEST_F(RenderTest, FramesArePacedTenTicksApart) {
  RenderFrame(0, 0, 0);
  const uint32_t t1 = GetTick();
  RenderFrame(0, 0, 0);
  EXPECT_GE(GetTick() - t1, 10u);
  EXPECT_EQ(BattleLook.Frames, 2);
}

// Each frame sleeps once, to the tick that allows it, however long the
// previous frame's work took; it is never late.
TEST_F(RenderTest, EachFrameSleepsOnceToTheTickItNeeds) {
  hl::SetTimeStep(0);
  for (uint64_t spent : {0u, 3u, 14u, 59u, 99u}) {
    RenderFrame(0, 0, 0);
    const uint32_t t1 = BattleLook.LastFrameTick;
    hl::AdvanceTime(spent);  // the frame's own work
    const uint64_t sleeps = hl::SleepCount();
    RenderFrame(0, 0, 0);
    EXPECT_EQ(BattleLook.LastFrameTick - t1, 10u) << spent;
    EXPECT_EQ(hl::Now(), uint64_t(t1 + 10) * 10) << "woken as the tick begins";
    EXPECT_EQ(hl::SleepCount() - sleeps, 1u) << "one sleep, not one per millisecond";
  }
}

// The walk target's path is searched once, and again only when the unit, the
// target or the ground's free cells change.
TEST_F(RenderTest, TheWalkPathIsSearchedAgainOnlyWhenSomethingChanged) {
  LookOf(*hero_).KeyTargetDX = 1;
  LookOf(*hero_).KeyTargetDY = 1;
  RenderFrame(0, 0, 0);
  const uint64_t first = BattlePathSearches();
  for (int i = 0; i < 3; ++i) RenderFrame(0, 0, 0);
  EXPECT_EQ(BattlePathSearches(), first) << "nothing changed";
  LookOf(*hero_).KeyTargetDX = 0;
  RenderFrame(0, 0, 0);
  EXPECT_EQ(BattlePathSearches(), first + 1) << "another target";
  CreateBattleUnit(6, 5, 7, kFacingPlusX, BaseImages[12]);
  RenderFrame(0, 0, 0);
  EXPECT_EQ(BattlePathSearches(), first + 2) << "a unit more on the ground";
  EXPECT_EQ(FindPathTo(5, 5, 0, 1), "6") << "the path is the search's";
}

TEST_F(RenderTest, TheTooltipLeavesTheLeftButtonAlone) {
  TBattleUnit* e = CreateBattleUnit(6, 4, 5, kFacingPlusX, BaseImages[12]);
  RenderFrame(1, 0, 0);  // places the camera
  const int sx = e->ScreenLeft() + 20 - ViewX, sy = e->ScreenTop() + 20 - ViewY;
  hl::PushMouseMove(sx, sy);
  hl::Push(hl::Event{hl::Event::Kind::MouseDown, 1, sx, sy, 0});
  hl::Push(hl::Event{hl::Event::Kind::MouseUp, 1, sx, sy, 0});
  RenderFrame(1, 0, 0);
  EXPECT_EQ(MouseButtons(Mouse), 1);  // still there for the turn
}

TEST_F(RenderTest, TheHeroCallWalksTheKeyTarget) {
  CreateBattleUnit(6, 1, 1, kFacingPlusX, BaseImages[12]);  // someone to fight
  hero_->AP = 20;
  RenderFrame(1, 0, 0);
  hl::PushKey(37);  // left: X - 1
  TakeTurn(*hero_);
  EXPECT_EQ(LookOf(*hero_).KeyTargetDX, -1);
  hl::PushKey(13);
  TakeTurn(*hero_);
  EXPECT_EQ(hero_->X, 4);
  EXPECT_EQ(hero_->AP, 17);
  TakeShownLooks(BattleShown());  // as the next frame takes the walk target put back
  EXPECT_EQ(LookOf(*hero_).KeyTargetDX, 0);
  EXPECT_EQ(hero_->Mode, kModeMoving);  // the facing chooser comes next
}

TEST_F(RenderTest, TabAsksAndOnlyYesRestarts) {
  CreateBattleUnit(6, 1, 1, kFacingPlusX, BaseImages[12]);
  hero_->AP = 20;
  RunShown(WalkStep(*hero_, -1, 0, false));
  for (int answer : {27, 13, 89}) {
    hl::PushKey(9);
    hl::PushKey(answer, 10);
    TakeTurn(*hero_);
    if (answer == 89) {
      EXPECT_EQ(hero_->X, 5);
      EXPECT_EQ(hero_->AP, hero_->ActionPower);
    } else {
      EXPECT_EQ(hero_->X, 4) << answer;
      EXPECT_EQ(hero_->AP, 17) << answer;
    }
  }
}

TEST_F(RenderTest, AHeroStepWithNoEnemyLeftWinsAtOnce) {
  hl::PushKey(37);
  const TTurnTaker taker = TurnStep;
  RunShown(BattleStep(taker));
  EXPECT_EQ(BattleState.EndCode, 27);
  EXPECT_EQ(BattleRequest.Result, 1);
  EXPECT_EQ(LookOf(*hero_).KeyTargetDX, 0);  // no input handled
  BattleRequest.Result = 0;
}

TEST_F(RenderTest, AnEnemyApproachesAndStopsOneCellShort) {
  TBattleUnit* e = CreateBattleUnit(6, 1, 5, kFacingPlusX, BaseImages[12]);
  CurrentActor = 6;
  RunShown(e->BeginTurn());
  e->AP = 30;
  e->MovementLeft = 6;
  TakeTurn(*e);
  EXPECT_EQ(e->X, 4);
  EXPECT_EQ(e->Y, 5);
  EXPECT_EQ(e->Facing, kFacingPlusX);
  EXPECT_EQ(BattleState.EndTurn, 1);
  EXPECT_EQ(BattleState.EndCode, 0);
  // Kind 14 three steps or more away keeps its distance.
  TBattleUnit* w = CreateBattleUnit(7, 1, 1, kFacingPlusX, BaseImages[14]);
  CurrentActor = 7;
  RunShown(w->BeginTurn());
  w->AP = 30;
  TakeTurn(*w);
  EXPECT_EQ(w->X, 1);
  EXPECT_EQ(w->Y, 1);
}

// Every battle text of more than one line keeps its lines apart, measured
// from the texts as each shown frame drew them: two lines (texts on one row
// of the screen) whose columns overlap share no pixel row, outline included;
// on one line, each text's first glyph pixel comes after the last glyph pixel
// of the text before it (the hit points after "체력:"). Cases: a chant's
// three lines (the longest, beside the side panel's planned stances), three
// planned Defends under the panel's title, the damage shown (two hits and a
// combo of three), a healing and the statistics window.
TEST_F(RenderTest, MultiLineTextsKeepTheirLinesApart) {
  constexpr uint16_t kGrey = 0x8410;
  struct TPixels {
    std::vector<bool> Any, Ink;
  };
  auto pixels_of = [&](const TBattleTextDrawn& t) {
    ClearScreen(kGrey);
    DrawBattleText(t.X, t.Y, t.Text, 1, t.Colour);
    const std::vector<uint16_t> px = Screen();
    TPixels out{std::vector<bool>(px.size()), std::vector<bool>(px.size())};
    for (size_t i = 0; i < px.size(); ++i) {
      out.Any[i] = px[i] != kGrey;
      out.Ink[i] = px[i] != kGrey && px[i] != 0;
    }
    return out;
  };
  // The texts of each frame shown (what a loop draws over a frame).
  std::vector<std::vector<TBattleTextDrawn>> shown;
  auto record = [&](const std::function<void()>& show) {
    std::vector<TBattleTextDrawn> log;
    BattleTextLog = &log;
    show();
    BattleTextLog = nullptr;
    std::map<int32_t, std::vector<TBattleTextDrawn>> frames;
    for (const TBattleTextDrawn& t : log) frames[t.Frame].push_back(t);
    shown.clear();
    for (auto& [n, texts] : frames) shown.push_back(texts);
  };
  // Checks the lines of one frame's texts.
  auto check = [&](const std::string& name, const std::vector<TBattleTextDrawn>& texts) {
    std::map<int32_t, std::vector<TBattleTextDrawn>> lines;
    for (const TBattleTextDrawn& t : texts)
      if (!t.Text.empty()) lines[t.Y].push_back(t);
    // Each text's pixel rows and columns, outline included.
    struct TMeasured {
      int32_t Y;
      std::vector<bool> Rows;  // outline included
      int Left = 640, Right = -1;
      std::vector<bool> InkRows = std::vector<bool>(480);
    };
    std::vector<TMeasured> measured;
    for (auto& [y, ts] : lines) {
      std::sort(ts.begin(), ts.end(), [](const auto& a, const auto& b) { return a.X < b.X; });
      int last_ink = -1;
      for (const TBattleTextDrawn& t : ts) {
        const TPixels p = pixels_of(t);
        TMeasured m{y, std::vector<bool>(480)};
        int first = 640, last = -1;
        for (int r = 0; r < 480; ++r)
          for (int c = 0; c < 640; ++c) {
            const size_t i = size_t(r) * 640 + size_t(c);
            if (p.Any[i]) {
              m.Rows[size_t(r)] = true;
              m.Left = std::min(m.Left, c);
              m.Right = std::max(m.Right, c);
            }
            if (p.Ink[i]) first = std::min(first, c), last = std::max(last, c), m.InkRows[size_t(r)] = true;
          }
        EXPECT_GT(first, last_ink) << name << ": \"" << t.Text << "\" starts on the text before it";
        last_ink = std::max(last_ink, last);
        measured.push_back(m);
      }
    }
    // The letters of a line share no row with any pixel of a line above or
    // below it (their outlines may meet, black on black).
    for (size_t i = 0; i < measured.size(); ++i)
      for (size_t j = i + 1; j < measured.size(); ++j) {
        const TMeasured &a = measured[i], &b = measured[j];
        if (a.Y == b.Y || a.Right < b.Left || b.Right < a.Left) continue;  // one line, or side by side
        for (int r = 0; r < 480; ++r)
          EXPECT_FALSE((a.InkRows[size_t(r)] && b.Rows[size_t(r)]) || (a.Rows[size_t(r)] && b.InkRows[size_t(r)]))
              << name << ": the lines at " << a.Y << " and " << b.Y << " meet on screen row " << r;
      }
  };
  RenderFrame(0, 0, 0);  // the camera on the hero
  hero_->AP = 50;
  hero_->HP = hero_->MaxHP = 300;
  hero_->RuneLevel = 8;

  // The chant: the frames that show all three lines, with the side panel's
  // title and two planned stances in the column right of the hero (a hero
  // of the game's size, whose head is as high as those lines).
  for (int n = UnitKinds[0].FirstImage; n <= UnitKinds[0].LastImage; ++n) PutImage(n, 0x4208, 57, 68);
  hero_->Mode = kModeChoosingMove;
  hero_->PushStance(kStanceDefend);
  hero_->PushStance(kStanceCheck);
  record([&] { RunShownFor(ChantRune(*hero_, 0, 0, 1, 8)); });
  const std::array<std::string, 3>& chant = IncantationLines(7);
  int with_three = 0;
  for (const auto& frame : shown) {
    const auto lines = std::count_if(frame.begin(), frame.end(), [&chant](const TBattleTextDrawn& t) {
      return std::find(chant.begin(), chant.end(), t.Text) != chant.end();
    });
    if (lines < 3) continue;
    ++with_three;
    check("chant", frame);
  }
  EXPECT_GT(with_three, 0) << "the chant's three lines are shown";
  hero_->StanceCount = 0;

  // The side panel with three Defends planned.
  for (int i = 0; i < 3; ++i) hero_->PushStance(kStanceDefend);
  record([&] { DrawStatusPanel(*hero_); });
  ASSERT_EQ(shown.size(), 1u);
  check("stance plan", shown[0]);

  // Damage and healing pop-ups, with no unit acting (no panel in the frames)
  // and the view on the hero's cell.
  CurrentActor = 0;
  BattleCursor() = TPoint{hero_->X, hero_->Y};
  for (int32_t hits : {1, 3}) {
    hero_->HP = 139;
    hero_->Pending = 120;
    hero_->ComboHits = hits;
    record([&] { RunShown(TakePendingDamage(*hero_)); });
    EXPECT_GT(shown.size(), 2u);
    for (const auto& frame : shown) check("damage, " + std::to_string(hits) + " hits", frame);
  }
  hero_->HP = 139 + 30;
  hero_->Pending = -30;
  record([&] { RunShown(TakePendingHeal(*hero_)); });
  EXPECT_GT(shown.size(), 2u);
  for (const auto& frame : shown) check("healing", frame);
  CurrentActor = 1;

  // The statistics window.
  record([&] { DrawStatsWindow(*hero_); });
  ASSERT_EQ(shown.size(), 1u);
  check("statistics", shown[0]);
}

}  // namespace
}  // namespace ost::battle_test
