// The fixture's tables in the rules' program, which draws nothing: an image
// is the size the rules place a unit by.
#include "battle/rules/image_sizes.h"
#include "battle/rules/state.h"
#include "battle_fixture.h"

namespace ost::battle_test {

void ReleaseTables() {
  // The rules' tables go with the rest of the rules' state (what stood
  // shown and the decision pending too); the answerers and banks the test
  // installed stay.
  ReleaseBattleRulesState();
}

void BattleTest::PutImage(int n, uint16_t, int w, int h) {
  NoteBattleImageSize(n, TBattleImageSize{true, uint16_t(w - 1), uint16_t(h - 1)});
}

// No back buffer: the rules draw nothing.
void StartScreen() {}
void EndScreen() {}

}  // namespace ost::battle_test
