// The fifteen unit kinds: base images, banks, names and statistics.
#include "battle/rules/units.h"

namespace ost {

namespace {
// Holds the fixed data of the unit kinds, indexed by kind number, with look-ups from a kind to
// whether it has a bank and from a base image back to its kind. The row order is therefore the
// numbering itself, and moving a row renumbers kinds everywhere. BaseImages repeats the first
// column of UnitKinds in the same order, so a changed base image must be changed in both. The
// marker is -1 because 0 is a real value in some columns, such as rune.
constexpr int32_t K = -1;  // keeps the value the level rule drew
}

// clang-format off
const TUnitKind UnitKinds[kUnitKinds] = {
  // base  bank           images       name          surname       title            agi  +rnd  ap mov  stance    str rune res def ref ws  bonus fixed
  {  82, "lynnerd.dat",   78,  201, "리네르드",   "넬 아이아스", "신창기사",      51,  0, 25, 5, 4,  138,  30, 0, 30, 20, 40, 75, 0,  true},
  { 254, "junon.dat",    250,  369, "쥬농",       "아스페디온",  "검은질풍",      53,  0, 30, 4, 3,  278,  50, 0, 40, 15, 60, 55, 15, true},
  { 206, "ledas.dat",    202,  249, "레다스",     "",            "푸른번개",      41,  0, 22, 6, 3,  238,  40, 7, 50, 20, 30, 60, 0,  true},
  { 374, "vascal.dat",   370,  461, "바스칼",     "롤랜드",      "노익기사",      61,  0, 25, 4, 4,  406,  K,  4, K,  K,  K,  K,  0,  true},
  { 466, "asgard.dat",   462,  529, "아스가드",   "시린지",      "심의기사",      55,  0, 25, 6, 6,  493,  K,  0, K,  K,  K,  K,  0,  true},
  { 534, "silma.dat",    530,  649, "실마",       "세이라",      "세라류 격투가", 45,  0, 25, 7, 6,  561,  30, 0, 30, 35, 40, 65, 0,  true},
  { 654, "elpion.dat",   650,  713, "엘피온",     "사피스",      "시종소년",      45,  0, 25, 7, 3,  678,  40, 0, 70, 30, 20, 50, 0,  true},
  {   1, nullptr,          0,    0, "",           "",            "",               0,  0,  0, 0, 0,    0,  K,  0, K,  K,  K,  K,  0,  false},
  {   1, nullptr,          0,    0, "",           "",            "",               0,  0,  0, 0, 0,    0,  K,  0, K,  K,  K,  K,  0,  false},
  { 718, "redhood.dat",  714,  761, "빨간망토",   "마법기사단",  "",              45, 25, 23, 6, 3,  750,  K,  4, K,  10, K,  K,  0,  false},
  { 766, "novasc.dat",   762,  825, "노바스크",   "",            "",              60,  0, 30, 4, 3,  798,  K,  8, K,  K,  K,  K,  0,  false},
  { 830, "frog.dat",     826,  921, "강철개구리", "중갑기사단",  "",              45, 25, 28, 4, 3,  886,  K,  0, K,  5,  K,  K,  0,  false},
  { 926, "bandit1.dat",  922,  973, "산적",       "",            "",              45, 25, 25, 5, 3,  950,  K,  0, K,  10, K,  K,  0,  false},
  { 978, "bandit2.dat",  974, 1033, "상급 산적",  "",            "",              45, 25, 20, 5, 3, 1002,  K,  0, K,  15, K,  K,  0,  false},
  {1038, "wizard.dat",  1034, 1081, "마법사",     "",            "",              45, 25, 20, 4, 3, 1070,  K,  5, K,  5,  K,  K,  0,  false},
};
// clang-format on

const uint16_t BaseImages[kUnitKinds] = {82, 254, 206, 374, 466, 534, 654, 1,
                                         1,  718, 766, 830, 926, 978, 1038};

// The range test comes first, so a number outside the table gives false instead of reading past
// it. Kinds 7 and 8 give false through their null bank.
bool KindHasBank(int kind) {
  return kind >= 0 && kind < kUnitKinds && UnitKinds[kind].Bank != nullptr;
}

// Only the exact base image matches, not another image of the same bank: 374 gives kind 3, but 375
// gives -1.
int KindOfBaseImage(uint16_t base_image) {
  // Kinds 7 and 8 both carry base image 1, so the bank test keeps that number from being taken for
  // kind 7.
  for (int k = 0; k < kUnitKinds; ++k)
    if (KindHasBank(k) && UnitKinds[k].BaseImage == base_image) return k;
  // The result can be -1, so check it before using it as an index.
  return -1;
}

}  // namespace ost
