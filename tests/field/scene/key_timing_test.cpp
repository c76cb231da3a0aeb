// Keys pressed as a person presses them (down for a tenth of a second, the
// next one a little later) while the field's frames run on the clock: a tap
// made while a step runs walks its cell, and the system menu takes only the
// keys pressed after it opened.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "field/talk/system_menu.h"
#include "field/world/field_hooks.h"
#include "field/world/walk_speed.h"
#include "imf_fixture.h"
#include "platform/input.h"
#include "shell/pixel_layer.h"

namespace ost::testing {
namespace {

constexpr int kUp = 38, kDown = 40, kEnter = 13, kEsc = 27;
constexpr uint64_t kHeldMs = 100;

// A person's key presses, each down at its time and up kHeldMs later, handed
// to the game as the virtual clock reaches them; a key that is not an arrow
// also reaches the form, as the window's key message does.
class TPersonKeys {
 public:
  void Tap(uint64_t at_ms, int vk) {
    Insert({at_ms, vk, true});
    Insert({at_ms + kHeldMs, vk, false});
  }
  // Taps of vk, period_ms apart, from at_ms; the time after the last one.
  uint64_t Taps(uint64_t at_ms, int vk, int count, uint64_t period_ms) {
    for (int i = 0; i < count; ++i) Tap(at_ms + uint64_t(i) * period_ms, vk);
    return at_ms + uint64_t(count) * period_ms;
  }
  void Deliver() {
    while (!due_.empty() && due_.front().At <= hl::Now()) {
      const TDue d = due_.front();
      due_.pop_front();
      hl::Push(hl::Event{d.Down ? hl::Event::Kind::KeyDown : hl::Event::Kind::KeyUp, d.Vk});
      plat::PollInput();
      if (d.Down && (d.Vk < 37 || d.Vk > 40)) Basic.FormKeyDown(d.Vk);
    }
  }
  bool Done() const { return due_.empty(); }

 private:
  struct TDue {
    uint64_t At;
    int Vk;
    bool Down;
  };
  void Insert(TDue d) {
    auto at = due_.begin();
    while (at != due_.end() && at->At <= d.At) ++at;
    due_.insert(at, d);
  }
  std::deque<TDue> due_;
};

TPersonKeys* g_keys = nullptr;
int g_menu_choice = -1;

class KeyTiming : public ImfFixture {
 protected:
  void SetUp() override {
    ImfFixture::SetUp();
    hl::SetFocus(true);
    VeShSubInitialization();
    MakeMap(30, 30);
    keys_ = TPersonKeys{};
    g_keys = &keys_;
    g_menu_choice = -1;
    // The menu's passes run on the clock as the field's frames do.
    PopupBackdrop = [] {
      hl::AdvanceTime(17);
      g_keys->Deliver();
    };
    FieldHooks.OpenSystemMenu = [] { g_menu_choice = PopupMenu(SystemMenuItems(), 2); };
  }
  void TearDown() override {
    g_keys = nullptr;
    ImfFixture::TearDown();
  }
  // The field's frames, frame_ms apart, until the keys are all given and
  // the hero has stood for a few frames (or the menu has been chosen from).
  void RunFrames(TPerson& hero, uint64_t frame_ms) {
    int standing = 0;
    for (int i = 0; i < 2000 && (!keys_.Done() || standing < 3) && g_menu_choice < 0; ++i) {
      hl::AdvanceTime(frame_ms);
      keys_.Deliver();
      ++GameSystem.FrameCounter;
      hero.Process();
      Basic.LastKey = 0;  // as the field's frame ends
      standing = hero.Moving ? 0 : standing + 1;
    }
  }
  TPersonKeys keys_;
};

// The walk's pace: 4 frames a cell (the frame every 65 ms) and 15 (60 frames
// a second); taps a tenth of a second long, 0.15 s and 0.25 s from one to the
// next.
struct TPace {
  int32_t steps_per_cell;
  uint64_t period_ms;
};
constexpr TPace kPaces[] = {{4, 150}, {4, 250}, {15, 150}, {15, 250}};

TEST_F(KeyTiming, EachTapWalksOneCellAndAHeldKeyWalksOn) {
  for (const TPace& pace : kPaces) {
    for (int taps : {1, 2, 6}) {
      SCOPED_TRACE(::testing::Message() << taps << " taps " << pace.period_ms << " ms apart, "
                                        << pace.steps_per_cell << " frames a cell");
      SetUp();
      StepsPerCell = pace.steps_per_cell;
      TPerson& hero = AddPerson(1, 2, 10);
      keys_.Taps(100, kUp, taps, pace.period_ms);
      RunFrames(hero, FrameInterval());
      EXPECT_EQ(hero.X, 2 + taps);
      EXPECT_EQ(hero.Y, 10);
      TearDown();
    }
  }
  // Held for a second and a half: it walks on while held, as many cells as
  // fit in that time, and not one more for the press that began it.
  StepsPerCell = 4;
  TPerson& hero = AddPerson(1, 2, 10);
  hl::Push(hl::Event{hl::Event::Kind::KeyDown, kUp});
  plat::PollInput();
  const uint64_t until = hl::Now() + 1500;
  while (hl::Now() < until) {
    hl::AdvanceTime(FrameInterval());
    hero.Process();
  }
  hl::Push(hl::Event{hl::Event::Kind::KeyUp, kUp});
  plat::PollInput();
  for (int i = 0; i < 20; ++i) hero.Process();
  // 24 frames of 65 ms held: five cells of four frames of the step and the
  // frame that starts the next.
  EXPECT_EQ(hero.X, 2 + 5);
}

TEST_F(KeyTiming, TheSystemMenuOpensOnItsFirstItemWhateverTheWalkSaw) {
  // Four taps of Down while walking, then Esc; Down, Down and Enter in the
  // menu take "불러오기" (item 3), never "끝내기".
  for (const TPace& pace : kPaces) {
    SCOPED_TRACE(::testing::Message() << pace.period_ms << " ms apart, " << pace.steps_per_cell
                                      << " frames a cell");
    SetUp();
    StepsPerCell = pace.steps_per_cell;
    TPerson& hero = AddPerson(1, 20, 10);
    const uint64_t walked = keys_.Taps(100, kDown, 4, pace.period_ms);
    const uint64_t esc = walked + 4 * 300;  // once the walk is over
    keys_.Tap(esc, kEsc);
    keys_.Taps(esc + 400, kDown, 2, pace.period_ms);
    keys_.Tap(esc + 400 + 2 * pace.period_ms, kEnter);
    RunFrames(hero, FrameInterval());
    EXPECT_EQ(hero.X, 16);
    EXPECT_EQ(g_menu_choice, 3);
    TearDown();
  }
}

}  // namespace
}  // namespace ost::testing
