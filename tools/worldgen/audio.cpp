// Placeholder until its content family lands.
#include "worldgen.h"

namespace worldgen {
void GenerateAudio(const std::string&) {}
}  // namespace worldgen
