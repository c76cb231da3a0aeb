// Chanting runes: adding the rune chosen, clearing and casting the chant,
// the price of a rune and of the cast, the seals of the floor marks, the
// incantation that fades in above the caster and the refusal of a sealed
// rune.
#include <algorithm>
#include <utility>

#include "battle/actions/unit_actions.h"
#include "battle/rules/decision.h"
#include "battle/rules/flow.h"
#include "battle/rules/grid.h"
#include "battle/rules/magic.h"
#include "battle/rules/showing.h"
#include "battle/rules/shown.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"
#include "text/cp949.h"

namespace ost {

namespace {

constexpr uint32_t kFadeTicks = 500, kFadeJump = 384, kLineStep = 128, kRefusalTicks = 150;

constexpr const char* kIncantations[kRuneKinds][3] = {
    {"모든것을 사르고 진실만을 남기는 태초의 존재여,", "생명의 감성과 열정을 관장하는 존재의 원소여,",
     "여기 내가 너를 부르니, 나의 명에 응하라."},
    {"모든것을 품에 안고, 생명을 길러내는 신의 요람이여,", "존재의 아래서 의지를 떠받드는 믿음이여,",
     "여기 내가 너를 부르니, 나의 명에 응하라."},
    {"멈추지 않는 질풍이여, 하늘을 받치는 날개여,", "태초부터 모든것을 보아온 영원한 지혜여,",
     "여기 내가 너를 부르니, 나의 명에 응하라."},
    {"더러움을 씻어내고, 아픔을 드러내는 중보의 존재여,", "정결과 순수함과, 모든것을 포용하는 어머니여,",
     "여기 내가 너를 부르니, 나의 명에 응하라."},
    {"실존하는 존재여, 정해진 법칙을 벗어나지 못하는 한계여,",
     "존재하기에 사랑하고, 사랑하기에 존재하는 굶주림이여,",
     "나는 너의 본질을 꿰뚫어보나니, 우리는 하나가 되리라."},
    {"존재하며 존재하지않는 의식의 아지랑이여,", "현실과 또다른 현실의 경계에서 하늘을 돌아보는 구름이여,",
     "네가 흘러가기전에 너의 존재를 잡으니, 모습을 보이라."},
    {"모든것은 사라지고 공허와 정화된 암흑만이 남을지라.",
     "윤회는 소멸하여 새로운 존재를 낳고 그 또한 소멸하리라.", "이것은 신의 법칙, 이제 내가 그것을 불러내리라."},
    {"태초부터 굴러온 거대한 수레바퀴, 그것은 불멸이라.",
     "신의 수레바퀴에서 벗어난 강대한 존재들, 신과 악마여 보라.", "이제 나도 굴레를 넘어 그 윤회를 벗어나리라."},
};

uint8_t MarkUnder(const TBattleUnit& u) {
  return BattleMap ? BattleMap->GetCell(kBattleLayerFloorMark, u.X, u.Y) : 0;
}

// The chant is over: no runes, no aura, no glow.
void EndChant(TBattleUnit& u) {
  u.Chanting = 0;
  u.Glowing = 0;
  u.RuneCount = 0;
  u.Runes.fill(0);
  u.ReleaseParticles();
}

// The incantation of a rune fades in line by line above the caster; the
// acting side may skip it forward once in its first part (a key of the
// player's; an enemy always does).
// The lines stand 18 rows apart (Hangul glyphs are 16 rows tall, the
// outline adds one above and below); the last just above the caster's head.
constexpr int32_t kChantLineStep = 18;

TBattleTask<> Incantation(TBattleUnit& u, int32_t rune) {
  const auto& lines = IncantationLines(rune);
  const int32_t x0 = u.ScreenLeft(), y0 = u.ScreenTop();
  int32_t x = int32_t(u.Width()) / 2 + x0 - 150;
  if (u.Id == CurrentActor && u.Id >= 1 && u.Id <= kMaxHeroes) {
    // The acting hero's planned stances stand in a column right of it: the
    // lines end before it (they fit the screen: at most 57 bytes).
    size_t longest = 0;
    for (const std::string& l : lines) longest = std::max(longest, l.size());
    x = std::min(x, TBattleUnit::StanceColumnX(u.AnchorX()) - 8 - 8 * int32_t(longest));
  }
  // Elapsed ticks are unsigned differences: moving the start back early in
  // a run wraps and still measures right.
  uint32_t t0 = BattleTick();
  uint32_t e = 0;
  while (e < kFadeTicks && !BattleClosing()) {
    if (e < kFadeJump) {
      // An enemy's words always skip ahead; a hero's when its side says so
      // (a key pressed).
      bool skip = CurrentActor > kMaxHeroes;
      if (!skip) {
        skip = (co_await Ask(Question(TDecisionKind::SkipFade, CurrentActor))).Value == 1;
      }
      if (skip) {
        t0 -= kFadeJump;
        co_await DropKeys();  // the key skipped the fade; it chooses nothing else
      }
    }
    e = BattleTick() - t0;
    co_await NextFrame(1, 0, 0);
    for (uint32_t n = 0; n < 3; ++n) {
      if (e <= n * kLineStep) break;
      const int32_t d = int32_t(e - n * kLineStep);
      BattleShown().Text(x, y0 - 10 - kChantLineStep * int32_t(2 - n), lines[n], 1, IncantationColour(d));
    }
    co_await PresentFrame();
  }
}

// The sealed rune breaks the chant at once; its holder speaks the refusal
// for 1.5 seconds.
TBattleTask<> Refusal(TBattleUnit& u) {
  EndChant(u);
  co_await Say(u, RefusalLine(), kRefusalTicks);
}

enum class TAddResult { Done, Refused };

// The chant takes another rune: the caster can pay its price and the chant
// holds fewer than ten (an eleventh is refused before it is paid).
bool RuneAddable(const TBattleUnit& u, int32_t price) { return u.AP >= price && u.RuneCount < kMaxRunes; }

TBattleTask<TAddResult> AddRune(TBattleUnit& u, int32_t rune_arg, int32_t price) {
  if (!RuneAddable(u, price) || rune_arg <= 0) co_return TAddResult::Done;  // 0: none was chosen
  const int32_t rune = rune_arg - 1;
  const bool new_chant = !u.Chanting;
  u.RuneCount = std::max<int32_t>(u.RuneCount, 0) + 1;
  u.Runes[size_t(u.RuneCount)] = uint8_t(kRunePlaceholder);
  co_await NextFrame(1, 1, 1);
  u.AP -= price;
  if (RuneSealed(MarkUnder(u), rune)) {
    co_await Refusal(u);
    co_return TAddResult::Refused;
  }
  if (new_chant) u.ReleaseParticles();  // a new chant's aura starts where the caster stands
  u.Chanting = 1;
  u.Glowing = 1;
  if (rune >= 0 && rune <= kRuneKinds)
    u.Runes[size_t(u.RuneCount)] = uint8_t(rune);
  else
    u.Runes[size_t(u.RuneCount--)] = 0;  // no such rune: its place is dropped again
  PlayMagicSound(TMagicSound::Chant);
  co_await Incantation(u, rune);
  u.Glowing = 0;
  u.StartAura(20);
  co_return TAddResult::Done;
}

TBattleTask<> Cast(TBattleUnit& u, int32_t sx, int32_t sy, int32_t target, int32_t price) {
  if (u.AP < 1) co_return;
  u.AP -= price;
  if (u.AP < 1) {
    // Casting on the last action points ends the turn; the shortfall is fatigue.
    u.Fatigue += -u.AP;
    u.AP = 0;
    BattleState.EndTurn = 1;
  }
  co_await CastSpell(u, sx, sy, target);
  EndChant(u);
}

}  // namespace

int32_t RunePrice(uint8_t mark) { return mark == kMarkStormEye ? 7 : 10; }

bool RuneSealed(uint8_t mark, int32_t rune) {
  switch (mark) {
    case kMarkFireSilence: return rune == 0;
    case kMarkEarthSilence: return rune == 1;
    case kMarkWaterSilence: return rune == 3;
    case kMarkWindSilence: return rune == 2;
    case kMarkElementSilence: return rune >= 0 && rune <= 3;
    case kMarkDawnBarrier: return true;
    default: return false;
  }
}

const std::array<std::string, 3>& IncantationLines(int32_t rune) {
  static const auto table = [] {
    std::array<std::array<std::string, 3>, kRuneKinds + 1> t;
    for (int r = 0; r < kRuneKinds; ++r)
      for (int n = 0; n < 3; ++n) t[size_t(r)][size_t(n)] = Cp949FromUtf8(kIncantations[r][n]);
    return t;
  }();
  return table[size_t(rune >= 0 && rune < kRuneKinds ? rune : kRuneKinds)];
}

uint16_t IncantationColour(int32_t d) {
  const int32_t c = d / 4;
  if (c >= 32) return 0xFFFF;
  const int32_t g = std::max<int32_t>(c, 0);
  return uint16_t(g * 2048 + g * 64 + g);
}

const std::string& RefusalLine() {
  static const std::string s = Cp949FromUtf8("크윽.. 응답하지 않아? 이 문자를 봉인당했다!!");
  return s;
}

int32_t RunesOffered(const TBattleUnit& u) {
  if (!RuneAddable(u, RunePrice(MarkUnder(u)))) return 0;
  return std::clamp<int32_t>(u.RuneLevel, 0, kRuneKinds);
}

TBattleTask<bool> ChantRune(TBattleUnit& u, int32_t sx, int32_t sy, int32_t action, int32_t rune) {
  const int32_t price = RunePrice(MarkUnder(u));
  switch (action) {
    case kChantAdd: {
      const TAddResult r = co_await AddRune(u, rune, price);
      co_return r == TAddResult::Refused;
    }
    case kChantClear: EndChant(u); co_return false;
    case kChantCast: co_await Cast(u, sx, sy, rune, price); co_return false;
    default: co_return false;
  }
}

}  // namespace ost
