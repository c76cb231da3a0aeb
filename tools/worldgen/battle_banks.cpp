// The battle's image banks: the two shared banks and one per unit kind.
#include "worldgen.h"

namespace worldgen {

void GenerateBattleBanks(const std::string&) {}

}  // namespace worldgen
