// The conversation window: its frame of pieces, the choices and lines drawn
// in it (a golden frame), and the player's picks by keys and by mouse.
#include <cstdio>
#include <fstream>

#include "golden_frame.h"
#include "field/talk/talk_window.h"
#include "field/script/section_runners.h"
#include "talk_fixture.h"

namespace ost::test {
namespace {

constexpr int kUp = 38, kDown = 40;

// Piece n of the strip of a style, each in a colour of its own.
uint16_t PieceColour(int style, int n) { return uint16_t(0x0841 * (n + 1) + (style == 1 ? 0x8000 : 0x0010)); }

class TalkWindowTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    for (int style = 1; style <= 2; ++style)
      for (int n = 0; n < 10; ++n) {
        const int left = 308 + 20 * n, top = style == 1 ? 412 : 392;
        Fill(3, {left, top, left + 20, top + 20}, PieceColour(style, n));
      }
    auto portrait = std::make_unique<TTile>();
    portrait->Block = std::make_unique<TSpriteBuffer>(24, 24, 0x7BEF);
    portrait->LastColumn = 23;
    portrait->LastRow = 23;
    GameSystem.Sprites[434] = std::move(portrait);
    WriteFile("Tiny.QV", kTalkScript);
    ASSERT_TRUE(Interpreter->LoadScript("Tiny.QV"));
    MakeMap(8, 8);
    AddPerson(1, 2, 3);
    partner_ = AddPerson(2, 3, 3);
  }

  // The talk start's part that the window relies on.
  void StartTalk() {
    partner_->TalkFacing = 1;
    partner_->Facing = 2;
    GameSystem.TalkActive = 1;
    SystemMessage.Set(kEventTalk);
    SystemMessage.EventNumber = 2;
    SystemMessage.EventPerson = 1;
    TalkData.Reset();
    RunTalkOpening(2);
    DrawTalkWindow();
  }
  static void Key(int vk, bool down) {
    hl::Push({down ? hl::Event::Kind::KeyDown : hl::Event::Kind::KeyUp, vk});
    plat::PollInput();
  }
  static void Frame() {
    ReadTalkInput();
    DrawTalkWindow();
  }
  static TPoint Cursor() {
    TPoint p;
    GameSystem.GetMousePos(p);
    return p;
  }

  TPerson* partner_ = nullptr;
};

TEST_F(TalkWindowTest, FramePiecesGrowUpwardFromTheBottomEdge) {
  DrawTalkFrame(1, 28, 3);
  struct {
    int x, y, piece;
  } cases[] = {
      {20, 140, 1}, {600, 140, 2}, {20, 60, 3}, {600, 60, 4},  // corners
      {40, 140, 5}, {580, 140, 5}, {40, 60, 6}, {580, 60, 6},  // bottom and top edges
      {20, 120, 7}, {20, 80, 7},   {600, 100, 8},              // sides
      {40, 120, 9}, {580, 80, 9},                              // fill
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Pixel(c.x + 1, c.y + 1), PieceColour(1, c.piece)) << c.x << "," << c.y;
    EXPECT_EQ(Pixel(c.x + 19, c.y + 18), PieceColour(1, c.piece)) << c.x << "," << c.y;
  }
  // The tail hangs below the bottom edge, over it.
  EXPECT_EQ(Pixel(101, 158), PieceColour(1, 0));
  EXPECT_EQ(Pixel(119, 176), PieceColour(1, 0));
  EXPECT_EQ(Pixel(621, 141), 0);  // right of the window
  EXPECT_EQ(Pixel(41, 59), 0);    // above it
  ClearScreen();
  DrawTalkFrame(2, 28, 0);  // one line: edges only, no tail
  EXPECT_EQ(Pixel(21, 141), PieceColour(2, 1));
  EXPECT_EQ(Pixel(21, 121), PieceColour(2, 3));
  EXPECT_EQ(Pixel(41, 121), PieceColour(2, 6));
  EXPECT_EQ(Pixel(101, 165), 0);
}

