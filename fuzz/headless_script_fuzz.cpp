// Fuzzes the parser of the headless runner's input script.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "autoplay/headless_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<ost::runner::TScriptEvent> events;
  std::string error;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (ost::runner::ParseScript(text, &events, &error)) {
    // Frames may repeat but not go back: the runner delivers events in list order and stops at the
    // first not yet due.
    for (size_t i = 1; i < events.size(); ++i)
      if (events[i].Frame < events[i - 1].Frame) __builtin_trap();
  } else if (error.empty()) {
    // A refusal must give a reason, which the runner prints before exiting.
    __builtin_trap();
  }
  return 0;
}
