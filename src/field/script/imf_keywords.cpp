// The keyword tables of the game's script vocabulary, in slot order.
#include "field/script/imf_main.h"

namespace ost {

// A keyword's place in the table is its slot number, from "equal to" at 0 to "special condition"
// at 15. A new entry belongs at the end, since one put in earlier would renumber every slot after
// it.
const std::vector<std::string>& ConditionKeywords() {
  // Built on the first call rather than at program start. The global Interpreter is itself made
  // during start-up from both tables, and a namespace-scope vector in this file might not have
  // been constructed by then.
  static const std::vector<std::string> table = {
      "equal to",      "greater than",    "less than",   "greater equal",
      "less equal",    "event is set",    "event is",    "event number is",
      "event map is",  "you talked",      "flag is set", "time is",
      "win a victory", "in a room",       "person in map", "special condition",
  };
  return table;
}

// Slots run from 0 to 55, and the empty strings hold the places of numbers that have no word. They
// must stay: dropping the four blanks at 15..18 would move "initialize talk" from 19 to 15 and
// shift all that follows.
const std::vector<std::string>& CommandKeywords() {
  static const std::vector<std::string> table = {
      "test",                    // 0
      "debug value",             // 1
      "exit talk",               // 2
      "set flag",                // 3
      "reset flag",              // 4
      "set var",                 // 5
      "get var",                 // 6
      "add var",                 // 7
      "",                        // 8: also where a line without a call lands
      "print hangul",            // 9
      "talk",                    // 10
      "write map",               // 11
      "write event map",         // 12
      "fill map",                // 13
      "set event time",          // 14
      "", "", "", "",            // 15..18
      "initialize talk",         // 19
      "add talk",                // 20
      "remove talk",             // 21
      "remove all talk",         // 22
      "set color",               // 23
      "default color",           // 24
      "press any key",           // 25
      "pass time",               // 26
      "modify time",             // 27
      "",                        // 28
      "set internal",            // 29
      "", "", "", "", "", "", "", "", "",  // 30..38
      "play MIDI",               // 39
      "stop MIDI",               // 40
      "play WAV",                // 41
      "fade out",                // 42
      "fade in",                 // 43
      "intensify out",           // 44
      "intensify in",            // 45
      "display map",             // 46
      "flip page",               // 47
      "execute special script",  // 48
      "warp person",             // 49
      "move person",             // 50
      "turn person",             // 51
      "add monologue",           // 52
      "set monologue",           // 53
      "clear monologue",         // 54
      "initialize position",     // 55
  };
  return table;
}

}  // namespace ost
