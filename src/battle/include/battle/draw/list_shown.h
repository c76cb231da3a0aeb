// The list box the hero's input shows over the battle frame while its list
// runs (the skill list): drawn over what a step showed, under the images on
// top (the pointer). Null while no list runs.
#pragma once

namespace ost {

struct TGraphicBox;

inline TGraphicBox* BattleListShown = nullptr;

}  // namespace ost
