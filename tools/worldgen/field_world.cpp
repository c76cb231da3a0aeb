// The field's content: the sprite bank "Tosk.Dat", the maps and their scripts.
#include "field_maps.h"
#include "field_scripts.h"
#include "worldgen.h"

namespace worldgen {

void GenerateSpriteBank(const std::string& dir);

void GenerateFieldWorld(const std::string& dir) {
  GenerateSpriteBank(dir);
  WriteMap(dir + "/Tosk1.ZMp", MakeTosk1());
  WriteMap(dir + "/Tosk2.ZMp", MakeTosk2());
  WriteMap(dir + "/Tosk3.ZMp", MakeTosk3());
  GenerateFieldScripts(dir);
}

}  // namespace worldgen
