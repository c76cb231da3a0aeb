// The rules spells share: the code of a chant, the spell and curse tables,
// the magic damage rule and the effect lines that lightning is drawn with.
#include <algorithm>
#include <cstdlib>

#include "battle/rules/grid.h"
#include "battle/rules/effects.h"
#include "battle/rules/magic.h"
#include "battle/rules/state.h"
#include "battle/rules/turn.h"
#include "battle/rules/units.h"

namespace ost {

namespace {

using T = TSpellTarget;

// In the order codes are compared.
constexpr TSpellInfo kSpells[] = {
    {"3", "", "", T::None, 0, 0, false},
    {"121", "대지의 분노!", "지옥의 불길속에 너의 죄를 속죄해라!", T::Cell, 0, 0, false},
    {"13", "화염의 이빨!", "하지만 거기까지다! 불꽃속으로 사라져라!", T::Unit, 8, 0, false},
    {"441", "불의 침묵!", "침묵하라! 불이여!", T::Cell, 0, kMarkFireSilence, true},
    {"332", "대지의 침묵!", "침묵하라! 대지여!", T::Cell, 0, kMarkEarthSilence, true},
    {"114", "물의 침묵!", "침묵하라 물이여!", T::Cell, 0, kMarkWaterSilence, true},
    {"223", "바람의 침묵!", "침묵하라 바람이여!", T::Cell, 0, kMarkWindSilence, true},
    {"556", "원소들의 침묵!", "침묵하라 모든 원소들이여!!", T::Cell, 0, kMarkElementSilence, true},
    {"71234", "여명의 결계!!", "초자연적인 힘은 사라지고 진실만이 남을지어다!!", T::Cell, 0, kMarkDawnBarrier, true},
    {"81234", "만월의 결계!", "타올라라! 광기어린 달이여! 너의 주술을 태워라!!", T::Cell, 0, kMarkFullMoon, true},
    {"275", "낙망의 결계!", "모든 다리를 붙잡아라.. 척박한 땅이여!", T::Cell, 0, kMarkDespair, true},
    {"8213", "홍염의 결계!", "느껴봐라 화염의 향기가 느껴지지 않는가!", T::Cell, 0, kMarkCrimson, true},
    {"7655", "흑야의 결계!", "끝없는 암흑이여, 그 진실을 숨겨다오!", T::Cell, 0, kMarkDarkNight, true},
    {"871234", "태풍의 눈!", "마법으로 나와 대적할수 없다는걸 보여주마!", T::Cell, 0, kMarkStormEye, true},
    {"422", "결계해제!!", "대지여 정화되어 너의 봉인을 풀어라!!", T::Cell, 0, kMarkNone, true},
    {"651", "욕망의 거울!", "네 마음 깊은 곳의 추악한 욕망을 보여라!", T::Unit, 7, 0, false},
    {"4213", "번개의 심판!", "느껴봐라! 번개의 심판을!!", T::Unit, 7, 0, false},
    {"742137", "Dark thunder!", "Dark Thunder!!", T::Unit, 7, 0, false},
    {"42", "수풀의 손길!", "쳇. 할수없군. 조금 도와주지.", T::Unit, 7, 0, false},
};

// Membership alone counts here, so the order of entries has no effect. Codes use the digits 1 to
// 8, the ones SpellCode can produce.
constexpr const char* kCurseCodes[] = {"45",   "485644", "51",    "52",    "53",     "54",
                                       "56",   "55",     "516",   "546",   "536",    "537",
                                       "4167", "4436",   "615",   "6435",  "3546",   "75127",
                                       "65631", "67463", "678527", "576745"};

// Spawns an effect every 5 units along the longer axis and scales the other axis to match. From
// (0,0) to (20,10) the points are (5,2), (10,5), (15,7) and (20,10). The end with the smaller
// major coordinate gets no effect, and a line shorter than 5 draws nothing.
void EffectLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t image, uint8_t kind) {
  const int32_t dx = x2 - x1, dy = y2 - y1;
  const bool x_major = std::abs(dx) > std::abs(dy);
  // Ordered along the major axis, each point keeping both coordinates.
  if ((x_major ? x1 > x2 : y1 > y2)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int32_t major = x_major ? x2 - x1 : y2 - y1;
  const int32_t minor = x_major ? y2 - y1 : x2 - x1;
  const int32_t n = major / 5;
  for (int32_t i = 1; i <= n; ++i) {
    // Multiplying before dividing keeps the integer slope: along / major first would give 0 for
    // each point short of the end.
    const int32_t along = 5 * i, across = major != 0 ? along * minor / major : 0;
    const int32_t x = x_major ? x1 + along : x1 + across;
    const int32_t y = x_major ? y1 + across : y1 + along;
    SpawnEffect(x, y, image, 10, 62, 0, 0, 1, 3, kind);
  }
}

}  // namespace

// Runes are counted from 1 and entry 0 is not read, so the array needs count + 1 entries. Rune
// values 0 to 7 become the digits 1 to 8: runes 3 and 1 give "42".
std::string SpellCode(const uint8_t* runes, int32_t count) {
  count = std::clamp(count, int32_t(0), int32_t(kMaxRunes));
  std::string code;
  for (int32_t i = 1; i <= count; ++i) {
    // One rune out of range voids the whole code rather than being skipped, which could otherwise
    // spell a different chant.
    if (runes[i] > 7) return "";
    code.push_back(char('1' + runes[i]));
  }
  return code;
}

std::string SpellCodeOf(const TBattleUnit& u) { return SpellCode(u.Runes.data(), u.RuneCount); }

// Matches the whole code, not a prefix, and the first match wins. The pointer leads into the
// static table, so callers must not free it; an unknown code gives null.
const TSpellInfo* FindSpell(const std::string& code) {
  for (const TSpellInfo& s : kSpells)
    if (code == s.Code) return &s;
  return nullptr;
}

bool IsCurseCode(const std::string& code) {
  for (const char* c : kCurseCodes)
    if (code == c) return true;
  return false;
}

// Code "42" is the one unit spell that may be aimed at the caster. Neither the spell's target type
// nor whether the unit lives is checked here.
bool TakesUnitSpell(const TSpellInfo& s, int32_t n) {
  if (n <= 0 || !UnitAt(n)) return false;
  return std::string(s.Code) == "42" || n != CurrentActor;
}

// Damage 50 at resistance 30 gives 35. Negative resistance counts as 0, so it cannot raise damage,
// and a negative d, a heal, shrinks by the same share.
int32_t ResistedDamage(int32_t d, int32_t resistance) {
  // Resistance beyond 100 % would turn damage into healing: it stops at 100.
  return d * (100 - std::clamp(resistance, int32_t(0), int32_t(100))) / 100;
}

// Resistance applies first, then the mark on the floor under the unit. With d 50 and resistance 30
// the base is 35: a full moon makes it 105, and the storm eye turns it into -17, a heal. With heal
// set, the storm eye halves the amount but keeps its sign.
int32_t MagicDamage(const TBattleUnit& u, int32_t d, bool heal) {
  d = ResistedDamage(d, u.Resistance);
  switch (BattleMap ? BattleMap->GetCell(kBattleLayerFloorMark, u.X, u.Y) : 0) {
    case kMarkDawnBarrier: return 0;
    case kMarkFullMoon: return 3 * d;
    case kMarkStormEye: return heal ? d / 2 : -(d / 2);
    default: return d;
  }
}

// HP changes at once, while Pending sums the hits until FlushPending or BattleStep handles and
// zeroes it. A negative d heals.
void DealMagic(TBattleUnit& u, int32_t d) {
  u.Pending += d;
  u.HP -= d;
}

int32_t LightningBoost(int32_t d) {
  // The order matters, since the second test sees the raised value: 170 becomes 370 and then 470,
  // while 120 becomes 220 and 100 stays 100.
  if (d > 160) d += 200;
  if (d > 100) d += 100;
  return d;
}

void EffectLineA(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t image) {
  EffectLine(x1, y1, x2, y2, image, kEffectAddTrail);
}

void EffectLineB(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t image) {
  EffectLine(x1, y1, x2, y2, image, kEffectDarkTrail);
}

}  // namespace ost
