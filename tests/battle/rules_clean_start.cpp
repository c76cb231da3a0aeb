// The clean start of the rules' program: the libraries it links put their
// globals back before each test (see clean_start.h).
#include "battle/actions/skills.h"
#include "battle/rules/state.h"
#include "clean_start.h"
#include "common/battle_setup.h"
#include "shell/fresh_start.h"

namespace ost::test {
namespace {

const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new TCleanStart([] {
    ResetShellGlobals();
    ResetBattleSetup();
    ResetBattleRules();
    ResetBattleActions();
  }));
  return true;
}();

}  // namespace
}  // namespace ost::test
