// The battle scene: its start, frame and end, and its music.
#pragma once
#include <string>

namespace ost {

void StartBattle();
void RunBattle();
void EndBattle();

// "Veshara N": N = 0 closes the music, any other digit plays the request's
// music ("Batl01" when it names none; ".Mid" appended to a name without '.').
// Any other first word does nothing.
void BattleMusic(const std::string& command);

}  // namespace ost
