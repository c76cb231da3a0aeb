// The looks of the field's persons: each sprite set is one person drawn in
// four facings and four walking frames, told apart by clothes, hair and colour.
#pragma once
#include <cstdint>
#include <vector>

#include "worldgen.h"

namespace worldgen::people {

enum class Hair { Short, Long, Ponytail, Bun, Bald, Hood, Helmet, StrawHat, Cap };

struct Look {
  int base;       // first slot of the sprite set
  int portrait;   // portrait slot, 0 for none
  uint32_t skin, hair, tunic, legs, boots;
  Hair style;
  bool robe;      // a long robe or dress instead of trousers
  bool beard;
  bool cape;
  uint32_t cape_colour;
  bool apron;
};

const std::vector<Look>& AllLooks();
// Row 0 faces column - 1 (down-left), 1 row + 1 (down-right), 2 column + 1
// (up-right), 3 row - 1 (up-left); frame 0 stands, 1 and 3 stride.
// Transparent pixels are 0xFFFFFF.
Image DrawFigure(const Look& look, int row, int frame);
Image DrawPortrait(const Look& look);

}  // namespace worldgen::people
