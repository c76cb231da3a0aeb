// Entry points of the field that the shell calls and that the field scene,
// the save file and the conversations fill in. They do nothing yet.
#include "field/battle_setup.h"
#include "field/field_scene.h"
#include "field/game_system.h"
#include "field/talk_data.h"

namespace ost {

TBattleRequest BattleRequest;

void TGameSystem::LoadGame(int) {}
void TGameSystem::SystemMenu() {}
void TGameSystem::SpecialScript(int) {}

std::unique_ptr<TTile> MakeFloatMessage(int, int, const std::string&, int, uint8_t, int) { return nullptr; }

// Until the conversation window is in, a talk ends at once; until the field
// mouse is in, there is no pointer.
void DrawTalkWindow() {}
void ReadTalkInput() { TalkData.Mode = 0; }
void RunFieldMouse() {}

}  // namespace ost
