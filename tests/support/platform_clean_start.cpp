// The clean start of a program that links only the platform: the current
// folder, the headless backend and the random seed are put back before each
// test (see clean_start.h).
#include "clean_start.h"

namespace ost::test {
namespace {

const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new TCleanStart([] {}));
  return true;
}();

}  // namespace
}  // namespace ost::test
