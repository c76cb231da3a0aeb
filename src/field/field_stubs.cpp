// Entry points of the field that the shell calls and that the field scene,
// the save file and the conversations fill in. They do nothing yet.
#include "field/battle_setup.h"
#include "field/field_scene.h"
#include "field/game_system.h"
#include "script/imf.h"

#include <string>
#include <vector>

namespace ost {

TBattleRequest BattleRequest;
int32_t StepsPerCell = 4;
int32_t FrameDelay = 1;

void TGameSystem::LoadGame(int) {}

std::unique_ptr<TTile> MakeFloatMessage(int, int, const std::string&, int, uint8_t, int) { return nullptr; }

void FieldStart() {}
void FieldFrame() {}
void FieldEnd() {}

// The game's script vocabulary until the command set is in: no keywords, so
// every call is reported to the interpreter's silent Error and every
// condition is false.
const std::vector<std::string>& ConditionKeywords() {
  static const std::vector<std::string> none;
  return none;
}
const std::vector<std::string>& CommandKeywords() {
  static const std::vector<std::string> none;
  return none;
}
bool CheckCondition(TExcuteCommandParam&) { return false; }
int32_t ExecuteCommand(TExcuteCommandParam&) { return 0; }

}  // namespace ost
