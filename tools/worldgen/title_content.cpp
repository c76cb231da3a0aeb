// Placeholder until its content family lands.
#include "worldgen.h"

namespace worldgen {
void GenerateTitleContent(const std::string&) {}
}  // namespace worldgen
