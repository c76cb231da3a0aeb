// The clean start of a program that links the shell and what lies below it
// (the text layer, the platform): the shell puts its globals back before
// each test (see clean_start.h).
#include "clean_start.h"
#include "shell/fresh_start.h"

namespace ost::test {
namespace {

const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new TCleanStart([] { ResetShellGlobals(); }));
  return true;
}();

}  // namespace
}  // namespace ost::test
