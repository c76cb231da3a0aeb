// Entry points of the field that the shell calls and that the field scene,
// the save file and the conversations fill in. They do nothing yet.
#include "field/battle_setup.h"
#include "field/field_scene.h"
#include "field/game_system.h"

namespace ost {

TBattleRequest BattleRequest;
int32_t StepsPerCell = 4;
int32_t FrameDelay = 1;

void TGameSystem::LoadGame(int) {}
void TGameSystem::SystemMenu() {}
void TGameSystem::SpecialScript(int) {}

std::unique_ptr<TTile> MakeFloatMessage(int, int, const std::string&, int, uint8_t, int) { return nullptr; }

void FieldStart() {}
void FieldFrame() {}
void FieldEnd() {}

}  // namespace ost
