// The one script interpreter of the program. Every map script is loaded into
// it in turn; the section runners and single-line calls go through it. It is
// made with the game's command and condition keywords and their callbacks,
// and lives from program start to program end.
#pragma once
#include <memory>

#include "script/imf.h"

namespace ost {

extern std::unique_ptr<TIMF> Interpreter;

}  // namespace ost
