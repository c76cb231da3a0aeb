// Text pages: lines drawn at 20-pixel steps (at most 24), the wait for a key,
// the compressed page's temporary copy, and the story and credits from the menu.
#include <chrono>
#include <filesystem>

#include "qvcenc/qvc_encoder.h"
#include "scene_fixture.h"
#include "text_readability.h"
#include "scenes/title.h"
#include "platform/files.h"
#include "shell/basic.h"
#include "shell/voice.h"
#include "shell/pixel_layer.h"
#include "text/cp949.h"
#include "text/win_han.h"

namespace ost::test {
namespace {

namespace fs = std::filesystem;

// Writes pages into the test directory, shows them and judges the presented frame by where its ink
// lies. The helpers find the rows with ink and compare them with bands of rows; since line k
// starts at y = 4 + 20k, a band tells which line was drawn.
class TextPageTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // InkRows and InkLeft take every non-black pixel for text, so the page has to be drawn on
    // black.
    ClearSurface(Basic.BackBuffer);
  }
  // Every present is answered by a key at the next pump.
  static void AnswerPresentsWithKeys() {
    // Queued from inside the present, the key arrives once the page is on the screen and ends the
    // wait that follows; without it the wait would run until the fixture's pump limit fails the
    // test.
    hl::SetPresentHook([](uint64_t) { hl::PushKey(13); });
  }
  // Rows of the presented frame holding any non-black pixel.
  static std::vector<int> InkRows() {
    // Each row is listed once, in rising order, because the scan leaves a row at its first lit
    // pixel.
    std::vector<int> rows;
    const auto& f = hl::PresentedFrame();
    const int w = hl::PresentedWidth();
    for (int y = 0; y < hl::PresentedHeight(); ++y)
      for (int x = 0; x < w; ++x)
        if (f[size_t(y) * size_t(w) + size_t(x)] != 0) {
          rows.push_back(y);
          break;
        }
    return rows;
  }
  static int InkLeft() {
    const auto& f = hl::PresentedFrame();
    const int w = hl::PresentedWidth();
    // Starts at the width and shrinks with each find, so later rows are searched only left of the
    // best column so far. A black frame returns the width itself.
    int left = w;
    for (int y = 0; y < hl::PresentedHeight(); ++y)
      for (int x = 0; x < left; ++x)
        if (f[size_t(y) * size_t(w) + size_t(x)] != 0) left = x;
    return left;
  }
  // Bands include lo and exclude hi. An empty list of rows passes, so the tests pair this with
  // AnyWithin to prove that something was drawn.
  static bool AllWithin(const std::vector<int>& rows, std::initializer_list<std::pair<int, int>> bands) {
    for (int r : rows) {
      bool in = false;
      for (auto [lo, hi] : bands) in = in || (r >= lo && r < hi);
      if (!in) return false;
    }
    return true;
  }
  static bool AnyWithin(const std::vector<int>& rows, int lo, int hi) {
    for (int r : rows)
      if (r >= lo && r < hi) return true;
    return false;
  }
  void WriteQvc(const std::string& name, const std::string& text) {
    const std::vector<uint8_t> bytes = qvcenc::EncodeQvc(text);
    WriteBytes(dir_ / name, std::string(bytes.begin(), bytes.end()));
  }
  // Joins count lines with CR LF. An empty line still takes its 20-pixel step, which lets a test
  // put its only visible text at a chosen height.
  static std::string Lines(int count, const std::function<std::string(int)>& line) {
    std::string s;
    for (int k = 0; k < count; ++k) s += line(k) + "\r\n";
    return s;
  }
};

TEST_F(TextPageTest, ThirtyLinesShowTheFirstTwentyFourTheLastAtY464) {
  WriteBytes(dir_ / "Page.QV", Lines(30, [](int k) {
               return k == 0 ? "TOP" : k == 23 ? "LAST" : k >= 24 ? "HIDDEN" : "";
             }));
  AnswerPresentsWithKeys();
  ShowTextPage("Page", 0xFFFFFF);
  EXPECT_EQ(hl::PresentCount(), 1u);
  EXPECT_EQ(Basic.LastKey, 13) << "the page waits for the key";
  const std::vector<int> rows = InkRows();
  // The first line 4 pixels down, its outline clear of the top edge.
  EXPECT_TRUE(AnyWithin(rows, 4, 24));
  EXPECT_FALSE(AnyWithin(rows, 0, 2));
  EXPECT_TRUE(AnyWithin(rows, 464, 480));
  // The bands are the lines' own rows widened by the outline's two pixels: 4 - 2 = 2 to 24 + 2 =
  // 26, and from 464 - 2 = 462.
  EXPECT_TRUE(AllWithin(rows, {{2, 26}, {462, 480}}));
  EXPECT_GE(InkLeft(), 8);  // text at x = 10, outline two pixels around it
  EXPECT_TRUE(fs::exists(dir_ / "Page.QV"));
}

