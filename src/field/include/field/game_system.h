// The field's game state: flags, variables, clock, persons and their
// snapshots, save and load. (Only what the shell calls so far.)
#pragma once
#include <cstdint>

#include "shell/options.h"

namespace ost {

class TGameSystem {
 public:
  // Snapshots every person before a battle or the ending.
  void SavePersons();
  // Puts the persons back from their snapshots (all of them when all is set).
  void RestorePersons(bool all);
  // True once the game clock has reached stamp.
  bool TimeReached(const TGameTime& stamp) const;
  // Reads the saved game of slot over the running field.
  void LoadGame(int slot);
};

extern TGameSystem GameSystem;

}  // namespace ost
