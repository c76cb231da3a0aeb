// The title menu: its input (arrows, mouse, clicks, Enter, Esc), the
// half-open menu area, the hand-over to the next scene and the golden frame.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/input.h"

#include "golden_frame.h"
#include "scene_fixture.h"
#include "scenes/title.h"
#include "shell/basic.h"
#include "shell/options.h"
#include "shell/voice.h"

namespace ost::test {
namespace {

using TitleMenuTest = SceneTest;
using Kind = hl::Event::Kind;

struct MenuCase {
  const char* name;
  int choice;                       // MenuChoice before the frame
  std::vector<hl::Event> events;    // taken by the pump before the frame
  bool focused;
  int want_choice;
  int want_state;                   // 5 stays in the menu, 6 leaves
  std::optional<TPoint> want_cursor;
};

hl::Event Key(int vk) { return {Kind::KeyPress, vk, 0, 0}; }
hl::Event Move(int x, int y) { return {Kind::MouseMove, 0, x, y}; }
hl::Event Click(int x, int y, int button) { return {Kind::Click, button, x, y}; }

const MenuCase kMenuCases[] = {
    {"up on item 1 stays", 1, {Key(38)}, true, 1, 5, TPoint{254, 304}},
    {"up from item 3", 3, {Key(38)}, true, 2, 5, TPoint{254, 333}},
    {"down on item 4 stays", 4, {Key(40)}, true, 4, 5, TPoint{254, 391}},
    {"down from item 1", 1, {Key(40)}, true, 2, 5, TPoint{254, 333}},
    {"down wins over up", 2, {Key(38), Key(40)}, true, 3, 5, TPoint{254, 362}},
    {"arrows ignored while inactive", 2, {Key(40)}, false, 2, 5, TPoint{100, 100}},
    {"right click does nothing", 3, {Click(100, 100, 2)}, true, 3, 5, std::nullopt},
    {"left click chooses the highlighted item", 3, {Click(100, 100, 1)}, true, 3, 6, std::nullopt},
    {"left click over item 1 chooses it", 3, {Click(300, 291, 1)}, true, 1, 6, std::nullopt},
    {"Enter chooses", 4, {Key(13)}, true, 4, 6, std::nullopt},
    {"Esc quits", 2, {Key(27)}, true, 5, 6, std::nullopt},
    {"other keys do nothing", 2, {Key(65)}, true, 2, 5, std::nullopt},
    {"mouse at y 405 is over item 4", 1, {Move(300, 405)}, true, 4, 5, std::nullopt},
    {"mouse at y 406 is below the menu", 1, {Move(300, 406)}, true, 1, 5, std::nullopt},
    {"mouse at y 289 is above the menu", 3, {Move(300, 289)}, true, 3, 5, std::nullopt},
    {"mouse at x 427 is over item 2", 1, {Move(427, 320)}, true, 2, 5, std::nullopt},
    {"mouse at x 428 is beside the menu", 1, {Move(428, 320)}, true, 1, 5, std::nullopt},
    {"mouse at x 240 is over item 3", 1, {Move(240, 350)}, true, 3, 5, std::nullopt},
};

TEST_F(TitleMenuTest, InputTable) {
  RunTitleToMenu();
  for (const MenuCase& c : kMenuCases) {
    SCOPED_TRACE(c.name);
    TitleState = 5;
    MenuChoice = c.choice;
    Basic.LastKey = 0;
    plat::ResetKeyboardState();
    plat::SetCursorPos(100, 100);
    TitleStep();  // a quiet frame: the cursor outside the menu changes nothing
    ASSERT_EQ(MenuChoice, c.choice);
    for (const hl::Event& e : c.events) hl::Push(e);
    plat::ProcessMessages();  // taken while focused, as between two frames
    hl::SetFocus(c.focused);  // then another window may become the active one
    TitleFrame();
    hl::SetFocus(true);
    EXPECT_EQ(MenuChoice, c.want_choice);
    EXPECT_EQ(TitleState, c.want_state);
    EXPECT_EQ(Basic.LastKey, 0) << "the menu clears the key whatever happened";
    if (c.want_cursor) {
      int x = 0, y = 0;
      plat::GetCursorPos(&x, &y);
      EXPECT_EQ(x, c.want_cursor->X);
      EXPECT_EQ(y, c.want_cursor->Y);
    }
  }
}

TEST_F(TitleMenuTest, ArrowsHoldAgainstTheStalePointerAndFastPressesAllCount) {
  RunTitleToMenu();
  TitleState = 5;
  // The player's pointer rests on item 4; the arrows put it elsewhere, and
  // the system reports each such move three polls late.
  hl::SetWarpReportLag(3);
  hl::PushMouseMove(300, 395);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) TitleStep();
  };
  frames(2);
  ASSERT_EQ(MenuChoice, 4);
  hl::PushKey(38);
  frames(8);
  EXPECT_EQ(MenuChoice, 3);
  // Quick presses between two frames: each one moves the choice.
  hl::PushKey(40);
  hl::PushKey(40);
  frames(8);
  EXPECT_EQ(MenuChoice, 4);
  for (int i = 0; i < 3; ++i) hl::PushKey(38);
  frames(8);
  EXPECT_EQ(MenuChoice, 1);
  EXPECT_EQ(TitleState, 5);
  int x = 0, y = 0;
  plat::GetCursorPos(&x, &y);
  EXPECT_EQ(x, 254);
  EXPECT_EQ(y, 304);
}

