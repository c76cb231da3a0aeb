// What stands over a unit: the speech box and the statistics window (the
// damage and healing pop-ups: rules/showing.h).
#pragma once
#include <cstdint>
#include <string>

namespace ost {

class TBattleUnit;

// The speech box of u saying text (its portrait, its name, the line), drawn
// once over what is drawn.
void Say(const TBattleUnit& u, const std::string& text);
// The statistics window beside u.
void DrawStatsWindow(const TBattleUnit& u);

}  // namespace ost