TEST_F(TalkWindowTest, ThreeChoicesSecondSelectedPointerOnIt) {
  StartTalk();
  EXPECT_EQ(TalkData.ChoiceCount, 3);
  EXPECT_EQ(TalkData.Selected, 2);
  EXPECT_EQ(TalkData.CursorPending, 0);
  EXPECT_EQ(Cursor(), (TPoint{72, 108}));
  // Three rows of fill: choice 1 at y 120, choice 3 at y 76, 22 apart; the
  // top edge at 60.
  EXPECT_EQ(Pixel(41, 61), PieceColour(1, 6));
  EXPECT_EQ(Pixel(601, 81), PieceColour(1, 8));
}

TEST_F(TalkWindowTest, KeysMoveStopAtTheEndsAndPick) {
  StartTalk();
  Key(kUp, true);
  Frame();
  EXPECT_EQ(TalkData.Selected, 3);
  EXPECT_EQ(Cursor(), (TPoint{72, 86}));
  Frame();  // still held: at the last choice it stays
  EXPECT_EQ(TalkData.Selected, 3);
  Key(kUp, false);
  Frame();
  EXPECT_EQ(TalkData.Selected, 3);
  // Enter picks "Tell me more" (5): its answer with the opening's line.
  Basic.FormKeyDown(13);
  Frame();
  EXPECT_EQ(TalkData.Mode, 2);
  EXPECT_EQ(SystemMessage.ChosenAnswer, 5);
  EXPECT_EQ(Basic.LastKey, 0);
  ASSERT_EQ(TalkData.LineCount, 2);
  EXPECT_EQ(TalkData.Lines[1], "Hello there");
  EXPECT_EQ(TalkData.Lines[2], "More, then");
  Frame();  // no key: the lines stay
  EXPECT_EQ(TalkData.Mode, 2);
  Basic.FormKeyDown(32);
  Frame();  // any key: back to the choices, the selection kept
  EXPECT_EQ(TalkData.Mode, 1);
  EXPECT_EQ(TalkData.LineCount, 0);
  EXPECT_EQ(TalkData.Selected, 3);
  // Down twice, a third time at the first choice changes nothing.
  for (int i = 0; i < 3; ++i) {
    Key(kDown, true);
    Frame();
    Key(kDown, false);
  }
  EXPECT_EQ(TalkData.Selected, 1);
  EXPECT_EQ(Cursor(), (TPoint{72, 130}));
  // Enter on "Goodbye then" (1): its lines, then the talk ends.
  Basic.FormKeyDown(13);
  Frame();
  EXPECT_EQ(TalkData.Lines[1], "Farewell");
  EXPECT_EQ(partner_->Facing, 2);
  Basic.FormKeyDown(13);
  Frame();
  EXPECT_EQ(TalkData.Mode, 0);
  EXPECT_EQ(TalkData.Selected, 0);
  EXPECT_FALSE(SystemMessage.Has(kEventTalk));
  EXPECT_EQ(partner_->Facing, 1);  // turned back
}

// A player's tap lasts a tenth of a second, several frames: it moves the
// choice by one whatever the frame rate; a key kept down moves it on only
// after a while, then each frame; a new press moves at once.
TEST_F(TalkWindowTest, ATapMovesTheChoiceOnceAndAHeldKeyRepeatsLater) {
  StartTalk();  // three choices, the second selected
  auto tap = [](int vk) {
    Key(vk, true);
    for (int i = 0; i < 6; ++i) {  // 0.1 s at 60 frames a second
      Frame();
      hl::AdvanceTime(17);
    }
    Key(vk, false);
    Frame();
  };
  tap(kUp);
  EXPECT_EQ(TalkData.Selected, 3);
  tap(kDown);
  EXPECT_EQ(TalkData.Selected, 2);
  tap(kUp);
  EXPECT_EQ(TalkData.Selected, 3);
  Key(kDown, true);
  Frame();
  EXPECT_EQ(TalkData.Selected, 2);
  hl::AdvanceTime(TTalkData::kArrowRepeatMs - 1);
  Frame();
  EXPECT_EQ(TalkData.Selected, 2);  // kept down, not yet long enough
  hl::AdvanceTime(1);
  Frame();
  EXPECT_EQ(TalkData.Selected, 1);  // then it repeats
  Key(kDown, false);
  Key(kUp, true);  // released and another key pressed between two frames
  Key(kUp, false);
  Frame();
  EXPECT_EQ(TalkData.Selected, 2);
}