// The menu opens with no key pressed before it: Down tapped while the
// title picture fades in moves nothing; tapped in the menu it does. The
// pointer the menu puts on its item is the game's (the field, next, shows
// nothing under it until the player moves it).
TEST_F(TitleMenuTest, ArrowsTappedBeforeTheMenuOpensMoveNothing) {
  StartTitle();
  TitleStep();
  SetTimeAfter(TitleStart, 1700);
  TitleStep();
  hl::PushKey(32);
  TitleStep();
  SetTimeAfter(TitleStart, 1700);
  TitleStep();  // the title picture fades in
  for (int i = 0; i < 17; ++i) {
    if (i == 5) hl::PushKey(40);
    TitleStep();
  }
  ASSERT_EQ(TitleState, 5);
  EXPECT_TRUE(plat::CursorPutByGame());
  for (int i = 0; i < 3; ++i) TitleStep();
  EXPECT_EQ(MenuChoice, 2);
  hl::PushKey(40);
  for (int i = 0; i < 3; ++i) TitleStep();
  EXPECT_EQ(MenuChoice, 3);
}

TEST_F(TitleMenuTest, MenuAreaIsHalfOpen) {
  EXPECT_EQ(MenuItemAt(240, 290), 1);
  EXPECT_EQ(MenuItemAt(427, 318), 1);
  EXPECT_EQ(MenuItemAt(427, 319), 2);
  EXPECT_EQ(MenuItemAt(300, 405), 4);
  EXPECT_EQ(MenuItemAt(300, 406), 0);
  EXPECT_EQ(MenuItemAt(428, 300), 0);
  EXPECT_EQ(MenuItemAt(239, 300), 0);
  EXPECT_EQ(MenuItemAt(300, 289), 0);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(MenuItemAt(MenuItemCentre(i).X, MenuItemCentre(i).Y), i);
}

TEST_F(TitleMenuTest, LostSurfacesAreRestoredAndTheMenuGoesOn) {
  RunTitleToMenu();
  TitleStep();
  plat::LoseAllSurfaces();
  const uint64_t presents = hl::PresentCount();
  TitleStep();
  EXPECT_EQ(hl::PresentCount(), presents + 1);
  EXPECT_EQ(TitleState, 5);
  for (const auto& s : {Basic.BackBuffer, Basic.PictureA(), Basic.PictureB()}) EXPECT_FALSE(s->IsLost());
}

struct HandOverCase {
  int choice;
  uint8_t request;
};

class TitleHandOverTest : public SceneTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(TitleHandOverTest, RequestAfterFadeOutWithThePlateOnTheFirstPicture) {
  const HandOverCase c = GetParam();
  RunTitleToMenu();
  ASSERT_NE(SharedVoice, nullptr);
  const uint16_t music = SharedVoice->MidiDevice;
  const std::vector<uint16_t> sheet = Pixels(*Basic.PictureB());
  const int sheet_w = Basic.PictureB()->Width();
  plat::SetCursorPos(100, 100);  // off the menu, so the mouse selects nothing
  TitleStep();
  MenuChoice = c.choice == 5 ? 2 : c.choice;
  hl::PushKey(c.choice == 5 ? 27 : 13);
  TitleStep();
  ASSERT_EQ(TitleState, 6);
  ASSERT_EQ(MenuChoice, c.choice);
  SetTimeAfter(TitleStart, 1699);
  TitleStep();
  EXPECT_EQ(SystemMessage.Request, 0) << "no request before the fade-out ends";
  EXPECT_TRUE(FrameIsFade(0));
  SetTimeAfter(TitleStart, 1700);
  TitleStep();

  EXPECT_EQ(SystemMessage.Request, c.request);
  EXPECT_EQ(TitleState, 0);
  EXPECT_EQ(SharedVoice, nullptr);
  EXPECT_FALSE(hl::AudioPlaying(music));
  EXPECT_EQ(hl::CursorClip(), nullptr);
  EXPECT_FALSE(Basic.BackLocked);
  // The presented frame: Vuza1 with the plate's visible pixels at (470, 400).
  int plate_pixels = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      uint16_t want = Pack(Vuza1Colour(x, y));
      if (x >= 470 && x < 470 + 151 && y >= 400 && y < 400 + 52) {
        const uint16_t p = sheet[size_t(256 + y - 400) * size_t(sheet_w) + size_t(x - 470)];
        if (p != 0) {
          want = p;
          ++plate_pixels;
        }
      }
      ASSERT_EQ(FramePixel(x, y), want) << x << ", " << y;
    }
  EXPECT_GT(plate_pixels, 5000);
  // Picture B holds the second picture again for the next scene.
  EXPECT_EQ(Basic.PictureB()->Pixel(17, 33), Pack(Vuza2Colour(17, 33)));
}

