// The command groups behind ExecuteCommand, one file each: the screen and
// sound commands and the person commands. Each takes the call's record.
#pragma once
#include <cstdint>

#include "script/imf.h"

namespace ost {

class TPerson;

// The person a person command names by its first argument: 0 stands for the
// event's person (written back into IntArgs[1]); null when the number is not
// a person of the current map.
TPerson* ScriptPerson(TExcuteCommandParam& param);

void PressAnyKey();
// kind: 0 fade out, 1 fade in, 2 intensify out (to white), 3 intensify in.
void RunFade(int kind);
void PlayMidiCommand(const std::string& name);
void StopMidiCommand();
void PlayWavCommand(const std::string& name);

void SetInternalCommand(TExcuteCommandParam& param);
void WarpPersonCommand(TExcuteCommandParam& param);
void MovePersonCommand(TExcuteCommandParam& param);
void TurnPersonCommand(TExcuteCommandParam& param);
void AddMonologueCommand(TExcuteCommandParam& param);
void SetMonologueCommand(TExcuteCommandParam& param);
void ClearMonologueCommand(TExcuteCommandParam& param);
void InitializePositionCommand();

}  // namespace ost
