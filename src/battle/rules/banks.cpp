// The rules' image banks: the ones the drawing layer installs, else none.
#include "battle/rules/banks.h"

namespace ost {

namespace {

class TNoBanks final : public TBattleBanks {};

TNoBanks g_no_banks;
// Constant-initialised, so an installation from another file's initialiser
// is never lost.
TBattleBanks* g_banks = nullptr;

}  // namespace

TBattleBanks& BattleBanks() { return g_banks ? *g_banks : g_no_banks; }

TBattleBanks* SetBattleBanks(TBattleBanks* banks) {
  TBattleBanks* before = g_banks;
  g_banks = banks;
  return before;
}

}  // namespace ost
