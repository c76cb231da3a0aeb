// The game's wiring: the unit initialisations in their order and the scene
// functions behind the shell's scene switch.
#pragma once
#include <cstdint>

namespace ost {

// 0 (the game): battles are fought. 1 or 2: a battle ends on its first
// frame, unfought, with this result (1 won, 2 lost), so that the field's way
// into a battle and back can be run quickly. The headless runner sets it
// from --battle-result.
extern int32_t BattleStandInResult;
// Battles fought again (BattleStandInResult 0), as the program starts.
void ResetGameGlobals();

// Fills SceneHooks with the title, battle, field and ending scenes and the
// field's game state.
void WireScenes();

// What the program does before its form is created: the unit
// initialisations (pixel layer, options and mailbox last), the wiring, and
// the removal of the temporaries that killed writes left (below).
void InitGame();

// Switches the map editor on (the "--editor" command-line flag): the
// editor option, one frame per step so the map follows the pointer, and the
// removal of the temporaries that killed writes of the editor left.
void EnableEditorMode();

// Removes the temporaries that writes of games no longer running left (see
// plat::RemoveLeftTemporaries): in the user's folder those of the save and
// "Map.Inf"; with the editor on, in the game's folder those of its maps
// (".ZMp"), which only the editor writes.
void RemoveLeftTemporaries();

}  // namespace ost
