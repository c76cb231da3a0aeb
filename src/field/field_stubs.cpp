// Entry points of the field that the save file and the field mouse fill in.
// They do nothing yet.
#include "field/field_scene.h"
#include "field/game_system.h"

namespace ost {

void TGameSystem::LoadGame(int) {}
void TGameSystem::SystemMenu() {}

// Until the field mouse is in, there is no pointer.
void RunFieldMouse() {}

}  // namespace ost
