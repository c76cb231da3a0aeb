// Reaction stances as shown: the names of the kinds. The list itself is part
// of TBattleUnit (PushStance, ActiveStance, CommitStances ...).
#pragma once
#include <cstdint>
#include <string>

namespace ost {

// "견제", "카운터", "방어", "스텝회피", or "버그(-_-;)" for another kind (code
// page 949).
std::string StanceName(int32_t kind);

// What the planning of stances is handed besides a kind 1..3: end the
// planning (commit the list) or cancel it (drop the plan, give back the AP).
constexpr int32_t kStancePlanEnd = -1;
constexpr int32_t kStancePlanCancel = -2;

}  // namespace ost
