// What the field's lower folders set off in the folders above them: a whole
// field picture, a script line run at once, the opening of a talk, a
// floating message, the system menu and the battle ground's picture. They
// are empty until the field scene fills them in (WireFieldHooks in
// field/scene/scene.h, where every folder is seen: before main in every
// program with the field scene, again in the game's start-up and the clean
// start of the tests); a test may put its own in their place.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace ost {

class TTile;

struct TFieldHooks {
  // One complete field picture into the back buffer, presented when Present
  // is set (the scene's FieldDraw).
  void (*DrawFrame)(bool DrawCursor, bool Second, bool Present);
  // One script line run as if it stood in the current map script.
  void (*RunScriptLine)(const std::string& Line);
  // The talk with person Id begins: the talk's lists are reset, then the
  // opening lines of its scription run.
  void (*OpenTalk)(int32_t Id);
  // The floating message of a conversation or a script; null when none can
  // be made (the talk's MakeFloatMessage).
  std::unique_ptr<TTile> (*MakeFloatMessage)(int X, int Y, const std::string& Text, int Value,
                                             uint8_t Mode, int PersonId);
  // The menu the Esc key opens in the field (the game system's SystemMenu).
  void (*OpenSystemMenu)();
  // The battle ground around field cell (X, Y) drawn on black and kept for
  // the battle, with its "Map.Inf" (the renderer's SnapshotBattleGround).
  void (*SnapshotBattleGround)(int X, int Y);
};

extern TFieldHooks FieldHooks;

}  // namespace ost
