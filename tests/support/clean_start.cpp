// Every test starts from the state the program starts in, whatever ran
// before it: before each test a listener has each library put its own
// globals back as the program starts them (its reset), so that a test
// program passes in any order (ctest runs each test alone; a shuffled run
// of a whole program runs them one after another).
#include "clean_start.h"

#include "app/game.h"
#include "battle/scene/scene.h"
#include "common/battle_setup.h"
#include "field/scene/scene.h"
#include "scenes/ending.h"
#include "scenes/title.h"
#include "shell/fresh_start.h"

namespace ost::test {
namespace {

// Registered while the program's statics are made, before the tests run.
const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new TCleanStart([] {
    // Lowest layer first; the field's game system is made anew last.
    ResetShellGlobals();
    ResetBattleSetup();
    ResetTitleModule();
    ResetEndingModule();
    ResetGameGlobals();
    ResetBattleGlobals();
    ResetFieldGlobals();
  }));
  return true;
}();

}  // namespace
}  // namespace ost::test
