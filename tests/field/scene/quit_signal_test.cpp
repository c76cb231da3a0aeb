// SIGTERM, SIGINT and SIGHUP end a whole game at once, wherever it is: the
// field, a talk, the battle, a text page's and a message box's waits. The
// game ends with 0 within a frame of the signal, with nothing shown and no
// temporary left by its writer.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "app/game.h"
#include "field/save/save_game.h"
#include "field/scene/scene.h"
#include "field/world/field_hooks.h"
#include "field/world/game_system.h"
#include "platform/headless.h"
#include "platform/quit_signals.h"
#include "scenes/ending.h"
#include "scenes/title.h"
#include "shell/basic.h"
#include "shell/message_box.h"
#include "shell/options.h"
#include "shell/voice.h"

#include "field_world_fixture.h"
#include "temporaries.h"

namespace ost::test {
namespace {

namespace fs = std::filesystem;
namespace hl = plat::headless;

enum class Where { Field, Talk, Battle, MessageBox, TextPage };

struct Place {
  const char* name;
  Where where;
  int signal;
};

const Place kPlaces[] = {
    {"FieldBySigterm", Where::Field, SIGTERM},     {"FieldBySigint", Where::Field, SIGINT},
    {"FieldBySighup", Where::Field, SIGHUP},       {"Talk", Where::Talk, SIGTERM},
    {"Battle", Where::Battle, SIGTERM},            {"BattleBySighup", Where::Battle, SIGHUP},
    {"MessageBox", Where::MessageBox, SIGTERM},    {"TextPage", Where::TextPage, SIGINT},
};

class QuitSignal : public WholeGameTest<Place> {
 protected:
  QuitSignal() : WholeGameTest("quit_signal") {}
  void SetUp() override {
    WholeGameTest::SetUp();
    plat::CatchQuitSignals();
  }
  void TearDown() override {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) std::signal(sig, SIG_DFL);
    plat::ClearQuitSignal();
    WholeGameTest::TearDown();
  }
};

TEST_P(QuitSignal, EndsTheGameAtOnceWithZero) {
  const Place& p = GetParam();
  StartFreshProgram();

  bool raised = false;
  uint64_t presents_after = 0, pumps_after = 0, field_frames = 0;
  bool saw_talk = false, saw_battle = false, in_wait = false, story_chosen = false;
  uint64_t last_present_pump = 0;
  uint8_t last_state = 0;
  const auto raise_now = [&] {
    if (raised) return;
    raised = true;
    std::raise(p.signal);
  };
  hl::SetPresentHook([&](uint64_t frame) {
    last_present_pump = hl::PumpCount();
    if (raised) ++presents_after;
    if (frame > 6000) Basic.Close();  // never reached: the game must end before
    if (Options.Scene == kSceneTitle) {
      if (TitleState == 5 && last_state != 5) {
        if (p.where == Where::TextPage) {  // the story's page, above the new game
          hl::PushKey(38);
          hl::PushKey(13, 2);
          story_chosen = true;
        } else {
          hl::PushKey(13);
        }
      } else if (TitleState != 5 && !story_chosen) {
        hl::PushKey(32);
      }
      last_state = TitleState;
      return;
    }
    if (Options.Scene == kSceneBattle) {
      saw_battle = true;
      if (p.where == Where::Battle) raise_now();
      return;
    }
    if (Options.Scene != kSceneField || !FieldReady()) return;
    ++field_frames;
    if (field_frames == 10) {
      // Saved before the signal: the save is whole afterwards.
      SaveGame(1);
      switch (p.where) {
        case Where::Field: raise_now(); break;
        case Where::Talk: hl::Push({hl::Event::Kind::KeyDown, 37}); break;  // into the elder
        case Where::Battle: FieldHooks.RunScriptLine("execute special script(1)"); break;
        case Where::MessageBox:
          in_wait = true;
          ShowMessageInWindow("a message");  // waits for a key, or the signal
          in_wait = false;
          break;
        case Where::TextPage: break;
      }
    }
    if (p.where == Where::Talk && GameSystem.TalkActive) {
      saw_talk = true;
      raise_now();
    }
  });
  hl::SetPumpHook([&](uint64_t) {
    if (raised) ++pumps_after;
    // The text page and the message box wait without presenting.
    if ((p.where == Where::MessageBox && in_wait) ||
        (p.where == Where::TextPage && story_chosen && hl::PumpCount() - last_present_pump >= 10))
      raise_now();
    if (pumps_after > 1000) Basic.Close();  // the signal was not heeded
  });
  const int code = RunApplication();

  EXPECT_TRUE(raised);
  EXPECT_TRUE(plat::Terminated());
  EXPECT_EQ(code, 0);
  // As after F12: a battle's step under way shows its last few frames, with
  // no wait; anywhere else the frame under way is the last.
  EXPECT_LE(presents_after, p.where == Where::Battle ? 8u : 2u) << "frames after the signal";
  EXPECT_LT(pumps_after, 50u) << "the signal was not heeded at once";
  EXPECT_TRUE(hl::Dialogs().empty()) << hl::Dialogs().front().text;
  EXPECT_TRUE(saw_talk || p.where != Where::Talk);
  EXPECT_TRUE(saw_battle || p.where != Where::Battle);
  if (p.where != Where::TextPage) {
    EXPECT_EQ(fs::file_size(dir_ / "Toskmar.sav"), 28590u);
    EXPECT_TRUE(TemporariesOf(dir_ / "Toskmar.sav").empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Game, QuitSignal, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<Place>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ost::test
