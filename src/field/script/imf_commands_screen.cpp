// The screen and sound commands: the key wait, the fades, music and sounds.
#include <string>

#include "field/world/field_hooks.h"
#include "field/world/game_system.h"
#include "field/script/imf_commands.h"
#include "field/world/map.h"
#include "field/world/talk_data.h"
#include "platform/platform.h"
#include "shell/basic.h"
#include "shell/present.h"
#include "shell/voice.h"

namespace ost {

namespace {

constexpr uint64_t kFadeMs = 1600;  // 17 levels, whatever the frame rate
constexpr size_t kShortFileName = 12;

// Appends ext when the name has no '.'.
std::string WithExtension(std::string name, const char* ext) {
  if (name.find('.') == std::string::npos) name += ext;
  return name;
}

}  // namespace

// Waits for a key or a click while the field keeps drawing; a game that is
// closing ends the wait too (a window close sets no key).
void PressAnyKey() {
  Basic.LastKey = 0;
  while (Basic.LastKey == 0 && !plat::Terminated()) {
    plat::ProcessMessages();
    FieldHooks.DrawFrame(true, true, true);
  }
  TalkData.ClearLines();
}

void RunFade(int kind) {
  const bool white = kind >= 2;
  const bool out = kind == 0 || kind == 2;
  auto fade = white ? FadePictureWhite : FadePicture;
  CopySurface(Basic.BackBuffer, Basic.PictureA());
  const uint64_t t0 = plat::MultimediaTimeMs();
  uint64_t e = 0;
  do {
    fade(out ? int((kFadeMs - e) / 100) : int(e / 100));
    e = plat::MultimediaTimeMs() - t0;
    plat::ProcessMessages();
  } while (e <= kFadeMs && !plat::Terminated());
  fade(out ? 0 : 16);
  CopySurface(Basic.PictureA(), Basic.BackBuffer);
  Basic.ReloadBitmap(Basic.PictureA(), "Vuza1");
}

// A name from a script is a bare file name of the data folder; the player
// looks it up without regard to case.
void PlayMidiCommand(const std::string& name) {
  if (SharedVoice == nullptr) return;
  std::string file = name;
  if (file.empty()) {
    file = (GameSystem.Map.Header.Music + ".Mid").substr(0, kShortFileName);
  }
  file = WithExtension(file, ".Mid");
  if (!plat::IsSafeDataName(file)) return;
  SharedVoice->CloseMidi();
  SharedVoice->OpenMidi(file);
  SharedVoice->PlayMidi();
}

void StopMidiCommand() {
  if (SharedVoice != nullptr) SharedVoice->CloseMidi();
}

// A one-shot sound of the platform, not one of the player's wave devices;
// the script goes on at once.
void PlayWavCommand(const std::string& name) {
  const std::string file = WithExtension(name, ".Wav");
  if (!plat::IsSafeDataName(file)) return;
  plat::PlaySoundAsync(file);
}

}  // namespace ost
