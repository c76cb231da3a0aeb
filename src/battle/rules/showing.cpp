// The steps that show over frames: the camera's pan and zoom, a spoken line
// and the pop-ups of settled damage and healing. Each hands out its frames
// and adds what they show to BattleShown(); the camera's point and inset go
// to BattlePan() / BattleZoom() (and the state record, which the scene reads).
#include "battle/rules/showing.h"

#include <algorithm>
#include <string>

#include "battle/rules/damage.h"
#include "battle/rules/flow.h"
#include "battle/rules/grid.h"
#include "battle/rules/shown.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "platform/view.h"
#include "text/cp949.h"

namespace ost {

namespace {

constexpr uint32_t kTransitionTicks = 50;  // half a second
constexpr int kSoundSprinkle = 9;
constexpr uint16_t kFigure = 0xFEEF, kRed = 0xF800, kHPLabel = 0xAFFF, kWhite = 0xFFFF;

void Text(int32_t x, int32_t y, const std::string& s, uint16_t colour) { BattleShown().Text(x, y, s, 1, colour); }
void PutImage(int n, int32_t x, int32_t y) { BattleShown().Image(x, y, n, 0, TShownHow::Put); }

const std::string& HPLoss() {
  static const std::string s = Cp949FromUtf8("체력감소");
  return s;
}
const std::string& HPWord() {
  static const std::string s = Cp949FromUtf8("체력:");
  return s;
}
const std::string& Healed() {
  static const std::string s = Cp949FromUtf8("체력회복:");
  return s;
}

// Two lines of a pop-up stand this many rows apart: Hangul glyphs are 16 rows
// tall, and the outline adds a row above and below.
constexpr int32_t kLineStep = 18;

// "체력:" and the hit points right after it (8 pixels a byte of the label);
// a unit felled shows 0, whatever its own figure went down to.
void HitPointsLine(int32_t x, int32_t y, int32_t hp) {
  Text(x, y, HPWord(), kHPLabel);
  Text(x + 8 * int32_t(HPWord().size()), y, std::to_string(std::max<int32_t>(hp, 0)), kWhite);
}

// Frames with the pointer for ticks, each showing what show adds, presented.
template <class Show>
TBattleTask<> TimedFrames(uint32_t ticks, Show show) {
  const uint32_t t0 = BattleTick();
  while (BattleTick() - t0 < ticks && !BattleClosing()) {
    co_await NextFrame(1, 0, 0);
    show();
    co_await PresentFrame();
  }
}

// The unit's pop-ups stand (its tooltip is not drawn) for the scope's time.
struct TPopUpsOf {
  explicit TPopUpsOf(const TBattleUnit& u) : Saved(BattleShown().PopUpUnit) { BattleShown().PopUpUnit = u.Id; }
  ~TPopUpsOf() { BattleShown().PopUpUnit = Saved; }
  int32_t Saved;
};

}  // namespace

void DamageFigures(int32_t amount, std::string out[3]) {
  const int32_t v = std::max<int32_t>(amount, 0);
  const int32_t hundreds = v / 100, tens = v % 100 / 10, units = v % 10;
  out[0] = hundreds ? std::to_string(hundreds) : "";
  out[1] = (hundreds || tens) ? std::to_string(tens) : "";
  out[2] = std::to_string(units);
}

TBattleTask<> PanView(TPoint from, TPoint to) {
  if (from == to) co_return;
  if (CurrentActor != 0 && BattleMap) BattleMap->ClearRange();
  // The view follows the pan point while no unit acts; the actor comes back
  // however the pan ends (the battle left part-way included).
  struct TActorAside {
    int32_t Saved = CurrentActor;
    TActorAside() {
      CurrentActor = 0;
      BattlePan().On = true;
    }
    ~TActorAside() {
      BattlePan().On = false;
      CurrentActor = Saved;
    }
  } aside;
  const int32_t x0 = CellScreenX(from.X, from.Y), y0 = CellScreenY(from.X, from.Y);
  const int32_t x1 = CellScreenX(to.X, to.Y), y1 = CellScreenY(to.X, to.Y);
  const uint32_t t0 = BattleTick();
  for (uint32_t e = BattleTick() - t0; e < kTransitionTicks; e = BattleTick() - t0) {
    BattlePan().X = x0 + (x1 - x0) * int32_t(e) / int32_t(kTransitionTicks);
    BattlePan().Y = y0 + (y1 - y0) * int32_t(e) / int32_t(kTransitionTicks);
    co_await NextFrame(0, 0, 1);
  }
}

TBattleTask<> ZoomView(bool zoom_in) {
  auto set = [](bool on, int32_t x, int32_t y) { BattleZoom() = TShownZoom{on, x, y}; };
  set(true, BattleZoom().InsetX, BattleZoom().InsetY);
  const uint32_t t0 = BattleTick();
  for (uint32_t e = BattleTick() - t0; e < kTransitionTicks; e = BattleTick() - t0) {
    const int32_t k = zoom_in ? int32_t(e) : int32_t(kTransitionTicks - e);
    set(true, (ScreenWidth * k / 4) / int32_t(kTransitionTicks), (ScreenHeight * k / 4) / int32_t(kTransitionTicks));
    co_await NextFrame(0, 0, 0);
    co_await PresentFrame();
  }
  if (zoom_in)
    set(true, ScreenWidth / 4, ScreenHeight / 4);
  else
    set(false, 0, 0);
}

TBattleTask<> Speak(TBattleUnit& unit, std::string line, std::string title, uint32_t ticks) {
  // The lines are held by value: the caller's strings may go before the
  // last frame.
  const int32_t id = unit.Id;
  co_await TimedFrames(ticks, [&] { BattleShown().Speech.push_back(TShownSpeech{id, line, title}); });
}

TBattleTask<> ShowDamage(const TBattleUnit& u, const TDamageSettled& settled) {
  const TDamageSettled d = settled;
  const TPopUpsOf shown(u);
  const TBattleUnit* actor = Actor();
  const int32_t ax = (actor ? actor->ScreenLeft() : u.ScreenLeft()) - 30;
  const int32_t ay = actor ? actor->ScreenTop() : u.ScreenTop();
  const int32_t w = u.Width() / 2;
  const int32_t hits = d.Hits;
  const int label = hits >= 10 ? 1173 : hits >= 8 ? 1172 : hits >= 6 ? 1171 : 1170;
  const int32_t shift = hits >= 6 ? 50 : 0;
  auto combo = [=](int32_t k) {
    const int32_t x = ax + w + 30 * k;
    if (hits > 3) PutImage(label, x - 70 - shift, ay);
    if (hits > 9) PutImage(1159 + hits / 10, x - 20, ay);
    PutImage(1159 + hits % 10, x, ay);
    PutImage(1169, x + 20, ay);
  };
  if (hits > 2) {
    BattleShown().Sound(kSoundSprinkle);
    for (int32_t k = 10; k >= 0 && !BattleClosing(); --k) {
      co_await NextFrame(1, 0, 0);
      combo(k);
      // Where the spark flies about this point only changes a look: the
      // drawing rolls it.
      BattleShown().Sparks.push_back(TShownSpark{ax + w + 30 * k, ay});
      co_await PresentFrame();
    }
    co_await TimedFrames(200, [&] { combo(0); });
  }
  std::string fig[3];
  DamageFigures(d.Amount, fig);
  const int32_t cx = u.ScreenLeft() + u.Width() / 2, y0 = u.ScreenTop();
  // A hundreds part of two or more digits (1000 and more) grows to the left.
  const int32_t hundreds_x = cx - 10 - 8 * std::max<int32_t>(int32_t(fig[0].size()) - 1, 0);
  auto figures_at = [&](int32_t y1, int32_t y2, int32_t y3) {
    Text(hundreds_x, y1, fig[0], kFigure);
    Text(cx, y2, fig[1], kFigure);
    Text(cx + 10, y3, fig[2], kFigure);
  };
  if (!d.KeepChant) {
    for (int32_t k = 1; k <= 6 && !BattleClosing(); ++k) {
      co_await NextFrame(1, 0, 0);
      auto bounce = [&](int32_t j) { return y0 + 2 * j * (6 - j); };
      Text(cx - 20, y0 - 20, HPLoss(), kRed);
      figures_at(bounce(k), bounce(std::min(k + 1, 6)), bounce(std::min(k + 2, 6)));
      co_await PresentFrame();
    }
  }
  co_await TimedFrames(50, [&] {
    Text(cx - 20, y0 - 20, HPLoss(), kRed);
    figures_at(y0, y0, y0);
    // Above the "체력감소" line, clear of the unit's head.
    if (hits < 3) HitPointsLine(cx - 30, y0 - 20 - kLineStep, d.HP);
  });
  if (hits > 2)
    co_await TimedFrames(70, [&] {
      figures_at(y0, y0, y0);
      HitPointsLine(cx - 30, y0 - kLineStep, d.HP);
    });
}

TBattleTask<> ShowHeal(const TBattleUnit& u, const THealSettled& settled) {
  const THealSettled h = settled;
  const TPopUpsOf shown(u);
  const std::string amount = std::to_string(h.Amount);
  const int32_t cx = u.ScreenLeft() + u.Width() / 2, y0 = u.ScreenTop();
  co_await TimedFrames(70, [&] {
    Text(cx - 40, y0, Healed(), kFigure);
    Text(cx + 40, y0, amount, kFigure);
  });
  co_await TimedFrames(70, [&] {
    Text(cx - 40, y0, Healed(), kFigure);
    Text(cx + 40, y0, amount, kFigure);
    HitPointsLine(cx - 30, y0 - kLineStep, h.HP);
  });
}

}  // namespace ost
