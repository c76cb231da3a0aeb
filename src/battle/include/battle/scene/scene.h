// The battle scene: its start, frame and end.
#pragma once

namespace ost {

void StartBattle();
void RunBattle();
void EndBattle();

}  // namespace ost
