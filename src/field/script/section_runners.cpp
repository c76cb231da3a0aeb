/*
 * Each section runner first points the shared Interpreter at a section with a Start call, then
 * runs it to its halt; a single line is executed directly.
 */
#include "field/script/section_runners.h"

#include "field/script/interpreter.h"

namespace ost {

void ExecuteScriptLine(const std::string& line) { Interpreter->ExecuteStatement(line); }

void RunNormalEvent() {
  Interpreter->StartNormalEvent();
  Interpreter->RunToHalt();
}

void RunTimeEvent() {
  Interpreter->StartTimeEvent();
  Interpreter->RunToHalt();
}

void RunScriptReady() {
  Interpreter->StartReadySection();
  Interpreter->RunToHalt();
}

// The interpreter gets one less than the id, so id 2 starts scription 1.
void RunTalkOpening(int32_t Id) {
  Interpreter->StartScription(Id - 1);
  Interpreter->RunToHalt();
}

void RunTalkAnswer(int32_t Id) {
  Interpreter->StartScriptionAnswer(Id - 1);
  Interpreter->RunToHalt();
}

}  // namespace ost
