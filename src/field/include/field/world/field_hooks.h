// What the field's lower folders set off in the folders above them: a whole
// field picture, a script line run at once and the opening of a talk. The
// field scene fills them in (field/scene/scene.cpp), where every folder is
// seen; a test may put its own in their place.
#pragma once
#include <cstdint>
#include <string>

namespace ost {

struct TFieldHooks {
  // One complete field picture into the back buffer, presented when Present
  // is set (the scene's FieldDraw).
  void (*DrawFrame)(bool DrawCursor, bool Second, bool Present);
  // One script line run as if it stood in the current map script.
  void (*RunScriptLine)(const std::string& Line);
  // The talk with person Id begins: the talk's lists are reset, then the
  // opening lines of its scription run.
  void (*OpenTalk)(int32_t Id);
};

extern TFieldHooks FieldHooks;

}  // namespace ost