INSTANTIATE_TEST_SUITE_P(Choices, TitleHandOverTest,
                         ::testing::Values(HandOverCase{2, 4}, HandOverCase{3, 5}, HandOverCase{5, 1}),
                         [](const ::testing::TestParamInfo<HandOverCase>& info) {
                           return info.param.choice == 2   ? std::string("NewGame")
                                  : info.param.choice == 3 ? std::string("Load")
                                                           : std::string("Quit");
                         });

// FNV-1a over the frame's pixels.
uint64_t FrameHash(const std::vector<uint16_t>& frame) {
  uint64_t h = 1469598103934665603ull;
  for (uint16_t p : frame)
    for (int k = 0; k < 2; ++k) {
      h ^= uint8_t(p >> (8 * k));
      h *= 1099511628211ull;
    }
  return h;
}

// A menu sheet with every part in its own colours and see-through (black)
// holes, so the frame shows where each part lands and what the key leaves.
uint32_t SheetColour(int x, int y) {
  const bool hole = (x % 7 == 3 && y % 5 == 2);
  if (y < 232 && x < 188) {  // items, plain (rows 0..115) and highlighted
    const int part = y / 29;
    if (hole || y % 29 == 28) return 0;
    return uint32_t(0x202020 * (part + 1)) ^ uint32_t(x * 0x010203);
  }
  if (y >= 232 && y < 256 && x < 38) {  // the two cursor frames
    if (std::abs(x % 19 - 10) + std::abs(y - 232 - 15) > 8) return 0;
    return x < 19 ? 0xFF8000 : 0x00FF80;
  }
  if (y >= 256 && y < 308 && x < 151) return hole ? 0 : 0x8040C0 + uint32_t(y - 256);  // plate
  return (x + y) % 3 ? 0 : 0x101010;  // never drawn
}

// The title menu's first frame: the picture, the four items with item 2
// highlighted and the cursor at its centre. The pictures are the test's own,
// so only the scene's drawing (and the shell's copies) can change it.
// Regenerate on purpose with OST_UPDATE_GOLDEN=1; the frame is saved beside
// the test binary for a look.
TEST_F(TitleMenuTest, GoldenMenuFrame) {
  WriteTestBmp(dir_ / "Title.BMP", 640, 480, [](int x, int y) {
    return uint32_t((y * 200 / 479) << 16 | (x * 255 / 639) << 8 | ((x ^ y) & 0x3F));
  });
  WriteTestBmp(dir_ / "Menu.BMP", 640, 480, SheetColour);
  RunTitleToMenu();
  TitleStep();
  ASSERT_EQ(TitleFrameCount % 2, 0);
  hl::SaveFrame("title_menu_frame.bmp");
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(FrameHash(hl::PresentedFrame())));
  const std::string golden = std::string(OST_SOURCE_DIR) + "/tests/scenes/golden/title_menu.txt";
  if (std::getenv("OST_UPDATE_GOLDEN")) {
    std::ofstream(golden) << hex << "\n";
    GTEST_SKIP() << "golden written: " << hex;
  }
  std::string want;
  std::ifstream(golden) >> want;
  const std::string why = GoldenFrame(golden, "menu", hl::PresentedFrame(), 640, 480, want == hex);
  EXPECT_EQ(want, hex) << why;
}

}  // namespace
// The pointer the menu puts on an item lies off the item's label: in the
// sample world's menu sheet, the label's letters (the light pixels of a
// plain item's dark plate, the dark pixels of a chosen item's bright one)
// begin right of the pointer's picture, for every item, shown plain or
// chosen.
TEST(TitleMenuPointer, ThePutPointerLiesOffTheLabels) {
  std::ifstream in(std::string(OST_WORLD_DIR) + "/Menu.BMP", std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  const auto sheet = plat::DecodeBmp(bytes.data(), bytes.size());
  if (!sheet) GTEST_SKIP() << "the sample world is not built";
  for (int i = 1; i <= 4; ++i)
    for (const int top : {kMenuItemHeight * (i - 1), 116 + kMenuItemHeight * (i - 1)}) {
      SCOPED_TRACE(std::to_string(i) + (top >= 116 ? " chosen" : ""));
      int label_left = kMenuItemWidth;
      for (int y = top + 4; y < top + kMenuItemHeight - 4; ++y)
        for (int x = 6; x < kMenuItemWidth - 6; ++x) {
          const uint32_t c = sheet->rgb[size_t(y) * size_t(sheet->width) + size_t(x)];
          const int sum = int(c & 0xFF) + int((c >> 8) & 0xFF) + int((c >> 16) & 0xFF);
          if (top >= 116 ? sum < 300 : sum > 400) label_left = std::min(label_left, x);
        }
      ASSERT_LT(label_left, kMenuItemWidth) << "no label found";
      const TPoint p = MenuItemCentre(i);
      const int pointer_right = p.X - 10 + kCursorWidth;  // drawn 10 left of the point
      EXPECT_LT(pointer_right, kMenuLeft + label_left - 1);
    }
}

}  // namespace ost::test
