// A battle unit as the drawing shows it: its picture (the image table's entry
// the unit shows), its aura's sparks (kept here by unit number), the unit in
// the battle frame and the acting unit's side panel.
#pragma once
#include <array>
#include <climits>
#include <cstdint>
#include <string>

#include "battle/draw/images.h"
#include "battle/rules/units.h"

namespace ost {

// The pixel block of the entry the unit shows; null when it shows none.
const TSprite* UnitSprite(const TBattleUnit& u);

// The sparks of the unit's aura, 1..50, started from its look's aura start
// (draw/look.h) when its Serial is new to them; null when the unit has none (or its number is off
// the table). The frame moves them as it draws the unit.
using TAuraSparks = std::array<TBattleParticle, kAuraParticles + 1>;
TAuraSparks* UnitAuraSparks(const TBattleUnit& u);

// The unit in the battle frame as it is drawn now (draw/look.h, DrawnImage): its shadow, chant
// aura and glow, the rings of runes and status icons, its picture by who acts
// (is_actor; highlighted, or the pointer over it, lights it), the actor's
// points (ap) and the disabled mark (without labels: those are left to
// DrawUnitLabels, which the frame calls once every unit is drawn, so that no
// picture comes over them). A dead unit draws nothing.
void DrawUnit(const TBattleUnit& u, uint8_t is_actor, uint8_t ap, uint8_t highlighted, bool labels = true);
void DrawUnitLabels(const TBattleUnit& u, uint8_t is_actor, uint8_t ap);
// The disabled mark of the unit whose pop-ups stand (rules/shown.h,
// PopUpUnit) is left out meanwhile.
// Where the disabled mark ("행동불능", red) of a unit not ready stands; false
// when the unit carries none now.
bool DisabledMark(const TBattleUnit& u, int32_t& x, int32_t& y);
const std::string& DisabledMarkText();
// The acting unit's points label, above its head (or above the height below,
// when that is higher) and up past the pictures of other units.
void DrawPointsLabel(const TBattleUnit& u, int32_t below = INT32_MAX);
// Draws the unit's picture as it is drawn now with its feet on the point it
// is shown at, unless the unit is dead.
void DrawPose(const TBattleUnit& u);

// The side panel of u (the actor); pictures_drawn holds the pictures already
// drawn this frame (from DrawPanelPicturesUnderUnits), which it leaves out.
void DrawStatusPanel(const TBattleUnit& u, uint8_t pictures_drawn = 0);
// The panel's pictures (the panel, the portrait) that a unit stands behind,
// drawn now, before the units, so that the units show over them; returns
// which were drawn.
uint8_t DrawPanelPicturesUnderUnits(const TBattleUnit& u);

}  // namespace ost
