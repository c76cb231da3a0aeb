// The game's wiring: the unit initialisations in their order and the scene
// functions behind the shell's scene switch.
#pragma once

namespace ost {

// Fills SceneHooks with the title, battle, field and ending scenes and the
// field's game state.
void WireScenes();

// What the program does before its form is created: the unit
// initialisations (pixel layer, options and mailbox last) and the wiring.
void InitGame();

}  // namespace ost
