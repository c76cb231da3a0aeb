// The prayer: answered one time in four. The praying unit's side gets its
// turns sooner or heals, the other side waits longer, or every unit loses
// its newest status. Then a still moment before the damage and healing show.
#include <algorithm>

#include "battle/actions/skills.h"
#include "battle/actions/unit_actions.h"
#include "battle/rules/effects.h"
#include "battle/rules/flow.h"
#include "battle/rules/grid.h"
#include "battle/rules/magic.h"
#include "battle/rules/showing.h"
#include "battle/rules/shown.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "platform/random.h"
#include "text/cp949.h"

namespace ost {

namespace {

constexpr int kSoundSprinkle = 9;
constexpr uint32_t kSpeechTicks = 150, kPrayerTicks = 300;

void Sparkle(const TBattleUnit& u) {
  for (int i = 0; i < 5; ++i)
    SpawnEffect(u.ScreenLeft() + plat::Random(40), u.ScreenTop() + plat::Random(30), 1103, 5, 2, 0, 3, 8, 4,
                kEffectAddTrail);
}

// Every living unit numbered first..last.
template <class Fn>
void ForLiving(int32_t first, int32_t last, Fn fn) {
  for (int32_t n = first; n <= last; ++n)
    if (TBattleUnit* u = UnitAt(n); u && u->IsAlive()) fn(*u);
}

}  // namespace

void AnswerPrayer(const TBattleUnit& prayer, int32_t r) {
  if (r < 1 || r > 5) return;  // unanswered
  const bool hero = prayer.Id <= kMaxHeroes;
  const int32_t own_first = hero ? 1 : kMaxHeroes + 1, own_last = hero ? kMaxHeroes : kMaxBattleUnits;
  const int32_t other_first = hero ? kMaxHeroes + 1 : 1, other_last = hero ? kMaxBattleUnits : kMaxHeroes;
  BattleShown().Sound(kSoundSprinkle);
  switch (r) {
    case 1:
    case 2:
      ForLiving(own_first, own_last, [](TBattleUnit& u) {
        u.Wait = std::max(int32_t(0), u.Wait - plat::Random(30));
        Sparkle(u);
      });
      break;
    case 3:
      // Straight onto HP, past the maximum if so: the next healing shown
      // caps it.
      ForLiving(own_first, own_last, [](TBattleUnit& u) {
        u.HP += plat::Random(50);
        Sparkle(u);
      });
      break;
    case 4:
      ForLiving(other_first, other_last, [](TBattleUnit& u) {
        if (u.Wait < 70) u.Wait += plat::Random(30);
        Sparkle(u);
      });
      break;
    default:
      ForLiving(1, kMaxBattleUnits, [](TBattleUnit& u) {
        RemoveLastStatus(u);  // as the curse removal does
        Sparkle(u);
      });
      break;
  }
}

TBattleTask<> Pray(TBattleUnit& u, int32_t, int32_t, int32_t) {
  BattleRandomize();
  const uint32_t t0 = BattleTick();
  const std::string speech = Cp949FromUtf8("나의 주님.. 부디 저희들과 함께하여 주세요..");
  const std::string name = Cp949FromUtf8("엘피온의 기도");
  co_await Speak(u, speech, name, kSpeechTicks);
  AnswerPrayer(u, plat::Random(20));
  // The rest of the prayer's three seconds passes without drawing.
  for (uint32_t e = BattleTick() - t0; e < kPrayerTicks && !BattleClosing(); e = BattleTick() - t0)
    co_await Pause((kPrayerTicks - e) * 10);
  co_await FlushPending(false);
}

}  // namespace ost
