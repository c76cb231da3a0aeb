// The fixture's tables in the rules' program, which draws nothing: an image
// is the size the rules place a unit by.
#include "battle/rules/image_sizes.h"
#include "battle/rules/screen.h"
#include "battle/rules/state.h"
#include "battle_fixture.h"

namespace ost::battle_test {

void ReleaseTables() {
  // The rules' tables go with the rest of the rules' state; the screen the
  // test installed stays.
  ReleaseBattleRulesState();
}

void BattleTest::PutImage(int n, uint16_t, int w, int h) {
  NoteBattleImageSize(n, TBattleImageSize{true, uint16_t(w - 1), uint16_t(h - 1)});
}

}  // namespace ost::battle_test
