// The field's texts can be read where they stand, in the sample town as the
// game draws it: the clock line, a person's spoken line among the persons,
// a floating message, the talk's answers and lines, the system menu and the
// message after a save. Each is measured from the frame and the pixels its
// glyphs wrote (tests/support/text_readability.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "field/people/person.h"
#include "field/scene/scene.h"
#include "field/talk/float_message.h"
#include "field/talk/system_menu.h"
#include "field/world/game_system.h"
#include "field/world/talk_data.h"
#include "field_world_fixture.h"
#include "platform/headless.h"
#include "shell/basic.h"
#include "shell/pixel_layer.h"
#include "shell/present.h"
#include "text/cp949.h"
#include "text_readability.h"

namespace ost::test {
namespace {

namespace fs = std::filesystem;
namespace hl = plat::headless;

std::vector<uint16_t> BackPixels() {
  Basic.UnlockBackBuffer();
  std::vector<uint16_t> out;
  const plat::Surface& b = *Basic.BackBuffer;
  for (int y = 0; y < 480; ++y) out.insert(out.end(), b.Row(y), b.Row(y) + 640);
  return out;
}

class FieldTextReadable : public FieldWorldTest {
 protected:
  FieldTextReadable() : FieldWorldTest("field_text_readable") {}
  void SetUp() override {
    FieldWorldTest::SetUp();
    if (IsSkipped()) return;
    for (int i = 0; i < 5; ++i) Basic.DoFrame(true);
    GameSystem.SetTime(12, 0, 0);
    for (int id = 1; id <= PersonCount; ++id)
      if (TPerson* p = GameSystem.Person(id)) p->ClearSpeech();
    // On the plaza, beside the persons at the well: a busy picture.
    hero_ = GameSystem.Person(GameSystem.ControlledId);
    ASSERT_NE(hero_, nullptr);
    hero_->Warp(29, 30);
    Basic.DoFrame(true);
  }
  // The field's picture with what the test adds, as the frame step draws it
  // (the pointer off the picture), then the texts drawn in it measured.
  std::string Measure(const std::string& place, size_t at_least = 1) {
    hl::PushMouseMove(-100, -100);
    plat::PollInput();
    TextRecorder texts;
    FieldDraw(false, false, false);
    const std::vector<uint16_t> frame = BackPixels();
    if (const char* keep = std::getenv("OST_FIELD_FRAMES")) {
      FlipScreen();
      hl::SaveFrame((fs::path(keep) / (place + ".bmp")).string());
    }
    EXPECT_GE(texts.Shown(), at_least) << place;
    return texts.Unreadable(frame, place);
  }
  TPerson* hero_ = nullptr;
};

TEST_F(FieldTextReadable, TheClockASpokenLineAndAFloatingMessage) {
  EXPECT_EQ(Measure("the clock"), "");
  // A line spoken by each person near the hero: the lines stand above the
  // heads, among the other persons of the plaza.
  int speakers = 0;
  for (int id = 1; id <= PersonCount; ++id)
    if (TPerson* p = GameSystem.Person(id); p && std::abs(p->X - hero_->X) + std::abs(p->Y - hero_->Y) <= 6) {
      p->AddSpeech(Cp949FromUtf8("제단에 불을 밝혀야 해."), 255, 255, 255);
      ++speakers;
    }
  ASSERT_GE(speakers, 2);
  EXPECT_EQ(Measure("spoken lines", 3), "");
  for (int id = 1; id <= PersonCount; ++id)
    if (TPerson* p = GameSystem.Person(id)) p->ClearSpeech();
  GameSystem.Messages[1] = MakeFloatMessage(0, 0, Cp949FromUtf8("더 이상은 무리야.."), 100000, 0, 0);
  EXPECT_EQ(Measure("floating message", 2), "");
  GameSystem.Messages[1].reset();
  // The save's message while the hero speaks, as at the start of the game.
  hero_->AddSpeech(Cp949FromUtf8("오늘은 장로님 댁에 들러야지."), 255, 255, 255);
  hero_->AddSpeech(Cp949FromUtf8("바로 앞 빨간 지붕 집, 왼쪽 위 문이다."), 255, 255, 255);
  GameSystem.AddMessage(0, kSavedMessageY, SavedMessage(), kSavedMessageTicks, 0, 0);
  EXPECT_EQ(Measure("the message after a save", 4), "");
  hero_->ClearSpeech();
  for (auto& m : GameSystem.Messages) m.reset();
}

TEST_F(FieldTextReadable, TheTalksAnswersAndLines) {
  TalkData.Reset();
  TalkData.AddChoice(1, Cp949FromUtf8("잘 있어요."));
  TalkData.AddChoice(2, Cp949FromUtf8("제단은 어디 있나요?"));
  TalkData.AddChoice(3, Cp949FromUtf8("무슨 일이 있었나요?"));
  TalkData.Mode = 1;
  TalkData.Selected = 2;
  GameSystem.TalkActive = 1;
  EXPECT_EQ(Measure("talk answers", 4), "");
  TalkData.AddLine(Cp949FromUtf8("신전은 표지판에서 왼쪽 위로 난 좁은 길 끝에 있단다."));
  TalkData.AddLine(Cp949FromUtf8("회색 돌집이지. 제단은 문 바로 앞에 있어."));
  TalkData.Mode = 2;
  EXPECT_EQ(Measure("talk lines", 3), "");
  GameSystem.TalkActive = 0;
  TalkData.Reset();
  TalkData.Mode = 0;
}

TEST_F(FieldTextReadable, TheSystemMenuOverThePersons) {
  const std::function<void()> saved = PopupBackdrop;
  std::string unreadable;
  size_t shown = 0;
  int passes = 0;
  {
    TextRecorder texts;
    PopupBackdrop = [&] {
      texts.Clear();
      FieldDraw(false, false, false);
      if (++passes == 1) {
        hl::PushKey(40, 0);
        hl::PushKey(40, 2);
      }
      if (passes == 30) Basic.LastKey = 27;
    };
    // The menu's pass: the field, then the box and its items; the frame is
    // what it presents.
    EXPECT_EQ(PopupMenu(SystemMenuItems(), 2), 0);
    const std::vector<uint16_t> frame = hl::PresentedFrame();
    if (const char* keep = std::getenv("OST_FIELD_FRAMES"))
      hl::SaveFrame((fs::path(keep) / "system_menu.bmp").string());
    unreadable = texts.Unreadable(frame, "system menu");
    shown = texts.Shown();
  }
  PopupBackdrop = saved;
  EXPECT_GE(shown, 6u);  // the clock and the five items
  EXPECT_EQ(unreadable, "");
}

}  // namespace
}  // namespace ost::test
