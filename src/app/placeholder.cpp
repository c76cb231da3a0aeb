// Replaced by the game's wiring.