// The story page as the title shows it (its font, gradient and colour) can
// be read: every line measured from the page presented and the pixels its
// glyphs wrote (text_readability.h).
TEST_F(TextPageTest, TheStoryPageCanBeRead) {
  WriteBytes(dir_ / "Title.QV", Lines(24, [](int k) {
               return Cp949FromUtf8(k % 2 ? "옛날 옛적, 토스크 마을의 광장에 마법진이 있었다." : "(12) 장로 밀레나가 도움을 청한다: ...");
             }));
  std::string unreadable;
  size_t shown = 0;
  {
    HanInit(PutPixel16);
    test::TextRecorder texts;
    hl::SetPresentHook([&](uint64_t) {
      // Measured inside the present, while the page is up and before the key lets ShowStory go on.
      // Both results add up over presents, so a page presented twice would push the count past 24.
      shown += texts.Shown();
      unreadable += texts.Unreadable(hl::PresentedFrame(), "story page");
      hl::PushKey(13);
    });
    ShowStory();
    // The hook refers to texts, which dies at the end of this block, so it must be taken away
    // first.
    hl::SetPresentHook(nullptr);
  }
  // Guards the next check, which would also pass if no line had been recorded at all.
  EXPECT_EQ(shown, 24u);
  EXPECT_EQ(unreadable, "");
}

TEST_F(TextPageTest, MissingPageDrawsNothingAndDoesNotWait) {
  // A compressed page under another name is present, so the lookup has to go by name to find
  // nothing.
  WriteQvc("Other.QVC", "x\r\n");
  // No key is scripted here; an unchanged pump count shows that the call returned without entering
  // a wait.
  const uint64_t pumps = hl::PumpCount();
  ShowTextPage("Nothing", 0xFFFFFF);
  EXPECT_EQ(hl::PresentCount(), 0u);
  EXPECT_EQ(hl::PumpCount(), pumps);
  EXPECT_FALSE(fs::exists(dir_ / "Nothing.QV"));
}

// A compressed page is decoded in memory: shown where nothing can be written
// (a read-only world), no copy made; a plain page beside it (a copy an older
// run left, or shipped with the world) is never read nor touched.
TEST_F(TextPageTest, CompressedPageIsDecodedInMemoryAndAPlainOneBesideItIsNotRead) {
  WriteQvc("Comp.QVC", Lines(8, [](int k) { return k == 7 ? "SEVEN" : ""; }));
  const std::string packed = ReadBytes(dir_ / "Comp.QVC");
  const std::string plain = Lines(1, [](int) { return "PLAIN"; });
  WriteBytes(dir_ / "Comp.QV", plain);
  // The plain page is made a second newer than the compressed one, so a rule that prefers the
  // newer file would pick it and fail the test.
  fs::last_write_time(dir_ / "Comp.QV", fs::last_write_time(dir_ / "Comp.QVC") + std::chrono::seconds(1));
  // Read back from the file, not computed, since the file system may round the time it stores.
  const auto stamp = fs::last_write_time(dir_ / "Comp.QV");
  auto files = [this] {
    // Counting the directory's entries catches a copy left under any name, not just Comp.QV.
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++n;
    return n;
  };
  const size_t before = files();
  // The fault is in force only around ShowTextPage: the test's own files are written before it,
  // and the default value set afterwards clears it.
  plat::SetWriteFault({plat::WriteFault::Kind::DiskFull, "", 0});
  AnswerPresentsWithKeys();
  ShowTextPage("Comp", 0xFFFFFF);
  plat::SetWriteFault({});
  EXPECT_EQ(hl::PresentCount(), 1u);
  const std::vector<int> rows = InkRows();
  EXPECT_TRUE(AnyWithin(rows, 140, 160));
  EXPECT_TRUE(AllWithin(rows, {{139, 160}})) << "the plain page must not be shown";
  EXPECT_EQ(ReadBytes(dir_ / "Comp.QVC"), packed);
  EXPECT_EQ(ReadBytes(dir_ / "Comp.QV"), plain);
  EXPECT_EQ(fs::last_write_time(dir_ / "Comp.QV"), stamp);
  EXPECT_EQ(files(), before) << "no file is made";
}

