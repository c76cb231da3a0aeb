// Placeholder until its content family lands.
#include "worldgen.h"

namespace worldgen {
void GenerateShellPictures(const std::string&) {}
}  // namespace worldgen