// The choices open with no key pressed before them: a tap made on the way
// to the person, an arrow still held from before (until it is let go and
// pressed again), a tap while the answer's lines showed.
TEST_F(TalkWindowTest, TheChoicesTakeNoKeyPressedBeforeTheyOpen) {
  Key(kUp, true);
  Key(kUp, false);
  StartTalk();
  Frame();
  EXPECT_EQ(TalkData.Selected, 2);
  Key(kDown, true);
  StartTalk();
  for (int i = 0; i < 3; ++i) {
    hl::AdvanceTime(TTalkData::kArrowRepeatMs);
    Frame();
  }
  EXPECT_EQ(TalkData.Selected, 2);
  Key(kDown, false);
  Frame();
  Key(kDown, true);
  Frame();
  Key(kDown, false);
  EXPECT_EQ(TalkData.Selected, 1);
  // "Tell me more" (5), then Down tapped while its lines show.
  for (int i = 0; i < 2; ++i) {
    Key(kUp, true);
    Frame();
    Key(kUp, false);
    Frame();
  }
  ASSERT_EQ(TalkData.Selected, 3);
  Basic.FormKeyDown(13);
  Frame();
  ASSERT_EQ(TalkData.Mode, 2);
  Key(kDown, true);
  Key(kDown, false);
  Basic.FormKeyDown(32);
  Frame();
  ASSERT_EQ(TalkData.Mode, 1);
  Frame();
  EXPECT_EQ(TalkData.Selected, 3);
}

TEST_F(TalkWindowTest, EscPicksTheFirstChoiceAndAnAnswerMayEndTheTalk) {
  StartTalk();
  Basic.FormKeyDown(27);
  Frame();
  EXPECT_EQ(SystemMessage.ChosenAnswer, 1);
  EXPECT_EQ(TalkData.Selected, 1);
  // A second talk: "Leave me be" (2) runs "exit talk"; a value of 2 would go
  // back to the choices, but the talk is over after its lines.
  StartTalk();
  Basic.FormKeyDown(13);
  Frame();
  EXPECT_EQ(SystemMessage.ChosenAnswer, 2);
  EXPECT_FALSE(SystemMessage.Has(kEventTalk));
  EXPECT_EQ(TalkData.Mode, 2);
  Basic.FormKeyDown(13);
  Frame();
  EXPECT_EQ(TalkData.Mode, 0);
  EXPECT_EQ(partner_->Facing, 2);  // only an answer of 0 or 1 turns the partner back
}

TEST_F(TalkWindowTest, LateReportsOfThePutPointerDoNotUndoTheKeys) {
  // On a desktop the system's pointer reaches the place the talk puts it a
  // few polls later; until then it still lies where the player left it.
  hl::SetWarpReportLag(3);
  hl::PushMouseMove(45, 125);  // on "Goodbye then"
  plat::PollInput();
  StartTalk();
  // Every frame keeps the choice the keys made.
  auto frames = [](int32_t selected) {
    for (int i = 0; i < 6; ++i) {
      plat::PollInput();
      Frame();
      EXPECT_EQ(TalkData.Selected, selected) << "frame " << i;
    }
  };
  frames(2);
  for (auto [vk, selected] : {std::pair{kUp, 3}, {kDown, 2}, {kDown, 1}}) {
    Key(vk, true);
    Frame();
    Key(vk, false);
    frames(selected);
  }
  EXPECT_EQ(Cursor(), (TPoint{72, 130}));
  // The player's own move counts once the system reports it.
  hl::PushMouseMove(45, 85);
  for (int i = 0; i < 6; ++i) {
    plat::PollInput();
    Frame();
  }
  EXPECT_EQ(TalkData.Selected, 3);
  EXPECT_EQ(Cursor(), (TPoint{45, 85}));
}

