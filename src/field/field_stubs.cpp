// The field game's entry points as the shell calls them. They do nothing yet:
// the field is built on top of this.
#include "field/battle_setup.h"
#include "field/field_scene.h"
#include "field/game_system.h"
#include "field/section_runners.h"

namespace ost {

TGameSystem GameSystem;
TBattleRequest BattleRequest;
int32_t StepsPerCell = 4;
int32_t FrameDelay = 1;

void TGameSystem::SavePersons() {}
void TGameSystem::RestorePersons(bool) {}
bool TGameSystem::TimeReached(const TGameTime&) const { return false; }
void TGameSystem::LoadGame(int) {}

void FieldStart() {}
void FieldFrame() {}
void FieldEnd() {}

void ExecuteScriptLine(const std::string&) {}
void RunNormalEvent() {}
void RunTimeEvent() {}

}  // namespace ost
