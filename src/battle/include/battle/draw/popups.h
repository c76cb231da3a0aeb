// The pop-ups over a unit: the damage and healing figures, the speech box
// and the statistics window.
#pragma once
#include <cstdint>
#include <string>

namespace ost {

class TBattleUnit;

// The three figures of a shown amount: hundreds (every digit above the tens,
// so 1000 and more show in full), tens and units; leading zeros blank.
void DamageFigures(int32_t amount, std::string out[3]);

// The speech box of u saying text (its portrait, its name, the line), drawn
// once over what is drawn.
void Say(const TBattleUnit& u, const std::string& text);
// The statistics window beside u.
void DrawStatsWindow(const TBattleUnit& u);

}  // namespace ost
