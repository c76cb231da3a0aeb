// The shell's globals put back as the program starts them.
#include "shell/fresh_start.h"

#include "shell/basic.h"
#include "shell/keyboard.h"
#include "shell/options.h"
#include "shell/pixel_layer.h"
#include "shell/scene_hooks.h"
#include "shell/voice.h"

namespace ost {

void ResetShellGlobals() {
  KeyRing = TKeyRing{};
  KeyRing.Init();
  ResetPixelLayer();
  SceneHooks = TSceneHooks{};
  Basic = TBasic{};
  Options = TOptions{};
  SystemMessage = TSystemMessage{};
  SharedVoice = nullptr;
}

}  // namespace ost
