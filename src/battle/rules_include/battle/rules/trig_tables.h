// Sine and cosine of whole degrees in integers, for rings and orbits.
#pragma once
#include <cstdint>

namespace ost {

extern int32_t SinTable[360];  // sine of whole degrees x 1000, rounded
extern int32_t CosTable[360];
void FillTrigTables();

}  // namespace ost
