// The special scripts (script/special_script.cpp).
#pragma once

namespace ost {

// Special script N: 0 requests the ending, 1 to 5 set up a battle.
void SpecialScript(int N);

}  // namespace ost
