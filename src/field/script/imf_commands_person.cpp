// The person commands of the map scripts. Each names its person by the first
// argument (0: the person of the current event or conversation).
#include "field/world/game_system.h"
#include "field/script/imf_commands.h"
#include "field/world/map.h"
#include "field/people/person.h"
#include "shell/options.h"

namespace ost {

namespace {

int Sign(int32_t v) { return (v > 0) - (v < 0); }

}  // namespace

TPerson* ScriptPerson(TExcuteCommandParam& param) {
  if (param.IntArgs[1] == 0) param.IntArgs[1] = SystemMessage.EventNumber;
  const int32_t p = param.IntArgs[1];
  if (p < 1 || p > PersonCount) return nullptr;
  return GameSystem.Person(p);
}

// Slot 8 is the follow target; nothing reads the other slots, and a slot
// beyond the nine is ignored.
void SetInternalCommand(TExcuteCommandParam& param) {
  TPerson* person = ScriptPerson(param);
  const int k = param.IntArgs[2] & 255;
  if (person == nullptr || k > kFollowSlot) return;
  person->Internal[k] = param.IntArgs[3];
}

void WarpPersonCommand(TExcuteCommandParam& param) {
  TPerson* person = ScriptPerson(param);
  if (person == nullptr) return;
  const int32_t x = param.IntArgs[2] < 0 ? person->X : param.IntArgs[2];
  const int32_t y = param.IntArgs[3] < 0 ? person->Y : param.IntArgs[3];
  person->Warp(x, y);
}

// A person steps one cell along one axis: longer deltas are cut to a unit
// step (the column step when both are given), so no far cell is reserved.
void MovePersonCommand(TExcuteCommandParam& param) {
  TPerson* person = ScriptPerson(param);
  if (person == nullptr) return;
  int dx = Sign(param.IntArgs[2]);
  int dy = Sign(param.IntArgs[3]);
  if (dx != 0) dy = 0;
  if (dx == 0 && dy == 0) return;
  person->Move(dx, dy);
}

void TurnPersonCommand(TExcuteCommandParam& param) {
  if (TPerson* person = ScriptPerson(param))
    person->FaceDelta(TPoint{param.IntArgs[2], param.IntArgs[3]});
}

void AddMonologueCommand(TExcuteCommandParam& param) {
  if (TPerson* person = ScriptPerson(param))
    person->AddSpeech(param.StrArgs[2], uint8_t(param.IntArgs[3]), uint8_t(param.IntArgs[4]),
                      uint8_t(param.IntArgs[5]));
}

void SetMonologueCommand(TExcuteCommandParam& param) {
  if (TPerson* person = ScriptPerson(param))
    person->SetSpeechTime(uint8_t(param.IntArgs[2]), uint8_t(param.IntArgs[3]),
                          uint8_t(param.IntArgs[4]));
}

void ClearMonologueCommand(TExcuteCommandParam& param) {
  if (TPerson* person = ScriptPerson(param)) person->ClearSpeech();
}

// Puts every person that is neither controlled nor following back where its
// schedule says, then drops the step reservations left behind.
void InitializePositionCommand() {
  for (int32_t id = 1; id <= PersonCount; ++id) {
    TPerson* person = GameSystem.Person(id);
    if (person == nullptr || id == GameSystem.ControlledId || person->Internal[kFollowSlot] != 0)
      continue;
    person->PlaceBySchedule();
  }
  GameSystem.Map.ClearReservations();
}

}  // namespace ost
