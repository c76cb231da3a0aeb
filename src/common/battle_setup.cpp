// The record through which the field starts a battle, and "Map.Inf", the
// battle ground it leaves for it.
#include "common/battle_setup.h"

#include <string>

#include "platform/files.h"
#include "shell/basic.h"

namespace ost {

TBattleRequest BattleRequest;

void TBattleRequest::Clear() {
  HeroCount = 0;
  HeroMask = 0;
  for (TBattleGroup& g : Groups) g = TBattleGroup{};
}

std::string MapInfPath() { return plat::ResolvePath(plat::Root::Exe, kMapInfFile); }

uint8_t HeightClass(int h) {
  const int c = (h - 10) / 7;  // truncates toward zero: h 4..16 are class 0
  return c > 10 ? kNoGroundClass : uint8_t(c < 0 ? 0 : c);
}

std::optional<TBattleHeights> UnwrittenBattleGround;

void WriteMapInf(const TBattleHeights& Heights) {
  try {
    plat::File f;
    if (!f.Open(MapInfPath(), plat::File::Mode::Write))
      throw plat::InOutError(5, std::string("Cannot create ") + kMapInfFile);
    try {
      f.Write(Heights.data(), Heights.size());
      f.Close();
    } catch (const plat::InOutError& e) {
      throw plat::InOutError(e.Code(), std::string(kMapInfFile) + ": " + e.what());
    }
    UnwrittenBattleGround.reset();
  } catch (const plat::InOutError& e) {
    // The battle still starts, on this ground, after the message.
    UnwrittenBattleGround = Heights;
    Basic.AppException(e);
  }
}

void WriteFlatBattleGround() { WriteMapInf(TBattleHeights{}); }

}  // namespace ost
