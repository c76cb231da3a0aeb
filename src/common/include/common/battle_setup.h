// The record through which the field tells the battle what to fight, and the
// battle ground the field leaves for it: the 9 x 9 height classes of
// "Map.Inf" and the ground picture in PictureB.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/point.h"

namespace ost {

struct TBattleGroup {
  int32_t Count = 0;
  int32_t Levels[10] = {};
  TPoint Cells[10] = {};  // start cells (X, Y)
};

struct TBattleRequest {
  int32_t Mode = 2;  // 0 preset, 1 counted, 2 random
  int32_t HeroCount = 0;
  int32_t HeroMask = 0;
  TBattleGroup Groups[15];  // one per unit kind 0..14
  std::string Music;
  int32_t Result = 0;  // 0 none, 1 won, 2 lost

  // Zeroes the heroes on offer and the groups; Mode, Music and Result stay.
  void Clear();
};

extern TBattleRequest BattleRequest;

// "Map.Inf": one byte per cell of the battle grid, the height class 0..10 or
// 255 for no ground. Byte k belongs to field cell (X + 4 - k div 9,
// Y - 4 + k mod 9) of the ground's centre (X, Y).
constexpr const char* kMapInfFile = "Map.Inf";
constexpr size_t kMapInfSize = 81;
constexpr uint8_t kNoGroundClass = 255;
using TBattleHeights = std::array<uint8_t, kMapInfSize>;

// Where "Map.Inf" lives: the user's data folder (plat::Root::User), the
// world's folder being only read. Its writer and its reader both take the
// path from here.
std::string MapInfPath();

// The height class of a passability height: (h - 10) div 7, 255 above 10.
uint8_t HeightClass(int h);
// Writes the 81 bytes through the game's file writer. A file that cannot be
// written is left as it was, the heights are kept in UnwrittenBattleGround,
// so that the battle is fought on that ground, never on a stale or empty
// file, and the error ("Map.Inf: Disk write error") is thrown on for the
// caller to show.
void WriteMapInf(const TBattleHeights& Heights);
// The ground of the coming battle when the last WriteMapInf failed; empty
// once a ground was written. The battle takes it in place of the file.
extern std::optional<TBattleHeights> UnwrittenBattleGround;

// The request as the program starts it and no unwritten ground.
void ResetBattleSetup();
// A flat ground: 81 zeros (a failed write as WriteMapInf's).
void WriteFlatBattleGround();
// The ground the coming battle is fought on: the unwritten ground when the
// last write failed, else the first 81 bytes of "Map.Inf" (a missing file
// reads as flat ground, a short one as zeros past its end).
TBattleHeights ReadBattleGround();

}  // namespace ost
