// The unit-kind banks of the battle: which picture each slot of a kind's
// bank holds (poses around the kind's base image, then its moves) and the
// look of every kind.
#pragma once
#include <string>
#include <vector>

#include "battle_figure.h"

namespace worldgen::battle {

// What a kind's moves look like.
enum class Move { Slash, Sweep, Thrust, Lunge, Smash, Spin, Throw, Bow, Combo, Kick, Flurry, Charge, Shiver, Holy, Cast, Hop, Run };

// One move of a kind: images first + stride * d + i (i < count) for the four
// image directions d.
struct MoveRun {
  int first, stride, count;
  Move move;
};

struct KindArt {
  int kind;
  const char* file;
  int first;  // table entry of slot 1
  int slots;
  FigureStyle style;
  std::vector<MoveRun> moves;
};

// The thirteen kinds that have a bank, in table order.
const std::vector<KindArt>& KindArts();

// The pictures of a kind's bank, slot 1 first.
std::vector<Image> KindImages(const KindArt& art);

// A figure of the kind standing toward the viewer (for portraits and tests).
Image KindStanding(const KindArt& art);

}  // namespace worldgen::battle
