// A map change asked for by a person walking off the map through an exit.
// It is carried out after the persons' turns of the frame, never inside a
// person's move: the change releases every person of the old map.
#pragma once
#include <cstdint>
#include <string>

namespace ost {

struct TPendingMapChange {
  bool Pending = false;
  std::string Target;  // map (script) name
  int32_t X = -1, Y = -1;
  std::string From;  // the map file whose exit leads there ("" when none)
};

extern TPendingMapChange PendingMapChange;

// Asks for the change; a later request of the same frame replaces it.
// From names the map file whose exit asked for it, for the message when the
// exit leads nowhere.
void RequestMapChange(const std::string& target, int32_t x, int32_t y, const std::string& from = "");

}  // namespace ost
