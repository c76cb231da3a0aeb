// A mock battle frame from the generated banks (a development aid).
#pragma once
#include <vector>

#include "worldgen.h"

namespace worldgen::battle {

// banks[i] holds the pictures of a bank whose first table entry is firsts[i].
Image PreviewFrame(const std::vector<std::vector<Image>>& banks, const std::vector<int>& firsts);

}  // namespace worldgen::battle
