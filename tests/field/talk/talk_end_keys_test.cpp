// The keys of a talk's last moments, pressed as a person presses them (held a
// tenth of a second, a few tenths apart), in the sample town as the game
// runs: the talk's last page ends it, and an Esc meant for the goodbye or an
// Enter meant to go on, arriving just after, opens no system menu and no new
// talk; a while later Esc opens the menu again.
#include <gtest/gtest.h>

#include "field/people/person.h"
#include "field/world/field_hooks.h"
#include "field/world/game_system.h"
#include "field/world/talk_data.h"
#include "field_world_fixture.h"
#include "platform/app.h"
#include "platform/headless.h"
#include "shell/basic.h"
#include "shell/options.h"
#include "text/cp949.h"

namespace ost::test {
namespace {

namespace hl = plat::headless;

int g_menus = 0;

class TalkEndKeys : public FieldWorldTest {
 protected:
  TalkEndKeys() : FieldWorldTest("talk_end_keys") {}
  void SetUp() override {
    FieldWorldTest::SetUp();
    if (IsSkipped()) return;
    for (int i = 0; i < 5; ++i) Basic.DoFrame(true);
    saved_ = FieldHooks.OpenSystemMenu;
    g_menus = 0;
    FieldHooks.OpenSystemMenu = [] { ++g_menus; };
  }
  void TearDown() override {
    if (saved_) FieldHooks.OpenSystemMenu = saved_;
    FieldWorldTest::TearDown();
  }
  // Frames of the game for ms of its time.
  static void Run(int ms) {
    const uint64_t end = hl::Now() + uint64_t(ms);
    while (hl::Now() < end) {
      plat::ProcessMessages();  // as the game's loop does between frames
      Basic.DoFrame(true);
    }
  }
  // A key held a tenth of a second.
  static void Press(int vk) {
    hl::Push({hl::Event::Kind::KeyDown, vk});
    Run(100);
    hl::Push({hl::Event::Kind::KeyUp, vk});
    Run(20);
  }
  // The talk's last page: its line shown, the goodbye answer chosen, so the
  // next key ends the talk.
  static void LastPage() {
    GameSystem.TalkActive = 1;
    SystemMessage.Set(kEventTalk);
    SystemMessage.EventNumber = 0;
    SystemMessage.ChosenAnswer = 1;
    TalkData.Reset();
    TalkData.AddLine(Cp949FromUtf8("그럼 조심해서 가거라."));
    TalkData.Mode = 2;
    Run(200);
  }
  void (*saved_)() = nullptr;
};

TEST_F(TalkEndKeys, KeysOfTheTalksLastMomentsOpenNoMenu) {
  struct TCase {
    const char* name;
    int after_ms;  // from the key that ended the talk to the next one
    int vk;
    int menus;
  } cases[] = {
      {"Esc meant for the goodbye", 250, 27, 0},
      {"a second Esc", 150, 27, 0},
      {"Esc a while after", 900, 27, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    g_menus = 0;
    LastPage();
    ASSERT_EQ(GameSystem.TalkActive, 1);
    Press(13);  // goes on: the talk ends
    ASSERT_EQ(GameSystem.TalkActive, 0);
    Run(c.after_ms - 20);
    Press(c.vk);
    EXPECT_EQ(g_menus, c.menus);
    Run(1000);
  }
  // Enter just after the end starts no new talk with the person in front.
  LastPage();
  Press(13);
  Run(200);
  Press(13);
  EXPECT_EQ(GameSystem.TalkActive, 0);
}

}  // namespace
}  // namespace ost::test
