// The steps that show something over frames while the battle's clock runs:
// the camera's pan and zoom, a unit's spoken line, and the pop-ups of the
// damage and healing the rules settled (rules/damage.h). Each hands out its
// frames and what they show (rules/shown.h); with no screen they take the
// same frames and show nothing.
#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "battle/rules/task.h"
#include "platform/point.h"

namespace ost {

class TBattleUnit;
struct TDamageSettled;
struct THealSettled;

// Moves the view from one cell to another over 50 ticks (frames without
// the pointer, presented); a move range shown for the acting unit is cleared
// first. CurrentActor is 0 while it pans and comes back however it ends.
TBattleTask<> PanView(TPoint from, TPoint to);
// The view zooms in to the middle half of the screen, or back out, over 50
// ticks (frames without the pointer).
TBattleTask<> ZoomView(bool zoom_in);
// The unit says line over its head for ticks, with title above it unless it
// is empty: frames with the pointer, each presented.
// The strings are taken by value: a task runs after the call has returned.
TBattleTask<> Speak(TBattleUnit& unit, std::string line, std::string title, uint32_t ticks);
inline TBattleTask<> Say(TBattleUnit& unit, std::string line, uint32_t ticks) {
  return Speak(unit, std::move(line), std::string(), ticks);
}
// The pop-ups of what the rules settled for a unit: the combo counter, the
// figures bouncing unless the chant was kept, the hit points; the healing.
TBattleTask<> ShowDamage(const TBattleUnit& u, const TDamageSettled& d);
TBattleTask<> ShowHeal(const TBattleUnit& u, const THealSettled& h);
// The figure of an amount as the damage pop-up shows it: hundreds (all the
// digits above the tens, so 1000 and more show in full), tens, units;
// leading zeros blank.
void DamageFigures(int32_t amount, std::string out[3]);

}  // namespace ost
