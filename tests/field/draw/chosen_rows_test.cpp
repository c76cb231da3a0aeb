// The chosen row of the field's lists is seen at a glance, in the frames a
// player meets in the sample town: the system menu opened by Esc while
// walking, and the elder's answers when the hero walks into her. The chosen
// row's mean luminance stands 2 : 1 or more from every other row's, and the
// texts of rows next to each other keep apart (chosen_rows.h).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chosen_rows.h"
#include "field/scene/scene.h"
#include "field/talk/system_menu.h"
#include "field/world/game_system.h"
#include "field/world/talk_data.h"
#include "field_world_fixture.h"
#include "platform/app.h"
#include "platform/headless.h"
#include "shell/basic.h"
#include "shell/graphic_box.h"
#include "shell/present.h"

namespace ost::test {
namespace {

namespace hl = plat::headless;

class ChosenRows : public FieldWorldTest {
 protected:
  ChosenRows() : FieldWorldTest("chosen_rows") {}
  void SetUp() override {
    FieldWorldTest::SetUp();
    if (IsSkipped()) return;
    Run(500);
  }
  // Frames of the game for ms of its time, as its loop runs them.
  static void Run(int ms) {
    const uint64_t end = hl::Now() + uint64_t(ms);
    while (hl::Now() < end) {
      plat::ProcessMessages();
      Basic.DoFrame(true);
    }
  }
  static void Hold(int vk, int ms) {
    hl::Push({hl::Event::Kind::KeyDown, vk});
    Run(ms);
    hl::Push({hl::Event::Kind::KeyUp, vk});
  }
  // Each item's row against every other's, and each pair of rows beside
  // each other; "" when all stand apart.
  static std::string Check(const std::vector<uint16_t>& frame, const TextRecorder& rec,
                           const std::vector<TListRow>& rows, size_t chosen, const std::vector<size_t>& texts,
                           const std::string& place) {
    std::string out;
    for (size_t i = 0; i < rows.size(); ++i) {
      if (i == chosen) continue;
      const double c = RowContrast565(frame, rows[chosen], rows[i]);
      if (c < 2.0)
        out += "\n  " + place + ": the chosen row " + std::to_string(chosen + 1) + " against row " +
               std::to_string(i + 1) + ": " + std::to_string(c) + " : 1";
    }
    return out + TouchingRows(rec, texts, place);
  }
};

TEST_F(ChosenRows, TheSystemMenuOpenedWhileWalking) {
  const std::vector<std::string>& items = SystemMenuItems();
  const TGraphicBox box = PopupMenuBox(items, 2);
  const std::function<void()> saved = PopupBackdrop;
  std::string found;
  int passes = 0, opened = 0;
  {
    TextRecorder rec;
    std::vector<uint16_t> frame;
    int chosen = 0;
    PopupBackdrop = [&] {
      // The frame the pass before presented, with its texts, as the player
      // saw it.
      if (passes > 0 && passes % 10 == 0) {
        frame = hl::PresentedFrame();
        const std::vector<size_t> texts = ItemTexts(rec, items);
        // Each item's row across the box, over its text and the outline's
        // reach above and below.
        std::vector<TListRow> rows;
        for (size_t t : texts)
          if (t != std::string::npos)
            rows.push_back({8 * box.Left + 1, rec.Texts()[t].Y - 2, 8 * box.Right + 6, rec.Texts()[t].Y + 17});
        ASSERT_EQ(rows.size(), items.size());
        found += Check(frame, rec, rows, size_t(chosen - 1), texts,
                       "item " + std::to_string(chosen) + " chosen");
        ++opened;
      }
      rec.Clear();
      if (saved) saved();
      ++passes;
      // Down every ten passes, then Esc closes the menu.
      if (passes % 10 == 1) chosen = std::min(chosen + 1, 5);
      if (passes % 10 == 1 && passes > 1) hl::PushKey(40);
      if (passes == 51) Basic.LastKey = 27;
    };
    // Down taps while walking, then Esc: the menu opens on its first item.
    Hold(39, 300);
    Run(700);
    Hold(27, 100);
    Run(100);
  }
  PopupBackdrop = saved;
  EXPECT_EQ(opened, 5);
  EXPECT_EQ(found, "");
}

TEST_F(ChosenRows, TheEldersAnswers) {
  // From the start before her house, Left walks through its door into her.
  hl::Push({hl::Event::Kind::KeyDown, 37});
  const uint64_t end = hl::Now() + 3000;
  while (hl::Now() < end && !(GameSystem.TalkActive && TalkData.Mode == 1 && TalkData.ChoiceCount > 1)) {
    plat::ProcessMessages();
    Basic.DoFrame(true);
  }
  hl::Push({hl::Event::Kind::KeyUp, 37});
  Run(200);
  ASSERT_TRUE(GameSystem.TalkActive && TalkData.Mode == 1);
  ASSERT_GE(TalkData.ChoiceCount, 2);
  std::string found;
  for (int32_t chosen = 1; chosen <= TalkData.ChoiceCount; ++chosen) {
    TalkData.Selected = chosen;
    hl::PushMouseMove(-100, -100);
    plat::PollInput();
    TextRecorder rec;
    FieldDraw(false, false, false);
    FlipScreen();
    const std::vector<uint16_t> frame = hl::PresentedFrame();
    std::vector<std::string> answers;
    for (int32_t i = 1; i <= TalkData.ChoiceCount; ++i) answers.push_back(TalkData.Choices[i].Text);
    const std::vector<size_t> texts = ItemTexts(rec, answers);
    // Each answer's row across the window, from its text's top and bottom
    // outline.
    std::vector<TListRow> rows;
    for (size_t t : texts) {
      ASSERT_NE(t, std::string::npos);
      const int y = rec.Texts()[t].Y;
      rows.push_back({40, y - 2, 599, y + 17});
    }
    found += Check(frame, rec, rows, size_t(chosen - 1), texts, "answer " + std::to_string(chosen) + " chosen");
  }
  EXPECT_EQ(found, "");
}

}  // namespace
}  // namespace ost::test
