// Reaction stances: the list a unit keeps for the other side's turn (the
// oldest entry is the active one), planning a chosen stance, the commit at the end of planning and the push from skills and the enemy turn.
#include <algorithm>
#include <cmath>

#include "battle/rules/grid.h"
#include "battle/rules/state.h"
#include "battle/rules/stances.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "battle/rules/flow.h"
#include "battle/rules/shown.h"
#include "text/cp949.h"

namespace ost {

namespace {

// The Counter animation a planned or pushed Counter carries, by unit kind
// (kinds 7 and 8 never fight).
struct TCounterAnim {
  uint8_t Frames;
  uint16_t Image;
};
constexpr TCounterAnim kPlannedCounter[kUnitKinds] = {
    {4, 139}, {3, 278}, {3, 238}, {4, 406}, {6, 493}, {6, 561}, {3, 678}, {0, 1},
    {0, 1},   {3, 750}, {3, 798}, {3, 886}, {3, 950}, {3, 1002}, {3, 1070}};

int32_t LiveCount(const TBattleUnit& u) { return std::clamp(u.StanceCount, int32_t(0), int32_t(kMaxStances)); }

const char* StanceNameUtf8(int32_t kind) {
  switch (kind) {
    case kStanceCheck: return "견제";
    case kStanceCounter: return "카운터";
    case kStanceDefend: return "방어";
    case kStanceStepDodge: return "스텝회피";
    default: return "버그(-_-;)";
  }
}

// Frames for ticks, each rendered, with draw over it, then presented.
template <class Draw>
TBattleTask<> TimedLoop(uint32_t ticks, Draw draw) {
  const uint32_t t0 = BattleTick();
  for (;;) {
    const uint32_t e = BattleTick() - t0;
    if (e >= ticks || BattleClosing()) break;
    co_await NextFrame(1, 0, 0);
    draw(e);
    co_await PresentFrame();
  }
}

// The unit's spoken line over its head for 140 ticks.
TBattleTask<> SpeakLine(const TBattleUnit& u, const char* utf8) {
  const std::string line = Cp949FromUtf8(utf8);
  const int32_t x = u.ScreenLeft() + u.Width() / 2 - 40, y = u.ScreenTop() + 10;
  co_await TimedLoop(140, [&](uint32_t) { BattleShown().Text(x, y, line, 1, 0xFFFF); });
}

// The stance's name flies from over the unit to its line in the side panel.
TBattleTask<> FlyName(const TBattleUnit& u, int32_t kind) {
  const std::string name = Cp949FromUtf8(StanceNameUtf8(kind));
  const double px = u.ScreenLeft() + u.Width() / 2 - 20, py = u.ScreenTop() + 10;
  const double tx = TBattleUnit::StanceColumnX(u.AnchorX()), ty = TBattleUnit::StanceLineY(u.AnchorY(), LiveCount(u) + 1);
  co_await TimedLoop(100, [&](uint32_t e) {
    const double f = std::min<uint32_t>(e, 100) / 100.0;
    BattleShown().Text(int32_t(std::lround(px + f * (tx - px))), int32_t(std::lround(py + f * (ty - py))), name,
                       1, 0xFFFF);
  });
}

}  // namespace

std::string StanceName(int32_t kind) { return Cp949FromUtf8(StanceNameUtf8(kind)); }

bool TBattleUnit::PushStance(uint8_t kind) {
  const int32_t n = LiveCount(*this);
  if (n >= kMaxStances) return false;
  for (int32_t i = n; i >= 1; --i) {
    StanceKinds[size_t(i + 1)] = StanceKinds[size_t(i)];
    StanceFrames[size_t(i + 1)] = StanceFrames[size_t(i)];
    StanceImages[size_t(i + 1)] = StanceImages[size_t(i)];
  }
  StanceCount = n + 1;
  StanceKinds[1] = kind;
  if (kind == kStanceCounter && Kind < kUnitKinds) {
    StanceFrames[1] = kPlannedCounter[Kind].Frames;
    StanceImages[1] = kPlannedCounter[Kind].Image;
  } else {
    StanceFrames[1] = 0;
    StanceImages[1] = ImageNo;
  }
  return true;
}

uint8_t TBattleUnit::ActiveStance() const {
  const int32_t n = LiveCount(*this);
  return n > 0 ? StanceKinds[size_t(n)] : 0;
}
uint8_t TBattleUnit::ActiveStanceFrames() const {
  const int32_t n = LiveCount(*this);
  return n > 0 ? StanceFrames[size_t(n)] : 0;
}
uint16_t TBattleUnit::ActiveStanceImage() const {
  const int32_t n = LiveCount(*this);
  return n > 0 ? StanceImages[size_t(n)] : ImageNo;
}
void TBattleUnit::SetActiveStance(uint8_t kind) {
  const int32_t n = LiveCount(*this);
  if (n > 0) StanceKinds[size_t(n)] = kind;
}
void TBattleUnit::UseStance() { StanceCount = std::max(int32_t(0), LiveCount(*this) - 1); }

void TBattleUnit::CommitStances() {
  const int32_t n = LiveCount(*this);
  SavedStanceCount = n;
  for (int32_t i = 1; i <= n; ++i) {
    SavedStanceKinds[size_t(i)] = StanceKinds[size_t(i)];
    SavedStanceFrames[size_t(i)] = StanceFrames[size_t(i)];
    SavedStanceImages[size_t(i)] = StanceImages[size_t(i)];
  }
  StanceCount = 0;
}

bool TBattleUnit::StancesFull() const { return LiveCount(*this) >= StanceLimit; }

TBattleTask<> TBattleUnit::PlanAfterMotion(int32_t, int32_t, int32_t choice) {
  Planning = 1;
  const bool full = StancesFull();
  // A full list ends the planning whatever was chosen; anything but a kind or
  // a cancel ends it too.
  if (full || !(choice == kStancePlanCancel || (choice >= 1 && choice <= 3))) choice = kStancePlanEnd;
  if (choice == kStancePlanCancel) {
    StanceCount = 0;
    AP = BattleState.APSnapshot;
    Fatigue = 0;
    co_await SpeakLine(*this, "아냐.. 좀더 생각해보자.");
    Planning = 0;
    co_return;
  }
  if (choice == kStancePlanEnd) {
    Planning = 0;
    if (full)
      co_await SpeakLine(*this, "더 이상은 무리야..");
    else
      co_await SpeakLine(*this, LiveCount(*this) > 0 ? "자! 와라!" : "훗. 네놈들에게 방어따윈 필요없지.");
    CommitStances();
    // A full list lets the turn go on: the action ring opens again.
    BattleState.EndTurn = full ? 0 : 1;
    co_return;
  }
  co_await FlyName(*this, choice);
  PushStance(uint8_t(choice));
}

TBattleTask<> TBattleUnit::SkillAfterMotion(int32_t, int32_t, int32_t kind) {
  ++AttackActions;
  co_await CheckDeaths();
  co_await FlushPending(false);
  if (AttackActions > Level || Id < 1 || Id > kMaxBattleUnits || BattleUnits[Id].get() != this || Chanting)
    co_return;
  if (Id <= kMaxHeroes) co_await FlyName(*this, kind);
  PushStance(uint8_t(kind));
}

}  // namespace ost