TEST_F(TextPageTest, BrokenCompressedPagesCountAsMissingAndLeaveNoCopy) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"foreign header", std::string("Not a Script File\x1A", 18) + std::string(40, 'x')},
      {"shorter than its header", "Pavon Scr"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(dir_ / "Bad.QVC", c.bytes);
    // Taken anew for each case, as the counter runs on through the loop. No key is scripted, so a
    // broken page that was shown after all would wait until the pump limit.
    const uint64_t presents = hl::PresentCount();
    ShowTextPage("Bad", 0xFFFFFF);
    EXPECT_EQ(hl::PresentCount(), presents);
    EXPECT_FALSE(fs::exists(dir_ / "Bad.QV"));
    EXPECT_TRUE(fs::exists(dir_ / "Bad.QVC"));
  }
}

TEST_F(TextPageTest, ClosingTheWindowEndsTheWait) {
  WriteBytes(dir_ / "Page.QV", "HELLO\r\n");
  // The close request comes with the present, when the page is already up, so it is the wait
  // itself that has to notice it. LastKey stays 0 because no key was pressed.
  hl::SetPresentHook([](uint64_t) { hl::Push({hl::Event::Kind::Close, 0, 0, 0}); });
  ShowTextPage("Page", 0xFFFFFF);
  EXPECT_TRUE(plat::Terminated());
  EXPECT_EQ(Basic.LastKey, 0);
}

using TitlePagesTest = TextPageTest;

TEST_F(TitlePagesTest, StoryWithoutItsPageFadesOutAndStraightBackIn) {
  RunTitleToMenu();
  // Kept to compare the pointer later: the same object shows that the music was not stopped and
  // opened again.
  TVoice* music = SharedVoice;
  hl::PushKey(38);  // story
  // The arrow gets a frame of its own, so the story is already chosen when the next key confirms
  // it.
  TitleStep();
  hl::PushKey(13);
  TitleStep();
  ASSERT_EQ(TitleState, 6);
  ASSERT_EQ(MenuChoice, 1);
  const uint64_t presents = hl::PresentCount();
  SetTimeAfter(TitleStart, 1700);
  // This one step ends the fade-out, finds no page and goes back to state 4 at level 0, ready to
  // fade in.
  TitleStep();
  EXPECT_EQ(TitleState, 4);
  EXPECT_EQ(TitleLevel, 0);
  EXPECT_EQ(hl::PresentCount(), presents + 1) << "only the fade's last frame, no page";
  for (int i = 0; i < 17; ++i) TitleStep();
  EXPECT_EQ(TitleState, 5);
  EXPECT_EQ(MenuChoice, 1) << "the story item stays chosen";
  EXPECT_EQ(SharedVoice, music) << "the music goes on";
  int x = 0, y = 0;
  plat::GetCursorPos(&x, &y);
  EXPECT_EQ(x, 254);
  EXPECT_EQ(y, 304);
}

TEST_F(TitlePagesTest, CreditsShowBothPagesTheSecondOnBlack) {
  WriteQvc("Dornwick.QVC", Lines(1, [](int) { return "TOOLS"; }));
  WriteQvc("Pavon.QVC", Lines(6, [](int k) { return k == 5 ? "FONTS" : ""; }));
  RunTitleToMenu();
  // Installed only now, because from here on each present queues a key, and RunTitleToMenu relies
  // on the single key it pushes itself.
  AnswerPresentsWithKeys();
  plat::SetCursorPos(100, 100);  // off the menu, so the mouse selects nothing
  TitleStep();
  // Set directly instead of by arrow keys, after a frame has taken in the pointer's new place.
  MenuChoice = 4;
  hl::PushKey(13);
  TitleStep();
  ASSERT_EQ(TitleState, 6);
  SetTimeAfter(TitleStart, 1700);
  const uint64_t presents = hl::PresentCount();
  TitleStep();
  EXPECT_EQ(hl::PresentCount(), presents + 3) << "the fade's last frame and two pages";
  // The frame read here is the last one presented, the second page.
  const std::vector<int> rows = InkRows();
  EXPECT_TRUE(AnyWithin(rows, 100, 120));
  EXPECT_TRUE(AllWithin(rows, {{99, 120}})) << "the first page must be cleared away";
  EXPECT_EQ(TitleState, 4);
  EXPECT_FALSE(fs::exists(dir_ / "Dornwick.QV"));
  EXPECT_FALSE(fs::exists(dir_ / "Pavon.QV"));
}

}  // namespace
}  // namespace ost::test