TEST_F(TalkWindowTest, MouseHoverSelectsAndClicksPick) {
  StartTalk();
  // "Goodbye then" (12 characters) covers x 40..135 in its row y 117..138,
  // "Leave me be" (11) x 40..127 in y 95..116, "Tell me more" y 73..94.
  struct {
    int x, y, before, after;
  } hover[] = {
      {45, 125, 2, 1},  {45, 85, 2, 3},    {40, 100, 1, 2},  {127, 116, 1, 2},
      {128, 105, 1, 1},  // right of "Leave me be"
      {135, 138, 2, 1},  // the last pixel of "Goodbye then"
      {39, 125, 2, 2},   // left of the texts
      {45, 72, 2, 2},    // above the choices
      {45, 139, 2, 2},   // below them
  };
  ASSERT_EQ(TalkData.Choices[2].Text, "Leave me be");
  for (const auto& h : hover) {
    TalkData.Selected = h.before;
    hl::PushMouseMove(h.x, h.y);
    plat::PollInput();
    ReadTalkInput();
    EXPECT_EQ(TalkData.Selected, h.after) << h.x << "," << h.y;
  }
  // A left click picks the choice under the pointer; a right click picks 1.
  hl::PushMouseMove(45, 85);
  plat::PollInput();
  Frame();
  Basic.FormMouseDown(plat::MouseButton::Left);
  Frame();
  EXPECT_EQ(SystemMessage.ChosenAnswer, 5);
  Basic.FormMouseDown(plat::MouseButton::Left);
  Frame();  // a click leaves the lines too
  EXPECT_EQ(TalkData.Mode, 1);
  Basic.FormMouseDown(plat::MouseButton::Right);
  Frame();
  EXPECT_EQ(SystemMessage.ChosenAnswer, 1);
  EXPECT_EQ(TalkData.Selected, 1);
}

TEST_F(TalkWindowTest, NoChoicesGoesToTheAnswerForZero) {
  partner_->TalkFacing = 0;
  GameSystem.TalkActive = 1;
  SystemMessage.Set(kEventTalk);
  SystemMessage.EventNumber = 2;
  TalkData.Reset();
  TalkData.AddLine("Just a line");
  DrawTalkWindow();
  EXPECT_EQ(TalkData.Selected, 0);
  SystemMessage.ChosenAnswer = 9;
  Frame();  // acts as Enter: value 0, the answer section runs
  EXPECT_EQ(SystemMessage.ChosenAnswer, 0);
  EXPECT_EQ(TalkData.Mode, 2);
  Basic.FormKeyDown(13);
  Frame();
  EXPECT_EQ(TalkData.Mode, 0);
}

TEST_F(TalkWindowTest, AClosingGameEndsTheTalk) {
  StartTalk();
  plat::Terminate();
  Frame();
  EXPECT_EQ(TalkData.Mode, 0);
  EXPECT_FALSE(SystemMessage.Has(kEventTalk));
}

// FNV-1a over the back buffer's pixels.
uint64_t ScreenHash() {
  Basic.UnlockBackBuffer();
  uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const uint16_t p = Basic.BackBuffer->Row(y)[x];
      h = (h ^ (p & 0xFF)) * 1099511628211ull;
      h = (h ^ (p >> 8)) * 1099511628211ull;
    }
  return h;
}

std::vector<uint16_t> ScreenPixels() {
  Basic.UnlockBackBuffer();
  std::vector<uint16_t> out;
  for (int y = 0; y < 480; ++y) out.insert(out.end(), Basic.BackBuffer->Row(y), Basic.BackBuffer->Row(y) + 640);
  return out;
}

TEST_F(TalkWindowTest, GoldenFramesOfTheChoicesAndTheLines) {
  StartTalk();
  char hex[2][17];
  std::vector<uint16_t> pictures[2];
  std::snprintf(hex[0], sizeof hex[0], "%016llx", (unsigned long long)ScreenHash());
  pictures[0] = ScreenPixels();
  Basic.FormKeyDown(13);  // "Leave me be": two lines
  ReadTalkInput();
  ClearScreen();
  DrawTalkWindow();
  std::snprintf(hex[1], sizeof hex[1], "%016llx", (unsigned long long)ScreenHash());
  pictures[1] = ScreenPixels();
  const std::string golden = std::string(OST_SOURCE_DIR) + "/tests/field/golden/talk_window.txt";
  if (std::getenv("OST_UPDATE_GOLDEN")) {
    std::ofstream(golden) << hex[0] << "\n" << hex[1] << "\n";
    GTEST_SKIP() << "golden written";
  }
  std::string want[2];
  std::ifstream(golden) >> want[0] >> want[1];
  const std::string why[2] = {GoldenFrame(golden, "choices", pictures[0], 640, 480, want[0] == hex[0]),
                              GoldenFrame(golden, "lines", pictures[1], 640, 480, want[1] == hex[1])};
  EXPECT_EQ(want[0], hex[0]) << why[0];
  EXPECT_EQ(want[1], hex[1]) << why[1];
}

}  // namespace
}  // namespace ost::test
