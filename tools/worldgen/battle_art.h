// The battle's two shared banks and its portraits.
#pragma once
#include <vector>

#include "worldgen.h"

namespace worldgen::battle {

constexpr int kInterfaceSlots = 77;  // "zelboys1.dat", entries 1..77
constexpr int kEffectSlots = 135;    // "zelboys2.dat", entries 1082..1216
constexpr int kEffectFirst = 1082;

std::vector<Image> InterfaceImages();
std::vector<Image> EffectImages();
// A framed bust of a hero kind (0..7; 7 has no bank and is a hooded stranger).
Image Portrait(int kind, int w, int h);

}  // namespace worldgen::battle
