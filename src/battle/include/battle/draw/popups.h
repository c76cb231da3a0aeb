// The pop-ups over a unit: the damage and healing figures.
#pragma once
#include <cstdint>
#include <string>

namespace ost {

// The three figures of a shown amount: hundreds (every digit above the tens,
// so 1000 and more show in full), tens and units; leading zeros blank.
void DamageFigures(int32_t amount, std::string out[3]);

}  // namespace ost
