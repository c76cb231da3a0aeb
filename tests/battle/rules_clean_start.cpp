// The clean start of the rules' program: the libraries it links put their
// globals back before each test (see clean_start.h): the battle's request,
// the rules' state with no answerers, no banks and nothing shown, the
// actions' globals and the battle's clock at 0, with no source.
#include "battle/actions/skills.h"
#include "battle/rules/state.h"
#include "clean_start.h"
#include "common/battle_setup.h"

namespace ost::test {
namespace {

const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new TCleanStart([] {
    ResetBattleSetup();
    ResetBattleRules();
    ResetBattleActions();
  }));
  return true;
}();

}  // namespace
}  // namespace ost::test
