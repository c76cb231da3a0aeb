// The shell's globals as the program starts them, for a test to start from.
#pragma once

namespace ost {

// Puts back the key ring, the pixel layer (ResetPixelLayer), the scene
// hooks (none wired), the form, the options and the mailbox (as declared,
// before InitOptions) and forgets the shared voice (its owner releases it).
void ResetShellGlobals();

}  // namespace ost
