// Runs parts of the current map script through the interpreter. Each runner
// starts its section and steps the interpreter until the section halts, all
// within the call.
#pragma once
#include <cstdint>
#include <string>

namespace ost {

// Runs one script line as if it stood in the map script; its value is dropped.
void ExecuteScriptLine(const std::string& line);
// The section between "Normal Event Begin" and "Normal Event End".
void RunNormalEvent();
// The timed event's section ("Time Event Begin" to "Time Event End").
void RunTimeEvent();
// The ready section ("Script File Ready" to "Script File Begin"), run after a
// map's persons are loaded.
void RunScriptReady();
// The opening lines of person Id's scription (up to "Scription Begin"):
// person n talks by the (n - 1)-th scription of the file.
void RunTalkOpening(int32_t Id);
// The answer lines of that scription ("Scription Begin" to "Scription End").
void RunTalkAnswer(int32_t Id);

}  // namespace ost
