// The shell's globals as the program starts them, for a test to start from.
#pragma once

namespace ost {

// Puts back the key ring (empty and initialised, as every scene's start
// leaves it), the pixel layer (ResetPixelLayer: the view, the frame rate and
// the mouse, present as the program starts), the scene hooks (none wired),
// the form, the options and the mailbox (as declared, before InitOptions)
// and forgets the shared voice (its owner releases it).
void ResetShellGlobals();

}  // namespace ost
