// The field's content: the sprite bank "Tosk.Dat", the maps and their scripts.
#include "worldgen.h"

namespace worldgen {

void GenerateFieldWorld(const std::string&) {}

}  // namespace worldgen
