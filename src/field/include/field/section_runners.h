// Runs parts of the current map script through the interpreter.
#pragma once
#include <string>

namespace ost {

// Runs one script line as if it stood in the map script.
void ExecuteScriptLine(const std::string& line);
// The section between "Normal Event Begin" and "Normal Event End".
void RunNormalEvent();
// The timed event's section.
void RunTimeEvent();

}  // namespace ost
